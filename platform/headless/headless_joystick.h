// The headless joysticks, shared with the rest of the headless backend.
#pragma once

namespace headless {

// Detaches every scripted joystick and closes what the game opened.
void ResetJoysticks();

}  // namespace headless
