// The keyboard state of the last poll, and the release flags behind WasKeyReleased.
#include "platform/core/core.h"
#include "platform/core/core_internal.h"
#include "platform/platform.h"

namespace {

constexpr int kKeyCount = 256;

struct Keyboard {
  bool down[kKeyCount] = {};
  bool seenHeld[kKeyCount] = {};  // set and cleared only by WasKeyReleased
  bool readOk = true;
};
Keyboard keyboard;

bool ValidCode(int code) { return code >= 0 && code < kKeyCount; }

}  // namespace

int IsKeyDown(int code) { return ValidCode(code) && keyboard.readOk && keyboard.down[code] ? 1 : 0; }

// A release counts only for a key an earlier call saw held, and only once. While
// reads fail nothing is reported and the flags wait for the next good read, so a
// lost read cannot invent a release.
int WasKeyReleased(int code) {
  if (!ValidCode(code) || !keyboard.readOk) return 0;
  if (keyboard.down[code]) {
    keyboard.seenHeld[code] = true;
    return 0;
  }
  if (!keyboard.seenHeld[code]) return 0;
  keyboard.seenHeld[code] = false;
  return 1;
}

namespace core {

void StoreKeyboardPoll(const bool (&down)[256], bool readOk) {
  keyboard.readOk = readOk;
  for (int i = 0; i < kKeyCount; ++i) keyboard.down[i] = readOk && down[i];
}

void ResetKeyboard() { keyboard = Keyboard{}; }

}  // namespace core
