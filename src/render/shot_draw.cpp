/*
 * Draws one shot or effect, choosing its picture by kind and placing it relative to the camera.
 * DrawShot checks the slot, sets a plain blend mode and switches on the kind; a ShotPainter
 * carries the sheet and the position for those that are cut from a sheet. The warning line is the
 * exception to plain drawing: it reads two actors and writes its new angle back into the shot.
 */
#include "render/shot_draw.h"

#include <cmath>

#include "app/game.h"
#include "app/sheet_ids.h"
#include "battle/shot_kinds.h"
#include "battle/shots.h"
#include "platform/blend_scope.h"
#include "platform/platform.h"

namespace gh {

namespace {

// A cell in the sheet with its own size and offset, since the heights and the shifts differ from
// one facing to another.
struct TongueCell {
  int srcX, srcY, w, h, dx, dy;
};
// By facing: the tip, then one segment.
constexpr TongueCell kTongueTip[8] = {
    {336, 474, 32, 26, -4, -4}, {336, 520, 32, 24, 0, 0},  {336, 576, 32, 24, -4, -10},
    {336, 632, 32, 24, 0, -8},  {336, 698, 32, 26, 0, -4}, {336, 744, 32, 24, 0, -4},
    {336, 800, 32, 24, 0, -10}, {336, 856, 32, 24, 0, 0}};
constexpr TongueCell kTongueSegment[8] = {
    {336, 448, 32, 26, -4, -4}, {336, 504, 32, 16, 0, 0},  {336, 560, 32, 16, 0, -8},
    {336, 616, 32, 16, 0, -4},  {336, 672, 32, 26, 0, -4}, {336, 728, 32, 16, 0, -4},
    {336, 784, 32, 16, 0, -8},  {336, 840, 32, 16, 0, 0}};

constexpr double kWarningLength = 140;

struct ShotPainter {
  Platform& platform;
  const World& w;
  const Shot& s;
  int sheet;

  // The offset goes in before the cut to whole pixels, so the shot's fraction still counts.
  int X(double dx) const { return int(s.x - w.cameraX + dx); }
  int Y(double dy) const { return int(s.y - w.cameraY + dy); }
  void Rect(int srcX, int srcY, int width, int height, double dx, double dy) const {
    platform.DrawImageRect(X(dx), Y(dy), srcX, srcY, width, height, sheet, 1, 0);
  }
};

// Checks the range only, so that a stored slot can be used as an index; it does not tell whether
// an actor is there.
bool ValidActor(int slot) { return slot >= 0 && slot < kActorCapacity; }

// The bar follows the heroine while it lasts: its angle is taken again from
// where the two stand now, and kept on the shot.
void DrawWarningLine(Game& game, Platform& platform, Shot& s) {
  if (!ValidActor(s.owner) || !ValidActor(s.aux)) return;
  const World& w = game.world;
  const Actor& o = w.actors[s.owner];
  const Actor& t = w.actors[s.aux];
  // The angle points from the target to the owner, so the line's end is found by subtracting. With
  // the target 100 pixels to the right and level after the 8 is added, the angle is pi, its cosine
  // -1, and the end lies at o.Lx + 4 + 140.
  s.angle = std::atan2(o.Ly - (t.Ly + 8), o.Lx - t.Lx);
  double ex = o.Lx + 4 - std::cos(s.angle) * kWarningLength;
  double ey = o.Ly + 8 - std::sin(s.angle) * kWarningLength;
  platform.SetBlendMode(2, 120);
  platform.DrawLine(int(o.Lx + 14 - w.cameraX), int(o.Ly + 14 - w.cameraY), int(ex - w.cameraX),
                    int(ey - w.cameraY), Platform::MakeColor(200, 0, 0), 12);
}

}  // namespace

void DrawShot(Game& game, Platform& platform, int shotSlot) {
  if (shotSlot < 0 || shotSlot >= kShotCapacity) return;
  Shot& s = game.world.shots[shotSlot];
  platform.SetBlendMode(0, 0);
  ShotPainter paint{platform, game.world, s, game.assets.sheet[SheetEffects]};
  switch (s.kind) {
    // With a maxLife of 60 the bolt is skipped at life 60 and 59 and first shows at 58.
    case kShotBolt:
      // Invisible in the frame it is fired and the next.
      if (s.life >= s.maxLife - 1) return;
      {
        // The inner block ends the shadow's scope before the bolt itself is drawn.
        BlendScope shadow(platform, 1, 100);
        paint.Rect(40, 16, 8, 8, 0, 18);
      }
      paint.Rect(0, 16, 8, 8, 0, 0);
      return;
    case kShotPortal:
      // The centre is 24 pixels right of and below the shot's position, so that position is the
      // corner of the circle's box, not its middle.
      platform.DrawCircle(paint.X(24), paint.Y(24), 24, Platform::MakeColor(255, 255, 255), 0);
      return;
    case kShotWarningLine: DrawWarningLine(game, platform, s); return;
    case kShotImpact: paint.Rect(16 * s.animFrame, 64, 16, 16, -4, -4); return;
    case kShotFizzle: paint.Rect(8 * s.animFrame, 16, 8, 8, 0, 0); return;
    case kShotTongueTip:
    case kShotTongueSegment: {
      // The mask keeps the index within the eight cells: a facing of 9 reads cell 1.
      const TongueCell& c =
          (s.kind == kShotTongueTip ? kTongueTip : kTongueSegment)[s.facing & 7];
      // The tongue is on the large monster's sheet, so it needs a painter of its own.
      ShotPainter brute{platform, game.world, s, game.assets.sheet[SheetBrute]};
      brute.Rect(c.srcX, c.srcY, c.w, c.h, c.dx, c.dy);
      return;
    }
    default: return;
  }
}

}  // namespace gh
