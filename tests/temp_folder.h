// A test's own folder under the system's temporary folder, removed with everything in
// it (even after a test took its permissions away), and whole-file reads and writes.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

class TempFolder {
 public:
  TempFolder() {
    static std::mt19937_64 names(std::random_device{}());
    path_ = std::filesystem::temp_directory_path() / ("talvenor-test-" + std::to_string(names()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The settings file in this folder, and the folder as the game's start directory.
  std::filesystem::path File() const { return path_ / "Talvenor.ini"; }
  std::string Start() const { return path_.string() + "/"; }
  // Every name in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The settings file as SaveSettings writes it.
inline std::string SettingsFileText(int useJoystick, int useAudio, int useHardwareShadows,
                                    int useWindow, int hiScore) {
  return "[Settings]\r\nUseKeys = " + std::to_string(useJoystick) +
         "\r\nUseAudio = " + std::to_string(useAudio) +
         "\r\nUse3D = " + std::to_string(useHardwareShadows) +
         "\r\nUseWindow = " + std::to_string(useWindow) +
         "\r\nHiScore = " + std::to_string(hiScore) + "\r\n";
}
