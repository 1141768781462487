/*
 * Places the camera around the heroine, then paints the ground, the edge lines and the sorted
 * objects over one another. DrawWorld fixes that order: the camera comes first because the later
 * steps subtract it. UpdateLookAhead is called separately and only stores an offset, which moves
 * the camera at the next PlaceCamera.
 */
#include "render/camera_terrain.h"

#include <algorithm>

#include "app/assets.h"
#include "app/game.h"
#include "app/sheet_ids.h"
#include "battle/battle_result.h"
#include "platform/platform.h"
#include "render/draw_list.h"

namespace gh {

namespace {

// One grid of decals: the step between copies, the shift of the whole grid, and the picture's
// column in the sheet.
struct DecalLayer {
  int spacing, ox, oy, srcX;
};

// Drawn in this order, the last on top.
constexpr DecalLayer kLayers[] = {
    {110, 0, -50, 240},
    {180, 0, 0, 160},
    {220, -100, -100, 80},
    {160, 0, 0, 0},
};

constexpr int kGridCells = 20;
constexpr int kDecalSize = 80;

void Drift(double& look) {
  // Two separate tests, so one call can step down and back up: 10 goes to 7.8, 5.6 and 3.4, then
  // 3.4 drops to 1.2 and returns to 3.4 within the same call.
  if (look > 2.5) look -= 2.2;
  if (look < 2.5) look += 2.2;
}

}  // namespace

void UpdateLookAhead(Game& game) {
  World& w = game.world;
  const Actor& heroine = w.actors[0];
  // With the heroine at screen x 148 and the pointer at 298 this gives (148 - 298 + 8) / 3, about
  // -47; PlaceCamera subtracts it, so the view moves right, toward the pointer.
  w.lookX = (heroine.Lx - w.cameraX - w.mouseX + 8) / 3;
  w.lookY = (heroine.Ly - w.cameraY - w.mouseY + 8) / 3;
  w.lookX = std::clamp(w.lookX, -150.0, 150.0);
  w.lookY = std::clamp(w.lookY, -100.0, 100.0);
}

void PlaceCamera(Game& game) {
  World& w = game.world;
  if (w.battleResult == kBattleFailing) {
    Drift(w.lookX);
    Drift(w.lookY);
  }
  // With no look-ahead the heroine stands at (148, 105) on the screen.
  w.cameraX = w.actors[0].Lx - 148 - w.lookX;
  w.cameraY = w.actors[0].Ly - 105 - w.lookY;
  w.cameraXi = static_cast<int>(w.cameraX);
  w.cameraYi = static_cast<int>(w.cameraY);
}

void DrawGround(Game& game, Platform& platform) {
  const World& w = game.world;
  platform.SetBlendMode(0, 0);
  platform.DrawBox(0, 0, kScreenWidth, kScreenHeight, Platform::MakeColor(40, 45, 40), 1);
  const int sheet = game.assets.sheet[SheetTerrain];
  for (const DecalLayer& layer : kLayers) {
    for (int i = 0; i < kGridCells; ++i) {
      for (int j = 0; j < kGridCells; ++j) {
        // The grid is fixed to the map's origin and does not repeat: with a spacing of 110 its
        // last column starts at 19 * 110 = 2090, before the shift.
        platform.DrawImageRect(layer.spacing * i - w.cameraXi + layer.ox,
                               layer.spacing * j - w.cameraYi + layer.oy, layer.srcX, 0,
                               kDecalSize, kDecalSize, sheet, 1, 0);
      }
    }
  }
}

void DrawEdgeLines(Game& game, Platform& platform) {
  const World& w = game.world;
  const double hx = w.actors[0].Lx, hy = w.actors[0].Ly;
  const int W = w.mapWidth, H = w.mapHeight;
  const int cx = w.cameraXi, cy = w.cameraYi;
  const Color color = Platform::MakeColor(50, 110, 80);
  auto line = [&](int x1, int y1, int x2, int y2) {
    platform.SetBlendMode(2, 40);
    platform.DrawLine(x1 - cx, y1 - cy, x2 - cx, y2 - cy, color, 1);
  };
  // Only the stretch of about 500 pixels around the heroine is drawn.
  const int ax = std::max(static_cast<int>(hx - 250), 240);
  const int bx = std::min(static_cast<int>(hx + 250), W + 16);
  const int ay = std::max(static_cast<int>(hy - 250), 240);
  const int by = std::min(static_cast<int>(hy + 250), H + 20);
  // A line is drawn only while the heroine is within roughly 230 to 240 pixels of that edge.
  if (10 <= hy && hy <= 470) line(ax + 4, 252, bx, 252);
  if (0 <= hx && hx <= 480) line(243, ay + 12, 243, by);
  if (H - 230 <= hy && hy <= H + 230) line(ax + 4, H + 19, bx, H + 19);
  if (W - 240 <= hx && hx <= W + 240) line(W + 16, ay + 12, W + 16, by);
}

void DrawWorld(Game& game, Platform& platform) {
  PlaceCamera(game);
  DrawGround(game, platform);
  DrawEdgeLines(game, platform);
  DrawWorldObjects(game, platform);
}

}  // namespace gh
