// The window backend: the shared back buffer magnified with sharp pixels into
// a window (x1, x2) or onto the desktop's full screen, the game's own mix
// (every sound handle a voice, limited) played through SDL2_mixer's device,
// the keyboard, mouse and game controller (or a replayed script), and the
// recording of the player's input.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/backends.h"
#include "platform/common/base_platform.h"
#include "platform/common/frame_scaler.h"
#include "platform/common/key_map.h"
#include "platform/common/letterbox.h"
#include "platform/common/mixer.h"
#include "platform/common/press_latch.h"
#include "platform/process.h"
#include "platform/script.h"

namespace gh {

namespace {

// SDL falls back to these when it finds no X11 or Wayland display; nothing a
// player can see, unless the player asked for one on purpose.
bool ShowsNothing(const char* driver) {
  return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
         std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "evdev") == 0;
}

bool PlayerChoseVideoDriver() {
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  return chosen != nullptr && chosen[0] != '\0';
}

#if defined(__linux__)
bool IsSet(const char* name) {
  const char* value = SDL_getenv(name);
  return value != nullptr && value[0] != '\0';
}
#endif

// Wayland is out of reach without its runtime folder (unless its socket is
// named by a full path); trying it anyway only makes its library print a
// complaint of its own before the game says there is no display.
void SkipUnreachableWayland() {
#if defined(__linux__)
  const char* display = SDL_getenv("WAYLAND_DISPLAY");
  const bool fullPath = display != nullptr && display[0] == '/';
  if (PlayerChoseVideoDriver() || IsSet("XDG_RUNTIME_DIR") || IsSet("WAYLAND_SOCKET") || fullPath)
    return;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
#endif
}

// The display's DPI as the player set it in Windows' display settings (96 is
// 100 %). Elsewhere SDL reports the screen's physical density, which says
// nothing of the size the player wants, so a window keeps its x1 or x2 there.
float DisplayDpi(int display) {
#if defined(_WIN32)
  float dpi = 0;
  if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0) return dpi;
#else
  (void)display;
#endif
  return 96;
}

void SayNoDisplay(const char* why) {
  std::fprintf(stderr,
               "gloamhold: no display to show the game on (%s); start it from a desktop session, "
               "or use --headless\n",
               why);
}

// The OpenGL of a virtual machine, a remote desktop or a virtual display
// draws on the processor, with threads of its own.
bool DrawsOnTheProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
  if (std::strncmp(info.name, "opengl", 6) != 0) return std::strcmp(info.name, "software") == 0;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const char* name =
      getString != nullptr ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (name == nullptr) return false;
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast",
                               "GDI Generic", "lavapipe"})
    if (std::strstr(name, software) != nullptr) return true;
  return false;
}

// Where the channels of a 32-bit pixel with a byte a channel sit, if it is one.
std::optional<PixelLayout> LayoutOf(const SDL_PixelFormat* f) {
  if (f == nullptr || f->BytesPerPixel != 4 || f->Rloss != 0 || f->Gloss != 0 || f->Bloss != 0)
    return std::nullopt;
  return PixelLayout{f->Rshift, f->Gshift, f->Bshift};
}

class SdlPlatform final : public BasePlatform {
 public:
  explicit SdlPlatform(const SdlOptions& options)
      : BasePlatform(options.seed, options.replay),
        replay_(options.replay != nullptr),
        recordPath_(options.recordPath),
        seed_(options.seed),
        mission_(options.mission),
        timing_(options.timing),
        mixLock_(SDL_CreateMutex()) {}

  ~SdlPlatform() override {
    ShutdownPlatform();
    SDL_DestroyMutex(mixLock_);
  }

  // --- set-up ------------------------------------------------------------------
  void SetWindowTitle(const char* title) override {
    title_ = title != nullptr ? title : "";
    if (window_ != nullptr) SDL_SetWindowTitle(window_, title_.c_str());
  }
  void SetWindowed(int windowed) override { windowed_ = windowed != 0; }
  void SetScreenMode(int, int, int, int) override {
    // The back buffer is always 320 x 240 in 16-bit colour; the display keeps
    // its own mode and the picture is magnified to it.
  }
  void SetWindowScale(double scaleX, double scaleY) override {
    if (scaleX > 0) scaleX_ = scaleX;
    scaleY_ = scaleY > 0 ? scaleY : scaleX_;
  }
  void SetFullScreenResolution(int) override {}
  void SetScaleFilter(int, int) override {
    // Always nearest neighbour: sharp pixels at every magnification.
  }
  void SetWaitVSync(int wait) override { waitVSync_ = wait != 0; }
  void SetScaleMode(int mode) override { scaleMode_ = mode == kScaleFit ? kScaleFit : kScaleInteger; }
  void SetWindowIcon(int handle, int srcX, int srcY, int w, int h) override;
  void ToggleFullScreen() override;
  int IsFullScreen() override { return fullScreen_ ? 1 : 0; }
  void ChangeDisplay(int windowScale, int scaleMode) override;
  int LargestWindowScale() override;
  int HasFocus() override { return focused_ ? 1 : 0; }

  int InitPlatform() override;
  void ShutdownPlatform() override;
  int PumpMessages() override;
  bool OutputFailed() const override { return recorder_.failed(); }
  void ShowMouseCursor(int show) override {
    showCursor_ = show != 0;
    if (videoUp_) SDL_ShowCursor(showCursor_ ? SDL_ENABLE : SDL_DISABLE);
  }
  void Present() override;

  // --- input -------------------------------------------------------------------------
  int IsKeyDown(int scanCode) override {
    return scanCode >= 0 && scanCode < 256 && keys_[std::size_t(scanCode)] ? 1 : 0;
  }
  int MouseButtons() override { return buttons_; }
  void MousePosition(int* x, int* y) override {
    if (x != nullptr) *x = mouseX_;
    if (y != nullptr) *y = mouseY_;
  }
  PadState Pad() override { return padState_; }

  int NowMs() override { return int(SDL_GetTicks()); }
  double NowMicroseconds() override {
    return double(SDL_GetPerformanceCounter()) * 1e6 / double(SDL_GetPerformanceFrequency());
  }
  void SleepMs(int ms) override {
    if (ms > 0) SDL_Delay(Uint32(ms));
  }

 protected:
  // Until the audio device is up (after the first frame is shown) a sound
  // waits as bytes (the game's own where they are, a file's copied), and
  // music started meanwhile starts when it comes up.
  struct MixSound {
    std::span<const unsigned char> waiting;
    std::vector<unsigned char> copied;
    Mix_Chunk* chunk = nullptr;
    int slot = -1;
    int volume = 255;
    bool loopWaiting = false;
  };
  void* OpenChunk(const unsigned char* data, std::size_t size, BytesKept kept) override {
    if (audioThread_ != nullptr) {
      auto* s = new MixSound;
      s->waiting = {data, size};
      if (kept == BytesKept::ForThisCall) {
        s->copied.assign(data, data + size);
        s->waiting = s->copied;
      }
      waitingSounds_.push_back(s);
      return s;
    }
    Mix_Chunk* chunk = MixChunk(data, size);
    chunkProblem_ = chunk == nullptr && audioUp_ ? Mix_GetError() : "";
    if (chunk == nullptr) return nullptr;
    auto* s = new MixSound;
    s->chunk = chunk;
    return s;
  }
  std::string ChunkProblem() const override { return chunkProblem_; }
  bool HaltChunk(int slot, void* sound) override {
    static_cast<MixSound*>(sound)->loopWaiting = false;
    MixLock lock(mixLock_);
    mixer_.Stop(slot);
    return true;
  }
  void CloseChunk(int slot, void* sound) override {
    auto* s = static_cast<MixSound*>(sound);
    if (s->chunk != nullptr) {
      {
        MixLock lock(mixLock_);
        mixer_.Stop(slot);
      }
      Mix_FreeChunk(s->chunk);
    }
    std::erase(waitingSounds_, s);
    delete s;
  }
  void StartChunk(int slot, void* sound, bool loop, int volume) override {
    auto* s = static_cast<MixSound*>(sound);
    if (s->chunk == nullptr) {
      s->slot = slot;
      s->volume = volume;
      s->loopWaiting = loop;
      return;
    }
    // The voice is the handle's own, so this restarts only this sound.
    MixLock lock(mixLock_);
    mixer_.Start(slot, FramesOf(s->chunk), loop, volume);
  }
  void ChangeVolume(int slot, void* sound, int volume) override {
    static_cast<MixSound*>(sound)->volume = volume;
    MixLock lock(mixLock_);
    mixer_.SetVolume(slot, volume);
  }
  void ChangeMasterVolume(int percent) override {
    MixLock lock(mixLock_);
    mixer_.SetMaster(percent);
  }
  void StartRumble(int strength, int ms) override {
    if (pad_ == nullptr || replay_) return;
    const Uint16 motor = Uint16(strength * 0xFFFF / 100);
    SDL_GameControllerRumble(pad_, motor, motor, Uint32(ms));
  }

 private:
  // The mixer is the audio thread's while it mixes and the game's between.
  class MixLock {
   public:
    explicit MixLock(SDL_mutex* m) : m_(m) { SDL_LockMutex(m_); }
    ~MixLock() { SDL_UnlockMutex(m_); }
    MixLock(const MixLock&) = delete;
    MixLock& operator=(const MixLock&) = delete;

   private:
    SDL_mutex* m_;
  };
  // A chunk is decoded into the device's format, which is the mix's own.
  static StereoFrames FramesOf(const Mix_Chunk* chunk) {
    return {reinterpret_cast<const std::int16_t*>(chunk->abuf), chunk->alen / 2 / 2 * 2};
  }
  static void MixInto(void* self, Uint8* stream, int bytes) {
    auto* p = static_cast<SdlPlatform*>(self);
    MixLock lock(p->mixLock_);
    p->mixer_.Mix(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
  }
  Mix_Chunk* MixChunk(const unsigned char* data, std::size_t size) const {
    if (!audioUp_) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    return rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  }
  void FinishOpeningAudio();
  int StartDisplay() const;
  void SizeWindowFor(int display);
  void MovedToDisplay(int display);
  bool OpenWindow();
  void OpenAudio();
  void SampleInput();
  void SamplePad();
  void OpenPad(int deviceIndex);
  void PadEvent(const SDL_Event& event);
  void LatchPress(const SDL_Event& event);
  RecordedMask HeldMask() const;
  void ReportFirstFrame();
  void MakeWindowIcon();
  void OpenPads();
  bool SharpTarget(int factor);
  bool OpenRenderer(int display);
  bool UseWindowSurface();
  void OutputSize(int& w, int& h) const;
  void PresentThroughRenderer();
  void PresentIntoSurface();

  bool replay_;
  std::string recordPath_;
  std::uint64_t seed_;
  int mission_;
  bool timing_;
  ScriptRecorder recorder_;
  std::string chunkProblem_;  // why the last sound the device could play did not open

  // The icon asked for, made when the next frame has been shown: the first
  // picture does not wait for the sheet it is cut from.
  struct IconCell {
    int handle = kInvalidHandle;
    int srcX = 0, srcY = 0, w = 0, h = 0;
  };
  IconCell icon_;
  bool iconWaiting_ = false;

  std::string title_ = "Gloamhold";
  bool windowed_ = false;
  double scaleX_ = 1, scaleY_ = 1;
  bool waitVSync_ = false;
  bool showCursor_ = true;
  int scaleMode_ = kScaleInteger;
  bool fullScreen_ = false;
  bool focused_ = true;
  int windowW_ = kScreenWidth, windowH_ = kScreenHeight;  // the window's size out of full screen

  bool videoUp_ = false;
  bool audioUp_ = false;
  SDL_mutex* mixLock_;
  Mixer mixer_;
  // Opens the audio device while the window opens and the first frame is
  // drawn; audioUp_ is its own until it is waited for.
  SDL_Thread* audioThread_ = nullptr;
  std::vector<MixSound*> waitingSounds_;  // loaded before the device was up
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* sharp_ = nullptr;  // the whole-number step of the fitted picture
  int sharpFactor_ = 0;
  // Without a graphics card the frame is magnified here, straight into the
  // window's own pixels (renderer_ stays null).
  bool intoSurface_ = false;
  FrameScaler scaler_;
  // The surface, its size and the scale mode the scaler is set up for.
  struct ScaledSurface {
    SDL_Surface* surface = nullptr;
    int w = 0, h = 0, mode = 0;
    bool operator==(const ScaledSurface&) const = default;
  };
  ScaledSurface scaledInto_;
  bool wholeSurfaceStale_ = true;      // the bars must reach the screen too
  bool closed_ = false;

  std::array<bool, 256> keys_{};
  int buttons_ = 0;
  PressLatch latch_;
  int mouseX_ = 0, mouseY_ = 0;

  bool padsUp_ = false;
  bool padsWaiting_ = false;  // looked for once the first frame is shown
  SDL_GameController* pad_ = nullptr;  // the first connected controller plays
  SDL_JoystickID padId_ = -1;
  PadState padState_;
};

constexpr const char* kDesktopId = "org.gloamhold.Gloamhold";

// The controller's buttons in PadButton order.
constexpr SDL_GameControllerButton kPadSdlButtons[kPadButtons] = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,          SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,  SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT};

// A controller's name comes from the device, so it is quoted like any word
// from outside.
std::string ControllerName(SDL_GameController* pad) {
  const char* name = SDL_GameControllerName(pad);
  return name != nullptr ? PrintableToken(name) : "(no name)";
}

// The display under the pointer when the game starts, where the player is.
int SdlPlatform::StartDisplay() const {
  int mx = 0, my = 0;
  SDL_GetGlobalMouseState(&mx, &my);
  const int displays = SDL_GetNumVideoDisplays();
  for (int d = 0; d < displays; ++d) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(d, &bounds) == 0 && mx >= bounds.x && mx < bounds.x + bounds.w &&
        my >= bounds.y && my < bounds.y + bounds.h)
      return d;
  }
  return 0;
}

int SdlPlatform::InitPlatform() {
  if (videoUp_) return 0;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (windowed_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Windows would otherwise stretch the window's picture, blurred, at every
  // display scale above 100 % (the .exe's manifest says the same).
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  // The window's class is the desktop entry's id: a dock then shows the running
  // game under its launcher's name and icon, not as a second entry. A class
  // the player set stays.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
  // Lets D-Bus free what it holds when SDL quits.
  SDL_SetHint("SDL_SHUTDOWN_DBUS_ON_QUIT", "1");
  SkipUnreachableWayland();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    SayNoDisplay(PlayerChoseVideoDriver() ? SDL_GetError() : "no X11 or Wayland session found");
    return -1;
  }
  videoUp_ = true;
  if (ShowsNothing(SDL_GetCurrentVideoDriver()) && !PlayerChoseVideoDriver()) {
    SayNoDisplay("no X11 or Wayland session found");
    ShutdownPlatform();
    return -1;
  }
  // The audio device comes up while the window opens and the first frame is
  // drawn: it takes a good part of the wait for the first picture, and
  // nothing on the first frame needs it. The sounds wait for the device
  // until the first frame is shown.
  // An SDL thread, not a std::thread: SDL frees what it keeps for a thread
  // (its error text) only for threads it started itself.
  audioThread_ = SDL_CreateThread(
      [](void* self) {
        static_cast<SdlPlatform*>(self)->OpenAudio();
        return 0;
      },
      "gloamhold audio", this);
  if (audioThread_ == nullptr) {
    OpenAudio();
    ChangeMasterVolume(MasterVolume());
  }
  const bool shown = OpenWindow();
  if (!shown) {
    ShutdownPlatform();
    return -1;
  }

  SDL_ShowCursor(showCursor_ ? SDL_ENABLE : SDL_DISABLE);
  padsWaiting_ = true;
  if (!recordPath_.empty()) recorder_.Open(recordPath_, seed_, mission_);  // a failure is said there

  if (renderer_ != nullptr) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
  }
  return 0;
}

bool SdlPlatform::OpenWindow() {
  const int display = StartDisplay();

  SizeWindowFor(display);
  int w = windowW_;
  int h = windowH_;
  fullScreen_ = !windowed_;
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (!windowed_) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) == 0) {
      w = bounds.w;
      h = bounds.h;
    }
  }
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                             SDL_WINDOWPOS_CENTERED_DISPLAY(display), w, h, flags);
  if (window_ == nullptr) {
    std::fprintf(stderr, "gloamhold: no window: %s\n", SDL_GetError());
    return false;
  }

  return OpenRenderer(display);
}

// Out of full screen the window is x1 or x2 (a game started full screen
// leaves it for a x2 window), in whole display pixels for the display's DPI.
void SdlPlatform::SizeWindowFor(int display) {
  const float dpi = DisplayDpi(display);
  windowW_ = kScreenWidth * WindowPixelFactor(windowed_ ? scaleX_ : 2, dpi);
  windowH_ = kScreenHeight * WindowPixelFactor(windowed_ ? scaleY_ : 2, dpi);
}

// Dragged onto a display of another DPI, the window takes that display's
// whole-pixel size; out of full screen it does so at once, else on return.
void SdlPlatform::MovedToDisplay(int display) {
  const int w = windowW_, h = windowH_;
  SizeWindowFor(display);
  if (!fullScreen_ && (w != windowW_ || h != windowH_)) SDL_SetWindowSize(window_, windowW_, windowH_);
}

// Only a graphics card magnifies the frame for less than it costs to do it
// here; an OpenGL that draws on the processor (a virtual machine, a remote
// desktop, a virtual display) costs more than the whole game. A window shows
// at most 640 x 480 pixels, which is magnified here in no time, and a window
// surface comes up far sooner than any graphics driver.
bool SdlPlatform::OpenRenderer(int display) {
  if (!windowed_) {
    // Waiting for the vertical blank only paces the game right on a 60 Hz
    // display; elsewhere the game's own pacing at 60 frames a second holds
    // the speed.
    SDL_DisplayMode mode;
    const bool sixtyHz = SDL_GetDesktopDisplayMode(display, &mode) == 0 &&
                         mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
    const Uint32 vsync = waitVSync_ && sixtyHz ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (renderer_ != nullptr && DrawsOnTheProcessor(renderer_)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
  }
  if (renderer_ == nullptr && UseWindowSurface()) return true;
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ != nullptr)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
  if (texture_ == nullptr) {
    std::fprintf(stderr, "gloamhold: no renderer: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  return true;
}

// The window's own pixels, when they are 32 bits with a byte a channel (as
// on every desktop of today); otherwise SDL's software renderer converts.
bool SdlPlatform::UseWindowSurface() {
  // The window's pixels in plain memory shared with the display, never
  // through an OpenGL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  intoSurface_ = surface != nullptr && LayoutOf(surface->format).has_value();
  if (intoSurface_) {
    SDL_FillRect(surface, nullptr, 0);
    SDL_UpdateWindowSurface(window_);
  }
  return intoSurface_;
}

void SdlPlatform::OpenAudio() {
  // Exactly the mix's format: SDL converts for a device that wants another.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudioDevice(kMixRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    std::fprintf(stderr, "gloamhold: no audio device (%s); playing silently\n", SDL_GetError());
    return;
  }
  audioUp_ = true;
  // SDL2_mixer's channels stay silent: the whole mix is the game's, handed
  // to the device where the mixer would put its music.
  Mix_HookMusic(&SdlPlatform::MixInto, this);
}

// Waits for the device (by the first frame's end it is usually up), then
// opens every sound loaded meanwhile and starts the music asked for.
void SdlPlatform::FinishOpeningAudio() {
  if (audioThread_ == nullptr) return;
  SDL_WaitThread(audioThread_, nullptr);
  audioThread_ = nullptr;
  ChangeMasterVolume(MasterVolume());
  for (MixSound* s : waitingSounds_) {
    s->chunk = MixChunk(s->waiting.data(), s->waiting.size());
    s->waiting = {};
    s->copied = {};
    if (s->chunk == nullptr) continue;
    if (s->loopWaiting) StartChunk(s->slot, s, true, s->volume);
  }
  waitingSounds_.clear();
}

void SdlPlatform::ShutdownPlatform() {
  FinishOpeningAudio();
  recorder_.Close();
  if (pad_ != nullptr) SDL_GameControllerClose(pad_);
  pad_ = nullptr;
  padId_ = -1;
  padState_ = {};
  padsUp_ = false;
  padsWaiting_ = false;
  CloseAllChunks();
  if (audioUp_) {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    audioUp_ = false;
  }
  if (sharp_ != nullptr) SDL_DestroyTexture(sharp_);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  sharp_ = nullptr;
  sharpFactor_ = 0;
  intoSurface_ = false;
  scaledInto_ = {};
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  if (videoUp_) {
    SDL_Quit();
    videoUp_ = false;
  }
}

RecordedMask SdlPlatform::HeldMask() const {
  RecordedMask mask = 0;
  for (std::size_t i = 0; i < kRecordedInputs.size(); ++i) {
    const int code = kRecordedInputs[i];
    const bool held = code == kScriptMouseLeft    ? (buttons_ & kMouseLeft) != 0
                      : code == kScriptMouseRight ? (buttons_ & kMouseRight) != 0
                                                  : keys_[std::size_t(code)];
    if (held) mask |= RecordedMask{1} << i;
  }
  return mask;
}

void SdlPlatform::OpenPad(int deviceIndex) {
  if (pad_ != nullptr || !SDL_IsGameController(deviceIndex)) return;
  pad_ = SDL_GameControllerOpen(deviceIndex);
  if (pad_ == nullptr) {
    std::fprintf(stderr, "gloamhold: cannot open the game controller: %s\n", SDL_GetError());
    return;
  }
  padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
  std::fprintf(stderr, "gloamhold: game controller connected: %s\n", ControllerName(pad_).c_str());
}

// Hot-plug: a controller plugged in plays when none does; the one playing
// pulled out hands over to another still there, if any.
void SdlPlatform::PadEvent(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    OpenPad(event.cdevice.which);
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && pad_ != nullptr &&
             event.cdevice.which == padId_) {
    std::fprintf(stderr, "gloamhold: game controller removed: %s\n", ControllerName(pad_).c_str());
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    padId_ = -1;
    for (int i = 0; i < SDL_NumJoysticks() && pad_ == nullptr; ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) != event.cdevice.which) OpenPad(i);
  }
}

void SdlPlatform::SamplePad() {
  padState_ = {};
  if (pad_ == nullptr) return;
  padState_.connected = true;
  constexpr SDL_GameControllerAxis kAxes[kPadAxes] = {
      SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,        SDL_CONTROLLER_AXIS_RIGHTX,
      SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
  for (int a = 0; a < kPadAxes; ++a)
    padState_.axes[std::size_t(a)] =
        std::clamp(int(SDL_GameControllerGetAxis(pad_, kAxes[a])), -kPadAxisMax, kPadAxisMax);
  for (int b = 0; b < kPadButtons; ++b)
    if (SDL_GameControllerGetButton(pad_, kPadSdlButtons[b]) != 0) padState_.buttons |= 1u << b;
  padState_.buttons |= latch_.padButtons;
}

void SdlPlatform::LatchPress(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
    for (const KeyMap& k : DirectInputKeys())
      if (k.sdl == event.key.keysym.scancode) latch_.keys[std::size_t(k.dik)] = true;
  } else if (event.type == SDL_MOUSEBUTTONDOWN) {
    if (event.button.button == SDL_BUTTON_LEFT) latch_.buttons |= kMouseLeft;
    if (event.button.button == SDL_BUTTON_RIGHT) latch_.buttons |= kMouseRight;
  } else if (event.type == SDL_CONTROLLERBUTTONDOWN && pad_ != nullptr &&
             event.cbutton.which == padId_) {
    for (int b = 0; b < kPadButtons; ++b)
      if (kPadSdlButtons[b] == event.cbutton.button) latch_.padButtons |= 1u << b;
  }
}

void SdlPlatform::SampleInput() {
  if (replay_) {
    latch_.Forget();  // the script plays; the player's presses do not
    const ScriptInput& in = scriptInput();
    padState_ = in.Pad();
    for (int code = 0; code < 256; ++code) keys_[std::size_t(code)] = in.Held(code);
    buttons_ = (in.Held(kScriptMouseLeft) ? kMouseLeft : 0) |
               (in.Held(kScriptMouseRight) ? kMouseRight : 0);
    mouseX_ = in.mouseX();
    mouseY_ = in.mouseY();
    return;
  }
  SamplePad();
  const Uint8* state = SDL_GetKeyboardState(nullptr);
  keys_.fill(false);
  for (const KeyMap& k : DirectInputKeys()) {
    const auto dik = std::size_t(k.dik);
    keys_[dik] = state[k.sdl] != 0 || latch_.keys[dik];
  }
  int wx = 0, wy = 0;
  const Uint32 b = SDL_GetMouseState(&wx, &wy);
  buttons_ = ((b & SDL_BUTTON_LMASK) ? kMouseLeft : 0) | ((b & SDL_BUTTON_RMASK) ? kMouseRight : 0);
  buttons_ |= latch_.buttons;
  latch_.Forget();
  int winW = 0, winH = 0, outW = 0, outH = 0;
  SDL_GetWindowSize(window_, &winW, &winH);
  OutputSize(outW, outH);
  WindowToScreen(wx, wy, winW, winH, outW, outH, scaleMode_, mouseX_, mouseY_);
}

int SdlPlatform::PumpMessages() {
  BeginFrame();
  if (!videoUp_) return 1;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
      closed_ = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
      focused_ = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
      focused_ = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
      wholeSurfaceStale_ = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
      MovedToDisplay(event.window.data1);
    if (padsUp_) PadEvent(event);
    LatchPress(event);
  }
  // A signal asking the game to end closes it as its window's close box does.
  if (ProcessEndRequested()) closed_ = true;
  SampleInput();
  if (replay_) focused_ = scriptInput().focused();
  const bool quit = closed_ || (replay_ && scriptInput().quitAt(frame()));
  if (recorder_.isOpen()) {
    recorder_.Focus(frame(), focused_);
    recorder_.Pad(frame(), padState_);
    recorder_.Frame(frame(), mouseX_, mouseY_, HeldMask());
    if (quit) recorder_.Quit(frame());
  }
  return quit ? 1 : 0;
}

void SdlPlatform::OutputSize(int& w, int& h) const {
  w = h = 0;
  if (renderer_ != nullptr)
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  else if (window_ != nullptr)
    SDL_GetWindowSizeInPixels(window_, &w, &h);
}

void SdlPlatform::Present() {
  if (intoSurface_)
    PresentIntoSurface();
  else if (texture_ != nullptr)
    PresentThroughRenderer();
  else
    return;
  if (timing_) ReportFirstFrame();
  if (iconWaiting_) MakeWindowIcon();
  if (padsWaiting_) OpenPads();
  FinishOpeningAudio();
}

// Looking for controllers reads the system's device lists, so it waits until
// the first picture is shown; those already plugged in arrive as "added"
// events with the next messages.
void SdlPlatform::OpenPads() {
  padsWaiting_ = false;
  padsUp_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!padsUp_)
    std::fprintf(stderr, "gloamhold: no game controllers (%s); keyboard and mouse only\n",
                 SDL_GetError());
}

void SdlPlatform::PresentThroughRenderer() {
  SDL_UpdateTexture(texture_, nullptr, BackBuffer(), kScreenWidth * int(sizeof(std::uint16_t)));
  int outW = 0, outH = 0;
  OutputSize(outW, outH);
  const ViewRect view = ScreenRect(scaleMode_, outW, outH);
  const SDL_Rect dst{view.x, view.y, view.w, view.h};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // A fitted picture that is not a whole multiple is drawn sharp at the next
  // whole multiple, then smoothed once down to its size: every game pixel
  // keeps the same width, with soft edges a fraction of a pixel wide.
  const int factor = SharpStepFactor(view);
  if (view.w != kScreenWidth * factor && SharpTarget(factor)) {
    SDL_SetRenderTarget(renderer_, sharp_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, sharp_, nullptr, &dst);
  } else {
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
}

// After the first frame into a surface only the picture's rectangle goes to
// the display: the bars stay as they are, until the window is resized or
// uncovered.
void SdlPlatform::PresentIntoSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  const auto layout = LayoutOf(surface->format);
  if (!layout) return;
  const ScaledSurface now{surface, surface->w, surface->h, scaleMode_};
  if (now != scaledInto_) {
    scaler_.Configure(ScreenRect(scaleMode_, surface->w, surface->h), surface->w, surface->h,
                      *layout);
    scaledInto_ = now;
    wholeSurfaceStale_ = true;
  }
  if (wholeSurfaceStale_) scaler_.ForgetBars();
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  scaler_.Scale(BackBuffer(), surface->pixels, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (wholeSurfaceStale_) {
    SDL_UpdateWindowSurface(window_);
    wholeSurfaceStale_ = false;
  } else {
    const ViewRect& v = scaler_.view();
    const SDL_Rect picture{v.x, v.y, v.w, v.h};
    SDL_UpdateWindowSurfaceRects(window_, &picture, 1);
  }
}

// On the steady clock, which a harness that starts the game reads too, so it
// can tell how long the player waited for the first picture.
void SdlPlatform::ReportFirstFrame() {
  timing_ = false;
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::fprintf(stderr, "gloamhold: first frame shown at %.3f ms on the steady clock\n",
               std::chrono::duration<double, std::milli>(now).count());
}

bool SdlPlatform::SharpTarget(int factor) {
  if (sharp_ != nullptr && sharpFactor_ == factor) return true;
  if (sharp_ != nullptr) SDL_DestroyTexture(sharp_);
  sharpFactor_ = 0;
  sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                             kScreenWidth * factor, kScreenHeight * factor);
  if (sharp_ == nullptr) return false;
  SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
  sharpFactor_ = factor;
  return true;
}

void SdlPlatform::ToggleFullScreen() {
  if (window_ == nullptr) return;
  if (fullScreen_) {
    if (SDL_SetWindowFullscreen(window_, 0) != 0) return;
    SDL_SetWindowSize(window_, windowW_, windowH_);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  } else if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    return;
  }
  fullScreen_ = !fullScreen_;
}

void SdlPlatform::ChangeDisplay(int windowScale, int scaleMode) {
  scaleMode_ = scaleMode == kScaleFit ? kScaleFit : kScaleInteger;
  wholeSurfaceStale_ = true;  // the bars around the picture change too
  if (window_ == nullptr) return;
  if (windowScale <= 0) {
    if (!fullScreen_ && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
      fullScreen_ = true;
    return;
  }
  windowed_ = true;
  scaleX_ = scaleY_ = windowScale;
  SizeWindowFor(std::max(0, SDL_GetWindowDisplayIndex(window_)));
  if (fullScreen_) {
    if (SDL_SetWindowFullscreen(window_, 0) != 0) return;
    fullScreen_ = false;
  }
  SDL_SetWindowSize(window_, windowW_, windowH_);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// A window fits when the display's room for windows (the desktop less its
// panels) holds it whole, in the display's whole pixels.
int SdlPlatform::LargestWindowScale() {
  const int display = window_ != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
  SDL_Rect room;
  if (SDL_GetDisplayUsableBounds(display, &room) != 0) return 2;
  const float dpi = DisplayDpi(display);
  int largest = 1;
  for (int scale = 2; scale <= 3; ++scale) {
    const int factor = WindowPixelFactor(scale, dpi);
    if (kScreenWidth * factor <= room.w && kScreenHeight * factor <= room.h) largest = scale;
  }
  return largest;
}

void SdlPlatform::SetWindowIcon(int handle, int srcX, int srcY, int w, int h) {
  icon_ = {handle, srcX, srcY, w, h};
  iconWaiting_ = true;
}

// The icon is drawn from a cell of a loaded sheet on a 48 x 48 tile; black,
// as everywhere in the game, is see-through.
void SdlPlatform::MakeWindowIcon() {
  iconWaiting_ = false;
  const auto [handle, srcX, srcY, w, h] = icon_;
  const Sheet* sheet = LoadedSheet(handle);
  if (window_ == nullptr || sheet == nullptr) return;
  constexpr int kIcon = 48;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kIcon, kIcon, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_FillRect(icon, nullptr, 0);
  const int ox = (kIcon - w) / 2, oy = (kIcon - h) / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int sx = srcX + x, sy = srcY + y, dx = ox + x, dy = oy + y;
      if (sx < 0 || sy < 0 || sx >= sheet->w || sy >= sheet->h) continue;
      if (dx < 0 || dy < 0 || dx >= kIcon || dy >= kIcon) continue;
      const std::uint32_t rgb = sheet->px()[std::size_t(sy) * std::size_t(sheet->w) + std::size_t(sx)];
      if (rgb == 0) continue;
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(icon->pixels) +
                                                   std::size_t(dy) * std::size_t(icon->pitch));
      row[dx] = 0xFF000000u | rgb;
    }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

std::unique_ptr<Backend> CreateSdlPlatform(const SdlOptions& options) {
  return std::make_unique<SdlPlatform>(options);
}

}  // namespace gh
