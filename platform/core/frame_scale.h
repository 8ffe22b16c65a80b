// The frame scaled to fill a larger window, its proportions kept: each row and column
// of the 640x480 frame repeated as the nearest-pixel stretch of SDL's renderer
// repeats them, so full screen shows the same picture it always has.
#pragma once

#include <cstddef>
#include <cstdint>

namespace core {

struct FramePlace {
  int x = 0, y = 0, w = 0, h = 0;
};

// Where the frame lies in a window of that size: centred, as large as the window
// allows at the frame's proportions, bars left at the sides or above and below.
FramePlace ScaledFramePlace(int windowWidth, int windowHeight);

// How a widened row is made: with the processor's byte shuffle where it has one
// (Best), or with plain copies of each pixel (Portable, what other processors run).
// Both give the same picture.
enum class StretchPath { Best, Portable };

// Writes the frame (640x480, row-major) at place into target, a window's pixels
// whose rows lie `pitch` bytes apart; place must lie inside it.
void ScaleFrame(const std::uint32_t* frame, FramePlace place, void* target, std::ptrdiff_t pitch,
                StretchPath path = StretchPath::Best);

}  // namespace core
