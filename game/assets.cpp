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
  for (const int n : numbers) LoadPicture(n, 4);
  if (!game.useHardwareShadows) return;
  for (const int n : numbers) MakeSprite3D(n, n);
}

}  // namespace

void LoadAssets() {
  // The panel, the frame pieces and the tile strip are only ever drawn opaque, so
  // they are loaded while the default key is still black.
  for (const int n : {51, 1, 2, 3, 4, 0}) LoadPicture(n, 0);

  SetSpriteColorKey(-1, PackRgb(255, 0, 255));

  LoadShadows({20, 14, 17, 23, 26});
  LoadShadows({9, 10, 11, 12});

  for (const int n : {5,  6,  7,  8,  13, 37, 38, 15, 16, 18, 19, 21, 22, 24, 25, 27, 28, 29,
                      30, 31, 32, 33, 34, 35, 36, 40, 41, 42, 43, 44, 45, 46, 47, 52, 60, 61,
                      62, 63, 64, 65, 66, 67, 68, 69, 49, 50, 53, 54, 55, 56, 57, 70, 71, 72, 75})
    LoadPicture(n, 0);

  if (!game.useAudio) return;
  for (int n = 0; n <= 9; ++n) {
    const AssetFile file = SoundFile(n);
    LoadSoundFromMemory(n, file.data, file.size);
  }
  OpenMusicFile(1, "audio\\st01.mp3");
  OpenMusicFile(3, "audio\\st02.mp3");
}
