// The platform layer: every operation the game calls, under the game's own names.
// The game includes this header and nothing else of the platform. Operations that
// can fail return 0 on failure; nothing throws into the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

using Handle = std::intptr_t;  // windows and drawing targets; 0 means none

// ---- Start-up checks, screen and frame pacing ---------------------------------
int InitSpriteSystem();
int InitKeyboardInput();
int InitSprite3DSystem();
int OpenScreenInWindow(Handle window, int x, int y, int w, int h, int stretch, int rightOffset,
                       int bottomOffset);
int OpenFullScreenDisplay(int w, int h, int depth, const std::string& caption);
void SetFramePacing(int fps);
void FillBackBuffer(std::uint32_t colour);
void PresentFrame();
Handle ScreenWindowHandle();
void SleepMilliseconds(int ms);
[[noreturn]] void EndProgram();

// ---- Pictures (the 640x480 back buffer and numbered pictures) ----------------
int LoadSpriteFromMemory(int number, const unsigned char* image, std::size_t size, int mode);
void SetSpriteColorKey(int number, std::uint32_t colour);
void SetSpriteSourceRect(int number, int x, int y, int w, int h);
void DrawSpriteOpaque(int number, int x, int y);
void DrawSpriteKeyed(int number, int x, int y);
int SpritesOverlapPixelwise(int a, int ax, int ay, int b, int bx, int by);
int CaptureScreenToSprite(int number, int x, int y, int w, int h, int flags);
int SaveSpriteAsBmp(int number, const std::string& path);

// ---- Translucent 3D sprites (hardware shadows) --------------------------------
void MakeSprite3D(int number3d, int number);
int BeginSprite3DPass();
void DrawSprite3DBlended(int number3d, int x, int y, int alpha);
void EndSprite3DPass();

// ---- Sound effects and music ---------------------------------------------------
int InitSoundOutput();
int LoadSoundFromMemory(int number, const unsigned char* image, std::size_t size);
void StartSound(int number, int flags);
void HaltSound(int number);
int InitMusicPlayback();
void OpenMusicFile(int number, const std::string& path);
void StartMusic(int number, Handle window);
void StopMusic(int number);

// ---- Keyboard (DirectInput scan codes) and joystick ---------------------------
void PollKeyboard();
int IsKeyDown(int code);
int WasKeyReleased(int code);
int InitJoystickInput();
int PollJoystick(int n);
int JoystickDirectionX(int n);
int JoystickDirectionY(int n);
int IsJoystickButtonDown(int n, int button);

// ---- Windows, events and dialog controls ---------------------------------------
constexpr int kEventClose = 16;
constexpr int kEventControl = 13100;
Handle OpenAppWindow(int number, int x, int y, int w, int h, const std::string& caption,
                     std::uint32_t style);
void CloseAppWindow(int number);
int WaitAppEvent();
int PollAppEvent();
int LastEventObject();
void AddFrameControl(int n, int x, int y, int w, int h, const std::string& text, int flags);
void AddOptionControl(int n, int x, int y, int w, int h, const std::string& text);
void AddCheckBoxControl(int n, int x, int y, int w, int h, const std::string& text);
void AddButtonControl(int n, int x, int y, int w, int h, const std::string& text);
void SetControlState(int n, int state);
int GetControlState(int n);
void FocusControl(int n);
void ShowModalMessage(const std::string& title, const std::string& text, int flags);

// ---- Text drawn on the back buffer ---------------------------------------------
Handle BackBufferDrawingTarget();
int BeginDrawingOn(Handle target);
int DrawTextAt(int x, int y, const std::string& text);
void FinishDrawing();

// ---- Settings file --------------------------------------------------------------
int OpenIniFile(const std::string& path);
int SelectIniSection(const std::string& name);
int ReadIniInt(const std::string& key, int fallback);
int CreateIniFile(const std::string& path);
void WriteIniInt(const std::string& key, int value);
void CloseIniFile();
std::string AppendCurrentDirectory();

// ---- Lists and tables -----------------------------------------------------------
// A list holds zero-filled records of one fixed size; the game works on the
// current record through the pointer that InsertListItem or AdvanceList gave.
struct LinkedList;
LinkedList* CreateLinkedList(std::size_t recordSize);
void* InsertListItem(LinkedList* list);
int ListItemCount(const LinkedList* list);
void RewindList(LinkedList* list);
void* AdvanceList(LinkedList* list);
void RemoveCurrentItem(LinkedList* list);
void EmptyList(LinkedList* list);
void* AllocateTable(int count, std::size_t recordSize);
void* AllocateMultiTable(int rows, int columns, std::size_t elementSize);

// ---- Numbers and texts ------------------------------------------------------------
int RandomInclusive(int n);
constexpr std::uint32_t PackRgb(int red, int green, int blue) {
  return static_cast<std::uint32_t>(red) + static_cast<std::uint32_t>(green) * 256u +
         static_cast<std::uint32_t>(blue) * 65536u;
}
std::string IntegerToText(int value);
int TextLength(const std::string& text);
std::string TextSlice(const std::string& text, int start, int count);
int TextToInteger(const std::string& text);
std::string TextTail(const std::string& text, int count);
