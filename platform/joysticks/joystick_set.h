// The joysticks as SDL reports them, numbered from 0 in the order they were opened,
// each with the state its last successful poll read. Shared by the SDL backend and
// the headless backend, whose tests attach SDL's virtual joysticks.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace joysticks {

// SDL's axis range -32768..32767 as the game's -1000..1000, rounded to nearest so
// that a value converted one way and back stays on its side of the 500 threshold.
constexpr int ScaleAxis(int raw) {
  const int scaled = (raw * 1000 + (raw < 0 ? -16383 : 16383)) / 32767;
  return scaled < -1000 ? -1000 : scaled > 1000 ? 1000 : scaled;
}
constexpr int RawAxis(int axis) {
  const int clamped = axis < -1000 ? -1000 : axis > 1000 ? 1000 : axis;
  return (clamped * 32767 + (clamped < 0 ? -500 : 500)) / 1000;
}

// The game steers by half deflection.
constexpr int Direction(int axis) { return axis < -500 ? -1 : axis > 500 ? 1 : 0; }

constexpr int kMaxButtons = 32;

class JoystickSet {
 public:
  // Opens every attached joystick (only SDL's virtual ones when virtualOnly); returns
  // how many, 0 when there is none or SDL's joystick input cannot start.
  int Open(bool virtualOnly) {
    Close();
    // A joystick poll must not lose a terminal's Ctrl+C to SDL's quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return 0;
    started_ = true;
    virtualOnly_ = virtualOnly;
    // The game reads the state in its own polls; queued joystick events would only
    // crowd the window events.
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_JoystickUpdate();
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (virtualOnly && !SDL_JoystickIsVirtual(index)) continue;
      if (SDL_Joystick* device = SDL_JoystickOpen(index)) {
        sticks_.push_back({device, SDL_JoystickGetGUID(device)});
      }
    }
    return static_cast<int>(sticks_.size());
  }

  // Reads joystick n; 1 on success, 0 when it cannot be read (it is opened again
  // once it is back) or the number holds no joystick.
  int Poll(int n) {
    if (!Holds(n)) return 0;
    Joystick& stick = sticks_[static_cast<std::size_t>(n)];
    SDL_JoystickUpdate();
    if (stick.device == nullptr || !SDL_JoystickGetAttached(stick.device)) {
      if (!Reopen(stick)) return 0;
      SDL_JoystickUpdate();
    }
    stick.axisX = ScaleAxis(SDL_JoystickGetAxis(stick.device, 0));
    stick.axisY = ScaleAxis(SDL_JoystickGetAxis(stick.device, 1));
    stick.buttons = 0;
    const int buttons = SDL_JoystickNumButtons(stick.device);
    for (int b = 0; b < buttons && b < kMaxButtons; ++b) {
      if (SDL_JoystickGetButton(stick.device, b)) stick.buttons |= 1u << b;
    }
    return 1;
  }

  int DirectionX(int n) const { return Holds(n) ? Direction(At(n).axisX) : 0; }
  int DirectionY(int n) const { return Holds(n) ? Direction(At(n).axisY) : 0; }
  bool ButtonDown(int n, int button) const {
    if (!Holds(n) || button < 1 || button > kMaxButtons) return false;
    return (At(n).buttons >> (button - 1)) & 1u;
  }

  void Close() {
    for (Joystick& stick : sticks_) {
      if (stick.device != nullptr) SDL_JoystickClose(stick.device);
    }
    sticks_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    started_ = false;
  }

 private:
  struct Joystick {
    SDL_Joystick* device = nullptr;
    SDL_JoystickGUID guid{};
    int axisX = 0, axisY = 0;
    std::uint32_t buttons = 0;  // bit b-1 for button b
  };

  bool Holds(int n) const { return n >= 0 && n < static_cast<int>(sticks_.size()); }
  const Joystick& At(int n) const { return sticks_[static_cast<std::size_t>(n)]; }

  bool InUse(SDL_JoystickID id) const {
    for (const Joystick& stick : sticks_) {
      if (stick.device != nullptr && SDL_JoystickInstanceID(stick.device) == id) return true;
    }
    return false;
  }

  // A joystick that was unplugged comes back as a new device of the same kind.
  bool Reopen(Joystick& stick) {
    if (stick.device != nullptr) SDL_JoystickClose(stick.device);
    stick.device = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (virtualOnly_ && !SDL_JoystickIsVirtual(index)) continue;
      const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(index);
      if (std::memcmp(&guid, &stick.guid, sizeof guid) != 0) continue;
      if (InUse(SDL_JoystickGetDeviceInstanceID(index))) continue;
      stick.device = SDL_JoystickOpen(index);
      return stick.device != nullptr;
    }
    return false;
  }

  std::vector<Joystick> sticks_;
  bool started_ = false;
  bool virtualOnly_ = false;
};

}  // namespace joysticks
