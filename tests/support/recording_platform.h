// A platform double for unit tests: the test sets which keys and buttons are
// held, where the pointer is and what Random answers; the double records the
// images, boxes and lines drawn (with the blend mode in force), the blend
// calls and the sounds played. Sheet and sound handles equal their ids.
#pragma once

#include <cstdarg>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "app/game.h"
#include "platform/platform.h"
#include "support/null_platform.h"

namespace gh::test {

struct RecordedImage {
  int x, y, srcX, srcY, w, h, handle, blendMode, blendParam;
};
struct RecordedBox {
  int x1, y1, x2, y2;
  Color color;
  int blendMode, blendParam;
};
struct RecordedLine {
  int x1, y1, x2, y2;
  Color color;
  int thickness, blendMode, blendParam;
};

class RecordingPlatform : public NullPlatform {
 public:
  // Input the test holds.
  std::set<int> keys;  // scan codes answered 1
  int keyAnswer = 1;   // what IsKeyDown answers for a held key
  int buttons = 0;     // bit 1 left, bit 2 right
  int pointerX = 0, pointerY = 0;
  std::deque<int> randoms;  // next answers of Random (clamped to 0..max); then 0

  // What the game did.
  std::vector<RecordedImage> images;
  std::vector<RecordedBox> boxes;
  std::vector<RecordedLine> lines;
  std::vector<std::pair<int, int>> blends;  // every SetBlendMode call
  std::vector<int> sounds;                  // handles played once (mode 1)
  std::vector<int> music;                   // handles looped (mode 3)
  int blendMode = 0, blendParam = 0;

  void ClearRecords() {
    images.clear();
    boxes.clear();
    lines.clear();
    blends.clear();
    sounds.clear();
    music.clear();
  }

  void DrawImageRect(int x, int y, int srcX, int srcY, int w, int h, int handle, int, int) override {
    images.push_back({x, y, srcX, srcY, w, h, handle, blendMode, blendParam});
  }
  void DrawBox(int x1, int y1, int x2, int y2, Color color, int) override {
    boxes.push_back({x1, y1, x2, y2, color, blendMode, blendParam});
  }
  void DrawLine(int x1, int y1, int x2, int y2, Color color, int thickness) override {
    lines.push_back({x1, y1, x2, y2, color, thickness, blendMode, blendParam});
  }
  void SetBlendMode(int mode, int param) override {
    blendMode = mode;
    blendParam = param;
    blends.emplace_back(mode, param);
  }
  void PlaySound(int handle, int mode, int) override {
    (mode == 3 ? music : sounds).push_back(handle);
  }
  int IsKeyDown(int scanCode) override { return keys.count(scanCode) ? keyAnswer : 0; }
  int MouseButtons() override { return buttons; }
  void MousePosition(int* x, int* y) override {
    *x = pointerX;
    *y = pointerY;
  }
  int Random(int max) override {
    if (randoms.empty()) return 0;
    int v = randoms.front();
    randoms.pop_front();
    return v < 0 ? 0 : (v > max ? max : v);
  }
};

// Gives every sheet and sound of the game a handle equal to its id, so what
// the double records can be compared with ids.
inline void HandlesAreIds(Game& game) {
  for (int id = 0; id < int(game.assets.sheet.size()); ++id) game.assets.sheet[id] = id;
  for (int id = 0; id < int(game.assets.sound.size()); ++id) game.assets.sound[id] = id;
}

}  // namespace gh::test
