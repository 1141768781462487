/*
 * Draws the developer's frame-time meter and a column of game values over the picture. The meter
 * keeps its samples in AppState between calls.
 */
#include "app/diagnostics.h"

#include "app/game.h"
#include "platform/blend_scope.h"
#include "platform/platform.h"

namespace gh {

void DrawFrameTimeMeter(Game& game, Platform& platform) {
  AppState& app = game.app;
  const int slot = app.frameCounter % 60;
  app.frameSamples[slot] = platform.NowMs() - app.lastFpsMs;
  app.lastFpsMs = platform.NowMs();
  // The average is renewed once in 60 frames, in whole milliseconds: a sum of 1000 gives 16, shown
  // as 62.5FPS.
  if (slot == 59) {
    int sum = 0;
    for (int sample : app.frameSamples) sum += sample;
    app.averageFrameMs = sum / 60;
  }
  // Also keeps the division below from dividing by zero.
  if (app.averageFrameMs == 0) return;
  platform.SetFontSize(10);
  platform.SetFontFace("ゴシック", -1);
  BlendScope glow(platform, 2, 140);
  const Color white = Platform::MakeColor(255, 255, 255);
  platform.DrawText(0, 0, white, "%.1fFPS", 1000.0 / app.averageFrameMs);
  platform.DrawText(0, 10, white, "%dms", app.averageFrameMs);
}

void DrawDebugReadouts(Game& game, Platform& platform) {
  if (game.app.developerMode != 10) return;
  const World& w = game.world;
  platform.SetFontSize(10);
  const Color white = Platform::MakeColor(255, 255, 255);
  int y = 30;
  // Each call moves 10 down, starting at 30, below the meter's two rows.
  auto line = [&](auto... args) {
    platform.DrawText(0, y, white, args...);
    y += 10;
  };
  line("mode:%d", game.app.activeScreenMode);
  line("kakuninn:%g", game.app.kakuninn);
  line("Lx[0]:%g", w.actors[0].Lx);
  line("Ly[0]:%g", w.actors[0].Ly);
  line("sumlag:%d", w.sumlag);
  line("mm:%d", w.mm);
  line("tt:%d", w.tt);
  line("QID:%d", w.QID);
  line("curflag:%d", game.input.curflag);
}

}  // namespace gh
