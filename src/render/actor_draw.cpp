/*
 * Draws one actor for the draw-list walk: a shadow on the ground, then the sprite cells picked by
 * its kind and state, then a small health bar over them. DrawActorEntry ties the platform, sheets,
 * world and actor together in an ActorPainter and hands it to the routine for the actor's kind.
 * The painter turns map positions into screen positions by subtracting the camera, so the camera
 * must already be placed for the frame. Nothing here changes the actor.
 */
#include "render/actor_draw.h"

#include <algorithm>
#include <cstdint>

#include "app/assets.h"
#include "app/game.h"
#include "app/sheet_ids.h"
#include "battle/actor_codes.h"
#include "battle/actor_kinds.h"
#include "battle/battle_result.h"
#include "battle/monster_kinds.h"
#include "platform/blend_scope.h"
#include "platform/platform.h"
#include "render/draw_list.h"

namespace gh {

namespace {

// Cuts toward zero, not down: 3.7 gives 3 and -3.7 gives -3.
int Trunc(double v) { return static_cast<int>(v); }

// Draws rectangles of sheets relative to one actor: sprite positions carry
// its height, ground positions (shadows, the bar) do not.
struct ActorPainter {
  // References only: the painter owns nothing and must not outlive the call that builds it.
  Platform& platform;
  const Assets& assets;
  const World& world;
  const Actor& a;

  void Sprite(int sheet, int dx, int dy, int srcX, int srcY, int w, int h) const {
    Picture(assets.sheet[std::size_t(sheet)], dx, dy, srcX, srcY, w, h);
  }
  // The same from a sheet's handle.
  void Picture(int handle, int dx, int dy, int srcX, int srcY, int w, int h) const {
    // Height is added to y, so a negative Lz lifts the picture on the screen. The sum is cut to
    // whole pixels once, after the offset is in.
    platform.DrawImageRect(Trunc(a.Lx - world.cameraX + dx), Trunc(a.Ly + a.Lz - world.cameraY + dy),
                           srcX, srcY, w, h, handle, 1, 0);
  }
  void Ground(int sheet, int dx, int dy, int srcX, int srcY, int w, int h) const {
    platform.DrawImageRect(Trunc(a.Lx - world.cameraX + dx), Trunc(a.Ly - world.cameraY + dy), srcX,
                           srcY, w, h, assets.sheet[sheet], 1, 0);
  }
  void Shadow(int alpha, int dx, int dy, int srcX, int srcY, int size) const {
    // The scope object needs its name: an unnamed one would be gone at the end of this statement,
    // before the shadow is drawn.
    BlendScope blend(platform, 1, alpha);
    Ground(SheetShadows, dx, dy, srcX, srcY, size, size);
  }
};

void DrawHeroine(const ActorPainter& paint, int aiming) {
  const Actor& a = paint.a;
  // Later tests win: dying beats held, held beats sliding, and sliding beats aiming.
  int pose = 0;
  if (aiming == 1) pose = 1;
  if (a.action == kActionSlide) pose = 2;
  if (a.action == kActionHeld) pose = 3;
  if (a.status == kStatusDying) pose = 99;

  paint.Shadow(150, 4, 13, 24, 0, 16);
  // The walking and held pictures turn with walkFacing, the aiming and sliding ones with facing,
  // so she can walk one way and aim another.
  const int f = a.animFrame, d = a.facing, m = a.walkFacing;
  constexpr int kW = 32, kH = 40;
  switch (pose) {
    case 0:
      // Frame 2 with walkFacing 3 while moving reads from x 64 and y 120 + 320 = 440.
      paint.Sprite(SheetHeroine, -4, -18, 32 * f, 40 * m + (a.moving ? 320 : 0), kW, kH);
      break;
    case 1:
      if (a.moving) {
        // Aiming takes two layers at the same spot; the one drawn second covers the first.
        paint.Sprite(SheetHeroine, -4, -18, 32 * f + 288, 40 * d, kW, kH);
        paint.Sprite(SheetHeroine, -4, -18, 32 * f + 480, 40 * d, kW, kH);
      } else {
        // Standing, she aims from one fixed picture whatever the frame.
        paint.Sprite(SheetHeroine, -4, -18, 224, 40 * d, kW, kH);
        paint.Sprite(SheetHeroine, (d == 3 || d == 7) ? -5 : -3, -19, 480, 40 * d, kW, kH);
      }
      break;
    case 2:
      paint.Sprite(SheetHeroine, -4, -18, 32 * f + 192, 40 * d + 320, kW, kH);
      break;
    case 3:
      // Wrapped in the large monster's tongue: its back part, her, its front.
      paint.Sprite(SheetBrute, 4, -10, 578, 0, 18, 32);
      paint.Sprite(SheetHeroine, -4, -18, 0, 40 * m, kW, kH);
      paint.Sprite(SheetBrute, 4, -10, 560, 0, 18, 32);
      break;
    default:
      paint.Sprite(SheetHeroine, -4, -18, 32 * f + 672, 0, kW, kH);
      break;
  }
}

void FadeIfLongDead(const ActorPainter& paint) {
  // The blend mode set here stays on for the picture drawn next, so this has to run before it.
  if (paint.a.deathTimer > 900) paint.platform.SetBlendMode(1, DyingOpacity(paint.a.deathTimer));
}

// Every kind of monster, from the cells its row names (battle/monster_kinds.h).
void DrawMonster(const ActorPainter& paint, const MonsterKind& kind) {
  const Actor& a = paint.a;
  const Look& look = kind.look;
  // Depending on the kind, the shadow goes when hit points fall below 100, or stays under the body
  // until the death timer reaches 900.
  const bool shadow = look.shadowWhile == ShadowWhile::Alive ? a.hp >= 100 : a.deathTimer < 900;
  if (shadow)
    paint.Shadow(look.shadowAlpha, look.shadowDx, look.shadowDy, look.shadowSrcX, look.shadowSrcY,
                 look.shadowSize);
  // As with the heroine, later tests win. Variants 2 and 3 mean the grab pose only for a kind that
  // can grab.
  int pose = 0;
  if (a.action == kActionSwing) pose = 1;
  if (kind.grab && (a.variant == 2 || a.variant == 3)) pose = 2;
  if (a.status == kStatusEmerging || a.status == kStatusEmerged) pose = 5;
  if (a.status == kStatusDying) pose = 99;

  const int sheet = SheetHandleOf(paint.assets, kind);
  const int f = a.animFrame, d = a.facing, c = look.cell, dx = look.dx, dy = look.dy;
  // Columns and rows count whole cells: with a cell of 40, column 7 and row 3 start at (280, 120).
  const auto cell = [&](int x, int y, int col, int row) {
    paint.Picture(sheet, x, y, c * col, c * row, c, c);
  };
  switch (pose) {
    case 0:
      // The walking pictures lie eight rows below the standing ones, in the same order of facings.
      cell(dx, dy, f, d + (a.moving ? 8 : 0));
      break;
    case 1:
      cell(dx, dy, f + 6, d);
      break;
    case 2:
      // Winding up shows the swing's first pictures; then the open mouth.
      if (f <= 1) cell(dx, dy, f + 6, d);
      else cell(dx, dy, look.windUp.col, look.windUp.row + d);
      break;
    case 5:
      if (a.status == kStatusEmerging) {
        cell(dx, dy, f + 10, look.emergeRow);
      } else {
        // The standing body is drawn first and the emerging cells are played backwards over it:
        // frame 0 shows column 14, frame 4 column 10.
        cell(dx, dy, 0, d);
        cell(dx, dy, 14 - f, look.emergeRow);
      }
      break;
    default:
      FadeIfLongDead(paint);
      // A fallen body has its own vertical offset and a single row, whatever way it faced.
      cell(dx, look.fallenDy, f + look.fallen.col, look.fallen.row);
      break;
  }
}

void DrawCompanion(const ActorPainter& paint, int heroineBagWindow) {
  paint.Shadow(120, 8, 13, 40, 0, 8);
  paint.Sprite(SheetCrystal, 0, -24, 0, 0, 24, 24);
  // Outlined while the heroine's bag is open.
  if (heroineBagWindow == 0) paint.Sprite(SheetCrystal, 0, -24, 24, 0, 24, 24);
}

// `monster`: the actor's row, nullptr for the heroine's side.
void DrawHealthBar(const ActorPainter& paint, const MonsterKind* monster) {
  const Actor& a = paint.a;
  const World& w = paint.world;
  // Nothing is drawn at full health or below 100 hit points. The maxHp test also keeps zero out of
  // the division for the width, where 150 of 400 gives 20 * 150 / 400, cut to 7 pixels.
  if (w.battleResult > kBattlePlaying || a.hp < 100 || a.hp == a.maxHp || a.maxHp <= 0) return;
  const int ox = 3, oy = monster ? monster->look.healthBarDy : -16;
  // The heroine's hit points come from an enhancement level in the save record.
  const int width = static_cast<int>(20 * std::int64_t{a.hp} / a.maxHp);
  const double sx = a.Lx - w.cameraX, sy = a.Ly - w.cameraY;
  const int left = Trunc(sx + ox), top = Trunc(sy + oy), bottom = Trunc(sy + oy + 1);
  paint.platform.SetBlendMode(0, 0);
  // The dark box spans the full 20 pixels; the green one covers its left part, so the lost share
  // stays dark.
  paint.platform.DrawBox(left, top, Trunc(sx + ox + 20), bottom, Platform::MakeColor(1, 1, 1), 1);
  paint.platform.DrawBox(left, top, Trunc(sx + ox + width), bottom,
                         Platform::MakeColor(25, 255, 25), 1);
}

}  // namespace

// The value is 250 at 900 and 1 at 983; from 984 on the subtraction goes below zero and max holds
// it at 0.
int DyingOpacity(int deathTimer) { return std::max(0, 2950 - 3 * deathTimer); }

void DrawActorEntry(Game& game, Platform& platform, int p, int slot) {
  // The slot counts within the entry's own table, so the source must be checked before it is used
  // as an actor's index.
  if (game.drawList.sortedSource[p] != DrawActor) return;
  const World& w = game.world;
  const ActorPainter paint{platform, game.assets, w, w.actors[slot]};
  const MonsterKind* monster = FindMonsterKind(paint.a.kind);
  if (monster) DrawMonster(paint, *monster);
  if (paint.a.kind == kHeroine) DrawHeroine(paint, w.heroineAiming);
  if (paint.a.kind == kCompanion) DrawCompanion(paint, w.openBag[0]);
  DrawHealthBar(paint, monster);
}

}  // namespace gh
