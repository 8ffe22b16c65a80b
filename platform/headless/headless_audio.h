// What the headless sound and music layer holds, for tests that check loading
// rather than the calls the game made (those are in headless::AudioLog).
#pragma once

namespace headless {

bool SoundHeld(int number);       // LoadSoundFromMemory accepted a file for it
bool MusicPieceHeld(int number);  // OpenMusicFile found an MP3 file for it

}  // namespace headless
