/*
 * Holds keys or sets a joystick state, runs whole frames, and then checks how the player steers,
 * fires, takes damage and is destroyed. Bullet movement, drawing and damage are also checked by
 * calling their single steps directly. The tests share the state in game: a row of a table calls
 * Quiet first where it needs a fresh start, then overrides the fields it is about, so the
 * overrides must come after that call. Sounds are checked through the headless audio log, which is
 * cleared just before the frame of interest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/play_field.h"

namespace {

constexpr int kLeft = 203, kRight = 205, kUp = 200, kDown = 208, kSpace = 57;

using Player = PlayField;

struct SteerCase {
  std::vector<int> keys;
  int speed, x, y;
  int wantX, wantY;
};

// Opposite keys cancel out and diagonals move both axes by the full speed. The rows pin the box to
// x 32..386 and y 100..382. At the far side, 385 + 2 gives 387, which is cut to 386, and 381 + 2
// gives 383, which is cut to 382.
TEST_F(Player, SteersWithTheArrowKeysInsideItsBox) {
  const SteerCase cases[] = {
      {{}, 1, 200, 200, 200, 200},
      {{kLeft, kRight}, 1, 200, 200, 200, 200},
      {{kUp, kDown}, 2, 200, 200, 200, 200},
      {{kLeft, kUp}, 1, 200, 200, 199, 199},
      {{kRight, kDown}, 2, 200, 200, 202, 202},
      {{kLeft}, 2, 33, 200, 32, 200},  // 31, raised by the clamp
      {{kUp}, 2, 200, 101, 200, 100},  // 99, raised by the clamp
      {{kRight}, 2, 385, 200, 386, 200},
      {{kDown}, 2, 200, 381, 200, 382},
      {{kLeft, kUp}, 1, 32, 100, 32, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.x << "," << c.y << " at speed " << c.speed);
    Quiet();
    game.playerSpeed = c.speed;
    game.playerX = c.x;
    game.playerY = c.y;
    for (const int key : c.keys) run->Hold(key);
    run->Frame();
    // Keys stay held until released, so without this the next row would steer with this row's keys
    // as well.
    headless::ReleaseAllKeys();
    EXPECT_EQ(game.playerX, c.wantX);
    EXPECT_EQ(game.playerY, c.wantY);
  }
}

TEST_F(Player, DoesNotSteerOrFireInTheTitleSequence) {
  game.titleMode = 1;
  game.damageX = 625;
  // At 8 the next frame would sample the fire key and set the timer back to 1, so a timer still at
  // 8 shows that the fire step did not run at all.
  game.fireTimer = 8;
  run->Hold(kLeft);
  run->Hold(kSpace);
  run->Frame();
  EXPECT_EQ(game.playerX, 192);
  EXPECT_EQ(game.fireTimer, 8);
  EXPECT_EQ(game.playerBullets[1].active, 0);
}

// Fire held from a sample on, with playerY at 382: each bullet flies 94 frames, so
// ten samples fire, the next two find every slot busy, and firing then goes on from
// the first freed slot with the gun alternation where it was left.
TEST_F(Player, FiresEveryEighthFrameWhileASlotIsFree) {
  game.playerX = 200;
  game.playerY = 382;
  game.fireTimer = 8;  // the first frame samples
  run->Hold(kSpace);

  std::vector<int> firedAtFrame, offsets, slots;
  std::vector<int> slot1Y, slot1Active;
  for (int frame = 0; frame < 8 * 14; ++frame) {
    // Slots are numbered from 1, and entry 0 is copied but not compared. A slot going from 0 to 1
    // across the frame is what counts as a shot.
    PlayerBullet before[11];
    for (int s = 0; s <= 10; ++s) before[s] = game.playerBullets[s];
    headless::ClearAudioLog();
    run->Frame();
    for (int s = 1; s <= 10; ++s) {
      if (before[s].active == 0 && game.playerBullets[s].active == 1) {
        firedAtFrame.push_back(frame);
        offsets.push_back(game.playerBullets[s].x - game.playerX);
        slots.push_back(s);
        EXPECT_EQ(game.playerBullets[s].y, 382 + 20 - 4) << "fired at 402, moved once";
        EXPECT_EQ(game.playerBullets[s].speed, 4);
      }
    }
    // The log was cleared before this frame, so this counts the shots heard in this frame only. A
    // sample that finds no free slot must stay silent.
    const int shots = static_cast<int>(std::count(
        headless::AudioLog().begin(), headless::AudioLog().end(), std::string("StartSound 1 0")));
    EXPECT_EQ(shots, !firedAtFrame.empty() && firedAtFrame.back() == frame ? 1 : 0)
        << "frame " << frame;
    slot1Y.push_back(game.playerBullets[1].y);
    slot1Active.push_back(game.playerBullets[1].active);
  }

  // Samples fall on multiples of 8. Slot 1 is freed in frame 93, so the samples at 80 and 88 fail
  // and the one at 96 reuses it. Slot 2, fired at 8, is freed in frame 101, in time for 104.
  const std::vector<int> wantFrames = {0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 96, 104};
  EXPECT_EQ(firedAtFrame, wantFrames);
  // The eleventh shot has offset 24 after the tenth's 34, so the two failed samples between them
  // did not switch guns.
  EXPECT_EQ(offsets, (std::vector<int>{24, 34, 24, 34, 24, 34, 24, 34, 24, 34, 24, 34}));
  EXPECT_EQ(slots, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}));
  // The first bullet: active at y 30 after 93 moves, spent by the 94th at y 26.
  EXPECT_EQ(slot1Y[92], 30);
  EXPECT_EQ(slot1Active[92], 1);
  EXPECT_EQ(slot1Y[93], 26);
  EXPECT_EQ(slot1Active[93], 0);
}

TEST_F(Player, APressBetweenTwoSamplesFiresNothing) {
  // The timer goes from 1 to 2 in the first frame and reaches 8 during the six held frames. The
  // sample comes in the frame after that, when the key is already up.
  game.fireTimer = 1;
  run->Frame();
  run->Hold(kSpace);
  run->Frames(6);
  run->Release(kSpace);
  run->Frames(4);
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(game.playerBullets[s].active, 0);
  // This keeps the result of the last sample, not the present state of the key, so the short press
  // leaves no trace in it.
  EXPECT_EQ(game.fireHeld, 0);
}

struct SampleCase {
  const char* what;
  int slotCount;
  int busySlots;  // slots 1..busySlots are in flight
  int gunToggle;
  int wantSlot;  // 0: nothing fired
  int wantOffset, wantToggle;
};

// Each sample restarts the timer and records the held key, even when nothing is fired. The gun
// toggle picks the offset, 24 for 0 and 34 for 1, and flips only on a real shot. Slots above
// bulletSlotCount are not used even if they are free.
TEST_F(Player, ASampleFiresFromTheFirstFreeSlotOrNotAtAll) {
  const SampleCase cases[] = {
      {"fresh guns", 10, 0, 0, 1, 24, 1},
      {"after the left gun", 10, 0, 1, 1, 34, 0},
      {"three busy", 10, 3, 1, 4, 34, 0},
      {"every slot busy", 10, 10, 1, 0, 0, 1},
      {"no slots after the third boss", 0, 0, 0, 0, 0, 0},
      {"the free slot lies above the count", 3, 3, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Quiet();
    game.bulletSlotCount = c.slotCount;
    game.gunToggle = c.gunToggle;
    // The busy bullets start at y 200, far below the limit of 30, so this frame cannot spend one
    // and free its slot.
    for (int s = 1; s <= c.busySlots; ++s) game.playerBullets[s] = PlayerBullet{100, 200, 4, 1};
    game.fireTimer = 8;
    run->Hold(kSpace);
    run->Frame();
    EXPECT_EQ(game.fireTimer, 1);
    EXPECT_NE(game.fireHeld, 0);
    EXPECT_EQ(game.gunToggle, c.wantToggle);
    const auto sounds = SoundsStarted();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "StartSound 1 0"), c.wantSlot ? 1 : 0);
    // Starts past the busy slots, which are active by setup. With all ten busy the loop does not
    // run, and the sound count and toggle carry the check.
    for (int s = c.busySlots + 1; s <= 10; ++s) {
      const PlayerBullet& b = game.playerBullets[s];
      if (s == c.wantSlot) {
        EXPECT_EQ(b.active, 1);
        EXPECT_EQ(b.x, game.playerX + c.wantOffset);
        EXPECT_EQ(b.y, game.playerY + 20 - 4);
      } else {
        EXPECT_EQ(b.active, 0) << "slot " << s;
      }
    }
  }
}

struct BulletCase {
  const char* what;
  int slot, slotCount, y, active;
  int wantY, wantActive;
  bool drawn;
};

// A bullet spent above y 30 is still drawn where its last move took it.
TEST_F(Player, BulletsMoveUpAndAreDrawnOnceMoreWhenSpent) {
  // A bullet is spent only when its y falls below 30: 34 - 4 = 30 stays active, while 30 - 4 = 26
  // does not. An active bullet above the slot count is neither moved nor drawn.
  const BulletCase cases[] = {
      {"in flight", 1, 10, 200, 1, 196, 1, true},
      {"reaching 30", 1, 10, 34, 1, 30, 1, true},
      {"leaving past 30", 10, 10, 30, 1, 26, 0, true},
      {"a free slot", 1, 10, 200, 0, 200, 0, false},
      {"above the slot count", 3, 2, 200, 1, 200, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Quiet();
    game.bulletSlotCount = c.slotCount;
    game.playerBullets[c.slot] = PlayerBullet{150, c.y, 4, c.active};
    FillBackBuffer(0);
    MovePlayerBullets();
    EXPECT_EQ(game.playerBullets[c.slot].y, c.wantY);
    EXPECT_EQ(game.playerBullets[c.slot].active, c.wantActive);
    // Samples two pixels inside the bullet's corner at x 150. The buffer was cleared to 0, so the
    // bullet's colour can only come from this call.
    EXPECT_EQ(Pixel(152, c.wantY + 2) == PictureColour(13), c.drawn);
  }
}

// The body changes every second frame through 1..4 and covers its shadow.
TEST_F(Player, TheBodyTurnsThroughFourFrames) {
  // The body pictures are 5 to 8. The first one shows for a single draw because its turn is
  // already half over at the start; after that each lasts two draws.
  std::vector<int> shown;
  for (int i = 0; i < 9; ++i) {
    FillBackBuffer(0);
    DrawPlayer();
    shown.push_back(PictureWithColour(Pixel(game.playerX + 50, game.playerY + 55)));
  }
  EXPECT_EQ(shown, (std::vector<int>{5, 6, 6, 7, 7, 8, 8, 5, 5}));
}

TEST_F(Player, AHardwareShadowDimsWhatLiesBeneathAndASoftwareOneIsBlack) {
  const std::uint32_t ground = PackRgb(200, 100, 51);
  for (const int hardware : {1, 0}) {
    SCOPED_TRACE(hardware ? "hardware shadows" : "keyed shadows");
    game.useHardwareShadows = hardware;
    FillBackBuffer(ground);
    DrawPlayer();
    // Inside the shadow (playerX + 40.., playerY + 50..) but beyond the 60x60 body.
    const std::uint32_t shade = Pixel(game.playerX + 65, game.playerY + 70);
    if (hardware) {
      // Black blended at 100 of 255 leaves 155/255 of the ground: 200 becomes 121, 100 becomes 60
      // and 51 becomes 31. The check allows a difference of 1 for rounding.
      const int want[3] = {200 * 155 / 255, 100 * 155 / 255, 51 * 155 / 255};
      for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(static_cast<int>((shade >> (8 * channel)) & 0xFF), want[channel], 1)
            << "channel " << channel;
      }
    } else {
      EXPECT_EQ(shade, 0u);
    }
    EXPECT_EQ(Pixel(game.playerX + 75, game.playerY + 70), ground) << "right of the shadow";
  }
}

struct DamageCase {
  int titleMode, damageX, collisionDamage;
  int wantDamageX;
  bool destroyed;
};

// The cap is 625, and reaching it exactly is survivable: 585 + 40 = 625 leaves the player alive,
// while 620 + 10 = 630 is cut to 625 and destroys it. In title mode the value is still capped, but
// nothing is destroyed again.
TEST_F(Player, DamageIsCappedAndOnlyPastTheCapDestroysThePlayer) {
  const DamageCase cases[] = {
      {0, 620, 0, 620, false},  {0, 625, 0, 625, false}, {0, 585, 40, 625, false},
      {0, 620, 10, 625, true},  {0, 610, 40, 625, true}, {1, 999, 0, 625, false},
      {1, 600, 40, 625, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.damageX << " + " << c.collisionDamage << " in title mode " << c.titleMode);
    Quiet();
    game.titleMode = c.titleMode;
    game.damageX = c.damageX;
    game.collisionDamage = c.collisionDamage;
    ApplyDamage();
    EXPECT_EQ(game.damageX, c.wantDamageX);
    // Destruction shows as the switch into title mode, so rows that start there can never count as
    // destroyed.
    EXPECT_EQ(game.titleMode == 1 && c.titleMode == 0, c.destroyed);
    EXPECT_EQ(ListItemCount(game.explosions), c.destroyed ? 2 : 0);
  }
}

// Thirteen shots leave the player alive at 620; the fourteenth destroys it in the
// frame of the hit, during a boss fight.
TEST_F(Player, TheFourteenthShotDestroysThePlayer) {
  game.playerX = 200;
  game.playerY = 300;
  game.scrollRow = 116;
  game.activeBoss = 1;
  game.shownBoss = 1;
  game.bossTriggerCount = 7;
  game.bosses[1].y = 600;  // below the field: the boss step stays out of this test
  game.bosses[1].dy = 0;
  for (int i = 0; i < 13; ++i) AppendShot(EnemyShot{220, 320, 0, 0, 0});
  run->Frame();
  ASSERT_EQ(game.damageX, 620);
  ASSERT_EQ(game.titleMode, 0);

  const int bottomRowY = game.bottomRowY;
  // Drops the explosions of the first thirteen hits, so that the list checked below holds only
  // those of the last one.
  EmptyList(game.explosions);
  AppendShot(EnemyShot{220, 320, 0, 0, 1});
  headless::ClearAudioLog();
  run->Frame();

  EXPECT_EQ(game.damageX, 625);
  EXPECT_EQ(game.titleMode, 1);
  EXPECT_EQ(game.playerX, 640);
  EXPECT_EQ(game.playerY, 480);
  // Compares the whole log, so the order of the sounds matters and any additional one fails the
  // test.
  EXPECT_EQ(headless::AudioLog(),
            (std::vector<std::string>{"StartSound 2 0", "StopMusic 1", "StopMusic 3", "HaltSound 7",
                                      "HaltSound 9", "HaltSound 6", "StartSound 4 0"}));
  EXPECT_EQ(game.bosses[1].dy, 1);
  EXPECT_EQ(game.activeBoss, 0);
  EXPECT_EQ(game.bossTriggerCount, 0);
  EXPECT_EQ(game.bottomRowY, bottomRowY + 1);
  EXPECT_EQ(game.phaseStartRow, 116);
  EXPECT_EQ(game.titlePhase, 2);
  EXPECT_EQ(game.titleMusicPending, 1);

  // The shot's small explosion was drawn in this frame; the two large ones, added
  // after the explosion step, are still unaged and first show in the next frame.
  auto burning = ListRecords<Explosion>(game.explosions);
  ASSERT_EQ(burning.size(), 3u);
  EXPECT_EQ(burning[0].frame, 3);
  // Both large explosions lie around (200, 300), where the player was hit, although the player now
  // stands at (640, 480). They must therefore be placed before it is moved off the screen.
  EXPECT_EQ((std::vector<int>{burning[1].x, burning[1].y, burning[1].frame, burning[1].ticksLeft}),
            (std::vector<int>{198, 300, 8, 10}));
  EXPECT_EQ((std::vector<int>{burning[2].x, burning[2].y, burning[2].frame, burning[2].ticksLeft}),
            (std::vector<int>{202, 316, 8, 8}));
  run->Frame();
  burning = ListRecords<Explosion>(game.explosions);
  ASSERT_GE(burning.size(), 3u);
  EXPECT_EQ(burning[1].ticksLeft, 9);
  EXPECT_EQ(burning[2].ticksLeft, 7);
}

struct JoystickCase {
  const char* what;
  int axisX, axisY;
  bool button, failPoll;
  int wantDx, wantDy, wantReadIndex;
  bool fires;
};

// With joystick control the stick steers and button 1 fires; after a failed poll
// the player neither moves nor fires in that frame.
TEST_F(Player, SteersAndFiresWithTheJoystick) {
  // The stick gives a direction only: -600 and -1000 both move one pixel, while 450 does not move
  // at all. The failed poll has the button down too, yet must not fire.
  const JoystickCase cases[] = {
      {"left", -1000, 0, false, false, -1, 0, 0, false},
      {"down and right, firing", 1000, 1000, true, false, 1, 1, 0, true},
      {"up", 0, -600, false, false, 0, -1, 0, false},
      {"inside the dead zone", 450, -450, true, false, 0, 0, 0, true},
      {"a failed poll", -1000, -1000, true, true, 0, 0, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Quiet();
    game.useJoystick = 1;
    headless::SetJoystickCount(1);
    game.joystickIndex = InitJoystickInput() - 1;
    ASSERT_EQ(game.joystickIndex, 0);
    headless::SetJoystickState(c.axisX, c.axisY, c.button);
    headless::FailJoystickPolls(c.failPoll);
    // Makes this frame a fire sample, so a missing bullet is due to the input and not to the
    // timer.
    game.fireTimer = 8;
    run->Frame();
    // The failure setting would otherwise last into later polls.
    headless::FailJoystickPolls(false);
    EXPECT_EQ(game.playerX, 192 + c.wantDx);
    EXPECT_EQ(game.playerY, 360 + c.wantDy);
    EXPECT_EQ(game.joystickReadIndex, c.wantReadIndex);
    EXPECT_EQ(game.playerBullets[1].active, c.fires ? 1 : 0);
  }
}

}  // namespace
