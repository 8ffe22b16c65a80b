// Placeholder: replaced by the real implementation.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/platform.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"

int InitJoystickInput() { return 0; }
int PollJoystick(int) { return 0; }
int JoystickDirectionX(int) { return 0; }
int JoystickDirectionY(int) { return 0; }
int IsJoystickButtonDown(int, int) { return 0; }
