// Placeholder: replaced by the real implementation.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/platform.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"

int IsKeyDown(int) { return 0; }
int WasKeyReleased(int) { return 0; }
namespace core { void StoreKeyboardPoll(const bool (&)[256], bool) {} }
