// The headless runner: the shared drawing into the off-screen back buffer, a
// virtual clock, input from a script, sounds and rumbles in the logs (and,
// when asked, mixed offline as the window would play them). Nothing here
// needs a display or an audio device, and nothing ever sleeps.
#include <memory>
#include <utility>
#include <vector>

#include "platform/backends.h"
#include "platform/common/base_platform.h"
#include "platform/common/mixer.h"
#include "platform/common/resources.h"
#include "platform/process.h"

namespace gh {

namespace {

constexpr int kFrameMs = 16;

class HeadlessPlatform final : public BasePlatform {
 public:
  explicit HeadlessPlatform(const HeadlessOptions& options)
      : BasePlatform(options.seed, options.script, options.sheets), frames_(options.frames) {}
  ~HeadlessPlatform() override { CloseAllChunks(); }

  void SetWindowTitle(const char*) override {}
  void SetWindowed(int windowed) override { fullScreen_ = windowed == 0; }
  void SetScreenMode(int, int, int, int) override {}
  void SetWindowScale(double, double) override {}
  void SetFullScreenResolution(int) override {}
  void SetScaleFilter(int, int) override {}
  void SetWaitVSync(int) override {}
  int InitPlatform() override { return 0; }
  void ShutdownPlatform() override {}
  void ShowMouseCursor(int) override {}
  void ToggleFullScreen() override { fullScreen_ = !fullScreen_; }
  int IsFullScreen() override { return fullScreen_ ? 1 : 0; }
  int HasFocus() override { return scriptInput().focused() ? 1 : 0; }

  int PumpMessages() override {
    BeginFrame();
    return (scriptInput().quitAt(frame()) || frame() == frames_ || ProcessEndRequested()) ? 1 : 0;
  }

  void Present() override {
    nowMs_ += kFrameMs;
    if (!mixed_) return;
    mixer_.Mix(mix_.data(), kMixFramesPerGameFrame);
    mixed_(mix_);
  }

  int IsKeyDown(int scanCode) override { return scriptInput().Held(scanCode) ? 1 : 0; }
  int MouseButtons() override {
    return (scriptInput().Held(kScriptMouseLeft) ? kMouseLeft : 0) |
           (scriptInput().Held(kScriptMouseRight) ? kMouseRight : 0);
  }
  void MousePosition(int* x, int* y) override {
    if (x != nullptr) *x = scriptInput().mouseX();
    if (y != nullptr) *y = scriptInput().mouseY();
  }

  PadState Pad() override { return scriptInput().Pad(); }

  void MixOffline(MixedFrames mixed, bool limit) override {
    mixed_ = std::move(mixed);
    mixer_.SetLimiting(limit);
    mix_.resize(2 * kMixFramesPerGameFrame);
  }

  int NowMs() override { return nowMs_; }
  void SleepMs(int ms) override {
    if (ms > 0) nowMs_ += ms;
  }

 protected:
  // Sounds are decoded only for the offline mix.
  using Sound = std::vector<std::int16_t>;
  void* OpenChunk(const unsigned char* data, std::size_t size, BytesKept) override {
    return mixed_ ? new Sound(DecodeWaveToStereo(data, size)) : nullptr;
  }
  void CloseChunk(int slot, void* sound) override {
    mixer_.Stop(slot);
    delete static_cast<Sound*>(sound);
  }
  void StartChunk(int slot, void* sound, bool loop, int volume) override {
    mixer_.Start(slot, *static_cast<Sound*>(sound), loop, volume);
  }
  void ChangeVolume(int slot, void*, int volume) override { mixer_.SetVolume(slot, volume); }
  void ChangeMasterVolume(int percent) override { mixer_.SetMaster(percent); }

 private:
  int frames_;
  MixedFrames mixed_;
  Mixer mixer_;
  std::vector<std::int16_t> mix_;
  int nowMs_ = 0;
  bool fullScreen_ = true;  // as the platform starts unless asked for a window
};

}  // namespace

std::shared_ptr<DecodedSheets> MakeDecodedSheets() { return std::make_shared<DecodedSheets>(); }

std::unique_ptr<Backend> CreateHeadlessPlatform(const HeadlessOptions& options) {
  return std::make_unique<HeadlessPlatform>(options);
}

}  // namespace gh
