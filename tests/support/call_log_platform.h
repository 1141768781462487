// A platform for unit tests: it draws nothing, logs the calls the game makes
// (name and arguments, one string each), and lets a test set the clock, the
// keys, the buttons and the pointer.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "support/null_platform.h"

namespace gh::test {

// Records what the game asks of the platform and answers its questions from public fields that a
// test sets. Window, drawing, sound and loading calls each add one line to a shared log through
// Log, so a test can check both the arguments and the order across different kinds of call.
// Queries for keys, pointer, clock, random numbers and messages are answered without being logged.
// Time moves only when the clock is read, by msPerCall, when SleepMs is called, or when the test
// changes it, so no test really waits.
class CallLogPlatform : public NullPlatform {
 public:
  std::vector<std::string> calls;
  int now = 0;             // NowMs answers this; SleepMs adds to it
  int msPerCall = 0;       // added to `now` by every NowMs reading (a slow frame)
  int initResult = 0;
  // Counted from zero: with 2, the first two calls answer 0 and the third and later ones answer 1.
  // Any negative value means no quit.
  int quitAtPump = -1;     // PumpMessages answers 1 from this call on
  int pumps = 0;
  std::map<int, int> keys;  // scan code -> IsKeyDown answer
  int buttons = 0;
  int mouseX = 0, mouseY = 0;
  int randomValue = 0;      // Random answers min(max, randomValue)
  // Images and sounds draw from the same counter, so no two loads share a handle and the numbers
  // follow the order of loading.
  int nextHandle = 1;

  // Matches the start of a line, so a bare name accepts any arguments. Numbers are matched as text
  // too: "FreeImage 1" also matches "FreeImage 12".
  bool Called(const std::string& prefix) const {
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) return true;
    return false;
  }
  // The position of the first match, or -1. When two positions are compared to check an order,
  // rule out -1 first, since it is smaller than any real index.
  int IndexOf(const std::string& prefix) const {
    for (std::size_t i = 0; i < calls.size(); ++i)
      if (calls[i].rfind(prefix, 0) == 0) return int(i);
    return -1;
  }

  void SetWindowTitle(const char* t) override { Log("SetWindowTitle %s", t); }
  void SetWindowed(int w) override { Log("SetWindowed %d", w); }
  void SetScreenMode(int w, int h, int b, int hz) override { Log("SetScreenMode %d %d %d %d", w, h, b, hz); }
  // The %g format drops trailing zeros, so a scale of 2.0 is logged as "2" and 1.5 as "1.5".
  void SetWindowScale(double x, double y) override { Log("SetWindowScale %g %g", x, y); }
  void SetFullScreenResolution(int m) override { Log("SetFullScreenResolution %d", m); }
  void SetScaleFilter(int f, int u) override { Log("SetScaleFilter %d %d", f, u); }
  void SetWaitVSync(int w) override { Log("SetWaitVSync %d", w); }
  void SetWindowIcon(int h, int x, int y, int w, int ht) override {
    Log("SetWindowIcon %d %d %d %d %d", h, x, y, w, ht);
  }
  int InitPlatform() override {
    Log("InitPlatform");
    // The call is logged whatever the result, so a test of a failed start can still find it.
    return initResult;
  }
  void ShutdownPlatform() override { Log("ShutdownPlatform"); }
  int PumpMessages() override {
    const int n = pumps++;
    return quitAtPump >= 0 && n >= quitAtPump ? 1 : 0;
  }
  void ShowMouseCursor(int s) override { Log("ShowMouseCursor %d", s); }
  void SetDrawTarget(int t) override { Log("SetDrawTarget %d", t); }
  void SetClipRect(int a, int b, int c, int d) override { Log("SetClipRect %d %d %d %d", a, b, c, d); }
  void Present() override { Log("Present"); }
  int LoadImageResource(int id) override {
    Log("LoadImageResource %d", id);
    return nextHandle++;
  }
  int LoadSoundResource(int id, const char* type) override {
    Log("LoadSoundResource %d %s", id, type);
    return nextHandle++;
  }
  int LoadSoundFile(const char* path, int a, int b) override {
    Log("LoadSoundFile %s %d %d", path, a, b);
    return nextHandle++;
  }
  void FreeImage(int h) override { Log("FreeImage %d", h); }
  void FreeSound(int h) override { Log("FreeSound %d", h); }
  void StopSound(int h) override { Log("StopSound %d", h); }
  void DrawImageRect(int x, int y, int sx, int sy, int w, int h, int handle, int t, int m) override {
    Log("DrawImageRect %d %d %d %d %d %d %d %d %d", x, y, sx, sy, w, h, handle, t, m);
  }
  void DrawBox(int x1, int y1, int x2, int y2, Color c, int f) override {
    // Colours are logged as at least six lower-case hex digits, so a value of 255 reads 0000ff in
    // an expected string.
    Log("DrawBox %d %d %d %d %06x %d", x1, y1, x2, y2, c, f);
  }
  void DrawLine(int x1, int y1, int x2, int y2, Color c, int t) override {
    Log("DrawLine %d %d %d %d %06x %d", x1, y1, x2, y2, c, t);
  }
  void DrawCircle(int x, int y, int r, Color c, int f) override { Log("DrawCircle %d %d %d %06x %d", x, y, r, c, f); }
  void SetBlendMode(int m, int p) override { Log("SetBlendMode %d %d", m, p); }
  void DrawText(int x, int y, Color c, const char* format, ...) override {
    char text[512];
    va_list args;
    va_start(args, format);
    // Expands the caller's arguments here, so that the log holds the final text. Anything beyond
    // 511 characters is cut off.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The finished text goes in as a %s argument and not as the format, so a percent sign in it is
    // not expanded a second time.
    Log("DrawText %d %d %06x %s", x, y, c, text);
  }
  void SetFontSize(int s) override { Log("SetFontSize %d", s); }
  void SetFontThickness(int t) override { Log("SetFontThickness %d", t); }
  void SetFontFace(const char* f, int c) override { Log("SetFontFace %s %d", f, c); }
  void PlaySound(int h, int mode, int fromStart) override { Log("PlaySound %d %d %d", h, mode, fromStart); }
  void SetSoundVolume(int v, int h) override { Log("SetSoundVolume %d %d", v, h); }
  int IsKeyDown(int code) override {
    // Uses find instead of the index operator, so asking about a key does not add it to the map.
    auto it = keys.find(code);
    return it == keys.end() ? 0 : it->second;
  }
  int MouseButtons() override { return buttons; }
  void MousePosition(int* x, int* y) override {
    *x = mouseX;
    *y = mouseY;
  }
  int NowMs() override {
    // The step is added before the answer: with now at 0 and msPerCall at 5, the first reading is
    // 5 and the second 10.
    now += msPerCall;
    return now;
  }
  void SleepMs(int ms) override {
    Log("SleepMs %d", ms);
    // Moves the clock by the time asked for, so a loop that sleeps until a deadline gets there at
    // once.
    now += ms;
  }
  // The maximum is itself a possible answer: with randomValue 7, Random(3) gives 3 and Random(10)
  // gives 7.
  int Random(int max) override { return max < randomValue ? max : randomValue; }
  // Reads -1 before the first PumpMessages call and 0 after it.
  int CurrentFrame() const override { return pumps - 1; }

 private:
  // Lets the compiler check the arguments against the format. The indexes are 2 and 3 because the
  // hidden this pointer counts as the first parameter.
  void Log(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char text[512];
    va_list args;
    va_start(args, format);
    // A logged line holds at most 511 characters, name included, so long drawn text can lose its
    // end here.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    calls.emplace_back(text);
  }
};

}  // namespace gh::test
