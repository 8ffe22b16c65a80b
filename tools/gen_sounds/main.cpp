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
  double squeeze;  // decibels by which the limiter turns down the sound's loudest tips
  double peak;     // its highest level, between the samples too, once squeezed
};

// The levels of the mix. Every sound sums with the others and with the tunes in one
// mix that must never reach full scale, while the stage tune (its highest samples
// near 0.49 once decoded) sets the loudness of the game. The effects sit under it:
// during play the rotor, the cannon, the hits and the enemy fire share what is left
// above the tune (about 0.48 in all); the two boss loops take the tune's place in a
// fight, and the title tune plays alone but for the last one-shots of a game. Each
// sound's loudest tips are limited first, so that its share buys loudness rather
// than a few sharp peaks.
constexpr Entry kSounds[10] = {
    {sounds::Hit, "Bullet hit", false, false, false, 8.0, 0.095},
    {sounds::Gun, "Helicopter cannon", false, false, false, 9.0, 0.12},
    {sounds::Damage, "Damage", true, false, false, 5.0, 0.095},
    {sounds::EnemyFire, "Enemy fire", false, false, false, 8.0, 0.08},
    {sounds::PlayerExplosion, "Helicopter down", true, false, false, 4.0, 0.30},
    {sounds::BossExplosion, "Boss destroyed", true, true, false, 4.0, 0.25},
    {sounds::Rotor, "Rotor loop", false, false, true, 8.0, 0.09},
    {sounds::BossRiff, "Boss riff loop", false, false, true, 4.0, 0.27},
    {sounds::TitleTune, "Title tune", true, false, true, 3.0, 0.55},
    {sounds::BossDrone, "Boss drone loop", true, false, true, 4.0, 0.22},
};

// How the limiter of each sound turns its tips down: ahead of each by a
// millisecond and a half, back up over a twentieth of a second.
constexpr double kLookahead = 0.0015;
constexpr double kRelease = 0.05;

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
    synth::ScaleToPeak(s, 1.0);
    synth::Limit(s, synth::DbToGain(-e.squeeze), kLookahead, kRelease, e.loop);
    // Set by the peak between the samples too, which the game's resampler brings out.
    const double gain = e.peak / synth::TruePeak(s, e.loop);
    for (double& v : s.samples) v *= gain;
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
