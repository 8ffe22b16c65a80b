// The headless joysticks: SDL's virtual joysticks, attached and moved as the test
// scripts them, read through the same code as real ones on the SDL backend. A
// failing joystick is one that is unplugged until the failure is lifted.
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/headless_joystick.h"
#include "platform/joysticks/joystick_set.h"
#include "platform/platform.h"

namespace {

constexpr int kButtons = joysticks::kMaxButtons;
constexpr Uint16 kVendor = 0x7a1f;

struct Script {
  bool started = false;  // holds a reference on SDL's joystick input
  int count = 0;
  bool failing = false;
  int axisX = 0, axisY = 0;
  bool button1 = false;
  std::vector<SDL_Joystick*> attached;  // the script's own handles, one per joystick
};
Script script;
joysticks::JoystickSet opened;  // what the game opened

bool Start() {
  if (script.started) return true;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  script.started = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  return script.started;
}

void ApplyState(SDL_Joystick* stick) {
  SDL_JoystickSetVirtualAxis(stick, 0, static_cast<Sint16>(joysticks::RawAxis(script.axisX)));
  SDL_JoystickSetVirtualAxis(stick, 1, static_cast<Sint16>(joysticks::RawAxis(script.axisY)));
  SDL_JoystickSetVirtualButton(stick, 0, script.button1 ? SDL_PRESSED : SDL_RELEASED);
}

// Each joystick gets its own product number, so that a detached one comes back as
// the same kind of device.
void AttachAll() {
  for (int n = static_cast<int>(script.attached.size()); n < script.count; ++n) {
    const std::string name = "Talvenor scripted joystick " + std::to_string(n);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
    desc.naxes = 2;
    desc.nbuttons = kButtons;
    desc.vendor_id = kVendor;
    desc.product_id = static_cast<Uint16>(n + 1);
    desc.name = name.c_str();
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    SDL_Joystick* stick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (stick == nullptr) break;
    ApplyState(stick);
    script.attached.push_back(stick);
  }
}

void DetachAll() {
  for (SDL_Joystick* stick : script.attached) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(stick);
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (SDL_JoystickGetDeviceInstanceID(index) == id) {
        SDL_JoystickDetachVirtual(index);
        break;
      }
    }
    SDL_JoystickClose(stick);
  }
  script.attached.clear();
}

}  // namespace

int InitJoystickInput() {
  if (!Start()) return 0;
  // Joysticks whose polls fail are still there to be found.
  if (script.failing) AttachAll();
  const int count = opened.Open(/*virtualOnly=*/true);
  if (script.failing) DetachAll();
  return count;
}

int PollJoystick(int n) { return opened.Poll(n); }
int JoystickDirectionX(int n) { return opened.DirectionX(n); }
int JoystickDirectionY(int n) { return opened.DirectionY(n); }
int IsJoystickButtonDown(int n, int button) { return opened.ButtonDown(n, button) ? 1 : 0; }

namespace headless {

void SetJoystickCount(int count) {
  if (!Start()) return;
  DetachAll();
  script.count = count > 0 ? count : 0;
  if (!script.failing) AttachAll();
}

void SetJoystickState(int axisX, int axisY, bool button1) {
  script.axisX = axisX;
  script.axisY = axisY;
  script.button1 = button1;
  for (SDL_Joystick* stick : script.attached) ApplyState(stick);
}

void FailJoystickPolls(bool fail) {
  if (fail == script.failing) return;
  script.failing = fail;
  if (!script.started) return;
  if (fail) {
    DetachAll();
  } else {
    AttachAll();
  }
}

void ResetJoysticks() {
  opened.Close();
  if (script.started) {
    DetachAll();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  script = Script{};
}

}  // namespace headless
