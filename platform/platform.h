// The platform layer: every operation the game calls, under the game's own names.
// The game includes this header and nothing else of the platform. Each operation's
// contract stands beside it, and every flag value the game passes has a name here.
// Operations that can fail return 0 on failure; nothing throws into the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

using Handle = std::intptr_t;  // windows and drawing targets; 0 means none
// The flags argument of an operation that is given none of its options.
constexpr int kNoFlags = 0;

// ---- Start-up checks, screen and frame pacing ---------------------------------
// The screen is 640x480 with one back buffer; every drawing goes to the back buffer
// and is clipped at the screen's edges.
int InitSpriteSystem();   // sets up the screen and picture layer; 0 when unavailable
int InitKeyboardInput();  // 0 when the keyboard cannot be read
int InitSprite3DSystem();  // sets up translucent 3D pictures; never fails
// Places the screen at the top left of window's client area, unscaled with stretch
// 0. 0 on failure, and always when window is 0.
int OpenScreenInWindow(Handle window, int x, int y, int w, int h, int stretch, int rightOffset,
                       int bottomOffset);
// Switches the display to w x h at depth bits per pixel and hides the mouse pointer;
// 32 and 16 open, a request for 24 fails. 0 on failure.
int OpenFullScreenDisplay(int w, int h, int depth, const std::string& caption);
// Each present waits until more than 1/(fps + 1) second has passed since the last;
// the first frame never waits.
void SetFramePacing(int fps);
// Fills the whole back buffer; colours are PackRgb values, the top byte ignored.
constexpr std::uint32_t kBlack = 0;
void FillBackBuffer(std::uint32_t colour);
// Shows the back buffer (waiting for the retrace), then keeps to the frame pacing. In
// full-screen mode it also dispatches the pending window messages. Pictures survive.
void PresentFrame();
Handle ScreenWindowHandle();  // the window that holds the screen, windowed or not
void SleepMilliseconds(int ms);
// Every way out of the program: the platform's shutdown (sound, music, keyboard,
// screen and pictures, 3D pictures, joysticks, dialog controls, windows), then the
// process ends with exit code 0.
[[noreturn]] void EndProgram();

// ---- Pictures (the 640x480 back buffer and numbered pictures) ----------------
// A picture number holds at most one picture; a number that holds none is not drawn
// and never collides.
constexpr int kPictureModePlain = 0;
constexpr int kPictureMode3D = 4;  // may carry a 3D sprite (MakeSprite3D)
// Decodes a 24-bit BMP file image into picture number, replacing what it held, with
// the default colour key in force now as its transparent colour. 0 on failure, the
// number then holding nothing.
int LoadSpriteFromMemory(int number, const unsigned char* image, std::size_t size, int mode);
// kDefaultColourKey sets the key of every picture loaded afterwards (black at start;
// loaded pictures keep theirs); a loaded picture's number changes that picture's key.
constexpr int kDefaultColourKey = -1;
void SetSpriteColorKey(int number, std::uint32_t colour);
// Selects the part of the picture that the drawing operations draw, cut to the
// picture; a new load selects the whole picture.
void SetSpriteSourceRect(int number, int x, int y, int w, int h);
// Draws the selected part with its top-left corner at (x, y): every pixel, or only
// the pixels that are not the transparent colour.
void DrawSpriteOpaque(int number, int x, int y);
void DrawSpriteKeyed(int number, int x, int y);
// Nonzero when a non-transparent pixel of picture a at (ax, ay) lies on one of
// picture b at (bx, by), off screen too.
int SpritesOverlapPixelwise(int a, int ax, int ay, int b, int bx, int by);
// Copies that rectangle of the back buffer into picture number, creating or
// replacing it in kPictureModePlain (flags kNoFlags); 0 when the rectangle is not
// inside the screen.
int CaptureScreenToSprite(int number, int x, int y, int w, int h, int flags);
// Writes picture number as a 24-bit BMP file, replacing an existing file; a failed
// write leaves no partial file. 0 on failure.
int SaveSpriteAsBmp(int number, const std::string& path);

// ---- Translucent 3D sprites (hardware shadows) --------------------------------
// Makes 3D sprite number3d on picture number, which must have been loaded in
// kPictureMode3D; otherwise nothing is made.
void MakeSprite3D(int number3d, int number);
int BeginSprite3DPass();  // nonzero when 3D drawing may follow
// Blends the sprite's non-transparent pixels over the back buffer: alpha 0 leaves the
// back buffer, 255 covers it. Clipped at the screen's edges.
void DrawSprite3DBlended(int number3d, int x, int y, int alpha);
void EndSprite3DPass();

// ---- Sound effects and music ---------------------------------------------------
int InitSoundOutput();  // 0 when no sound output can be opened
// Makes a PCM WAVE file image sound number, replacing what it held. 0 on failure,
// the number then holding nothing.
int LoadSoundFromMemory(int number, const unsigned char* image, std::size_t size);
// Stops the sound, rewinds it and plays it: once, or looping until it is halted. A
// sound never plays over itself; different sounds and the music mix.
constexpr int kSoundOnce = 0;
constexpr int kSoundLoop = 1;
void StartSound(int number, int flags);
void HaltSound(int number);  // stops and rewinds; a number holding nothing does nothing
int InitMusicPlayback();     // 0 when music cannot be played
// Prepares the MP3 file at path (relative paths from the current directory, either
// slash) as music piece number; a file that cannot be played leaves the number empty.
void OpenMusicFile(int number, const std::string& path);
// Rewinds the piece and plays it once from its start; an empty number does nothing.
void StartMusic(int number, Handle window);
void StopMusic(int number);  // stops and rewinds

// ---- Keyboard (DirectInput scan codes) and joystick ---------------------------
// Reads all 256 keys into the state the next two operations consult until the next
// poll; after a failed read every key counts as up.
void PollKeyboard();
int IsKeyDown(int code);  // nonzero when the key was held at the last poll
// 1 once for each release of a key that an earlier call saw held, else 0: a call that
// finds the key held arms its flag, one that finds it up with the flag armed reports.
int WasKeyReleased(int code);
// The number of attached joysticks (numbered from 0), 0 when there is none.
int InitJoystickInput();
int PollJoystick(int n);  // reads joystick n; 0 when it cannot be read
// -1, 0 or 1 on each axis from the last poll: past half deflection either way.
int JoystickDirectionX(int n);
int JoystickDirectionY(int n);
int IsJoystickButtonDown(int n, int button);  // buttons numbered from 1

// ---- Windows, events and dialog controls ---------------------------------------
// Event codes of WaitAppEvent and PollAppEvent; 0 means nothing was pending.
constexpr int kEventClose = 16;      // a close request; the window stays open
constexpr int kEventControl = 13100;  // a control was used: see LastEventObject
// Window style bits.
constexpr std::uint32_t kWindowCentred = 0x1;  // on the desktop; x and y ignored
constexpr std::uint32_t kWindowMaximizeBox = 0x10000;
constexpr std::uint32_t kWindowMinimizeBox = 0x20000;
constexpr std::uint32_t kWindowSizingBorder = 0x40000;
constexpr std::uint32_t kWindowSystemMenu = 0x80000;  // the window menu and close box
constexpr std::uint32_t kWindowCaption = 0xC00000;
// A caption bar with the window menu and close box only, fixed size, centred.
constexpr std::uint32_t kWindowFixedDialog = kWindowCaption | kWindowSystemMenu | kWindowCentred;
// Opens and shows window number with a w x h client area; its handle, 0 on failure.
Handle OpenAppWindow(int number, int x, int y, int w, int h, const std::string& caption,
                     std::uint32_t style);
void CloseAppWindow(int number);
int WaitAppEvent();  // waits for the next event and returns its code
// Handles at most one pending event without waiting and returns its code.
int PollAppEvent();
int LastEventObject();  // the control of the last kEventControl
// Controls of the launcher window, placed in its client area by number n; a frame
// control takes kNoFlags.
void AddFrameControl(int n, int x, int y, int w, int h, const std::string& text, int flags);
void AddOptionControl(int n, int x, int y, int w, int h, const std::string& text);
void AddCheckBoxControl(int n, int x, int y, int w, int h, const std::string& text);
void AddButtonControl(int n, int x, int y, int w, int h, const std::string& text);
void SetControlState(int n, int state);  // 1 checks an option or a box, 0 clears it
int GetControlState(int n);              // exactly 0 or 1
void FocusControl(int n);
// The icon bits of a message box's flags; the box always has a single OK button.
constexpr int kMessageIconMask = 0xF0;
constexpr int kMessageIconError = 0x10;
constexpr int kMessageIconQuestion = 0x20;
constexpr int kMessageIconWarning = 0x30;
constexpr int kMessageIconInformation = 0x40;
// A modal message box; returns when the user has closed it.
void ShowModalMessage(const std::string& title, const std::string& text, int flags);

// ---- Text drawn on the back buffer ---------------------------------------------
Handle BackBufferDrawingTarget();
int BeginDrawingOn(Handle target);  // 0 when nothing can be drawn on target
// Draws text with its top-left corner at (x, y), clipped at the screen's edges;
// returns the x just past its end.
int DrawTextAt(int x, int y, const std::string& text);
void FinishDrawing();

// ---- Settings file --------------------------------------------------------------
// One file at a time. OpenIniFile reads it (0 when it cannot be read: every key then
// answers its fallback); CreateIniFile starts it anew, replacing the file only when
// CloseIniFile writes it whole. Section and key names match whatever their case.
int OpenIniFile(const std::string& path);
int SelectIniSection(const std::string& name);  // 0 when the file has no such section
// The key's leading decimal number (0 without digits, held within 32 bits), or
// fallback when the section holds no such key.
int ReadIniInt(const std::string& key, int fallback);
int CreateIniFile(const std::string& path);  // 0 when the file may not be replaced
void WriteIniInt(const std::string& key, int value);
void CloseIniFile();
std::string AppendCurrentDirectory();  // the current folder, ending in '/'

// ---- Lists and tables -----------------------------------------------------------
// A list holds zero-filled records of one fixed size; the game works on the
// current record through the pointer that InsertListItem or AdvanceList gave.
// Lists and tables live until EndProgram.
struct LinkedList;
LinkedList* CreateLinkedList(std::size_t recordSize);
// A zeroed record right after the current one (at the front when none is current),
// made current.
void* InsertListItem(LinkedList* list);
int ListItemCount(const LinkedList* list);
void RewindList(LinkedList* list);  // no record current: the next advance gives the first
// The next record made current, or nullptr at the end (the last stays current).
void* AdvanceList(LinkedList* list);
// Removes the current record; the one before it becomes current, so the next advance
// gives the record that followed the removed one.
void RemoveCurrentItem(LinkedList* list);
void EmptyList(LinkedList* list);
void* AllocateTable(int count, std::size_t recordSize);  // every byte 0
void* AllocateMultiTable(int rows, int columns, std::size_t elementSize);

// ---- Numbers and texts ------------------------------------------------------------
// 0 to n inclusive, every value equally likely; 0 for n of 0 or less.
int RandomInclusive(int n);
constexpr std::uint32_t PackRgb(int red, int green, int blue) {
  return static_cast<std::uint32_t>(red) + static_cast<std::uint32_t>(green) * 256u +
         static_cast<std::uint32_t>(blue) * 65536u;
}
// Positions count from 1; every bound is cut to the text.
std::string IntegerToText(int value);
int TextLength(const std::string& text);
std::string TextSlice(const std::string& text, int start, int count);
// The leading decimal number, sign allowed: 0 without digits, held within 32 bits.
int TextToInteger(const std::string& text);
std::string TextTail(const std::string& text, int count);  // the last count characters
