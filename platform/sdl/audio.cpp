// Placeholder: replaced by the real implementation.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/platform.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"

int InitSoundOutput() { return 0; }
int LoadSoundFromMemory(int, const unsigned char*, std::size_t) { return 0; }
void StartSound(int, int) {}
void HaltSound(int) {}
int InitMusicPlayback() { return 0; }
void OpenMusicFile(int, const std::string&) {}
void StartMusic(int, Handle) {}
void StopMusic(int) {}
