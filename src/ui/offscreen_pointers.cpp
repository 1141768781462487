#include "ui/offscreen_pointers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "app/game.h"
#include "battle/battle_result.h"
#include "battle/prop_codes.h"
#include "battle/shot_kinds.h"
#include "platform/platform.h"

namespace gh {

namespace {

constexpr double kCentreX = kScreenWidth / 2.0, kCentreY = kScreenHeight / 2.0;
// The band the tips keep to, a few pixels inside the screen's edge.
constexpr double kLeft = 2, kRight = kScreenWidth - 3, kTop = 2, kBottom = kScreenHeight - 3;
// What the HUD shows along the edges: a tip that would lie on it sits just
// inside it instead. The skill bar along the bottom; the wave counter at the
// top while the battle is played, the carried stones and reward once won.
constexpr TopClear kSkillBar{78, 274, 200};
constexpr TopClear kWaveCounter{108, 180, 18};
constexpr TopClear kCarriedHome{80, 266, 34};
constexpr int kStruckFlashFrames = 40;

// An arrowhead at the tip, and behind it a dark badge with a coloured rim
// holding the mark of what is pointed at.
constexpr double kArrowLength = 5, kArrowHalfWidth = 4;
constexpr int kBadgeRadius = 6;

const Color kOutline = Platform::MakeColor(22, 16, 34);
const Color kMonsterRed = Platform::MakeColor(222, 72, 62);
const Color kCrystalViolet = Platform::MakeColor(172, 128, 238);
const Color kStruckWhite = Platform::MakeColor(240, 238, 246);
const Color kPortalCyan = Platform::MakeColor(102, 210, 242);

// Where sprites are centred, from the map points the rules keep: a monster's
// body, the crystal's stone, the portal's ring.
constexpr double kMonsterDx = 14, kMonsterDy = 0;
constexpr double kCrystalDx = 15, kCrystalDy = -8;
constexpr double kPortalDx = 24, kPortalDy = 24;

void Dot(Platform& platform, int x, int y, Color c) { platform.DrawBox(x, y, x + 1, y + 1, c, 1); }

// Pixels of an arrowhead with its tip at the pointer's tip, `grow` pixels
// larger all round (the outline is the grown head drawn first).
void DrawArrowhead(Platform& platform, const EdgePointer& p, double grow, Color c) {
  const int reach = int(kArrowLength + grow) + 2;
  for (int y = p.tipY - reach; y <= p.tipY + reach; ++y) {
    for (int x = p.tipX - reach; x <= p.tipX + reach; ++x) {
      const double dx = x + 0.5 - (p.tipX + 0.5), dy = y + 0.5 - (p.tipY + 0.5);
      const double back = -(dx * p.dirX + dy * p.dirY);  // from the tip, inward
      const double side = std::fabs(dx * p.dirY - dy * p.dirX);
      if (back < -grow || back > kArrowLength + grow) continue;
      if (side > kArrowHalfWidth * std::max(back, 0.0) / kArrowLength + grow * 0.9) continue;
      Dot(platform, x, y, c);
    }
  }
}

void DrawArrow(Platform& platform, const EdgePointer& p, Color c) {
  DrawArrowhead(platform, p, 1.0, kOutline);
  DrawArrowhead(platform, p, 0.0, c);
}

struct Mark {
  int x, y;
};

// The arrowhead and the badge behind it; answers the badge's middle.
Mark DrawPointerBase(Platform& platform, const EdgePointer& p, Color c) {
  const double back = kArrowLength + kBadgeRadius - 1;
  const Mark m{int(std::lround(p.tipX - p.dirX * back)), int(std::lround(p.tipY - p.dirY * back))};
  platform.DrawCircle(m.x, m.y, kBadgeRadius + 1, kOutline, 1);
  DrawArrow(platform, p, c);
  platform.DrawCircle(m.x, m.y, kBadgeRadius, c, 0);
  return m;
}

void DrawDiamond(Platform& platform, Mark m, int r, Color c) {
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x)
      if (std::abs(x) + std::abs(y) <= r) Dot(platform, m.x + x, m.y + y, c);
}

// A monster: its two eyes in the dark.
void DrawMonsterPointer(Platform& platform, const EdgePointer& p) {
  const Mark m = DrawPointerBase(platform, p, kMonsterRed);
  platform.DrawBox(m.x - 2, m.y - 1, m.x, m.y + 1, kMonsterRed, 1);
  platform.DrawBox(m.x + 1, m.y - 1, m.x + 3, m.y + 1, kMonsterRed, 1);
}

// The crystal: a stone of its colour, white while it is being struck.
void DrawCrystalPointer(Platform& platform, const EdgePointer& p, Color c) {
  DrawDiamond(platform, DrawPointerBase(platform, p, c), 3, c);
}

// The exit portal: its ring.
void DrawPortalPointer(Platform& platform, const EdgePointer& p) {
  const Mark m = DrawPointerBase(platform, p, kPortalCyan);
  platform.DrawCircle(m.x, m.y, 2, kPortalCyan, 0);
}

bool Alive(const Actor& a) { return a.kind > 0 && a.team == -1 && a.hp >= 100; }

void DrawMonsterPointers(const World& w, Platform& platform) {
  struct Seen {
    double distance;
    EdgePointer pointer;
  };
  std::array<Seen, kMonsterPointers> nearest{};
  nearest.fill({std::numeric_limits<double>::infinity(), {}});
  const Actor& heroine = w.actors[0];
  for (int i = 1; i < w.actorCount; ++i) {
    const Actor& a = w.actors[i];
    EdgePointer p;
    if (!Alive(a) ||
        !PointerToward(a.Lx + kMonsterDx - w.cameraX, a.Ly + kMonsterDy - w.cameraY, kWaveCounter, p))
      continue;
    const double dx = a.Lx - heroine.Lx, dy = a.Ly - heroine.Ly;
    const Seen seen{dx * dx + dy * dy, p};
    // Kept nearest first; a farther one than the last kept is let go.
    if (seen.distance >= nearest.back().distance) continue;
    nearest.back() = seen;
    std::sort(nearest.begin(), nearest.end(),
              [](const Seen& l, const Seen& r) { return l.distance < r.distance; });
  }
  // The farthest drawn first, so the nearest lies on top where two meet.
  for (auto it = nearest.rbegin(); it != nearest.rend(); ++it)
    if (std::isfinite(it->distance)) DrawMonsterPointer(platform, it->pointer);
}

// A crystal that lost hit points or took a blow since the last frame is
// being struck (a blow takes nothing under the damage-taken assist at 0).
void NoticeCrystalStrikes(Game& game, const Prop* crystal) {
  Interface& ui = game.ui;
  const int hp = crystal != nullptr ? crystal->hp : 0;
  const int strikes = crystal != nullptr ? crystal->strikes : 0;
  if (crystal != nullptr && (hp < ui.crystalHpSeen || strikes > ui.crystalStrikesSeen))
    ui.crystalStruckFrames = kStruckFlashFrames;
  else if (ui.crystalStruckFrames > 0)
    ui.crystalStruckFrames -= 1;
  ui.crystalHpSeen = hp;
  ui.crystalStrikesSeen = strikes;
}

const Prop* DefendedCrystal(const World& w) {
  for (int i = 0; i < w.mm; ++i)
    if (w.props[i].kind == kCrystalProp && w.props[i].status != kPropBreaking) return &w.props[i];
  return nullptr;
}

}  // namespace

bool PointerToward(double x, double y, const TopClear& top, EdgePointer& out) {
  if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) return false;
  const double dx = x - kCentreX, dy = y - kCentreY;
  const double length = std::sqrt(dx * dx + dy * dy);
  out.dirX = dx / length;
  out.dirY = dy / length;
  // Along the ray from the middle of the screen to the first side of the band.
  double t = std::numeric_limits<double>::infinity();
  if (dx > 0) t = std::min(t, (kRight - kCentreX) / dx);
  if (dx < 0) t = std::min(t, (kLeft - kCentreX) / dx);
  if (dy > 0) t = std::min(t, (kBottom - kCentreY) / dy);
  if (dy < 0) t = std::min(t, (kTop - kCentreY) / dy);
  double tipX = kCentreX + dx * t, tipY = kCentreY + dy * t;
  if (tipY > kSkillBar.edge && tipX >= kSkillBar.left && tipX <= kSkillBar.right)
    tipY = kSkillBar.edge;
  if (tipY < top.edge && tipX >= top.left && tipX <= top.right) tipY = top.edge;
  out.tipX = int(std::lround(tipX));
  out.tipY = int(std::lround(tipY));
  return true;
}

void DrawOffScreenPointers(Game& game, Platform& platform) {
  const World& w = game.world;
  Interface& ui = game.ui;
  if (ui.scene == Paused) return;
  if (ui.scene != Battle) {
    ui.crystalHpSeen = 0;
    ui.crystalStrikesSeen = 0;
    ui.crystalStruckFrames = 0;
    return;
  }
  const Prop* crystal = DefendedCrystal(w);
  NoticeCrystalStrikes(game, crystal);
  platform.SetBlendMode(0, 0);
  EdgePointer p;
  if (w.battleResult == kBattlePlaying) {
    DrawMonsterPointers(w, platform);
    if (crystal != nullptr &&
        PointerToward(crystal->x + kCrystalDx - w.cameraX, crystal->y + kCrystalDy - w.cameraY,
                      kWaveCounter, p)) {
      const bool flash = ui.crystalStruckFrames > 0 && ui.crystalStruckFrames / 4 % 2 == 0;
      DrawCrystalPointer(platform, p, flash ? kStruckWhite : kCrystalViolet);
    }
  }
  if (w.battleResult == kBattleWon) {
    for (int i = 0; i < w.tt; ++i) {
      const Shot& portal = w.shots[i];
      if (portal.kind == kShotPortal &&
          PointerToward(portal.x + kPortalDx - w.cameraX, portal.y + kPortalDy - w.cameraY,
                        kCarriedHome, p))
        DrawPortalPointer(platform, p);
    }
  }
}

}  // namespace gh
