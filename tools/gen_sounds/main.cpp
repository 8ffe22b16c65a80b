// Writes the ten built-in sounds as assets/sound_0.wav .. sound_9.wav (or into the
// folder given as the only argument). The same source always writes the same bytes.
#include <cstdio>
#include <string>

#include "tools/gen_sounds/sounds.h"

namespace {

struct Entry {
  synth::Sound (*make)();
  const char* title;
  bool info;  // carries a LIST/INFO chunk after its samples
  bool fact;  // carries a "fact" chunk after its samples
  bool loop;  // played looping, so processed around its seam
  double peak;  // the loops sit lower: they run under everything else
};

constexpr Entry kSounds[10] = {
    {sounds::Hit, "Bullet hit", false, false, false, 0.85},
    {sounds::Gun, "Helicopter cannon", false, false, false, 0.8},
    {sounds::Damage, "Damage", true, false, false, 0.85},
    {sounds::EnemyFire, "Enemy fire", false, false, false, 0.8},
    {sounds::PlayerExplosion, "Helicopter down", true, false, false, 0.9},
    {sounds::BossExplosion, "Boss destroyed", true, true, false, 0.92},
    {sounds::Rotor, "Rotor loop", false, false, true, 0.5},
    {sounds::BossRiff, "Boss riff loop", false, false, true, 0.62},
    {sounds::TitleTune, "Title tune", true, false, true, 0.8},
    {sounds::BossDrone, "Boss drone loop", true, false, true, 0.5},
};

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "assets";
  for (int n = 0; n < 10; ++n) {
    const Entry& e = kSounds[n];
    synth::Trailer trailer;
    if (e.info) trailer.info = {{"INAM", e.title}, {"ISFT", "Talvenor gen_sounds"}};
    trailer.fact = e.fact;
    synth::Sound s = e.make();
    sounds::RemoveOffset(s, e.loop);
    if (!e.loop) synth::FadeEnds(s, 0.0005, 0.01);
    synth::ScaleToPeak(s, e.peak);
    const std::string path = folder + "/sound_" + std::to_string(n) + ".wav";
    if (!synth::WriteFile(path, synth::EncodeWav(s, trailer))) {
      std::fprintf(stderr, "gen_sounds: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s: %d Hz, %d-bit, %s, %zu frames (%.2f s)\n", path.c_str(), s.rate, s.bits,
                s.channels == 2 ? "stereo" : "mono", s.Frames(),
                static_cast<double>(s.Frames()) / s.rate);
  }
  return 0;
}
