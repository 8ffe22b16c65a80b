// Writes the two music pieces, audio/st01.mp3 (the stage tune) and audio/st02.mp3
// (the victory tune), under the folder given as the only argument (default: the
// current one). Each is synthesized to a WAVE file in a temporary folder and
// encoded by the lame program at a constant 128 kbit/s.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/gen_music/score.h"

extern char** environ;

namespace {

// Runs lame on the file; no shell stands between, so no path needs quoting.
bool Encode(const std::string& wav, const std::string& mp3, const std::string& title) {
  std::vector<std::string> args = {"lame", "--quiet", "-b", "128", "--cbr", "-q", "2",
                                   "--noreplaygain", "--tt", title, "--ta", "Talvenor",
                                   wav, mp3};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "lame", nullptr, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "gen_music: cannot run lame (is it installed?)\n");
    return false;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path root = argc > 1 ? argv[1] : ".";
  std::error_code error;
  fs::create_directories(root / "audio", error);
  char pattern[] = "/tmp/talvenor-music-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("gen_music: temporary folder");
    return 1;
  }
  const fs::path work = pattern;
  struct Piece {
    synth::Sound (*make)();
    const char* file;
    const char* title;
  };
  const Piece pieces[] = {{music::StageTune, "st01", "Talvenor - Into the Valley"},
                          {music::VictoryTune, "st02", "Talvenor - Mission Accomplished"}};
  int result = 0;
  for (const Piece& p : pieces) {
    const synth::Sound s = p.make();
    const fs::path wav = work / (std::string(p.file) + ".wav");
    const fs::path mp3 = root / "audio" / (std::string(p.file) + ".mp3");
    if (!synth::WriteFile(wav.string(), synth::EncodeWav(s, {})) ||
        !Encode(wav.string(), mp3.string(), p.title)) {
      std::fprintf(stderr, "gen_music: cannot make %s\n", mp3.c_str());
      result = 1;
      break;
    }
    std::printf("%s: %.1f s, peak %.3f, rms %.2f dBFS before encoding\n", mp3.c_str(),
                static_cast<double>(s.Frames()) / s.rate, synth::Peak(s), 20.0 * std::log10(synth::Rms(s)));
  }
  fs::remove_all(work, error);
  return result;
}
