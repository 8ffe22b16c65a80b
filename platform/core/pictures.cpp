// Placeholder: replaced by the real implementation.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/platform.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"

namespace core { std::uint32_t* BackBuffer() { static std::uint32_t b[640*480]; return b; } const Picture* FindPicture(int) { return nullptr; } }
int LoadSpriteFromMemory(int, const unsigned char*, std::size_t, int) { return 0; }
void SetSpriteColorKey(int, std::uint32_t) {}
void SetSpriteSourceRect(int, int, int, int, int) {}
void DrawSpriteOpaque(int, int, int) {}
void DrawSpriteKeyed(int, int, int) {}
int SpritesOverlapPixelwise(int, int, int, int, int, int) { return 0; }
int CaptureScreenToSprite(int, int, int, int, int, int) { return 0; }
int SaveSpriteAsBmp(int, const std::string&) { return 0; }
void FillBackBuffer(std::uint32_t) {}
void MakeSprite3D(int, int) {}
int BeginSprite3DPass() { return 0; }
void DrawSprite3DBlended(int, int, int, int) {}
void EndSprite3DPass() {}
