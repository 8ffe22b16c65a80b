// The built-in pictures and sounds by number, as the build embedded them from
// assets/ (picture_NN.bmp, sound_N.wav).
#pragma once

#include <cstddef>

struct AssetFile {
  const unsigned char* data;  // nullptr when the number holds nothing
  std::size_t size;
};

AssetFile PictureFile(int number);
AssetFile SoundFile(int number);
