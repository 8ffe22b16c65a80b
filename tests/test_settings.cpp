// The settings file (reading rules, written form, safe saving), the start directory,
// and the launcher's flow through the real game on the headless backend.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "tests/harness.h"

namespace fs = std::filesystem;

namespace {

// The members stand in the order of the lines in the written file, so a case such as {1, 0, 0, 0,
// 1500} reads top to bottom as the file does.
struct Values {
  int useJoystick, useAudio, useHardwareShadows, useWindow, hiScore;
  bool operator==(const Values&) const = default;
};

// Lets failed comparisons and PrintToString show the five numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Values& v) {
  return out << "{" << v.useJoystick << ", " << v.useAudio << ", " << v.useHardwareShadows << ", "
             << v.useWindow << ", " << v.hiScore << "}";
}

// What a load must give for keys that are absent: joystick off, the three other options on, high
// score 0.
constexpr Values kDefaults{0, 1, 1, 1, 0};

Values GameValues() {
  return {game.useJoystick, game.useAudio, game.useHardwareShadows, game.useWindow, game.hiScore};
}

Values LoadFrom(const TempFolder& folder) {
  // Clearing comes first so that values left by an earlier case or by SaveTo cannot pass for
  // loaded ones; the start directory is set afterwards so that the clearing cannot touch it.
  ClearGameState();
  game.startDirectory = folder.Start();
  LoadSettings();
  return GameValues();
}

// Leaves its values in the game state after saving. A read-back check therefore has to go through
// LoadFrom, which clears them.
void SaveTo(const std::string& startDirectory, const Values& v) {
  game.startDirectory = startDirectory;
  game.useJoystick = v.useJoystick;
  game.useAudio = v.useAudio;
  game.useHardwareShadows = v.useHardwareShadows;
  game.useWindow = v.useWindow;
  game.hiScore = v.hiScore;
  SaveSettings();
}

std::string WrittenForm(const Values& v) {
  return SettingsFileText(v.useJoystick, v.useAudio, v.useHardwareShadows, v.useWindow, v.hiScore);
}

struct ReadCase {
  const char* name;
  std::string text;
  Values expected;
};

}  // namespace

TEST(SettingsFile, ReadsHandEditedFilesByTheRules) {
  const std::string bom = "\xEF\xBB\xBF";
  const ReadCase cases[] = {
      {"written form", WrittenForm({1, 0, 0, 0, 1500}), {1, 0, 0, 0, 1500}},
      {"letter case, no blanks, blanks and tabs",
       "[SETTINGS]\r\nusekeys=1\r\n \t USEAUDIO \t=\t 0\r\n\tuse3d=0\r\nUseWindow=0\r\nhiscore=42\r\n",
       {1, 0, 0, 0, 42}},
      {"value starting with a letter", "[Settings]\r\nUseAudio = yes 1\r\n", {0, 0, 1, 1, 0}},
      {"empty value", "[Settings]\r\nUseAudio =\r\nUse3D = \t\r\n", {0, 0, 0, 1, 0}},
      {"line without an equals sign", "[Settings]\r\nUseAudio \t\r\nUseWindow\r\n", {0, 0, 1, 0, 0}},
      {"options beyond 0 and 1", "[Settings]\r\nUseKeys = 2\r\nUseWindow = -1\r\n", {2, 1, 1, -1, 0}},
      {"digits then letters", "[Settings]\r\nHiScore = 123abc\r\n", {0, 1, 1, 1, 123}},
      {"plus sign", "[Settings]\r\nHiScore = +7\r\n", {0, 1, 1, 1, 7}},
      {"minus sign", "[Settings]\r\nHiScore = -5\r\n", {0, 1, 1, 1, -5}},
      {"sign without digits", "[Settings]\r\nHiScore = - 5\r\nUseAudio = +\r\n", {0, 0, 1, 1, 0}},
      {"hex is not read", "[Settings]\r\nHiScore = 0x10\r\n", {0, 1, 1, 1, 0}},
      {"comment after a value", "[Settings]\r\nHiScore = 77 ; best\r\n", {0, 1, 1, 1, 77}},
      {"blanks inside the brackets", "[ Settings ]\r\nHiScore = 9\r\n", kDefaults},
      {"header without closing bracket", "[Settings\r\nHiScore = 9\r\n", {0, 1, 1, 1, 9}},
      {"text after the closing bracket", "[Settings] old\r\nHiScore = 9\r\n", {0, 1, 1, 1, 9}},
      {"two sections: the first counts",
       "[Settings]\r\nHiScore = 1\r\n[settings]\r\nHiScore = 2\r\nUseAudio = 0\r\n", {0, 1, 1, 1, 1}},
      {"a key twice: the first counts", "[Settings]\r\nHiScore = 3\r\nhiscore = 4\r\n", {0, 1, 1, 1, 3}},
      {"byte-order mark", bom + WrittenForm({1, 0, 1, 0, 8}), {1, 0, 1, 0, 8}},
      {"byte-order mark only at the very start", "\r\n" + bom + "[Settings]\r\nHiScore = 8\r\n", kDefaults},
      {"LF line ends", "[Settings]\nUseKeys = 1\nHiScore = 11\n", {1, 1, 1, 1, 11}},
      {"CR line ends", "[Settings]\rUseKeys = 1\rHiScore = 12", {1, 1, 1, 1, 12}},
      {"blank lines and a missing last line end", "\r\n\r\n[Settings]\r\n \t\r\n\r\nHiScore = 13",
       {0, 1, 1, 1, 13}},
      {"comments, other sections and keys outside",
       "HiScore = 5\r\n; HiScore = 6\r\n[Other]\r\nHiScore = 8\r\n[Settings]\r\n  ;UseAudio = 0\r\n"
       "Extra = 1\r\nHiScore = 7\r\n[More]\r\nUseAudio = 0\r\n",
       {0, 1, 1, 1, 7}},
      {"beyond the 32-bit range",
       "[Settings]\r\nHiScore = 99999999999999999999\r\nUseKeys = -99999999999\r\n",
       {INT_MIN, 1, 1, 1, INT_MAX}},
      {"the 32-bit ends exactly", "[Settings]\r\nHiScore = -2147483648\r\nUseKeys = 2147483647\r\n",
       {INT_MAX, 1, 1, 1, INT_MIN}},
      {"no Settings section", "[Setting]\r\nHiScore = 9\r\n", kDefaults},
      {"empty file", "", kDefaults},
      {"binary noise", std::string("\0\xff[\x01]=\r\0=9", 10), kDefaults},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteFileBytes(folder.File(), c.text);
    EXPECT_EQ(LoadFrom(folder), c.expected);
    EXPECT_EQ(ReadFileBytes(folder.File()), c.text) << "reading must not rewrite the file";
  }
}

TEST(SettingsFile, MissingFileGivesDefaultsAndIsNotCreated) {
  TempFolder folder;
  EXPECT_EQ(LoadFrom(folder), kDefaults);
  // A failed open returns 0, and the close that follows must not create the file either.
  EXPECT_EQ(OpenIniFile(folder.File()), 0);
  CloseIniFile();
  EXPECT_TRUE(folder.Names().empty());
  // A folder where the file should be reads as missing, too.
  fs::create_directory(folder.File());
  EXPECT_EQ(LoadFrom(folder), kDefaults);
}

TEST(SettingsFile, SavesTheExactWrittenFormOverAnyOldFile) {
  const Values cases[] = {kDefaults, {0, 1, 1, 1, 1500}, {1, 0, 0, 0, -42}, {1, 1, 0, 1, INT_MIN}};
  for (const Values& values : cases) {
    SCOPED_TRACE(testing::PrintToString(values));
    TempFolder folder;
    WriteFileBytes(folder.File(), "\xEF\xBB\xBF; mine\n[other]\nx=1\n[SETTINGS]\nusekeys=2\nExtra=3\n");
    SaveTo(folder.Start(), values);
    EXPECT_EQ(ReadFileBytes(folder.File()), WrittenForm(values));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Talvenor.ini"});
    EXPECT_EQ(LoadFrom(folder), values);
  }
  TempFolder fresh;
  SaveTo(fresh.Start(), kDefaults);
  EXPECT_EQ(ReadFileBytes(fresh.File()).size(), 78u);
  EXPECT_EQ(fs::status(fresh.File()).permissions() & fs::perms::owner_read, fs::perms::owner_read);
}

TEST(SettingsFile, WritesIntoAnOpenedFileKeepingItsEntries) {
  TempFolder folder;
  WriteFileBytes(folder.File(), "; top\n[settings]\nhiscore=5\nOther = x  \nBare\n[Extra]\nA=1\n");
  EXPECT_EQ(OpenIniFile(folder.File().string()), 1);
  EXPECT_EQ(SelectIniSection("Settings"), 1);
  WriteIniInt("HiScore", 9);
  WriteIniInt("UseKeys", 1);
  EXPECT_EQ(ReadIniInt("hiscore", 0), 9);
  EXPECT_EQ(SelectIniSection("New"), 0);
  EXPECT_EQ(ReadIniInt("K", -1), -1);
  WriteIniInt("K", -3);
  CloseIniFile();
  EXPECT_EQ(ReadFileBytes(folder.File()),
            "; top\r\n[settings]\r\nhiscore = 9\r\nOther = x  \r\nBare = \r\nUseKeys = 1\r\n"
            "[Extra]\r\nA = 1\r\n[New]\r\nK = -3\r\n");
}

TEST(SettingsFile, SaveThatCannotCreateTheFileLeavesItAlone) {
  const std::string old = "[Settings]\r\nHiScore = 777\r\n";
  struct Case {
    const char* name;
    void (*prepare)(const TempFolder&);
    std::string (*start)(const TempFolder&);
  };
  const auto inFolder = [](const TempFolder& f) { return f.Start(); };
  const Case cases[] = {
      {"folder missing", [](const TempFolder&) {},
       [](const TempFolder& f) { return f.Start() + "gone/"; }},
      {"read-only file",
       [](const TempFolder& f) { fs::permissions(f.File(), fs::perms::owner_read | fs::perms::group_read); },
       inFolder},
      {"a folder in its place",
       [](const TempFolder& f) {
         fs::remove(f.File());
         fs::create_directory(f.File());
       },
       inFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteFileBytes(folder.File(), old);
    c.prepare(folder);
    const std::vector<std::string> before = folder.Names();
    EXPECT_EQ(CreateIniFile(c.start(folder) + "Talvenor.ini"), 0);
    WriteIniInt("HiScore", 1);  // nothing is open: goes nowhere
    CloseIniFile();
    SaveTo(c.start(folder), {1, 0, 0, 0, 5});
    EXPECT_EQ(folder.Names(), before);
    if (fs::is_regular_file(folder.File())) {
      EXPECT_EQ(ReadFileBytes(folder.File()), old);
    }
  }
  if (geteuid() != 0) {  // root may write into any folder
    TempFolder folder;
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(CreateIniFile(folder.File().string()), 0);
  }
}

TEST(SettingsFile, SaveInterruptedBeforeTheRenameKeepsTheOldFile) {
  const std::string old = "[Settings]\r\nUseKeys = 1\r\nHiScore = 777\r\n";
  // The temporary file vanishes before it can replace the old one.
  {
    TempFolder folder;
    WriteFileBytes(folder.File(), old);
    ASSERT_EQ(CreateIniFile(folder.File().string()), 1);
    EXPECT_EQ(ReadFileBytes(folder.File()), old) << "creating must not empty the old file";
    for (const std::string& name : folder.Names()) {
      if (name != "Talvenor.ini") fs::remove(folder.Path() / name);
    }
    SelectIniSection("Settings");
    WriteIniInt("HiScore", 5);
    CloseIniFile();
    EXPECT_EQ(ReadFileBytes(folder.File()), old);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Talvenor.ini"});
  }
  // The disk fills up half-way through the new content.
  {
    TempFolder folder;
    WriteFileBytes(folder.File(), old);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 20;
    setrlimit(RLIMIT_FSIZE, &small);
    SaveTo(folder.Start(), {0, 1, 1, 1, 123456});
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(ReadFileBytes(folder.File()), old);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Talvenor.ini"});
  }
}

TEST(StartDirectory, EndsInExactlyOneSlashHoweverLong) {
  const fs::path previous = fs::current_path();
  TempFolder folder;
  // Deeper than the usual path limit of 4096 bytes.
  const std::string step(200, 'd');
  std::string deep = folder.Path().string();
  fs::current_path(folder.Path());
  // Each round adds a slash and 200 letters, 25 * 201 = 5025 bytes in all. Going one relative step
  // at a time keeps each system call short, where the full path would be refused as too long.
  for (int i = 0; i < 25; ++i) {
    fs::create_directory(step);
    fs::current_path(step);
    deep += "/" + step;
  }
  EXPECT_EQ(AppendCurrentDirectory(), deep + "/");
  // Climbed back out step by step: too long a path for a single call.
  for (int i = 0; i < 25; ++i) {
    fs::current_path("..");
    fs::remove(step);
  }
  // The root already ends in a slash and must not get a second one; any other folder gets one
  // added.
  const std::pair<fs::path, std::string> cases[] = {
      {"/", "/"}, {folder.Path(), folder.Path().string() + "/"}};
  for (const auto& [where, expected] : cases) {
    fs::current_path(where);
    EXPECT_EQ(AppendCurrentDirectory(), expected);
  }
  // The last case leaves the process inside the temporary folder, which is deleted when the test
  // returns.
  fs::current_path(previous);
}

// On Linux a backslash is part of a folder's name: a game started in "my\games" reads
// and rewrites the Talvenor.ini there, and makes no "my/games" beside it.
TEST(StartDirectory, AFolderNamedWithABackslashKeepsItsOwnSettings) {
  const fs::path previous = fs::current_path();
  TempFolder outer;
  const fs::path start = outer.Path() / "my\\games";
  fs::create_directory(start);
  fs::create_directory(outer.Path() / "my");  // where a translated path would lead
  WriteFileBytes(start / "Talvenor.ini", WrittenForm({0, 0, 1, 1, 4321}));
  headless::Reset();
  core::ShutdownCore();
  fs::current_path(start);
  bool ended = false;
  try {
    RunStartup();
    EXPECT_EQ(game.startDirectory, start.string() + "/");
    EXPECT_EQ(GameValues(), (Values{0, 0, 1, 1, 4321}));
    game.hiScore = 5000;
    game.quitState = 2;
    RunFrame();
  } catch (const headless::ProgramEnded&) {
    ended = true;
  }
  fs::current_path(previous);
  core::ShutdownCore();
  headless::Reset();
  EXPECT_TRUE(ended);
  EXPECT_EQ(ReadFileBytes(start / "Talvenor.ini"), WrittenForm({0, 0, 1, 1, 5000}));
  EXPECT_EQ(outer.Names(), (std::vector<std::string>{"my", "my\\games"}));
  EXPECT_TRUE(fs::is_empty(outer.Path() / "my"));
  std::vector<std::string> inStart;
  for (const auto& entry : fs::directory_iterator(start)) inStart.push_back(entry.path().filename());
  EXPECT_EQ(inStart, std::vector<std::string>{"Talvenor.ini"});
}

namespace {

// Runs the game's start-up with a scripted launcher, in a folder of its own holding
// the given settings file ("" for none).
class LauncherRun {
 public:
  LauncherRun(const std::string& settings, const std::vector<headless::ScriptedEvent>& script,
              bool launcherAvailable = true) {
    headless::Reset();
    core::ShutdownCore();
    core::SeedRandom(1);
    headless::SetJoystickCount(1);
    headless::ScriptLauncher(script);
    headless::SetLauncherAvailable(launcherAvailable);
    previous_ = fs::current_path();
    fs::current_path(folder_.Path());
    if (!settings.empty()) WriteFileBytes(folder_.File(), settings);
    try {
      RunStartup();
    } catch (const headless::ProgramEnded&) {
      ended_ = true;
    }
  }
  ~LauncherRun() {
    fs::current_path(previous_);
    core::ShutdownCore();
    headless::Reset();
  }
  bool Ended() const { return ended_; }
  const TempFolder& Folder() const { return folder_; }

 private:
  TempFolder folder_;
  fs::path previous_;
  bool ended_ = false;
};

std::vector<int> ControlStates() {
  std::vector<int> states;
  // Control numbers in the order keyboard, joystick, audio, shadows, window mode, to match the
  // expected lists in the tests.
  for (int n : {5, 6, 2, 3, 4}) states.push_back(headless::LauncherControlState(n));
  return states;
}

}  // namespace

TEST(Launcher, ShowsTheFileAndStartsWithOptionsOfExactlyZeroOrOne) {
  struct Case {
    HarnessOptions file;
    std::vector<int> shown;  // Keyboard, Joystick, Use Audio, Hardware Shadows, Window Mode
    Values started;
  };
  // Any value other than 0 ticks its box, and starting reads the boxes back as 0 or 1: audio 5,
  // shadows -3 and window -1 all become 1. The high score has no control and passes through
  // unchanged, even at -20.
  const Case cases[] = {
      {{.useJoystick = 0, .useAudio = 5, .useHardwareShadows = -3, .useWindow = -1, .hiScore = -20},
       {1, 0, 1, 1, 1},
       {0, 1, 1, 1, -20}},
      {{.useJoystick = 0, .useAudio = 0, .useHardwareShadows = 0, .useWindow = 0, .hiScore = 99},
       {1, 0, 0, 0, 0},
       {0, 0, 0, 0, 99}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.started));
    GameHarness run(c.file);
    ASSERT_FALSE(run.Ended());
    EXPECT_EQ(ControlStates(), c.shown);
    EXPECT_EQ(GameValues(), c.started);
    EXPECT_EQ(game.quitState, 0);
  }
  // Without a file the launcher shows the defaults, and starting the game does not create one.
  GameHarness none({.writeSettingsFile = false});
  EXPECT_EQ(ControlStates(), (std::vector<int>{1, 0, 1, 1, 1}));
  EXPECT_FALSE(fs::exists(none.Folder() / "Talvenor.ini"));
}

TEST(Launcher, JoystickFromTheFileThatFailsItsCheckSavesNothing) {
  GameHarness run({.useJoystick = 2, .useAudio = 0});
  EXPECT_TRUE(run.Ended());
  EXPECT_EQ(game.useJoystick, 1);
  EXPECT_EQ(headless::LauncherControlState(6), 1);
  EXPECT_EQ(headless::MessageLog(), std::vector<std::string>{"Error|Failed to Initialize Joystick|16"});
  EXPECT_EQ(ReadFileBytes(run.Folder() / "Talvenor.ini"), WrittenForm({2, 0, 1, 1, 0}));
}

TEST(Launcher, ClicksChangeTheOptionsAndTheCloseBoxEndsWithoutSaving) {
  const std::string file = WrittenForm({0, 1, 1, 1, 300});
  constexpr int kOther = 0x201;  // an event that is not the launcher's
  struct Case {
    const char* name;
    std::vector<headless::ScriptedEvent> script;
    bool ends;
    Values started;
  };
  const Case cases[] = {
      {"two check boxes off", {{13100, 2}, {13100, 4}, {13100, 7}}, false, {0, 0, 1, 0, 300}},
      {"a check box twice", {{13100, 3}, {13100, 3}, {13100, 7}}, false, {0, 1, 1, 1, 300}},
      {"joystick, keyboard, joystick", {{13100, 6}, {13100, 5}, {13100, 6}, {13100, 7}}, false,
       {1, 1, 1, 1, 300}},
      {"other events passed over", {{kOther, 0}, {13100, 1}, {0, 7}, {13100, 7}}, false,
       {0, 1, 1, 1, 300}},
      {"close box after changes", {{13100, 2}, {13100, 6}, {16, 0}, {13100, 7}}, true, {}},
      {"script runs dry", {{13100, 3}}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LauncherRun run(file, c.script);
    EXPECT_EQ(run.Ended(), c.ends);
    if (c.ends) {
      EXPECT_EQ(game.quitState, 0) << "ended while the launcher waited";
    } else {
      EXPECT_EQ(GameValues(), c.started);
    }
    EXPECT_TRUE(headless::MessageLog().empty());
    EXPECT_EQ(ReadFileBytes(run.Folder().File()), file);
    EXPECT_EQ(run.Folder().Names(), std::vector<std::string>{"Talvenor.ini"});
  }
}

TEST(Launcher, WindowThatCannotOpenEndsSilently) {
  LauncherRun run("", {{13100, 7}}, false);
  EXPECT_TRUE(run.Ended());
  EXPECT_TRUE(headless::MessageLog().empty());
  // With no window there are no controls, and the state reads as -1 rather than 0 or 1.
  EXPECT_EQ(headless::LauncherControlState(2), -1);
  EXPECT_TRUE(run.Folder().Names().empty());
}

TEST(Launcher, QuittingTheGameWritesTheFileAtTheNextFrame) {
  const std::pair<const char*, void (*)(GameHarness&)> ways[] = {
      {"Escape", [](GameHarness& run) { run.Tap(kKeyEscape); }},
      {"close request", [](GameHarness& run) {
         headless::RequestClose();
         run.Frame();
       }},
  };
  for (const auto& [name, quit] : ways) {
    SCOPED_TRACE(name);
    GameHarness run({.useJoystick = 0, .useAudio = 0, .useHardwareShadows = 1, .useWindow = 1,
                     .hiScore = 200});
    ASSERT_FALSE(run.Ended());
    const std::string before = ReadFileBytes(run.Folder() / "Talvenor.ini");
    run.Frames(3);
    game.score = 1500;  // a game of 1500 points
    game.hiScore = 1500;
    quit(run);
    EXPECT_FALSE(run.Ended());
    EXPECT_EQ(ReadFileBytes(run.Folder() / "Talvenor.ini"), before);
    run.Frame();
    EXPECT_TRUE(run.Ended());
    EXPECT_EQ(ReadFileBytes(run.Folder() / "Talvenor.ini"), WrittenForm({0, 0, 1, 1, 1500}));
  }
}
