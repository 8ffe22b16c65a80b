// Start-up loading of the built-in pictures and sounds and the two music files.
#include <initializer_list>

#include "game/data/catalogue.h"
#include "game/game.h"
#include "platform/platform.h"

namespace {

void LoadPicture(int number, int mode) {
  const AssetFile file = PictureFile(number);
  LoadSpriteFromMemory(number, file.data, file.size, mode);
}

// Shadow pictures are loaded for 3D use; the 3D sprites are made only when the
// player chose translucent shadows, so without them the same pictures draw keyed.
void LoadShadows(std::initializer_list<int> numbers) {
  for (const int n : numbers) LoadPicture(n, kPictureMode3D);
  if (!game.useHardwareShadows) return;
  for (const int n : numbers) MakeSprite3D(n, n);
}

}  // namespace

void LoadAssets() {
  // The panel, the frame pieces and the tile strip are only ever drawn opaque, so
  // they are loaded while the default key is still black.
  for (const int n : {kSidePanelPicture, kFrameTopPicture, kFrameBottomPicture, kFrameLeftPicture,
                      kFrameRightPicture, kTileStripPicture}) {
    LoadPicture(n, kPictureModePlain);
  }

  SetSpriteColorKey(kDefaultColourKey, PackRgb(255, 0, 255));

  LoadShadows({kFighterDown, kFighterLeft, kFighterDownLeft, kFighterDownRight, kFighterRight});
  LoadShadows({kPlayerShadowPictureBase + 1, kPlayerShadowPictureBase + 2,
               kPlayerShadowPictureBase + 3, kPlayerShadowPictureBase + 4});

  for (int frame = 1; frame <= kPlayerFrameCount; ++frame) {
    LoadPicture(kPlayerPictureBase + frame, kPictureModePlain);
  }
  LoadPicture(kBulletPicture, kPictureModePlain);
  LoadPicture(kShotPictureBase, kPictureModePlain);
  LoadPicture(kShotPictureBase + 1, kPictureModePlain);
  // Each aircraft's two propeller frames follow its shadow's number.
  for (const int type : {kFighterLeft, kFighterDownLeft, kFighterDown, kFighterDownRight,
                         kFighterRight}) {
    LoadPicture(type + 1, kPictureModePlain);
    LoadPicture(type + 2, kPictureModePlain);
  }
  for (int type = kShipLeft; type <= kLastTankType; ++type) LoadPicture(type, kPictureModePlain);
  for (int frame = 1; frame <= kExplosionFrameCount; ++frame) {
    LoadPicture(kExplosionPictureBase + frame, kPictureModePlain);
  }
  LoadPicture(kGaugeMarkerPicture, kPictureModePlain);
  for (int digit = 0; digit <= 9; ++digit) LoadPicture(kDigitPictureBase + digit, kPictureModePlain);
  for (const int n : {kGetReadyPicture, kGameOverPicture, kCreditsPicture, kLogoPicture,
                      kFortressPicture, kFortressPicture + 1, kFortressPicture + 2,
                      kWarshipPicture, kWarshipPicture + 1, kWarshipPicture + 2,
                      kVictoryPicture}) {
    LoadPicture(n, kPictureModePlain);
  }

  if (!game.useAudio) return;
  for (int n = 0; n < kSoundCount; ++n) {
    const AssetFile file = SoundFile(n);
    LoadSoundFromMemory(n, file.data, file.size);
  }
  OpenMusicFile(kStageMusic, kStageMusicPath);
  OpenMusicFile(kVictoryMusic, kVictoryMusicPath);
}
