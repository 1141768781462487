/*
 * Gathers the actors, drops, props and shots near the heroine into one list, ranks them by map y
 * minus height, and draws them in that order so that nearer things cover those behind.
 * BuildDrawList empties, fills and orders the list; DrawWorldObjects then reads the sorted source
 * and slot of each position, so it needs a list built from the current tables. A slot has meaning
 * only together with its source, which is why the two are published side by side.
 */
#include "render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "app/assets.h"
#include "app/game.h"
#include "app/sheet_ids.h"
#include "battle/battle_result.h"
#include "battle/prop_codes.h"
#include "platform/platform.h"
#include "render/actor_draw.h"
#include "render/shot_draw.h"

namespace gh {

namespace {

// Culling half-sizes around the heroine, by table.
constexpr double kActorHalfWidth = 320;
constexpr double kDropHalfWidth = 300;
constexpr double kPropHalfWidth = 340;
constexpr double kShotHalfWidth = 300;
// The same for the four tables; only the widths differ.
constexpr double kHalfHeight = 300;

// The bounds themselves count as near. A position that is not a number fails the comparisons and
// is left out.
bool Near(double x, double y, double hx, double hy, double halfWidth) {
  return hx - halfWidth <= x && x <= hx + halfWidth && hy - kHalfHeight <= y &&
         y <= hy + kHalfHeight;
}

int Trunc(double v) { return static_cast<int>(v); }

// The ranks must be a permutation of 0 to count - 1: two equal ones would overwrite one position
// and leave another with an old frame's entry.
void PublishOrder(DrawList& list) {
  for (int i = 0; i < list.count; ++i) {
    const DrawEntry& e = list.entries[i];
    list.sortedSource[e.rank] = e.source;
    list.sortedSlot[e.rank] = e.slot;
  }
}

}  // namespace

bool AppendDrawEntry(DrawList& list, int source, int slot, double depthY, double depthZ) {
  // BuildDrawList ignores the result and appends actors first and shots last, so when the list
  // fills up, the shots are the first to be missing.
  if (list.count >= kDrawListCapacity) return false;
  list.entries[list.count++] = DrawEntry{source, slot, depthY, depthZ, 0};
  return true;
}

namespace {

// No two entries share an index, so no two keys compare as equal. That gives std::sort, which is
// not stable, just one possible result.
bool Before(const DrawOrderKey& a, const DrawOrderKey& b) {
  return a.key < b.key || (a.key == b.key && a.index < b.index);
}

// Stable counting sort of list.order by whole pixels of depth below the
// deepest key `base` (a mapping that never puts a larger key in an earlier
// pixel), then insertion within each pixel, where only a few entries share one.
void OrderByDepthPixel(DrawList& list, int n, double base, int pixels) {
  // Keys are never below `base`, so the cut toward zero rounds down: with a base of 100.5, a key
  // of 103.2 falls in pixel 2.
  auto pixel = [base](double key) { return int(key - base); };
  auto& start = list.depthStart;
  std::fill_n(start.begin(), pixels + 1, 0);
  // Counts are kept one place up, so that after the running sum start[b] is where pixel b begins.
  // Pixels 0, 2, 0 count as 0, 2, 0, 1 and sum to 0, 2, 2, 3: pixel 2 begins at position 2.
  for (int i = 0; i < n; ++i) start[pixel(list.order[i].key) + 1] += 1;
  for (int b = 0; b < pixels; ++b) start[b + 1] += start[b];
  // Each placement moves its pixel's start on by one, so entries of the same pixel land in append
  // order.
  for (int i = 0; i < n; ++i) list.byDepth[start[pixel(list.order[i].key)]++] = list.order[i];
  // An entry never moves past its own pixel, because keys in earlier pixels are smaller; the work
  // stays small while few entries share a pixel.
  for (int i = 1; i < n; ++i) {
    const DrawOrderKey e = list.byDepth[i];
    int j = i;
    for (; j > 0 && Before(e, list.byDepth[j - 1]); --j) list.byDepth[j] = list.byDepth[j - 1];
    list.byDepth[j] = e;
  }
  std::copy_n(list.byDepth.begin(), n, list.order.begin());
}

}  // namespace

void OrderDrawList(DrawList& list) {
  const int n = list.count;
  double lo = 0, hi = 0;
  bool finite = true;
  for (int i = 0; i < n; ++i) {
    const double key = list.entries[i].depthY - list.entries[i].depthZ;
    list.order[i] = {key, i};
    // Near does not look at height, so an odd z can still reach the key. An infinite or NaN
    // difference must not be converted to int, hence the check before the counting sort.
    finite = finite && std::isfinite(key);
    lo = i == 0 ? key : std::min(lo, key);
    hi = i == 0 ? key : std::max(hi, key);
  }
  // A spread below 4095 gives at most 4095 pixels, and the sort uses one more place than that,
  // within the 4097 of depthStart. An empty list also comes this way, with one pixel and nothing
  // to place.
  if (finite && hi - lo < kDepthBuckets - 1) {
    OrderByDepthPixel(list, n, lo, int(hi - lo) + 1);
  } else {
    // The append position breaks ties, which makes the order the stable one.
    std::sort(list.order.begin(), list.order.begin() + n, Before);
  }
  // order[p] names the entry drawn at position p; this writes the inverse, the position of each
  // entry.
  for (int p = 0; p < n; ++p) list.entries[list.order[p].index].rank = p;
  PublishOrder(list);
}

void RankDrawListQuadratic(DrawList& list) {
  const int n = list.count;
  for (int e = 0; e < n; ++e) {
    const double key = list.entries[e].depthY - list.entries[e].depthZ;
    int rank = 0;
    for (int f = 0; f < n; ++f) {
      // Keys 5, 3, 5 first get ranks 1, 0, 1.
      if (list.entries[f].depthY - list.entries[f].depthZ < key) ++rank;
    }
    list.entries[e].rank = rank;
  }
  for (int e = 0; e < n; ++e) {
    for (int f = e + 1; f < n; ++f) {
      // A later entry with the same rank moves up one: 1, 0, 1 becomes 1, 0, 2. Three equal keys
      // go from 0, 0, 0 through 0, 1, 1 to 0, 1, 2.
      if (list.entries[f].rank == list.entries[e].rank) list.entries[f].rank += 1;
    }
  }
  PublishOrder(list);
}

void BuildDrawList(Game& game) {
  const World& w = game.world;
  DrawList& list = game.drawList;
  list.count = 0;
  const double hx = w.actors[0].Lx, hy = w.actors[0].Ly;

  // The order of these four loops decides ties: at equal depth a shot covers a prop, a prop covers
  // a drop, and a drop covers an actor.
  for (int i = 0; i < w.actorCount; ++i) {
    const Actor& a = w.actors[i];
    if (a.kind > 0 && Near(a.Lx, a.Ly, hx, hy, kActorHalfWidth)) {
      AppendDrawEntry(list, DrawActor, i, a.Ly, a.Lz);
    }
  }
  for (int j = 0; j < w.dropCount; ++j) {
    const Drop& d = w.drops[j];
    if (d.item > 0 && Near(d.x, d.y, hx, hy, kDropHalfWidth)) {
      AppendDrawEntry(list, DrawDrop, j, d.y, 0);
    }
  }
  for (int k = 0; k < w.mm; ++k) {
    const Prop& p = w.props[k];
    if (p.kind > 0 && Near(p.x, p.y, hx, hy, kPropHalfWidth)) {
      AppendDrawEntry(list, DrawProp, k, p.y, 0);
    }
  }
  for (int s = 0; s < w.tt; ++s) {
    const Shot& shot = w.shots[s];
    if (shot.kind > 0 && Near(shot.x, shot.y, hx, hy, kShotHalfWidth)) {
      AppendDrawEntry(list, DrawShotSource, s, shot.y, shot.z);
    }
  }
  OrderDrawList(list);
}

void DrawWorldObjects(Game& game, Platform& platform) {
  const int scene = game.ui.scene;
  if (scene != Battle && scene != Paused) return;
  const DrawList& list = game.drawList;
  for (int p = 0; p < list.count; ++p) {
    // The routines below are called for any entry and return at once unless the source is theirs;
    // DrawShot does not look at the source, so it is tested here.
    const int slot = list.sortedSlot[p];
    DrawActorEntry(game, platform, p, slot);
    DrawPropEntry(game, platform, p, slot);
    if (list.sortedSource[p] == DrawShotSource) DrawShot(game, platform, slot);
    DrawDropEntry(game, platform, p, slot);
  }
}

void DrawPropEntry(Game& game, Platform& platform, int p, int slot) {
  if (game.drawList.sortedSource[p] != DrawProp) return;
  const World& w = game.world;
  const Prop& prop = w.props[slot];
  platform.SetBlendMode(0, 0);
  if (prop.kind != kCrystalProp) return;

  const double sx = prop.x - w.cameraX, sy = prop.y - w.cameraY;
  platform.SetBlendMode(1, 150);
  platform.DrawImageRect(Trunc(sx + 4), Trunc(sy + 18), 0, 0, 24, 24,
                         game.assets.sheet[SheetShadows], 1, 0);
  // A breaking crystal uses the second row of pictures, from y 120 instead of 40.
  const int row = prop.status == kPropBreaking ? 1 : 0;
  platform.SetBlendMode(1, 220);
  platform.DrawImageRect(Trunc(sx - 5), Trunc(sy - 48), 40 * prop.animFrame, 80 * row + 40, 40,
                         80, game.assets.sheet[SheetCrystal], 1, 0);

  // Its health bar, one pixel tall, shown even at full health.
  if (w.battleResult > kBattlePlaying || prop.hp <= 99 || prop.maxHp <= 0) return;
  // 250 of 1000 gives 25, which fills 10 of the bar's 40 pixels.
  const double ratio = static_cast<double>(prop.hp) / prop.maxHp * 100;
  platform.SetBlendMode(0, 0);
  const int left = Trunc(sx - 5), top = Trunc(sy - 42), bottom = Trunc(sy - 42 + 1);
  platform.DrawBox(left, top, Trunc(sx - 5 + 40), bottom, Platform::MakeColor(1, 1, 1), 1);
  platform.DrawBox(left, top, Trunc(sx - 5 + 40 * ratio / 100), bottom,
                   Platform::MakeColor(200, 200, 200), 1);
}

void DrawDropEntry(Game& game, Platform& platform, int p, int slot) {
  if (game.drawList.sortedSource[p] != DrawDrop) return;
  const World& w = game.world;
  const Drop& drop = w.drops[slot];
  const int sheet = game.assets.sheet[SheetUi];
  platform.SetBlendMode(0, 0);
  Cell cell;  // an unknown kind shows the first cell
  ItemIconCell(drop.item, drop.amount, cell);
  const int x = Trunc(drop.x - w.cameraX), y = Trunc(drop.y - w.cameraY + 14);
  platform.DrawImageRect(x, y, cell.x, cell.y, 16, 16, sheet, 1, 0);
  // The outline is reached only for the hovered drop; being within reach is not enough by itself.
  if (w.hoveredDrop != slot) return;
  platform.SetBlendMode(2, 120);
  platform.DrawImageRect(x, y, cell.x, cell.y, 16, 16, sheet, 1, 0);
  if (w.pickDrop == slot) {
    // The outlined icon lies 16 pixels below the plain one.
    platform.SetBlendMode(0, 0);
    platform.DrawImageRect(x, y, cell.x, cell.y + 16, 16, 16, sheet, 1, 0);
  }
}

}  // namespace gh
