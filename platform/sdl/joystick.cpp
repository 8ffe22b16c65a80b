// The joysticks on SDL.
#include "platform/joysticks/joystick_set.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_devices.h"

namespace {

// Forwards the platform's joystick calls to this one set, opened by InitJoystickInput, asked by
// joystick number, and closed by ShutdownJoysticks.
joysticks::JoystickSet attached;

}  // namespace

int InitJoystickInput() { return attached.Open(/*virtualOnly=*/false); }
int PollJoystick(int n) { return attached.Poll(n); }
int JoystickDirectionX(int n) { return attached.DirectionX(n); }
int JoystickDirectionY(int n) { return attached.DirectionY(n); }
// Whatever true value the set gives, the caller gets exactly 1.
int IsJoystickButtonDown(int n, int button) { return attached.ButtonDown(n, button) ? 1 : 0; }

namespace sdl {

void ShutdownJoysticks() { attached.Close(); }

}  // namespace sdl
