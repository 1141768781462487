// A platform that does nothing: the base of the test doubles, which override
// only what they record or answer. Sheet and sound handles equal their ids.
// It is its own input source (nothing held), so a double answers keys,
// buttons and the pointer by overriding IsKeyDown, MouseButtons and
// MousePosition.
#pragma once

#include <string>
#include <vector>

#include "platform/developer_hooks.h"

namespace gh::test {

// Answers both platform interfaces with fixed values, so code that needs a platform can run
// without a window, sound or clock. Calls that draw, play or set something have no effect, and
// queries give zero, false, empty or null. One object serves as both interfaces: OwnInput hands it
// out as the input source, so an input method overridden in a derived double is the one that
// source's callers reach.
class NullPlatform : public Backend, public InputSource {
 public:
  void SetWindowTitle(const char*) override {}
  void SetWindowed(int) override {}
  void SetScreenMode(int, int, int, int) override {}
  void SetWindowScale(double, double) override {}
  void SetFullScreenResolution(int) override {}
  void SetScaleFilter(int, int) override {}
  void SetWaitVSync(int) override {}
  int InitPlatform() override { return 0; }
  void ShutdownPlatform() override {}
  int PumpMessages() override { return 0; }
  void ShowMouseCursor(int) override {}
  void SetDrawTarget(int) override {}
  void SetClipRect(int, int, int, int) override {}
  void ClearScreen() override {}
  void Present() override {}
  int LoadImageResource(int id) override { return id; }
  int LoadSoundResource(int id, const char*) override { return id; }
  // A file has no id to hand back, so its handle is 0, the same as LoadSoundResource gives for id
  // 0.
  int LoadSoundFile(const char*, int, int) override { return 0; }
  void FreeImage(int) override {}
  void FreeSound(int) override {}
  void DrawImageRect(int, int, int, int, int, int, int, int, int) override {}
  void DrawBox(int, int, int, int, Color, int) override {}
  void DrawLine(int, int, int, int, Color, int) override {}
  void DrawCircle(int, int, int, Color, int) override {}
  void SetBlendMode(int, int) override {}
  void DrawText(int, int, Color, const char*, ...) override {}
  void SetFontSize(int) override {}
  void SetFontThickness(int) override {}
  void SetFontFace(const char*, int) override {}
  void PlaySound(int, int, int) override {}
  void SetSoundVolume(int, int) override {}
  int IsKeyDown(int) override { return 0; }
  int MouseButtons() override { return 0; }
  void MousePosition(int* x, int* y) override { *x = *y = 0; }
  // The clock stands still and SleepMs does not move it, so a loop waiting for time to pass would
  // not end.
  int NowMs() override { return 0; }
  void SleepMs(int) override {}
  int Random(int) override { return 0; }
  int CurrentFrame() const override { return 0; }
  std::vector<std::string> TakeShotRequests() override { return {}; }
  std::vector<std::string> TakeStateRequests() override { return {}; }
  const std::vector<SoundEvent>& SoundLog() const override { return noEvents_; }
  const std::vector<SoundEvent>& MusicLog() const override { return noEvents_; }
  const std::vector<RumbleEvent>& RumbleLog() const override { return noRumbles_; }
  const std::uint16_t* BackBuffer() const override { return nullptr; }
  bool SaveScreenshot(const std::string&, std::string* = nullptr) override { return false; }

 protected:
  InputSource& OwnInput() override { return *this; }

 private:
  // The logs are returned by reference, so these empty vectors must live as long as the platform;
  // a temporary would leave the caller a dangling reference.
  std::vector<SoundEvent> noEvents_;
  std::vector<RumbleEvent> noRumbles_;
};

}  // namespace gh::test
