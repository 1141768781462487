// A platform double for the combat tests: it records the draws, blends,
// texts and sounds it is asked for, and answers Random from a queue of
// values the test chooses (then 0, or max when `randomMax` is set).
#pragma once

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "app/game.h"
#include "battle/actor_kinds.h"
#include "platform/platform.h"
#include "support/null_platform.h"

namespace gh::combat_test {

struct DrawnRect {
  int x, y, srcX, srcY, w, h, handle, blendMode, blendParam;
};
struct DrawnLine {
  int x1, y1, x2, y2;
  Color color;
  int thickness, blendMode, blendParam;
};
struct DrawnText {
  int x, y;
  Color color;
  std::string text;
  int fontSize, blendMode, blendParam;
};

class FakePlatform : public test::NullPlatform {
 public:
  std::vector<DrawnRect> rects;
  std::vector<DrawnLine> lines;
  std::vector<DrawnText> texts;
  std::vector<int> circles;  // radius of each circle drawn
  std::vector<int> played;   // handles played in mode 1
  std::vector<int> looped;   // handles played in mode 3
  std::deque<int> randoms;   // the next answers of Random, each clamped to 0..max
  bool randomMax = false;    // with an empty queue: answer max instead of 0
  std::vector<int> randomMaxAsked;
  int blendMode = 0, blendParam = 0, fontSize = 16;
  int loads = 0;

  int LoadSoundResource(int id, const char*) override {
    ++loads;
    return id;
  }
  void DrawImageRect(int x, int y, int srcX, int srcY, int w, int h, int handle, int,
                     int) override {
    rects.push_back({x, y, srcX, srcY, w, h, handle, blendMode, blendParam});
  }
  void DrawLine(int x1, int y1, int x2, int y2, Color color, int thickness) override {
    lines.push_back({x1, y1, x2, y2, color, thickness, blendMode, blendParam});
  }
  void DrawCircle(int, int, int radius, Color, int) override { circles.push_back(radius); }
  void SetBlendMode(int mode, int param) override {
    blendMode = mode;
    blendParam = param;
  }
  void DrawText(int x, int y, Color color, const char* format, ...) override {
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    texts.push_back({x, y, color, buffer, fontSize, blendMode, blendParam});
  }
  void SetFontSize(int size) override { fontSize = size; }
  void PlaySound(int handle, int mode, int) override {
    (mode == 3 ? looped : played).push_back(handle);
  }
  int Random(int max) override {
    randomMaxAsked.push_back(max);
    if (randoms.empty()) return randomMax ? max : 0;
    int v = randoms.front();
    randoms.pop_front();
    return v < 0 ? 0 : (v > max ? max : v);
  }
};

// A game in the battle scene whose sound and sheet handles equal their ids,
// so the fake's logs name the ids. The heroine stands at (400, 400).
inline std::unique_ptr<Game> NewBattleGame() {
  auto game = NewGame();
  for (int i = 0; i < int(game->assets.sound.size()); ++i) game->assets.sound[i] = i;
  for (int i = 0; i < int(game->assets.sheet.size()); ++i) game->assets.sheet[i] = i;
  game->ui.scene = Battle;
  World& w = game->world;
  w.mapWidth = w.mapHeight = 800;
  Actor* heroine = CreateActor(w);
  heroine->kind = kHeroine;
  heroine->hp = heroine->maxHp = 5000;
  heroine->Lx = heroine->Ly = 400;
  return game;
}

inline Actor& AddActor(World& w, int kind, int team, double x, double y) {
  Actor* a = CreateActor(w);
  a->kind = kind;
  a->team = team;
  a->hp = a->maxHp = 100000;
  a->Lx = x;
  a->Ly = y;
  a->speed = 1.2;
  return *a;
}

inline Shot& AddShot(World& w, int kind, int team, double x, double y) {
  Shot* s = CreateShot(w);
  s->kind = kind;
  s->team = team;
  s->x = x;
  s->y = y;
  s->life = s->maxLife = 50;
  return *s;
}

}  // namespace gh::combat_test
