// Files on disk: the game's own path texts against the paths the system gives, and
// the safe replacement of a whole file by each of its ways (a temporary file renamed
// over the old one, the file written in place, or nothing at all), which the settings
// file and the screenshot both go through.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "tests/harness.h"
#include "tests/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
 protected:
  void SetUp() override { oldMask_ = ::umask(022); }
  void TearDown() override {
    core::RefuseTemporaryFiles(false);
    ::umask(oldMask_);
  }

  std::vector<std::string> Names() const { return temp_.Names(); }

  TempFolder temp_;
  const fs::path& folder_ = temp_.Path();
  mode_t oldMask_ = 0;
};

ino_t Inode(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

mode_t Mode(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool Replace(const fs::path& path, const std::string& content) {
  core::Replacement replacement;
  if (!core::BeginReplacement(path.string(), replacement)) return false;
  return core::FinishReplacement(replacement, content.data(), content.size());
}

// A name that fits a folder, while the hidden temporary name made from it does not.
std::string LongName() { return std::string(244, 'n') + ".ini"; }

// Runs what with writes stopped by the file-size limit after the given bytes.
template <class What>
auto WithFileSizeLimit(rlim_t bytes, What what) {
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &small);
  const auto result = what();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  return result;
}

}  // namespace

TEST(SystemPath, OnlyTheGamesOwnRelativeTextsAreTranslated) {
  const std::pair<std::string, std::string> cases[] = {
      {"audio\\st01.mp3", "audio/st01.mp3"},
      {"audio\\st02.mp3", "audio/st02.mp3"},
      {"screenshot.bmp", "screenshot.bmp"},
      {"/home/me/my\\games/Talvenor.ini", "/home/me/my\\games/Talvenor.ini"},
      {"/a\\b\\", "/a\\b\\"},
      {"/", "/"},
      {"", ""},
  };
  for (const auto& [given, expected] : cases) EXPECT_EQ(core::SystemPath(given), expected) << given;
}

// The old file is replaced by a new one (another inode), with the old one's mode;
// a new file gets the mode the umask leaves.
TEST_F(Files, ATemporaryFileIsRenamedOverTheOldOne) {
  const fs::path file = folder_ / "Talvenor.ini";
  WriteFileBytes(file, "old content, longer than the new");
  ::chmod(file.c_str(), 0640);
  const ino_t before = Inode(file);
  ASSERT_TRUE(Replace(file, "new"));
  EXPECT_EQ(ReadFileBytes(file), "new");
  EXPECT_NE(Inode(file), before);
  EXPECT_EQ(Mode(file), 0640u);
  EXPECT_EQ(Names(), std::vector<std::string>{"Talvenor.ini"});

  for (const auto& [mask, mode] : {std::pair<mode_t, mode_t>{022, 0644}, {077, 0600}, {002, 0664}}) {
    ::umask(mask);
    const fs::path fresh = folder_ / ("fresh" + std::to_string(mode));
    ASSERT_TRUE(Replace(fresh, "x"));
    EXPECT_EQ(Mode(fresh), mode) << "umask " << mask;
  }
}

// A folder that takes no temporary file: the file itself is written in place, the
// whole content and nothing of the old beyond it, keeping its inode and mode.
TEST_F(Files, WithoutATemporaryFileTheFileIsWrittenInPlace) {
  struct Case {
    const char* name;
    std::string file;
    bool refuse;  // the seam; otherwise the temporary name is too long for the folder
  };
  const Case cases[] = {{"refused", "Talvenor.ini", true}, {"name too long", LongName(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::RefuseTemporaryFiles(c.refuse);
    const fs::path file = folder_ / c.file;
    WriteFileBytes(file, "[Settings]\r\nHiScore = 123456789\r\nmore old content\r\n");
    ::chmod(file.c_str(), 0604);
    const ino_t before = Inode(file);
    ASSERT_TRUE(Replace(file, "[Settings]\r\nHiScore = 5\r\n"));
    EXPECT_EQ(ReadFileBytes(file), "[Settings]\r\nHiScore = 5\r\n");
    EXPECT_EQ(Inode(file), before);
    EXPECT_EQ(Mode(file), 0604u);
    EXPECT_EQ(Names(), std::vector<std::string>{c.file});
    fs::remove(file);
    // A file that is not there yet is made in place, with the umask's mode.
    ASSERT_TRUE(Replace(file, "made"));
    EXPECT_EQ(ReadFileBytes(file), "made");
    EXPECT_EQ(Mode(file), 0644u);
    fs::remove(file);
  }
  if (geteuid() != 0) {  // root may write into any folder
    core::RefuseTemporaryFiles(false);
    const fs::path file = folder_ / "Talvenor.ini";
    WriteFileBytes(file, "old");
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    ASSERT_TRUE(Replace(file, "new"));
    EXPECT_EQ(ReadFileBytes(file), "new");
  }
}

// Neither way open: nothing is written and nothing is left behind.
TEST_F(Files, WhenNeitherWayOpensNothingChanges) {
  WriteFileBytes(folder_ / "keep", "old");
  fs::create_directory(folder_ / "a folder");
  const std::string tooLong(300, 'x');
  const std::pair<const char*, fs::path> cases[] = {
      {"folder missing", folder_ / "gone" / "Talvenor.ini"},
      {"a folder in its place", folder_ / "a folder"},
      {"a name no folder takes", folder_ / tooLong},
      {"a path ending in a slash", fs::path(folder_.string() + "/")},
      {"an empty path", fs::path()},
  };
  for (const bool refuse : {false, true}) {
    core::RefuseTemporaryFiles(refuse);
    for (const auto& [name, path] : cases) {
      SCOPED_TRACE(std::string(name) + (refuse ? ", temporary files refused" : ""));
      core::Replacement replacement;
      EXPECT_FALSE(core::BeginReplacement(path.string(), replacement));
      EXPECT_FALSE(core::FinishReplacement(replacement, "new", 3));
      EXPECT_EQ(Names(), (std::vector<std::string>{"a folder", "keep"}));
    }
  }
  EXPECT_EQ(ReadFileBytes(folder_ / "keep"), "old");
}

// A write that fails half-way: by the temporary file the old file stands whole; in
// place the failure is reported. Abandoning leaves the file as it was, and removes
// one that opening in place made.
TEST_F(Files, FailedAndAbandonedWritesAreReported) {
  const fs::path file = folder_ / "screenshot.bmp";
  const std::string big(10000, 'b');
  for (const bool refuse : {false, true}) {
    SCOPED_TRACE(refuse ? "in place" : "by a temporary file");
    core::RefuseTemporaryFiles(refuse);
    WriteFileBytes(file, "old");
    EXPECT_FALSE(WithFileSizeLimit(4096, [&] { return Replace(file, big); }));
    if (!refuse) {
      EXPECT_EQ(ReadFileBytes(file), "old");
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"screenshot.bmp"});

    WriteFileBytes(file, "old");
    core::Replacement replacement;
    ASSERT_TRUE(core::BeginReplacement(file.string(), replacement));
    core::AbandonReplacement(replacement);
    EXPECT_EQ(ReadFileBytes(file), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"screenshot.bmp"});

    fs::remove(file);
    ASSERT_TRUE(core::BeginReplacement(file.string(), replacement));
    core::AbandonReplacement(replacement);
    EXPECT_TRUE(Names().empty());
  }
}

// The two writers that go through it: the settings file and the screenshot, each
// written in place when the folder takes no temporary file.
TEST_F(Files, SettingsAndScreenshotFallBackToWritingInPlace) {
  core::RefuseTemporaryFiles(true);
  const fs::path ini = folder_ / "Talvenor.ini";
  WriteFileBytes(ini, "; hand-made\r\n[Settings]\r\nHiScore = 42\r\n");
  const ino_t iniBefore = Inode(ini);
  ClearGameState();
  game.startDirectory = folder_.string() + "/";
  game.useAudio = 1;
  game.hiScore = 900;
  SaveSettings();
  EXPECT_EQ(ReadFileBytes(ini), "[Settings]\r\nUseKeys = 0\r\nUseAudio = 1\r\nUse3D = 0\r\nUseWindow = 0\r\n"
                        "HiScore = 900\r\n");
  EXPECT_EQ(Inode(ini), iniBefore);

  const fs::path bmp = folder_ / "screenshot.bmp";
  WriteFileBytes(bmp, "earlier");
  const ino_t bmpBefore = Inode(bmp);
  FillBackBuffer(PackRgb(1, 2, 3));
  ASSERT_EQ(CaptureScreenToSprite(200, 0, 0, 640, 480, 0), 1);
  ASSERT_EQ(SaveSpriteAsBmp(200, bmp.string()), 1);
  EXPECT_EQ(fs::file_size(bmp), 54u + 480u * 1920u);
  EXPECT_EQ(Inode(bmp), bmpBefore);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Talvenor.ini", "screenshot.bmp"}));
  core::ShutdownCore();
}
