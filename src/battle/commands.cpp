#include "battle/commands.h"

#include <cmath>

#include "app/game.h"
#include "battle/geometry.h"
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

// Into bag 0: onto a stack of the same stackable item, else the first empty
// entry at a random spot of the window. False when the bag is full.
bool PutIntoHeroineBag(Game& game, Platform& platform, const Drop& drop) {
  Bag& bag = game.world.bags[0];
  if (drop.itemClass == 0) {
    for (ItemEntry& e : bag.entries) {
      if (e.item > 0 && e.item == drop.item) {
        e.amount += drop.amount;
        return true;
      }
    }
  }
  for (int e = 0; e < kBagEntries; ++e) {
    if (bag.entries[e].item != 0) continue;
    bag.entries[e] = static_cast<const ItemEntry&>(drop);
    bag.bagItemX[e] = platform.Random(50) + 10;
    bag.bagItemY[e] = platform.Random(50) + 16;
    return true;
  }
  return false;
}

bool KeyHeld(Platform& platform, int code) { return platform.IsKeyDown(code) == 1; }

}  // namespace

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
