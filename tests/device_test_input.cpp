// The SDL backend's keyboard, window events and joysticks, driven by synthetic SDL
// events on the dummy video driver and by SDL's virtual joysticks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "platform/core/core.h"
#include "platform/desktop/desktop.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_devices.h"

namespace {

void PushKey(SDL_Scancode scancode, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void PushWindowEvent(Uint8 which) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = which;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// Returns the new joystick's device index, -1 on failure.
int AttachTestJoystick() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = 2;
  desc.nbuttons = 4;
  desc.product_id = 0x7a1f;
  desc.name = "device test joystick";
  return SDL_JoystickAttachVirtualEx(&desc);
}

class SdlDevices : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(InitSpriteSystem(), 1) << SDL_GetError();
    ASSERT_EQ(InitKeyboardInput(), 1);
    core::ShutdownCore();
  }
  void TearDown() override {
    sdl::ShutdownJoysticks();
    sdl::ShutdownVideo();
    core::ShutdownCore();
  }
};

TEST(ScanCodes, GameKeysAndSamplesMapToDirectInputCodes) {
  const std::map<SDL_Scancode, int> expected = {
      // Every key the game reads.
      {SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_P, 25}, {SDL_SCANCODE_S, 31},
      {SDL_SCANCODE_SPACE, 57}, {SDL_SCANCODE_F12, 88}, {SDL_SCANCODE_UP, 200},
      {SDL_SCANCODE_LEFT, 203}, {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_DOWN, 208},
      // A sample of the rest, across the table's regions.
      {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_1, 2}, {SDL_SCANCODE_0, 11},
      {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_M, 50}, {SDL_SCANCODE_F1, 59}, {SDL_SCANCODE_F11, 87},
      {SDL_SCANCODE_LSHIFT, 42}, {SDL_SCANCODE_RCTRL, 157}, {SDL_SCANCODE_RALT, 184},
      {SDL_SCANCODE_KP_0, 82}, {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_KP_DIVIDE, 181},
      {SDL_SCANCODE_HOME, 199}, {SDL_SCANCODE_PAGEDOWN, 209}, {SDL_SCANCODE_DELETE, 211},
      {SDL_SCANCODE_LGUI, 219},
      // Keys without a DirectInput code, and scancodes out of range.
      {SDL_SCANCODE_F20, 0}, {SDL_SCANCODE_UNKNOWN, 0}, {SDL_NUM_SCANCODES, 0},
  };
  for (const auto& [scancode, code] : expected) {
    EXPECT_EQ(sdl::DirectInputCode(scancode), code) << SDL_GetScancodeName(scancode);
  }
}

// A slip in the table would make two keys one; only the documented pairs share a code.
TEST(ScanCodes, NoTwoKeysShareACodeBeyondTheKnownPairs) {
  const std::set<int> shared = {0x2B, 0xA0};  // backslash and ISO #; the two mute keys
  std::map<int, int> users;
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    const int code = sdl::DirectInputCode(static_cast<SDL_Scancode>(s));
    if (code != 0) ++users[code];
  }
  EXPECT_GT(users.size(), 120u);
  for (const auto& [code, count] : users) {
    EXPECT_EQ(count, shared.count(code) ? 2 : 1) << "code " << code;
  }
}

TEST_F(SdlDevices, KeysHeldAndTappedBetweenPollsAreSeen) {
  struct Case {
    const char* what;
    bool downBeforePoll, upBeforePoll;  // events pushed before the first poll
    int firstPoll, secondPoll;          // IsKeyDown at each poll
    int releaseAtSecondPoll;            // WasKeyReleased after the second poll
  };
  const Case cases[] = {
      {"a tap between two polls", true, true, 1, 0, 1},
      {"a key still held", true, false, 1, 1, 0},
      {"nothing pressed", false, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    if (c.downBeforePoll) PushKey(SDL_SCANCODE_S, true);
    if (c.upBeforePoll) PushKey(SDL_SCANCODE_S, false);
    PollKeyboard();
    EXPECT_EQ(IsKeyDown(31), c.firstPoll) << c.what;
    EXPECT_EQ(WasKeyReleased(31), 0) << c.what;
    PollKeyboard();
    EXPECT_EQ(IsKeyDown(31), c.secondPoll) << c.what;
    EXPECT_EQ(WasKeyReleased(31), c.releaseAtSecondPoll) << c.what;
    PushKey(SDL_SCANCODE_S, false);
    PollKeyboard();
    WasKeyReleased(31);
  }
}

TEST_F(SdlDevices, LosingTheFocusReleasesEveryKey) {
  PushKey(SDL_SCANCODE_SPACE, true);
  PushKey(SDL_SCANCODE_LEFT, true);
  PollKeyboard();
  ASSERT_EQ(IsKeyDown(57), 1);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PollKeyboard();
  EXPECT_EQ(IsKeyDown(57), 0);
  EXPECT_EQ(IsKeyDown(203), 0);
}

TEST_F(SdlDevices, WindowEventsComeOnePerPollAndKeysStayWithTheKeyboard) {
  PushKey(SDL_SCANCODE_P, true);
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);

  const int first = PollAppEvent();
  EXPECT_NE(first, 0);
  EXPECT_NE(first, kEventClose);
  EXPECT_EQ(PollAppEvent(), kEventClose);
  EXPECT_EQ(PollAppEvent(), kEventClose);
  EXPECT_EQ(PollAppEvent(), 0);
  // The key event that PollAppEvent passed over still reached the keyboard.
  PollKeyboard();
  EXPECT_EQ(IsKeyDown(25), 1);
}

TEST_F(SdlDevices, WindowedScreenNeedsTheGameWindowsHandle) {
  desktop::WindowRequest& request = desktop::RequestedWindow(0);
  request = {};
  EXPECT_EQ(OpenScreenInWindow(1, 0, 0, 640, 480, 0, 0, 0), 0);  // nothing requested
  request = {true, 640, 480, "Talvenor", kWindowFixedDialog};
  EXPECT_EQ(OpenScreenInWindow(0, 0, 0, 640, 480, 0, 0, 0), 0);
  EXPECT_EQ(ScreenWindowHandle(), 0);
  ASSERT_EQ(OpenScreenInWindow(1, 0, 0, 640, 480, 0, 0, 0), 1) << SDL_GetError();
  EXPECT_NE(ScreenWindowHandle(), 0);
  core::BackBuffer()[0] = PackRgb(255, 0, 0);
  PresentFrame();
  request = {};
}

TEST_F(SdlDevices, FullScreenOpensAt32And16BitsAndDispatchesEveryEvent) {
  EXPECT_EQ(OpenFullScreenDisplay(640, 480, 24, "Talvenor"), 0);
  EXPECT_EQ(OpenFullScreenDisplay(640, 480, 16, "Talvenor"), 1) << SDL_GetError();
  ASSERT_EQ(OpenFullScreenDisplay(640, 480, 32, "Talvenor"), 1) << SDL_GetError();
  EXPECT_NE(ScreenWindowHandle(), 0);

  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  PushKey(SDL_SCANCODE_F12, true);
  PresentFrame();
  EXPECT_EQ(PollAppEvent(), 0);  // the close request was ignored, not left queued
  PollKeyboard();
  EXPECT_EQ(IsKeyDown(88), 1);
}

// SDL's virtual joysticks come after every real one, so the last joystick opened is
// the virtual one, as the game's joystickIndex names it.
class SdlJoystick : public SdlDevices {
 protected:
  void SetUp() override {
    SdlDevices::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    ASSERT_GE(AttachTestJoystick(), 0) << SDL_GetError();
    count_ = InitJoystickInput();
    ASSERT_GE(count_, 1);
    stick_ = SDL_JoystickOpen(SDL_NumJoysticks() - 1);
    ASSERT_NE(stick_, nullptr);
    ASSERT_TRUE(SDL_JoystickIsVirtual(SDL_NumJoysticks() - 1));
  }
  void TearDown() override {
    if (stick_ != nullptr) SDL_JoystickClose(stick_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    SdlDevices::TearDown();
  }
  void Detach() {
    const SDL_JoystickID id = SDL_JoystickInstanceID(stick_);
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
    }
    SDL_JoystickClose(stick_);
    stick_ = nullptr;
  }
  int Last() const { return count_ - 1; }

  int count_ = 0;
  SDL_Joystick* stick_ = nullptr;
};

TEST_F(SdlJoystick, AxesBeyondHalfDeflectionSteer) {
  struct Case {
    Sint16 raw;
    int direction;
  };
  // +-16400 is just past half of SDL's range, +-16384 just short of it.
  const Case cases[] = {{-32768, -1}, {-16400, -1}, {-16384, 0}, {0, 0},
                        {16384, 0},   {16400, 1},   {32767, 1}};
  for (const Case& c : cases) {
    SDL_JoystickSetVirtualAxis(stick_, 0, c.raw);
    SDL_JoystickSetVirtualAxis(stick_, 1, static_cast<Sint16>(c.raw == -32768 ? 32767 : -c.raw));
    ASSERT_EQ(PollJoystick(Last()), 1);
    EXPECT_EQ(JoystickDirectionX(Last()), c.direction) << c.raw;
    EXPECT_EQ(JoystickDirectionY(Last()), -c.direction) << c.raw;
  }
}

TEST_F(SdlJoystick, ButtonsCountFromOne) {
  SDL_JoystickSetVirtualButton(stick_, 0, SDL_PRESSED);
  ASSERT_EQ(PollJoystick(Last()), 1);
  EXPECT_NE(IsJoystickButtonDown(Last(), 1), 0);
  EXPECT_EQ(IsJoystickButtonDown(Last(), 2), 0);
  EXPECT_EQ(IsJoystickButtonDown(Last(), 0), 0);
  EXPECT_EQ(IsJoystickButtonDown(Last(), 33), 0);
  SDL_JoystickSetVirtualButton(stick_, 0, SDL_RELEASED);
  ASSERT_EQ(PollJoystick(Last()), 1);
  EXPECT_EQ(IsJoystickButtonDown(Last(), 1), 0);
}

TEST_F(SdlJoystick, NumbersWithoutAJoystickReadNothing) {
  for (const int n : {-1, count_, count_ + 5}) {
    EXPECT_EQ(PollJoystick(n), 0) << n;
    EXPECT_EQ(JoystickDirectionX(n), 0) << n;
    EXPECT_EQ(JoystickDirectionY(n), 0) << n;
    EXPECT_EQ(IsJoystickButtonDown(n, 1), 0) << n;
  }
}

TEST_F(SdlJoystick, ADetachedJoystickFailsItsPollsUntilItIsBack) {
  SDL_JoystickSetVirtualAxis(stick_, 0, 32767);
  SDL_JoystickSetVirtualButton(stick_, 0, SDL_PRESSED);
  ASSERT_EQ(PollJoystick(Last()), 1);
  Detach();
  EXPECT_EQ(PollJoystick(Last()), 0);
  EXPECT_EQ(PollJoystick(Last()), 0);
  // The state of the last good poll stays.
  EXPECT_EQ(JoystickDirectionX(Last()), 1);
  EXPECT_NE(IsJoystickButtonDown(Last(), 1), 0);

  // Plugged in again, it is the same kind of device, found again by the next poll.
  const int index = AttachTestJoystick();
  ASSERT_GE(index, 0);
  stick_ = SDL_JoystickOpen(index);
  SDL_JoystickSetVirtualAxis(stick_, 0, -32768);
  EXPECT_EQ(PollJoystick(Last()), 1);
  EXPECT_EQ(JoystickDirectionX(Last()), -1);
  EXPECT_EQ(IsJoystickButtonDown(Last(), 1), 0);
}

}  // namespace
