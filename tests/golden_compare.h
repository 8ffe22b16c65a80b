// Compares a finished frame with a reference picture kept as a PNG file, pixel for
// pixel. A differing frame is written next to a picture of its differences so that
// a reviewer can see what moved; with TALVENOR_UPDATE_GOLDEN=1 in the environment the
// frame becomes the new reference instead.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/core.h"

namespace golden {

constexpr int kWidth = core::kScreenWidth;
constexpr int kHeight = core::kScreenHeight;

// A frame as PackRgb colours (red in the low byte), row-major, top row first.
using FramePixels = std::vector<std::uint32_t>;

// Only the colour counts: the back buffer's top byte is unused and PNG keeps none.
constexpr std::uint32_t kColourMask = 0x00FFFFFF;

inline FramePixels CaptureBackBuffer() {
  FramePixels pixels;
  pixels.reserve(static_cast<std::size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) pixels.push_back(core::BackBufferRgb(x, y));
  }
  return pixels;
}

// Cairo keeps a pixel as 0xAARRGGBB in a native word; the back buffer as 0x00BBGGRR.
constexpr std::uint32_t SwapRedAndBlue(std::uint32_t pixel) {
  return ((pixel & 0xFF) << 16) | (pixel & 0x00FF00) | ((pixel >> 16) & 0xFF);
}

inline bool WritePng(const std::filesystem::path& path, const FramePixels& pixels) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < kWidth; ++x) row[x] = SwapRedAndBlue(pixels[y * kWidth + x] & kColourMask);
  }
  cairo_surface_mark_dirty(surface);
  const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

// The picture in a PNG file as PackRgb colours; nothing when the file is missing,
// unreadable, not a full frame, or not wholly opaque as every frame is.
inline std::optional<FramePixels> ReadPng(const std::filesystem::path& path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  std::optional<FramePixels> result;
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
      cairo_image_surface_get_width(surface) == kWidth &&
      cairo_image_surface_get_height(surface) == kHeight &&
      (format == CAIRO_FORMAT_RGB24 || format == CAIRO_FORMAT_ARGB32)) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    FramePixels pixels(static_cast<std::size_t>(kWidth) * kHeight);
    bool opaque = true;
    for (int y = 0; y < kHeight; ++y) {
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < kWidth; ++x) {
        const std::uint32_t word = row[x];
        if (format == CAIRO_FORMAT_ARGB32 && (word >> 24) != 0xFF) opaque = false;
        pixels[y * kWidth + x] = SwapRedAndBlue(word & kColourMask);
      }
    }
    if (opaque) result = std::move(pixels);
  }
  cairo_surface_destroy(surface);
  return result;
}

// The actual frame dimmed to a quarter, with every pixel that differs in full red.
inline FramePixels DifferencePicture(const FramePixels& actual, const FramePixels& expected) {
  FramePixels diff(actual.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if ((actual[i] & kColourMask) != (expected[i] & kColourMask)) {
      diff[i] = 0x0000FF;
    } else {
      diff[i] = (actual[i] >> 2) & 0x3F3F3F;
    }
  }
  return diff;
}

inline bool UpdatingReferences() {
  const char* update = std::getenv("TALVENOR_UPDATE_GOLDEN");
  return update != nullptr && std::strcmp(update, "1") == 0;
}

// Where differing frames go: the folder the test was started in (the build's test
// folder under ctest), else the temporary folder. Taken before any game run makes its
// own temporary folder current.
inline const std::filesystem::path& FailureFolder() {
  static const std::filesystem::path folder = [] {
    std::error_code error;
    std::filesystem::path start = std::filesystem::current_path(error);
    if (!error) {
      start /= "golden-failures";
      std::filesystem::create_directories(start, error);
      if (!error) return start;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::filesystem::path fallback =
        tmp != nullptr ? std::filesystem::path(tmp) : std::filesystem::temp_directory_path(error);
    fallback /= "talvenor-golden-failures";
    std::filesystem::create_directories(fallback, error);
    return fallback;
  }();
  return folder;
}

// Checks the frame against referenceFolder/name.png, or rewrites that file when the
// references are being updated.
inline void ExpectMatchesReference(const std::filesystem::path& referenceFolder,
                                   const std::string& name, const FramePixels& actual) {
  const std::filesystem::path reference = referenceFolder / (name + ".png");
  if (UpdatingReferences()) {
    std::error_code ignored;
    std::filesystem::create_directories(referenceFolder, ignored);
    EXPECT_TRUE(WritePng(reference, actual)) << "could not write " << reference;
    std::printf("wrote reference %s\n", reference.c_str());
    return;
  }
  const std::optional<FramePixels> expected = ReadPng(reference);
  if (!expected) {
    ADD_FAILURE() << "no readable 640x480 reference at " << reference
                  << " (run with TALVENOR_UPDATE_GOLDEN=1 to make it)";
    return;
  }
  long differing = 0;
  int firstX = -1, firstY = -1;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    if ((actual[i] & kColourMask) == ((*expected)[i] & kColourMask)) continue;
    if (differing++ == 0) {
      firstX = i % kWidth;
      firstY = i / kWidth;
    }
  }
  if (differing == 0) return;
  const std::filesystem::path& folder = FailureFolder();
  const std::filesystem::path actualPath = folder / (name + ".actual.png");
  const std::filesystem::path diffPath = folder / (name + ".diff.png");
  WritePng(actualPath, actual);
  WritePng(diffPath, DifferencePicture(actual, *expected));
  const int first = firstY * kWidth + firstX;
  char colours[64];
  std::snprintf(colours, sizeof colours, "0x%06X instead of 0x%06X", actual[first] & kColourMask,
                (*expected)[first] & kColourMask);
  ADD_FAILURE() << name << ": " << differing << " pixels differ from " << reference
                << ", the first at (" << firstX << ", " << firstY << "): " << colours
                << "\n  frame:       " << actualPath.string()
                << "\n  differences: " << diffPath.string();
}

}  // namespace golden
