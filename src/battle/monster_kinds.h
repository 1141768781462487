// The monster table: every kind of monster, one row each, with every number
// and code that is the kind's own. The waves, the behaviour, the animation,
// the hits, the pushing, the drawing, the autopilot and the briefing read a
// kind's row and nothing else; a mission row names a kind by its code
// (battle/monster_codes.h), and one that names a kind without a row here does
// not compile (battle/waves.cpp).
//
// To add a kind, add a row (a colour variant names the base sheet and a
// palette: pairs of the sheet's colours and what they become). A row that
// leaves out something a monster needs does not compile (KindIsComplete).
#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

#include "app/assets.h"
#include "app/sheet_ids.h"
#include "app/sounds/SoundBruteHit.h"
#include "app/sounds/SoundBruteSwing.h"
#include "app/sounds/SoundSerpentHit.h"
#include "app/sounds/SoundSerpentSwing.h"
#include "app/sounds/SoundTongueHit.h"
#include "app/sounds/SoundTongueLash.h"
#include "battle/monster_codes.h"
#include "battle/shot_kinds.h"
#include "platform/platform.h"

namespace gh {

struct PixelOffset {
  int dx, dy;
};

// Hit points at level L: base + perLevel * L + a roll of 0 .. rollPerLevel * L + roll.
struct HitPoints {
  int perLevel = 0, rollPerLevel = 0, roll = 0, base = 0;
};

// The blow: a swing of four pictures, each held `ticks` frames (the last until
// `recover` has passed), and the shot it makes at a tick of the third.
struct Swing {
  std::array<int, 3> ticks{};  // frames on pictures 0, 1 and 2
  int blowTick = 0;            // the blow leaves at this tick of picture 2 (0: as it is reached)
  int recover = 0;             // picture 3 ends after this many frames
  int shotKind = 0;            // kShot...
  std::array<PixelOffset, 8> at{};  // where the blow starts, by facing
  int life = 0;
  int damagePerLevel = 0, damageBase = 0;  // the least damage
  int damageMaxPerLevel = 0, damageMaxBase = 0;
  double touchX = 0, touchY = 0, touchR = 0;  // the circle the blow touches in
  int swingSound = 0, hitSound = 0;
};

// The large monster's grab: a warning line at the heroine, then a tongue.
struct Grab {
  double markRange = 0;  // the heroine within this box: mark her
  int markLife = 0;      // frames the warning line shows
  int grabMark = 0;      // frames after the mark at which it grabs
  int markReset = 0;     // the mark counter starts again after this
  int grabTime = 0;      // frames the grab holds it still
  std::array<int, 2> windUpTicks{};  // frames on the wind-up's pictures 0 and 1
  int shotKind = 0;                  // the tongue's tip
  std::array<PixelOffset, 8> at{};
  int life = 0;
  int damagePerLevel = 0, damageBase = 0, damageMaxPerLevel = 0, damageMaxBase = 0;
  int lashSound = 0, hitSound = 0;
};

struct TouchBox {
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

struct SheetCell {
  int col = 0, row = 0;
};

// When the shadow shows: until the fallen monster has lain 900 frames, or only
// while it lives.
enum class ShadowWhile { NotLongFallen, Alive };

// How a kind is drawn from its sheet: cells of `cell` pixels, the picture's
// top-left at (dx, dy) from the actor's point. Standing is cells (f, facing),
// walking eight rows below, the swing from column 6, climbing out from
// column 10 of row `emergeRow` (and back along it), the fall from `fallen`.
struct Look {
  int sheet = 0;                            // the base sheet, an id of app/sheet_ids.h
  std::span<const ColourSwap> palette{};    // empty: the sheet as drawn
  int cell = 0;
  int dx = 0, dy = 0;
  int emergeRow = 0;
  SheetCell fallen{};
  int fallenDy = 0;
  int shadowAlpha = 0, shadowDx = 0, shadowDy = 0, shadowSrcX = 0, shadowSrcY = 0, shadowSize = 0;
  ShadowWhile shadowWhile = ShadowWhile::NotLongFallen;
  SheetCell windUp{};  // a grabber's open mouth, at row windUp.row + facing
  int healthBarDy = 0;
  // The briefing: this cell's icon, the level beside it.
  SheetCell icon{};
  int iconY = 0;
  PixelOffset levelAt{};  // from the icon
};

struct MonsterKind {
  const char* name = nullptr;
  int kind = 0;  // Actor.kind
  HitPoints hp{};
  double speed = 0;
  double reach = 0, crystalReach = 0;      // it strikes within this box of its target
  double arrival = 0, crystalArrival = 0;  // its waypoint counts as reached within this box
  int idleTicks = 0, walkTicks = 0;        // frames on each picture of the six
  Swing swing{};
  const Grab* grab = nullptr;  // nullptr: it does not grab
  TouchBox body{};                  // where a shot touches it
  bool large = false;          // pushing keeps others farther off
  int dropRoll = 0, dropBase = 0;  // stones dropped: base + a roll of 0 .. dropRoll
  double autopilotRoom = 0;        // the autopilot keeps the heroine this far off
  Look look{};
};

namespace monster_table {

constexpr std::array<PixelOffset, 8> kSerpentBlowAt = {
    {{6, -2}, {-3, 0}, {2, 8}, {0, -10}, {2, -13}, {15, -10}, {17, 0}, {17, 0}}};
constexpr std::array<PixelOffset, 8> kBruteBlowAt = {
    {{10, 8}, {10, 8}, {0, 8}, {0, 0}, {2, -10}, {15, -10}, {17, 0}, {10, 8}}};

constexpr Grab kBruteGrab = {
    .markRange = 140, .markLife = 19, .grabMark = 20, .markReset = 22, .grabTime = 50,
    .windUpTicks = {4, 8},
    .shotKind = kShotTongueTip,
    .at = {{{12, 6}, {-12, 6}, {-20, 0}, {-20, -20}, {0, -20}, {15, -18}, {17, -10}, {17, 6}}},
    .life = 250,
    .damagePerLevel = 2000, .damageBase = 4000, .damageMaxPerLevel = 2500, .damageMaxBase = 5200,
    .lashSound = SoundTongueLash, .hitSound = SoundTongueHit};

constexpr MonsterKind kRows[] = {
    {.name = "serpent",
     .kind = kSerpent,
     .hp = {.perLevel = 800, .rollPerLevel = 1800, .roll = 1600, .base = 400},
     .speed = 1.2,
     .reach = 18, .crystalReach = 20, .arrival = 12, .crystalArrival = 24,
     .idleTicks = 18, .walkTicks = 6,
     .swing = {.ticks = {2, 5, 1}, .blowTick = 0, .recover = 10,
               .shotKind = kShotSerpentSwing, .at = kSerpentBlowAt, .life = 50,
               .damagePerLevel = 200, .damageBase = 400, .damageMaxPerLevel = 300,
               .damageMaxBase = 800,
               .touchX = 10, .touchY = -6, .touchR = 24,
               .swingSound = SoundSerpentSwing, .hitSound = SoundSerpentHit},
     .body = {4, 18, 0, 16},
     .dropRoll = 4, .dropBase = 1,
     .autopilotRoom = 40,  // it strikes inside an 18-box, its blow reaches 24 more
     .look = {.sheet = SheetSerpent, .cell = 40, .dx = -6, .dy = -19, .emergeRow = 1,
              .fallen = {10, 0}, .fallenDy = -19,
              .shadowAlpha = 150, .shadowDx = 4, .shadowDy = 13, .shadowSrcX = 24, .shadowSrcY = 0,
              .shadowSize = 16, .shadowWhile = ShadowWhile::NotLongFallen,
              .healthBarDy = -16,
              .icon = {10, 2}, .iconY = 90, .levelAt = {7, 4}}},

    {.name = "brute",
     .kind = kBrute,
     .hp = {.perLevel = 80000, .rollPerLevel = 168000, .roll = 12000, .base = 26000},
     .speed = 1.2,
     .reach = 30, .crystalReach = 30, .arrival = 12, .crystalArrival = 24,
     .idleTicks = 18, .walkTicks = 10,
     .swing = {.ticks = {4, 8, 2}, .blowTick = 1, .recover = 18,
               .shotKind = kShotBruteSwing, .at = kBruteBlowAt, .life = 50,
               .damagePerLevel = 2000, .damageBase = 4800, .damageMaxPerLevel = 2500,
               .damageMaxBase = 6400,
               .touchX = 10, .touchY = -6, .touchR = 26,
               .swingSound = SoundBruteSwing, .hitSound = SoundBruteHit},
     .grab = &kBruteGrab,
     .body = {1, 21, -3, 19},
     .large = true,
     .dropRoll = 30, .dropBase = 5,
     .autopilotRoom = 60,  // it strikes inside a 30-box, its blow reaches 26 more
     .look = {.sheet = SheetBrute, .cell = 56, .dx = -15, .dy = -26, .emergeRow = 2,
              .fallen = {11, 1}, .fallenDy = -16,
              .shadowAlpha = 150, .shadowDx = 2, .shadowDy = 12, .shadowSrcX = 0, .shadowSrcY = 0,
              .shadowSize = 24, .shadowWhile = ShadowWhile::Alive,
              .windUp = {7, 8},
              .healthBarDy = -23,
              .icon = {10, 3}, .iconY = 84, .levelAt = {13, 21}}},
};

constexpr bool SwingIsComplete(const Swing& s) {
  return s.ticks[0] > 0 && s.ticks[1] > 0 && s.ticks[2] > 0 && s.blowTick >= 0 &&
         s.blowTick < s.ticks[2] && s.recover > 0 && s.shotKind > 0 && s.life > 0 &&
         s.damageMaxPerLevel >= s.damagePerLevel && s.damageMaxBase >= s.damageBase &&
         s.touchR > 0 && s.swingSound > 0 && s.hitSound > 0;
}

// Every number the battle and the drawing read is there, and the touch areas
// lie inside the box the hits look in around an actor (battle/shot_hits.cpp).
constexpr bool KindIsComplete(const MonsterKind& k) {
  if (k.name == nullptr || k.name[0] == '\0' || k.kind <= 0) return false;
  if (k.hp.base <= 0 || k.hp.perLevel < 0 || k.hp.rollPerLevel < 0 || k.hp.roll < 0) return false;
  if (k.speed <= 0 || k.reach <= 0 || k.crystalReach <= 0 || k.arrival <= 0 ||
      k.crystalArrival <= 0 || k.idleTicks <= 0 || k.walkTicks <= 0)
    return false;
  if (!SwingIsComplete(k.swing) || k.body.x2 <= k.body.x1 || k.body.y2 <= k.body.y1) return false;
  if (k.body.x1 < -16 || k.body.x2 > 36 || k.body.y1 < -32 || k.body.y2 > 20) return false;
  const Swing& s = k.swing;
  if (s.touchX - s.touchR < -16 || s.touchX + s.touchR > 36 || s.touchY - s.touchR < -32 ||
      s.touchY + s.touchR > 20)
    return false;
  if (k.dropRoll < 0 || k.dropBase <= 0 || k.autopilotRoom <= 0) return false;
  const Look& l = k.look;
  if (l.sheet <= 0 || l.cell <= 0 || l.emergeRow <= 0 || l.shadowSize <= 0 || l.iconY <= 0)
    return false;
  return k.grab == nullptr || (k.grab->markRange > 0 && k.grab->grabMark < k.grab->markReset &&
                               k.grab->shotKind > 0 && k.grab->life > 0);
}

constexpr bool KindsAreDistinct() {
  for (std::size_t i = 0; i < std::size(kRows); ++i)
    for (std::size_t j = i + 1; j < std::size(kRows); ++j)
      if (kRows[i].kind == kRows[j].kind) return false;
  return true;
}

static_assert(std::all_of(std::begin(kRows), std::end(kRows), KindIsComplete),
              "a monster row leaves out something a monster needs");
static_assert(KindsAreDistinct(), "two monster rows have the same kind code");

}  // namespace monster_table

inline constexpr const auto& kMonsterKinds = monster_table::kRows;
inline constexpr int kMonsterKindCount = int(std::size(monster_table::kRows));

// The row of Actor.kind `kind`, or nullptr for one that is not a monster.
constexpr const MonsterKind* FindMonsterKind(int kind) {
  for (const MonsterKind& row : kMonsterKinds)
    if (row.kind == kind) return &row;
  return nullptr;
}

// The sheet a kind draws from: its recoloured copy, made at start-up, or the
// base sheet.
inline int SheetHandleOf(const Assets& assets, const MonsterKind& row) {
  if (row.look.palette.empty()) return assets.sheet[std::size_t(row.look.sheet)];
  return assets.recoloured[std::size_t(&row - kMonsterKinds)];
}
static_assert(kMonsterKindCount <= kRecolouredSheets,
              "more monster kinds than Assets.recoloured holds");

// The row whose blow is shot kind `shotKind`, or nullptr.
constexpr const MonsterKind* FindBlowOf(int shotKind) {
  for (const MonsterKind& row : kMonsterKinds)
    if (row.swing.shotKind == shotKind) return &row;
  return nullptr;
}

}  // namespace gh
