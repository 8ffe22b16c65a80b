// Pixel-exact collisions between two placed pictures, over their selected parts.
// The opacity masks are compared 64 columns at a time, and only over the rectangle
// the two pictures have in common.
#include <algorithm>

#include "platform/core/picture_store.h"
#include "platform/platform.h"

namespace {

// 64 mask bits of a row, starting at any column; the row's spare word makes the
// read past the last full word safe.
inline std::uint64_t BitsAt(const std::uint64_t* row, long long column) {
  const std::uint64_t* const word = row + (column >> 6);
  const int shift = static_cast<int>(column & 63);
  if (shift == 0) return word[0];
  return (word[0] >> shift) | (word[1] << (64 - shift));
}

}  // namespace

int SpritesOverlapPixelwise(int a, int ax, int ay, int b, int bx, int by) {
  const core::StoredPicture* const pa = core::FindStoredPicture(a);
  const core::StoredPicture* const pb = core::FindStoredPicture(b);
  if (pa == nullptr || pb == nullptr) return 0;
  const core::Picture& A = pa->picture;
  const core::Picture& B = pb->picture;
  // no clipping to the screen: positions may lie anywhere, so sums are 64-bit
  const long long left = std::max<long long>(ax, bx);
  const long long right = std::min<long long>(ax + static_cast<long long>(A.srcW),
                                              bx + static_cast<long long>(B.srcW));
  const long long top = std::max<long long>(ay, by);
  const long long bottom = std::min<long long>(ay + static_cast<long long>(A.srcH),
                                               by + static_cast<long long>(B.srcH));
  if (left >= right || top >= bottom) return 0;  // touching edges share no pixel

  const long long width = right - left;
  const long long columnA = A.srcX + (left - ax);
  const long long columnB = B.srcX + (left - bx);
  const long long rowA = A.srcY + (top - ay);
  const long long rowB = B.srcY + (top - by);
  // the last window of a row holds fewer than 64 columns of the common rectangle
  const std::uint64_t lastWindow = (width & 63) != 0 ? (std::uint64_t{1} << (width & 63)) - 1 : ~0ull;
  for (long long r = 0; r < bottom - top; ++r) {
    const std::uint64_t* const maskA = pa->MaskRow(static_cast<int>(rowA + r));
    const std::uint64_t* const maskB = pb->MaskRow(static_cast<int>(rowB + r));
    for (long long c = 0; c < width; c += 64) {
      std::uint64_t both = BitsAt(maskA, columnA + c) & BitsAt(maskB, columnB + c);
      if (width - c < 64) both &= lastWindow;
      if (both != 0) return 1;
    }
  }
  return 0;
}
