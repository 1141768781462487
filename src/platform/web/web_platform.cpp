// The browser backend. The page's events arrive between frames through the
// functions exported at the end of this file; the page script
// (web_library.js) draws, plays, stores and listens on the backend's behalf.
#include "platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/common/base_platform.h"
#include "platform/common/mixer.h"
#include "platform/common/resources.h"
#include "platform/web/dom_keys.h"
#include "platform/web/key_latch.h"
#include "platform/web/standard_gamepad.h"

// Written in web_library.js.
extern "C" {
int gh_page_open(void* backend, int showCursor);
void gh_page_close();
void gh_page_title(const char* title);
void gh_page_cursor(int show);
void gh_page_present(const std::uint8_t* rgba);
void gh_page_fullscreen(int on);
int gh_page_is_fullscreen();
int gh_page_read_pad(double* axes, double* values, int* pressed, int capacity);
void gh_page_rumble(int strength, int ms);
int gh_audio_open(const unsigned char* data, int size);
int gh_audio_open_made(int sound);
void gh_audio_make(int sound);
void gh_audio_close(int buffer, int channel);
void gh_audio_start(int channel, int buffer, int loop, int volume);
void gh_audio_volume(int channel, int buffer, int volume);
void gh_audio_master(double gain);
void gh_audio_limit(double ceiling);
void gh_page_storage_flush();
void gh_page_message(const char* text);
void gh_page_state_source(void* source, void* context);
void gh_page_controls(unsigned controls);
int gh_page_argument_count();
int gh_page_argument(int index, char* out, int capacity);
}

namespace gh {

namespace {

constexpr int kTouchBegins = 0, kTouchEnds = 2;  // the phases of a touch; 1 moves
constexpr int kButtonCodes = 2;  // after the 256 key codes: the left and right buttons
constexpr std::size_t kLeftCode = 256, kRightCode = 257;

struct WebChunk {
  int buffer;
};

class WebPlatform final : public BasePlatform {
 public:
  explicit WebPlatform(const SdlOptions& options)
      : BasePlatform(options.seed, options.replay), replay_(options.replay != nullptr) {}
  ~WebPlatform() override { ShutdownPlatform(); }

  // --- the page stands in for the window -----------------------------------
  void SetWindowTitle(const char* title) override {
    title_ = title != nullptr ? title : "";
    if (open_) gh_page_title(title_.c_str());
  }
  // The page decides the picture's size: the largest whole-number
  // magnification that fits. A page cannot start full screen by itself;
  // F11 or Alt+Enter asks the browser, as the player's key press allows.
  void SetWindowed(int) override {}
  void SetScreenMode(int, int, int, int) override {}
  void SetWindowScale(double, double) override {}
  void SetFullScreenResolution(int) override {}
  void SetScaleFilter(int, int) override {}
  void SetWaitVSync(int) override {}
  void ToggleFullScreen() override { gh_page_fullscreen(IsFullScreen() ? 0 : 1); }
  // The settings' display: a full-screen choice asks the browser for the
  // full screen, a window's leaves it; the picture's size stays the page's.
  void ChangeDisplay(int windowScale, int) override {
    if (open_ && (windowScale <= 0) != (IsFullScreen() == 1)) ToggleFullScreen();
  }
  int IsFullScreen() override { return open_ && gh_page_is_fullscreen() ? 1 : 0; }
  int HasFocus() override { return focused_ ? 1 : 0; }

  int InitPlatform() override {
    if (open_) return 0;
    // The page hands its events back to this backend.
    if (gh_page_open(this, showCursor_ ? 1 : 0) != 0) return -1;
    open_ = true;
    gh_page_title(title_.c_str());
    gh_audio_limit(DbToGain(kMixCeilingDb));
    gh_audio_master(MixGain(MasterVolume()));
    // The sounds made on the player's machine are made now, while the title
    // is shown, before the game asks for them.
    for (int id : SoundsMadeAtRunTime()) gh_audio_make(id);
    return 0;
  }
  void ShutdownPlatform() override {
    if (!open_) return;
    CloseAllChunks();
    gh_page_close();
    open_ = false;
  }
  int PumpMessages() override {
    BeginFrame();
    if (!open_) return 1;
    SampleInput();
    return replay_ && scriptInput().quitAt(frame()) ? 1 : 0;
  }
  void ShowMouseCursor(int show) override {
    showCursor_ = show != 0;
    if (open_) gh_page_cursor(showCursor_ ? 1 : 0);
  }
  void Present() override {
    const std::uint16_t* from = BackBuffer();
    for (std::size_t i = 0; i < std::size_t(kScreenWidth) * kScreenHeight; ++i) {
      const Rgb c = Unpack565(from[i]);
      rgba_[i * 4] = std::uint8_t(c.r);
      rgba_[i * 4 + 1] = std::uint8_t(c.g);
      rgba_[i * 4 + 2] = std::uint8_t(c.b);
      rgba_[i * 4 + 3] = 255;
    }
    if (open_) gh_page_present(rgba_.data());
  }

  // --- input -------------------------------------------------------------------
  int IsKeyDown(int scanCode) override {
    return scanCode >= 0 && scanCode < 256 && down_.test(std::size_t(scanCode)) ? 1 : 0;
  }
  int MouseButtons() override {
    return (down_.test(kLeftCode) ? kMouseLeft : 0) | (down_.test(kRightCode) ? kMouseRight : 0);
  }
  void MousePosition(int* x, int* y) override {
    if (x != nullptr) *x = replay_ ? scriptInput().mouseX() : mouseX_;
    if (y != nullptr) *y = replay_ ? scriptInput().mouseY() : mouseY_;
  }
  PadState Pad() override { return padState_; }

  // The page's clock; the page's animation frames pace the game, so nothing
  // ever waits here.
  int NowMs() override { return int(emscripten_get_now()); }
  void SleepMs(int) override {}

  // --- the page's events ---------------------------------------------------------
  // Answers whether the game reads the key (the page then keeps it from the browser).
  bool KeyEvent(const char* code, bool down) {
    const int dik = DirectInputForDomCode(code);
    if (dik == 0) return false;
    if (down) latch_.Press(std::size_t(dik));
    else latch_.Release(std::size_t(dik));
    return GameReadsDomCode(code) || boundKeys_.test(std::size_t(dik));
  }
  void KeepBoundKeys(const int* scanCodes, int count) {
    boundKeys_.reset();
    for (int i = 0; i < count; ++i)
      if (scanCodes[i] > 0 && scanCodes[i] < 256) boundKeys_.set(std::size_t(scanCodes[i]));
  }
  void PointerEvent(int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
  }
  void ButtonEvent(int button, bool down) {
    const std::size_t code = button == 0 ? kLeftCode : button == 2 ? kRightCode : 0;
    if (code == 0) return;
    if (down) latch_.Press(code);
    else latch_.Release(code);
  }
  // A finger on the picture is the pointer, and its press lands a frame after
  // it moved the pointer there: the menus then see the pointer on an entry
  // before the press, as they do a mouse's or a pad's, so one tap activates
  // an entry. A tap that ends before its press landed still presses once.
  void TouchPointerEvent(int x, int y, int phase) {
    if (phase != kTouchEnds) PointerEvent(x, y);
    if (phase == kTouchBegins) touchPress_ = TouchPress::Landing;
    if (phase != kTouchEnds) return;
    if (touchPress_ == TouchPress::Landing) touchPress_ = TouchPress::LandingTapped;
    else if (touchPress_ == TouchPress::Down) {
      latch_.Release(kLeftCode);
      touchPress_ = TouchPress::None;
    }
  }
  // The touch controls as a pad of the standard layout: the stick as the
  // left stick (-1000..1000 each way), the buttons as the pad's.
  void TouchPadEvent(int stickX, int stickY, unsigned buttons) {
    touchPad_.connected = true;
    touchPad_.axes[kPadLeftX] = std::clamp(stickX, -1000, 1000) * kPadAxisMax / 1000;
    touchPad_.axes[kPadLeftY] = std::clamp(stickY, -1000, 1000) * kPadAxisMax / 1000;
    touchPad_.buttons = buttons;
  }
  void FocusEvent(bool focused) {
    pageFocused_ = focused;
    // No release comes for what was held when the page lost the keyboard.
    if (!focused) latch_.ReleaseAll();
  }

 protected:
  void* OpenChunk(const unsigned char* data, std::size_t size, BytesKept /*kept*/) override {
    const int buffer = gh_audio_open(data, int(size));
    return buffer > 0 ? new WebChunk{buffer} : nullptr;
  }
  void CloseChunk(int slot, void* chunk) override {
    auto* c = static_cast<WebChunk*>(chunk);
    gh_audio_close(c->buffer, slot);
    delete c;
  }
  void StartChunk(int slot, void* chunk, bool loop, int volume) override {
    gh_audio_start(slot, static_cast<WebChunk*>(chunk)->buffer, loop ? 1 : 0, volume);
  }
  void ChangeVolume(int slot, void* chunk, int volume) override {
    gh_audio_volume(slot, static_cast<WebChunk*>(chunk)->buffer, volume);
  }
  void ChangeMasterVolume(int percent) override {
    if (open_) gh_audio_master(MixGain(percent));
  }
  void StartRumble(int strength, int ms) override {
    if (!replay_) gh_page_rumble(strength, ms);
  }
  void* OpenMadeChunk(int id) override {
    const int buffer = gh_audio_open_made(id);
    return buffer > 0 ? new WebChunk{buffer} : nullptr;
  }

 private:
  // The page raises the mix to the game's level as the desktop's mixer does.
  static double MixGain(int percent) { return percent / 100.0 * DbToGain(kMixLevelDb); }
  void SampleInput() {
    if (replay_) {
      const ScriptInput& in = scriptInput();
      down_.reset();
      for (int code = 0; code < 256; ++code) down_[std::size_t(code)] = in.Held(code);
      down_[kLeftCode] = in.Held(kScriptMouseLeft);
      down_[kRightCode] = in.Held(kScriptMouseRight);
      padState_ = in.Pad();
      focused_ = in.focused();
      latch_.Sample();  // the player's own presses play no part
      return;
    }
    down_ = latch_.Sample();
    LandTouchPress();
    focused_ = pageFocused_;
    SamplePad();
  }

  void LandTouchPress() {
    if (touchPress_ == TouchPress::Landing) {
      latch_.Press(kLeftCode);
      touchPress_ = TouchPress::Down;
    } else if (touchPress_ == TouchPress::LandingTapped) {
      latch_.Press(kLeftCode);
      latch_.Release(kLeftCode);
      touchPress_ = TouchPress::None;
    }
  }

  void SamplePad() {
    std::array<double, kStandardAxes> axes{};
    std::array<double, kStandardButtons> values{};
    std::array<int, kStandardButtons> pressed{};
    const int buttons = gh_page_read_pad(axes.data(), values.data(), pressed.data(), kStandardButtons);
    PadState pad;
    if (buttons >= 0) {
      std::array<bool, kStandardButtons> held{};
      for (int b = 0; b < kStandardButtons; ++b) held[std::size_t(b)] = pressed[std::size_t(b)] != 0;
      pad = PadFromStandardGamepad(axes.data(), kStandardAxes, values.data(), held.data(),
                                   std::min(buttons, kStandardButtons));
    }
    // A browser stops updating a pad for a page without the focus and keeps
    // its last values: nothing it shows then is held.
    if (!pageFocused_) pad = PadState{.connected = pad.connected};
    padState_ = WithTouchPad(pad, touchPad_);
  }

  // Both together: the stick pushed further, and every button held on either.
  static PadState WithTouchPad(PadState pad, const PadState& touch) {
    if (!touch.connected) return pad;
    const auto further = [](int a, int b) { return std::abs(b) > std::abs(a) ? b : a; };
    pad.connected = true;
    for (std::size_t a = 0; a < pad.axes.size(); ++a) pad.axes[a] = further(pad.axes[a], touch.axes[a]);
    pad.buttons |= touch.buttons;
    return pad;
  }

  bool replay_;
  bool open_ = false;
  bool showCursor_ = true;
  std::string title_ = "Gloamhold";
  bool focused_ = true;
  bool pageFocused_ = true;
  KeyLatch<256 + kButtonCodes> latch_;
  std::bitset<256> boundKeys_;
  std::bitset<256 + kButtonCodes> down_;
  int mouseX_ = 0, mouseY_ = 0;
  enum class TouchPress { None, Landing, LandingTapped, Down };
  TouchPress touchPress_ = TouchPress::None;
  PadState touchPad_;
  PadState padState_;
  std::array<std::uint8_t, std::size_t(kScreenWidth) * kScreenHeight * 4> rgba_{};
};

// --- the main loop on the page's animation frames ----------------------------------

struct FrameLoop {
  GameFrame frame = nullptr;
  void* context = nullptr;
  FramePacer pacer;
};

EM_BOOL OnAnimationFrame(double ms, void* arg) {
  FrameLoop& loop = *static_cast<FrameLoop*>(arg);
  for (int n = loop.pacer.FramesDue(ms); n > 0; --n) {
    if (!loop.frame(loop.context)) {
      delete &loop;
      return EM_FALSE;
    }
  }
  return EM_TRUE;
}

}  // namespace

std::unique_ptr<Backend> CreateWebPlatform(const SdlOptions& options) {
  return std::make_unique<WebPlatform>(options);
}

std::vector<std::string> PageArguments() {
  std::vector<std::string> args;
  const int count = gh_page_argument_count();
  for (int i = 0; i < count; ++i) {
    std::string arg(std::size_t(gh_page_argument(i, nullptr, 0)), '\0');
    gh_page_argument(i, arg.data(), int(arg.size()) + 1);
    args.push_back(arg);
  }
  return args;
}

constexpr double kFrameMs = 1000.0 / 60.0;
// Animation frames come a little early or late; a frame this close to due
// runs now rather than on the next animation frame.
constexpr double kEarlyMs = 2.0;
// After a stall (a hidden tab, a slow machine) the game does not rush to
// catch up: at most this many frames run on one animation frame.
constexpr int kMostFramesAtOnce = 3;

int FramePacer::FramesDue(double ms) {
  if (nextMs_ < 0 || ms > nextMs_ + kMostFramesAtOnce * kFrameMs) nextMs_ = ms;
  int due = 0;
  while (due < kMostFramesAtOnce && ms + kEarlyMs >= nextMs_) {
    nextMs_ += kFrameMs;
    ++due;
  }
  return due;
}

void RunOnAnimationFrames(GameFrame frame, void* context) {
  emscripten_request_animation_frame_loop(OnAnimationFrame, new FrameLoop{frame, context, {}});
}

void ShowTouchControls(unsigned controls) { gh_page_controls(controls); }

void KeepBoundKeysFromBrowser(Backend& page, const int* scanCodes, int count) {
  static_cast<WebPlatform&>(page).KeepBoundKeys(scanCodes, count);
}

void FlushPageStorage() { gh_page_storage_flush(); }

void ExposeStateToPage(StateSource source, void* context) {
  gh_page_state_source(reinterpret_cast<void*>(source), context);
}

void ShowPageMessage(const std::string& text) { gh_page_message(text.c_str()); }

}  // namespace gh

// Called by the page script, with the backend it was given when it opened.
extern "C" {

EMSCRIPTEN_KEEPALIVE int gh_web_key(void* backend, const char* code, int down) {
  return static_cast<gh::WebPlatform*>(backend)->KeyEvent(code, down != 0) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void gh_web_pointer(void* backend, int x, int y) {
  static_cast<gh::WebPlatform*>(backend)->PointerEvent(x, y);
}
EMSCRIPTEN_KEEPALIVE void gh_web_button(void* backend, int button, int down) {
  static_cast<gh::WebPlatform*>(backend)->ButtonEvent(button, down != 0);
}
EMSCRIPTEN_KEEPALIVE void gh_web_touch_pointer(void* backend, int x, int y, int phase) {
  static_cast<gh::WebPlatform*>(backend)->TouchPointerEvent(x, y, phase);
}
EMSCRIPTEN_KEEPALIVE void gh_web_touch_pad(void* backend, int stickX, int stickY, unsigned buttons) {
  static_cast<gh::WebPlatform*>(backend)->TouchPadEvent(stickX, stickY, buttons);
}
EMSCRIPTEN_KEEPALIVE void gh_web_focus(void* backend, int focused) {
  static_cast<gh::WebPlatform*>(backend)->FocusEvent(focused != 0);
}
// The state file's JSON, from the source the game exposed, in memory the
// page frees.
EMSCRIPTEN_KEEPALIVE char* gh_web_state(void* source, void* context) {
  const std::string text = reinterpret_cast<gh::StateSource>(source)(context);
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::copy(text.c_str(), text.c_str() + text.size() + 1, copy);
  return copy;
}

}  // extern "C"
