// The multimedia layer the game draws, plays and reads input through.
//
// Every operation keeps the game's own name and arguments. The operations come
// in concerns, one small interface each (the window, drawing, audio, input,
// time and chance); `Platform` is their sum and what the game's rules take.
// The developer's hooks (frame number, script requests, logs, the back buffer
// and screenshots) are not part of it: see platform/developer_hooks.h.
//
// Two backends exist: the SDL2 window (src/platform/sdl) and the headless
// runner (src/platform/headless), which draw with the same code into a
// 320 x 240 RGB565 back buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace gh {

using Color = std::uint32_t;  // 0x00RRGGBB, as MakeColor builds it

// DirectInput scan codes of the keys the game reads.
namespace Key {
constexpr int Escape = 0x01;
constexpr int W = 0x11;
constexpr int T = 0x14;
constexpr int I = 0x17;
constexpr int A = 0x1E;
constexpr int S = 0x1F;
constexpr int D = 0x20;
constexpr int LShift = 0x2A;
constexpr int Space = 0x39;
// Keys around the game's own rules, read on every screen.
constexpr int F1 = 0x3B;
constexpr int F11 = 0x57;
constexpr int LAlt = 0x38;
constexpr int RAlt = 0xB8;
constexpr int Return = 0x1C;
constexpr int KeypadEnter = 0x9C;
constexpr int Minus = 0x0C;   // softer: the key right of 0
constexpr int Equals = 0x0D;  // louder: the key that also gives "+"
constexpr int KeypadMinus = 0x4A;
constexpr int KeypadPlus = 0x4E;
constexpr int M = 0x32;  // mute
// The arrows move between a menu's entries.
constexpr int Up = 0xC8;
constexpr int Left = 0xCB;
constexpr int Right = 0xCD;
constexpr int Down = 0xD0;
}  // namespace Key

// How a full screen is filled: the largest whole-number magnification (every
// game pixel the same size), or the whole height or width.
constexpr int kScaleInteger = 0;
constexpr int kScaleFit = 1;

constexpr int kMouseLeft = 1;
constexpr int kMouseRight = 2;
constexpr int kInvalidHandle = -1;
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;

// One colour of a palette swap: every pixel of colour `from` becomes `to`.
struct ColourSwap {
  Color from = 0, to = 0;
};

// 8-bit channels of a back-buffer pixel (RGB565 widened, so 255 stays 255).
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Opening, setting up and closing the window or full screen, and its messages.
class Window {
 public:
  virtual ~Window() = default;
  // Set-up, before and after InitPlatform.
  virtual void SetWindowTitle(const char* title) = 0;
  virtual void SetWindowed(int windowed) = 0;
  virtual void SetScreenMode(int width, int height, int colorBits, int refreshHz) = 0;
  virtual void SetWindowScale(double scaleX, double scaleY) = 0;
  virtual void SetFullScreenResolution(int mode) = 0;
  virtual void SetScaleFilter(int filter, int unused) = 0;
  virtual void SetWaitVSync(int wait) = 0;
  // kScaleInteger or kScaleFit, before InitPlatform.
  virtual void SetScaleMode(int /*mode*/) {}
  // The window's icon, drawn from a cell of a loaded sheet.
  virtual void SetWindowIcon(int /*handle*/, int /*srcX*/, int /*srcY*/, int /*w*/, int /*h*/) {}
  // Full screen <-> window at once, for this run only.
  virtual void ToggleFullScreen() {}
  // At once: a window at `windowScale` (1 to 3), or full screen (0) filled by
  // `scaleMode` (kScaleInteger, kScaleFit).
  virtual void ChangeDisplay(int /*windowScale*/, int /*scaleMode*/) {}
  // The largest window scale the display has room for, 1 at least.
  virtual int LargestWindowScale() { return 3; }
  virtual int IsFullScreen() { return 0; }
  // 1 while the window has the keyboard focus.
  virtual int HasFocus() { return 1; }
  virtual int InitPlatform() = 0;  // 0 on success, -1 on failure
  virtual void ShutdownPlatform() = 0;
  virtual int PumpMessages() = 0;  // nonzero: the player closed the window (quit)
  virtual void ShowMouseCursor(int show) = 0;
};

// Drawing into the back buffer and showing it: sheets, primitives, blending, text.
class Drawing {
 public:
  virtual ~Drawing() = default;
  virtual void SetDrawTarget(int target) = 0;
  virtual void SetClipRect(int x1, int y1, int x2, int y2) = 0;
  virtual void ClearScreen() = 0;
  virtual void Present() = 0;

  // A failed load answers kInvalidHandle, which draws nothing.
  virtual int LoadImageResource(int id) = 0;
  // A sheet from BMP bytes in memory (tools and tests; the game loads by id).
  virtual int LoadImageFromMemory(const void* /*data*/, std::size_t /*size*/) {
    return kInvalidHandle;
  }
  virtual void FreeImage(int handle) = 0;
  // A new sheet: a copy of a loaded one with each colour of `swaps` replaced,
  // so a colour variant needs no sheet of its own. Made once, at load.
  virtual int LoadRecolouredImage(int /*handle*/, const ColourSwap* /*swaps*/,
                                  std::size_t /*count*/) {
    return kInvalidHandle;
  }
  // A sheet loaded by id may be decoded only when it is first drawn; this
  // decodes every such sheet now, so no later frame waits for one.
  virtual void PrepareImages() {}

  // Draws the w x h rectangle at (srcX, srcY) of a sheet with its top-left at
  // (x, y). With `transparent` set, pure black pixels are not drawn.
  virtual void DrawImageRect(int x, int y, int srcX, int srcY, int w, int h, int handle,
                             int transparent, int mirrored) = 0;
  // Covers x1 <= x < x2 and y1 <= y < y2 (filled), or its one-pixel border.
  virtual void DrawBox(int x1, int y1, int x2, int y2, Color color, int filled) = 0;
  virtual void DrawLine(int x1, int y1, int x2, int y2, Color color, int thickness) = 0;
  virtual void DrawCircle(int x, int y, int radius, Color color, int filled) = 0;
  // mode 0 opaque, 1 alpha (param / 255), 2 additive (param / 255); param clamped to 0..255.
  virtual void SetBlendMode(int mode, int param) = 0;

  // printf-style text, UTF-8, in the current font size, face and thickness.
  virtual void DrawText(int x, int y, Color color, const char* format, ...)
      __attribute__((format(printf, 5, 6))) = 0;
  virtual void SetFontSize(int size) = 0;
  virtual void SetFontThickness(int thickness) = 0;
  virtual void SetFontFace(const char* face, int charSet) = 0;
  static Color MakeColor(int r, int g, int b) {
    return (Color(r & 255) << 16) | (Color(g & 255) << 8) | Color(b & 255);
  }
};

// Sounds and music: WAVE data by resource id or from a file, one handle each.
class Audio {
 public:
  virtual ~Audio() = default;
  // A failed load answers kInvalidHandle, which plays nothing.
  virtual int LoadSoundResource(int id, const char* type) = 0;
  virtual int LoadSoundFile(const char* path, int bufferCount, int unused) = 0;
  virtual void FreeSound(int handle) = 0;
  // Stops the sound if it plays; the handle stays loaded, to play again.
  virtual void StopSound(int /*handle*/) {}
  // mode 1 plays in the background, mode 3 loops; fromStart 1 restarts it.
  virtual void PlaySound(int handle, int mode, int fromStart) = 0;
  virtual void SetSoundVolume(int volume, int handle) = 0;  // 0..255
  // Every sound and the music together, 0..100 percent.
  virtual void SetMasterVolume(int /*percent*/) {}
};

// A game controller as the input layer reads it: the sticks and triggers of
// the common layout (the names SDL's controller database gives them) and its
// buttons. Sticks run from -kPadAxisMax (left, up) to kPadAxisMax, triggers
// from 0 to kPadAxisMax.
enum PadAxis : int { kPadLeftX, kPadLeftY, kPadRightX, kPadRightY, kPadLeftTrigger,
                     kPadRightTrigger, kPadAxes };
enum PadButton : int {
  kPadA, kPadB, kPadX, kPadY, kPadBack, kPadGuide, kPadStart, kPadLeftStick, kPadRightStick,
  kPadLeftShoulder, kPadRightShoulder, kPadDpadUp, kPadDpadDown, kPadDpadLeft, kPadDpadRight,
  kPadButtons
};
constexpr int kPadAxisMax = 32767;

struct PadState {
  bool connected = false;
  std::array<int, kPadAxes> axes{};
  std::uint32_t buttons = 0;  // bit b: PadButton b is held
  bool Held(int button) const { return (buttons >> button & 1u) != 0; }
  bool operator==(const PadState&) const = default;
};

// Where keys, buttons and the pointer come from: the player's keyboard and
// mouse, a script, or a developer's stand-in for the player (the autopilot).
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual int IsKeyDown(int scanCode) = 0;         // exactly 1 when held
  virtual int MouseButtons() = 0;                  // bit 1 left, bit 2 right
  virtual void MousePosition(int* x, int* y) = 0;  // back-buffer pixels
  // The game controller that plays (only the input layer reads it; the game
  // sees it as keys, buttons and the pointer). None by default.
  virtual PadState Pad() { return {}; }
};

// A short pulse of the controller's rumble motors, where it has them.
class PadFeedback {
 public:
  virtual ~PadFeedback() = default;
  // strength 0..100 percent, for `ms` milliseconds.
  virtual void RumblePad(int /*strength*/, int /*ms*/) {}
};

// The millisecond clock, sleeping, and the one seeded random generator.
class TimeAndChance {
 public:
  virtual ~TimeAndChance() = default;
  virtual int NowMs() = 0;
  virtual void SleepMs(int ms) = 0;
  // A clock in microseconds for pacing frames at exactly 60 a second; -1 when
  // the platform has only the millisecond clock (frames then take 16 ms).
  virtual double NowMicroseconds() { return -1; }
  virtual int Random(int max) = 0;  // 0..max inclusive
};

// Everything the game asks of the platform. Keys, buttons and the pointer are
// read from the current input source: the backend's own until another is set
// in its place.
class Platform : public Window, public Drawing, public Audio, public TimeAndChance,
                 public PadFeedback {
 public:
  int IsKeyDown(int scanCode) { return Input().IsKeyDown(scanCode); }
  int MouseButtons() { return Input().MouseButtons(); }
  void MousePosition(int* x, int* y) { Input().MousePosition(x, y); }
  // For what is shown to the player (the controls card), never for the rules.
  bool PadConnected() { return Input().Pad().connected; }

  // The source the game reads from now on; nullptr gives the backend's own back.
  void SetInputSource(InputSource* source) { inputSource_ = source; }
  InputSource& Input() { return inputSource_ != nullptr ? *inputSource_ : OwnInput(); }
  // The backend's own keyboard, mouse and controller (or script), whatever
  // source is set: what a source set in its place may build on.
  InputSource& BackendInput() { return OwnInput(); }

 protected:
  // The backend's own keyboard and mouse (or script).
  virtual InputSource& OwnInput() = 0;

 private:
  InputSource* inputSource_ = nullptr;
};

}  // namespace gh
