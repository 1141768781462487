#include "battle/commands.h"

#include <cmath>

#include "app/game.h"
#include "battle/actor_codes.h"
#include "battle/battle_result.h"
#include "battle/floating_text_kinds.h"
#include "battle/geometry.h"
#include "battle/prop_codes.h"
#include "battle/skills.h"
#include "platform/platform.h"

namespace gh {

namespace {

constexpr double kWalkSpeed = 1.5;
constexpr double kDiagonal = 0.71;
constexpr int kPickUpReach = 50;

bool PointerOnDropIcon(const World& w, const Drop& drop) {
  const double sx = drop.x - w.cameraX, sy = drop.y - w.cameraY;
  return sx - 4 < w.mouseX && w.mouseX < sx + 12 && sy + 10 < w.mouseY && w.mouseY < sy + 26;
}

// Where an item goes in a bag: onto a stack of the same stackable item, else
// the first empty entry; -1 when the bag is full.
int EntryFor(const Bag& bag, const ItemEntry& item) {
  if (item.itemClass == 0) {
    for (int e = 0; e < kBagEntries; ++e) {
      if (bag.entries[e].item > 0 && bag.entries[e].item == item.item) return e;
    }
  }
  for (int e = 0; e < kBagEntries; ++e) {
    if (bag.entries[e].item == 0) return e;
  }
  return -1;
}

// Into the bag at entry e found by EntryFor; a new entry's icon goes where
// the caller places it.
template <typename Place>
void PutIntoEntry(Bag& bag, int e, const ItemEntry& item, Place place) {
  ItemEntry& entry = bag.entries[e];
  if (entry.item != 0) {
    entry.amount += item.amount;
    return;
  }
  entry = item;
  place(bag.bagItemX[e], bag.bagItemY[e]);
}

// Into bag 0, a new entry at a random spot of the window. False when the bag
// is full.
bool PutIntoHeroineBag(Game& game, Platform& platform, const Drop& drop) {
  Bag& bag = game.world.bags[0];
  const ItemEntry& item = drop;
  const int e = EntryFor(bag, item);
  if (e < 0) return false;
  PutIntoEntry(bag, e, item, [&](double& x, double& y) {
    x = platform.Random(50) + 10;
    y = platform.Random(50) + 16;
  });
  return true;
}

bool KeyHeld(Platform& platform, int code) { return platform.IsKeyDown(code) == 1; }

}  // namespace

void ReturnHeldItem(Game& game) {
  Interface& ui = game.ui;
  World& w = game.world;
  if (ui.heldState != kHeldItem) return;
  ui.heldState = kHeldNothing;
  const ItemEntry item = ui.heldItem;
  ui.heldItem = ItemEntry{};
  if (item.item == 0) return;
  w.recountPasses += 2;
  if (ui.heldSourceBag >= 0 && ui.heldSourceBag < kBagCount) {
    Bag& bag = w.bags[ui.heldSourceBag];
    const int e = EntryFor(bag, item);
    if (e >= 0) {
      // The middle of the window: no chance is drawn for it.
      PutIntoEntry(bag, e, item, [](double& x, double& y) { x = 35, y = 41; });
      return;
    }
  }
  Drop* drop = CreateDrop(w);
  if (drop == nullptr) return;
  static_cast<ItemEntry&>(*drop) = item;
  drop->x = w.actors[0].Lx + 6;
  drop->y = w.actors[0].Ly - 6;
}

bool PointerOverBagWindow(const Game& game) {
  return game.ui.hoverWindow >= 0 || game.ui.windowDragState > 0;
}

bool PointerOverStatusWindow(const Game& game) { return game.ui.statusHover >= 0; }

bool PointerOnStatusControl(const Game& game) { return game.ui.statusHover > 0; }

void HoverDrops(Game& game) {
  World& w = game.world;
  w.hoveredDrop = -1;
  w.pickDrop = -1;
  if (game.input.inputHeld != 0 || PointerOverBagWindow(game) || PointerOverStatusWindow(game)) {
    return;
  }
  for (int d = w.dropCount - 1; d >= 0; --d) {
    const Drop& drop = w.drops[d];
    if (drop.item <= 0 || !PointerOnDropIcon(w, drop)) continue;
    // Any prop but the crystal hides what lies behind it.
    if (!LineOfSight(game, 3, 40, kCrystalProp)) return;
    w.hoveredDrop = d;
    break;
  }
  if (w.hoveredDrop < 0) return;
  const Actor& heroine = w.actors[0];
  const double hx = heroine.Lx - w.cameraX, hy = heroine.Ly - w.cameraY;
  if (w.drops[w.hoveredDrop].item > 0 && std::fabs(w.mouseX - hx) <= kPickUpReach &&
      std::fabs(w.mouseY - hy) <= kPickUpReach) {
    w.pickDrop = w.hoveredDrop;
  }
}

void PickUpDrop(Game& game, Platform& platform) {
  World& w = game.world;
  InputState& in = game.input;
  if (w.hoveredDrop < 0 || w.pickDrop < 0) return;
  Drop& drop = w.drops[w.pickDrop];
  if (drop.item <= 0 || in.leftDown != 1 || in.leftTaken != 0 || in.leftUsed != 0) return;
  in.leftTaken = 1;
  if (!PutIntoHeroineBag(game, platform, drop)) return;  // a full bag leaves it lying
  const int item = drop.item, amount = drop.amount;
  drop.item = 0;
  if (w.compactPasses < 1000) w.compactPasses += 2;
  // The skill bar's stone links and the window's count follow the bag even
  // while the window is closed.
  w.recountPasses += 2;
  AppendFloatingText(game.ui.texts, kFloatPickedUp, drop.x, drop.y + 10, amount, item, 0);
}

void FaceHeroine(Game& game) {
  World& w = game.world;
  Actor& heroine = w.actors[0];
  const double vx = heroine.Lx - w.cameraX - w.mouseX + 8;
  const double vy = heroine.Ly - w.cameraY - w.mouseY + 8;
  const int code = DirectionOf(vx, vy).code;
  if (heroine.action != kActionSlide) heroine.facing = code;
  if ((game.input.leftDown == 1 || game.input.rightDown == 1) && heroine.moving == 0) {
    heroine.walkFacing = code;
  }
}

void AimHeroine(Game& game) {
  World& w = game.world;
  InputState& in = game.input;
  if (in.leftTaken == 0 && in.leftDown == 1 && !PointerOverBagWindow(game) &&
      !PointerOverStatusWindow(game) && w.SkillSlot[0].charges > 0) {
    in.leftUsed = 2;
    w.heroineAiming = 1;
  }
}

void WalkHeroine(Game& game, Platform& platform) {
  World& w = game.world;
  Actor& heroine = w.actors[0];
  if (heroine.action > kActionNone || heroine.hp < 100 || heroine.status > kStatusNone ||
      w.battleResult == kBattleFailing || w.battleResult == kBattleFailed ||
      game.ui.scene == Paused) {
    return;
  }
  heroine.goalX[0] = heroine.Lx;
  heroine.goalY[0] = heroine.Ly;
  heroine.speed = w.heroineAiming == 1 ? kWalkSpeed / 2 : kWalkSpeed;
  const bool up = KeyHeld(platform, Key::W), left = KeyHeld(platform, Key::A);
  const bool down = KeyHeld(platform, Key::S), right = KeyHeld(platform, Key::D);
  const double v = heroine.speed, d = heroine.speed * kDiagonal;

  struct Rule {
    bool w, a, s, d;
    double dx, dy;
    int facing;
  };
  // Exactly the keys of a rule, the others up; any other chord moves nothing.
  const Rule rules[] = {
      {false, true, false, false, -v, 0, 2}, {false, false, false, true, v, 0, 6},
      {true, false, false, false, 0, -v, 4}, {false, false, true, false, 0, v, 0},
      {true, false, false, true, d, -d, 5},  {true, true, false, false, -d, -d, 3},
      {false, false, true, true, d, d, 7},   {false, true, true, false, -d, d, 1},
  };
  for (const Rule& r : rules) {
    if (r.w == up && r.a == left && r.s == down && r.d == right) {
      heroine.Lx += r.dx;
      heroine.Ly += r.dy;
      heroine.walkFacing = r.facing;
      heroine.moving = 1;
      return;
    }
  }
}

void RunPlayerCommands(Game& game, Platform& platform) {
  PickUpDrop(game, platform);
  FaceHeroine(game);
  RunSkillBar(game, platform);
  AimHeroine(game);
  WalkHeroine(game, platform);
}

}  // namespace gh
