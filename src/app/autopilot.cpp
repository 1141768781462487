// The autopilot plays with the pointer, the buttons and the keys, deciding
// once a frame from what it sees in the game's state: first what it means to
// do (walk, aim, fire, slide, click an entry), then which keys and buttons
// that takes.
#include "app/autopilot.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <numbers>

#include "app/game.h"
#include "battle/actor_codes.h"
#include "battle/actor_kinds.h"
#include "battle/battle_result.h"
#include "battle/geometry.h"
#include "battle/item_kinds.h"
#include "battle/missions.h"
#include "battle/monster_kinds.h"
#include "battle/shot_kinds.h"
#include "battle/shots.h"
#include "battle/skill_codes.h"
#include "battle/skills.h"
#include "input/menu_entry.h"
#include "input/pad_input.h"
#include "input/pad_mapping.h"
#include "ui/screens.h"
#include "ui/status_window.h"

namespace gh {

namespace {

// Distances are between actor positions, in map pixels.
constexpr double kBoltReach = 58;     // a bolt of the base range flies about 60
constexpr double kClimbingRoom = 20;  // a monster still climbing out of its hole
constexpr double kReloadRoom = 30;    // while the bolt reloads she keeps this much farther off
constexpr double kLastResort = 24;    // a monster this close: slide out of its reach
constexpr double kSwingDanger = 45;   // keep clear of a swing already under way
constexpr double kStepLook = 18;      // how far ahead a heading is judged: 12 frames of walking
constexpr int kHeadings = 16;
constexpr double kDropReach = 150;    // drops worth walking to
constexpr double kPickUpReach = 40;   // the pointer must stay within 50 of her
constexpr double kQuietRadius = 90;   // no monster this close: time for drops
constexpr double kPortalClear = 45;   // after a win, stand out of the portal
constexpr double kPortalStand = 6;    // close enough to the portal's middle to stop
constexpr double kBoltSpeed = 4;      // pixels a frame; each Range+ level adds a frame
constexpr double kLongestReach = 100;
constexpr int kGatherUntil = 400;     // after a win, drops are gathered until the result timer's end
constexpr int kWindowsUntil = kGatherUntil + 600;  // then the windows are given up on
constexpr int kFrontierTries = 2;     // losses in a row before a cleared mission is replayed
constexpr double kWallMargin = 40;
constexpr double kMapMin = 240;       // the playable area starts 240 in

struct Vec {
  double x = 0, y = 0;
  Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
  Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
  Vec operator*(double k) const { return {x * k, y * k}; }
  double Length() const { return std::sqrt(x * x + y * y); }
  Vec Unit() const {
    double l = Length();
    return l > 1e-9 ? Vec{x / l, y / l} : Vec{};
  }
};

Vec Position(const Actor& a) { return {a.Lx, a.Ly}; }

bool IsMonster(const Actor& a) {
  return a.kind > 0 && a.team == -1 && a.hp >= 100;
}

// What the player means to do this frame; how it becomes keys is apart, so
// another device could carry the same decision.
struct Decision {
  Vec walk;             // zero: stand still
  bool slide = false;
  bool toggleBag = false, toggleStatus = false;  // open or close the window
  bool left = false, right = false;
  bool hasPointer = false;
  int mouseX = 0, mouseY = 0;
};

// Eight directions: a component counts when it is more than a third of the way.
bool WalkHolds(const Decision& d, int code) {
  const Vec u = d.walk.Unit();
  switch (code) {
    case Key::W: return u.y < -0.38;
    case Key::A: return u.x < -0.38;
    case Key::S: return u.y > 0.38;
    case Key::D: return u.x > 0.38;
    default: return false;
  }
}

// The enhancement plan: the cheapest affordable row among those that make
// every bolt count (damage, her health, the bolt's range, more bolts); ties
// go to the earlier row of this list. Reload rows move a frame a level and
// Pierce costs too much to matter. -1 when nothing is affordable.
constexpr int kPlannedRows[] = {0, 7, 3, 1};

int PlannedUpgrade(const SaveValues& save) {
  int best = -1;
  std::int64_t bestPrice = 0;
  for (int row : kPlannedRows) {
    const int level = save.UpgradeLevels[row];
    if (UpgradeAtLimit(row, level)) continue;
    const std::int64_t price = UpgradePrice(row, level);
    if (price > save.stones) continue;
    if (best < 0 || price < bestPrice) {
      best = row;
      bestPrice = price;
    }
  }
  return best;
}

class Autopilot final : public InputSource {
 public:
  Autopilot(const Game& game, AutopilotOptions options) : game_(game), options_(options) {}

  int IsKeyDown(int code) override {
    const Decision& now = Now();
    if (options_.throughPad) return 0;
    if (code == Key::Space) return now.slide ? 1 : 0;
    if (code == Key::I) return now.toggleBag ? 1 : 0;
    if (code == Key::T) return now.toggleStatus ? 1 : 0;
    return WalkHolds(now, code) ? 1 : 0;
  }
  int MouseButtons() override {
    const Decision& now = Now();
    if (options_.throughPad) return 0;
    return (now.left ? kMouseLeft : 0) | (now.right ? kMouseRight : 0);
  }
  void MousePosition(int* x, int* y) override {
    Now();
    // Through the pad the mouse never moves, so the pointer is the pad's.
    *x = options_.throughPad ? kScreenWidth / 2 : mouseX_;
    *y = options_.throughPad ? kScreenHeight / 2 : mouseY_;
  }
  PadState Pad() override {
    const Decision& now = Now();
    return options_.throughPad ? PadOf(now) : PadState{};
  }

 private:
  struct Survey {
    const Actor* target = nullptr;      // whom to shoot: a crystal raider first, else the nearest
    const Actor* nearestAny = nullptr;  // the nearest monster of all
    double targetDistance = 1e9, anyDistance = 1e9;
    double awakeDistance = 1e9;         // the nearest monster out of its hole
    bool swingNearby = false;           // a blow under way close enough to land on her
    const Actor* grabber = nullptr;     // a large monster about to grab, or grabbing
  };

  void Decide();
  void PlayBattle(Decision& d);
  void PlayMenus(Decision& d) const;
  void Click(Decision& d, const MenuRect& rect) const;
  bool CampaignOver() const;
  int ChosenMission() const;
  void RememberOutcome();
  bool HeroineInPlay() const;
  void KeepOutOfPortal(Decision& d) const;
  void LeaveByPortal(Decision& d) const;
  bool LinkStones(Decision& d) const;
  bool ToggleWindow(bool& key, bool open, bool wanted, bool lastFrame) const;
  const Drop* NearestDrop(double reach) const;
  void PickUp(Decision& d, const Drop& drop) const;
  double BoltReach() const;
  void Fight(Decision& d) const;
  Survey SurveyMonsters() const;
  void DodgeTongue(Decision& d, const Actor& grabber) const;
  bool Reloading() const;
  double Danger(Vec at) const;
  Vec SafestHeading(Vec wish) const;
  Vec Wish(const Survey& v) const;
  void Skirmish(Decision& d, const Survey& v) const;
  void Gather(Decision& d, const Survey& v) const;
  void AimAt(Decision& d, const Actor& target) const;
  Vec ArenaCentre() const;
  void Walk(Decision& d, Vec direction) const;
  void PointAtMap(Decision& d, Vec map) const;
  bool TryToSlide(Decision& d, Vec direction) const;
  Vec AwayFromWalls() const;
  Vec AimPointer(const Actor& target) const;
  PadState PadOf(const Decision& d) const;

  // The decision of this main-loop pass, made on its first question.
  const Decision& Now() {
    if (decidedAtFrame_ != game_.app.frameCounter) {
      decidedAtFrame_ = game_.app.frameCounter;
      Decide();
    }
    return now_;
  }

  const Game& game_;
  const AutopilotOptions options_;
  Decision now_;
  int decidedAtFrame_ = -1;
  bool leftLastFrame_ = false, rightLastFrame_ = false;
  bool bagKeyLastFrame_ = false, statusKeyLastFrame_ = false;
  int mouseX_ = 160, mouseY_ = 120;
  // The campaign's memory: battles lost a mission, and losses in a row of
  // the first mission not yet cleared.
  std::array<int, kMissionCount> losses_{};
  int frontierStreak_ = 0;
  bool outcomeCounted_ = false;
};

void Autopilot::Walk(Decision& d, Vec v) const { d.walk = v.Unit(); }

void Autopilot::PointAtMap(Decision& d, Vec map) const {
  const World& w = game_.world;
  d.hasPointer = true;
  d.mouseX = int(std::lround(map.x - w.cameraX));
  d.mouseY = int(std::lround(map.y - w.cameraY));
}

Vec Autopilot::AwayFromWalls() const {
  const World& w = game_.world;
  const Actor& h = w.actors[0];
  Vec push;
  if (h.Lx < kMapMin + kWallMargin) push.x += 1;
  if (h.Lx > w.mapWidth - kWallMargin) push.x -= 1;
  if (h.Ly < kMapMin + kWallMargin) push.y += 1;
  if (h.Ly > w.mapHeight - kWallMargin) push.y -= 1;
  return push;
}

// The slide heads for the pointer less (8, 8); it carries her 90 pixels and
// nothing touches her while it lasts.
bool Autopilot::TryToSlide(Decision& d, Vec direction) const {
  const World& w = game_.world;
  const Actor& h = w.actors[0];
  const SkillRecord& slide = w.SkillSlot[1];
  if (w.slotType[1] != kSlotSkill || slide.skillId != kSkillSlide) return false;
  if (slide.charges <= 0 || slide.rechargeTimer > 0 || h.action != kActionNone) return false;
  Vec target = Position(h) + direction.Unit() * 60 + Vec{8, 8};
  PointAtMap(d, target);
  d.slide = true;
  d.left = false;
  return true;
}

// Where to put the pointer so that a bolt leaving her hand passes through the
// middle of the target's touch box.
Vec Autopilot::AimPointer(const Actor& target) const {
  const World& w = game_.world;
  const Actor& h = w.actors[0];
  Vec heroineScreen{h.Lx - w.cameraX, h.Ly - w.cameraY};
  Vec aimScreen{target.Lx + 11 - w.cameraX, target.Ly + 8 - w.cameraY};
  int alternate = w.SkillSlot[0].alternate;
  MuzzleOffset m = BoltMuzzle(2, alternate);
  for (int pass = 0; pass < 2; ++pass) {
    Vec t = aimScreen - Vec{double(m.x), double(m.y)};
    Vec v = heroineScreen - t;
    int code = FacingCodeOfDegrees(std::atan2(v.y, v.x) * 180 / std::numbers::pi);
    m = BoltMuzzle(code, alternate);
  }
  Vec t = aimScreen - Vec{double(m.x), double(m.y)};
  return t + Vec{8, 0};
}

// Won: keep out of the exit portal so the battle stays on the screen.
void Autopilot::KeepOutOfPortal(Decision& d) const {
  const World& w = game_.world;
  const Vec hp = Position(w.actors[0]);
  for (int i = 0; i < w.tt; ++i) {
    const Shot& s = w.shots[i];
    if (s.kind != kShotPortal) continue;
    Vec feet = hp - Vec{12, 5};
    Vec away = feet - Vec{s.x, s.y};
    if (away.Length() < kPortalClear) {
      // Against an edge the way out may cancel out: then along the edge,
      // toward the middle.
      Vec dir = (away.Length() > 1 ? away.Unit() : Vec{}) + AwayFromWalls();
      if (dir.Length() < 0.5) {
        Vec along{-away.y, away.x}, toCentre = ArenaCentre() - hp;
        dir = along.x * toCentre.x + along.y * toCentre.y < 0 ? along * -1 : along;
        if (dir.Length() < 1e-9) dir = toCentre;
      }
      Walk(d, dir);
    }
    break;
  }
}

Vec Autopilot::ArenaCentre() const {
  const World& w = game_.world;
  return {(kMapMin + w.mapWidth) / 2.0, (kMapMin + w.mapHeight) / 2.0};
}

// The monsters as she sees them: whom to shoot, how close the nearest is,
// and a large monster about to grab. While the crystal stands, those going
// for it are shot first: the others only hunt her, and she outruns them.
Autopilot::Survey Autopilot::SurveyMonsters() const {
  const World& w = game_.world;
  const Vec hp = Position(w.actors[0]);
  Survey v;
  bool raiderTarget = false;
  for (int i = 1; i < w.actorCount; ++i) {
    const Actor& m = w.actors[i];
    if (!IsMonster(m)) continue;
    const double dist = (hp - Position(m)).Length();
    if (dist < v.anyDistance) {
      v.anyDistance = dist;
      v.nearestAny = &m;
    }
    if (m.status != kStatusNone) continue;
    v.awakeDistance = std::min(v.awakeDistance, dist);
    const bool raider = m.aiMode == kAiGoForCrystal;
    if ((raider && !raiderTarget) || (raider == raiderTarget && dist < v.targetDistance)) {
      v.targetDistance = dist;
      v.target = &m;
      raiderTarget = raider;
    }
    if (m.action == kActionSwing && dist < kSwingDanger) v.swingNearby = true;
    const MonsterKind* kind = FindMonsterKind(m.kind);
    if (kind && kind->grab && m.variant == 2) v.grabber = &m;
  }
  // A tongue on its way out, or one about to come.
  for (int i = 0; i < w.tt && !v.grabber; ++i) {
    const Shot& s = w.shots[i];
    if (s.kind == kShotTongueTip && s.stage == 0 && s.owner > 0 && s.owner < w.actorCount)
      v.grabber = &w.actors[s.owner];
  }
  return v;
}

bool Autopilot::Reloading() const { return game_.world.SkillSlot[0].charges <= 0; }

// How bad a spot is: inside a monster's reach (wider while the bolt reloads,
// when she cannot answer), or pressed against the edge of the map where she
// could be cornered.
double Autopilot::Danger(Vec at) const {
  const World& w = game_.world;
  const double extra = Reloading() ? kReloadRoom : 0;
  double danger = 0;
  for (int i = 1; i < w.actorCount; ++i) {
    const Actor& m = w.actors[i];
    const MonsterKind* kind = FindMonsterKind(m.kind);
    if (!IsMonster(m) || kind == nullptr) continue;
    double room = kind->autopilotRoom + extra;
    if (m.status != kStatusNone) room = kClimbingRoom;
    const double gap = room - (at - Position(m)).Length();
    if (gap > 0) danger += gap * gap;
  }
  const double edges[] = {at.x - kMapMin, w.mapWidth - at.x, at.y - kMapMin, w.mapHeight - at.y};
  for (double edge : edges) {
    const double gap = kWallMargin - edge;
    if (gap > 0) danger += 2 * gap * gap;
  }
  return danger;
}

// Of sixteen headings and standing still, the one leaving her least in
// danger a few steps on; the wish (a unit vector or zero) tips the balance.
Vec Autopilot::SafestHeading(Vec wish) const {
  const Vec hp = Position(game_.world.actors[0]);
  constexpr double kWishWeight = 60;
  Vec best;
  double bestScore = Danger(hp);
  for (int k = 0; k < kHeadings; ++k) {
    const double a = 2 * std::numbers::pi * k / kHeadings;
    const Vec heading{std::cos(a), std::sin(a)};
    const double score = Danger(hp + heading * kStepLook) -
                         kWishWeight * (heading.x * wish.x + heading.y * wish.y);
    if (score < bestScore) {
      bestScore = score;
      best = heading;
    }
  }
  return best;
}

// Where she would go if nothing threatened her: into reach of the target
// while the bolt is loaded, away from the nearest monster while it reloads,
// and to the drops when nothing is near.
Vec Autopilot::Wish(const Survey& v) const {
  const Vec hp = Position(game_.world.actors[0]);
  if (Reloading()) {
    if (v.nearestAny && v.anyDistance < kQuietRadius) return (hp - Position(*v.nearestAny)).Unit();
    return {};
  }
  if (v.target && v.targetDistance > BoltReach() - 6) return (Position(*v.target) - hp).Unit();
  if (!v.target && v.nearestAny && v.anyDistance > BoltReach())
    return (Position(*v.nearestAny) - hp).Unit();
  return {};
}

// She keeps moving out of reach and shoots as she goes: a press of one frame
// fires a bolt without slowing her (holding the button halves her speed).
// Cornered, or under a blow about to land, she slides out.
void Autopilot::Skirmish(Decision& d, const Survey& v) const {
  const World& w = game_.world;
  const SkillRecord& bolt = w.SkillSlot[0];
  const Vec heading = SafestHeading(Wish(v));
  Walk(d, heading);
  if (v.target) AimAt(d, *v.target);
  if ((v.awakeDistance < kLastResort || v.swingNearby) && heading.Length() > 0 &&
      TryToSlide(d, heading))
    return;
  // The recharge counts down once more before the cast is tried.
  d.left = v.target && v.targetDistance <= BoltReach() && bolt.charges > 0 &&
           bolt.rechargeTimer <= 1 && !leftLastFrame_;
}

// Slide across the tongue's line, toward the middle of the arena; walk out
// of it when no slide is left.
void Autopilot::DodgeTongue(Decision& d, const Actor& grabber) const {
  const Vec hp = Position(game_.world.actors[0]);
  Vec line = (hp - Position(grabber)).Unit();
  Vec side{-line.y, line.x};
  Vec toCentre = ArenaCentre() - hp;
  if (side.x * toCentre.x + side.y * toCentre.y < 0) side = side * -1;
  if (!TryToSlide(d, side)) Walk(d, side + AwayFromWalls());
}

void Autopilot::AimAt(Decision& d, const Actor& target) const {
  Vec aim = AimPointer(target);
  d.hasPointer = true;
  d.mouseX = int(std::lround(aim.x));
  d.mouseY = int(std::lround(aim.y));
}

const Drop* Autopilot::NearestDrop(double reach) const {
  const World& w = game_.world;
  const Vec hp = Position(w.actors[0]);
  const Drop* best = nullptr;
  double bestDistance = reach;
  for (int j = 0; j < w.dropCount; ++j) {
    const Drop& drop = w.drops[j];
    if (drop.item <= 0) continue;
    double dist = (Vec{drop.x, drop.y} - hp).Length();
    if (dist < bestDistance) {
      bestDistance = dist;
      best = &drop;
    }
  }
  return best;
}

// Walk until the pointer can reach the drop's icon, then click it (a fresh
// press each time).
void Autopilot::PickUp(Decision& d, const Drop& drop) const {
  const Actor& h = game_.world.actors[0];
  Vec icon{drop.x + 4, drop.y + 18};
  PointAtMap(d, icon);
  if (std::fabs(icon.x - h.Lx) < kPickUpReach && std::fabs(icon.y - h.Ly) < kPickUpReach)
    d.left = !leftLastFrame_;
  else
    Walk(d, icon - Position(h));
}

// The bolt flies kBoltSpeed a frame, a frame longer each Range+ level.
double Autopilot::BoltReach() const {
  return std::min(kBoltReach + kBoltSpeed * game_.save.UpgradeLevels[3], kLongestReach);
}

// Nothing to shoot at: gather what lies near, or go toward what comes.
void Autopilot::Gather(Decision& d, const Survey& v) const {
  const Drop* best = v.anyDistance > kQuietRadius ? NearestDrop(kDropReach) : nullptr;
  if (best)
    PickUp(d, *best);
  else if (v.nearestAny && v.anyDistance > BoltReach())
    Walk(d, Position(*v.nearestAny) - Position(game_.world.actors[0]));
}

// In order of urgency: a coming tongue, the monsters out of their holes, drops.
void Autopilot::Fight(Decision& d) const {
  const Survey v = SurveyMonsters();
  if (v.grabber) DodgeTongue(d, *v.grabber);
  else if (v.target) Skirmish(d, v);
  else Gather(d, v);
}

bool Autopilot::HeroineInPlay() const {
  const World& w = game_.world;
  return game_.ui.scene == Battle && w.actorCount > 0 && w.actors[0].kind == kHeroine &&
         w.actors[0].hp >= 100;
}

// Won: gather the drops left on the field while the result timer runs, then
// stand still in the middle of the exit portal until it carries her home.
void Autopilot::LeaveByPortal(Decision& d) const {
  const World& w = game_.world;
  const Vec hp = Position(w.actors[0]);
  if (w.resultTimer < kGatherUntil) {
    if (const Drop* drop = NearestDrop(1e9)) {
      PickUp(d, *drop);
      return;
    }
  }
  if (w.resultTimer < kWindowsUntil && LinkStones(d)) return;
  for (int i = 0; i < w.tt; ++i) {
    const Shot& s = w.shots[i];
    if (s.kind != kShotPortal) continue;
    // The portal measures her from 12 left of and 5 above her feet.
    Vec stand = Vec{s.x, s.y} + Vec{12, 5};
    if ((stand - hp).Length() > kPortalStand) Walk(d, stand - hp);
    return;
  }
}

// A key press that opens or closes a window: down one frame, up the next.
// True while the window is not yet as wanted.
bool Autopilot::ToggleWindow(bool& key, bool open, bool wanted, bool lastFrame) const {
  if (open == wanted) return false;
  key = !lastFrame;
  return true;
}

// With the field quiet after a win she puts her stones on the skill bar, the
// way a player does: the bag (I), the status window (T), its multi-slot tab,
// the stones taken from the bag onto the first empty slot; then both windows
// are closed again. True while that is under way.
bool Autopilot::LinkStones(Decision& d) const {
  const World& w = game_.world;
  const Interface& ui = game_.ui;
  const Bag& bag = w.bags[w.actors[0].bagIndex];
  int stones = -1;
  for (int e = kBagEntries - 1; e >= 0 && stones < 0; --e)
    if (bag.entries[e].item == kStoneItem) stones = e;
  int freeSlot = -1;
  bool linked = false;
  for (int k = kSkillSlots - 1; k >= 2; --k) {
    if (w.slotType[k] == kSlotEmpty) freeSlot = k;
    linked |= w.slotType[k] == kSlotItem && w.SkillSlot[k].skillId == kStoneItem;
  }
  const bool bagOpen = w.openBag[0] >= 0, statusOpen = ui.statusActor >= 0;
  const bool wanted = !linked && freeSlot >= 0 && (stones >= 0 || ui.heldState == kHeldItem);
  if (!wanted) {
    if (ToggleWindow(d.toggleBag, bagOpen, false, bagKeyLastFrame_)) return true;
    return ToggleWindow(d.toggleStatus, statusOpen, false, statusKeyLastFrame_);
  }
  if (ToggleWindow(d.toggleBag, bagOpen, true, bagKeyLastFrame_)) return true;
  if (ToggleWindow(d.toggleStatus, statusOpen, true, statusKeyLastFrame_)) return true;
  if (ui.statusTab != 1)
    Click(d, TabButton(ui, 1));
  else if (ui.heldState == kHeldItem)
    Click(d, SkillSlotCell(ui, freeSlot));
  else  // the stones' icon, 16 x 16 where the window shows it
    Click(d, {int(ui.bagWindowX[0] + bag.bagItemX[stones]), int(ui.bagWindowY[0] + bag.bagItemY[stones]),
              16, 16});
  return true;
}

void Autopilot::PlayBattle(Decision& d) {
  const World& w = game_.world;
  const Actor& h = w.actors[0];
  if (options_.campaign) RememberOutcome();
  if (w.battleResult == kBattleFailing || w.battleResult == kBattleFailed) {
    // The way back to the base: a fresh right press each time until it is taken.
    if (options_.campaign) d.right = !rightLastFrame_;
    return;
  }
  if (!HeroineInPlay()) return;
  if (w.battleResult == kBattleWon) {
    if (options_.campaign)
      LeaveByPortal(d);
    else
      KeepOutOfPortal(d);
  } else if (w.battleResult == kBattlePlaying && h.action == kActionNone &&
             h.status == kStatusNone) {
    Fight(d);
  }
}

// Counts each battle's outcome once, for the choice of the next mission.
void Autopilot::RememberOutcome() {
  const World& w = game_.world;
  const int q = w.QID;
  if (w.battleResult == kBattlePlaying) {
    outcomeCounted_ = false;
    return;
  }
  if (outcomeCounted_ || q < 0 || q >= kMissionCount) return;
  outcomeCounted_ = true;
  const bool frontier = q == game_.save.missionsCleared;
  if (w.battleResult == kBattleWon) {
    frontierStreak_ = 0;
  } else {
    losses_[q] += 1;
    frontierStreak_ = frontier ? frontierStreak_ + 1 : 0;
  }
}

bool Autopilot::CampaignOver() const {
  if (game_.save.missionsCleared >= kMissionCount) return true;
  return options_.campaignFrameLimit > 0 && game_.app.frameCounter >= options_.campaignFrameLimit;
}

// The first mission not cleared; after kFrontierTries losses of it in a row,
// the cleared mission it has lost least (the later one on a tie), for the
// stones, before trying again.
int Autopilot::ChosenMission() const {
  const int frontier = std::clamp(game_.save.missionsCleared, 0, kMissionCount - 1);
  if (frontierStreak_ < kFrontierTries || frontier == 0) return frontier;
  int best = frontier - 1;
  for (int q = frontier - 2; q >= 0; --q)
    if (losses_[q] < losses_[best]) best = q;
  return best;
}

// A menu entry acts once a press: the pointer rests on it a frame, then the
// button goes down for one frame and up again.
void Autopilot::Click(Decision& d, const MenuRect& r) const {
  d.hasPointer = true;
  d.mouseX = r.left + r.width / 2;
  d.mouseY = r.top + r.height / 2;
  d.left = !leftLastFrame_ && mouseX_ == d.mouseX && mouseY_ == d.mouseY;
}

// The campaign between battles: buy what the plan says, then go out again.
void Autopilot::PlayMenus(Decision& d) const {
  const bool over = CampaignOver();
  const int upgrade = PlannedUpgrade(game_.save);
  switch (game_.ui.scene) {
    case Title:
      Click(d, TitleStartRect());
      break;
    case Base:
      if (over) break;  // the campaign ends on the base screen
      Click(d, upgrade >= 0 ? BaseEnhancementRect() : BaseMissionSelectRect());
      break;
    case Enhancement:
      Click(d, upgrade >= 0 ? UpgradeRowRect(upgrade) : CloseMarkRect());
      break;
    case MissionSelect:
      Click(d, over ? CloseMarkRect() : MissionRowRect(ChosenMission()));
      break;
    case Briefing:
      Click(d, over || game_.world.QID != ChosenMission() ? CloseMarkRect() : SallyGoRect());
      break;
    default:
      break;
  }
}

// The same decision on the controller, for the pad mapping to turn back into
// keys, buttons and the pointer. In a battle: the left stick walks, the right
// stick puts the pointer (the d-pad nudges it where the stick cannot reach,
// right beside her), the triggers fire and slide, B is the right button,
// Back and Y open and close the bag and the status window.
// Elsewhere the left stick steers the pointer and A clicks once it is there.
PadState Autopilot::PadOf(const Decision& d) const {
  PadState pad;
  pad.connected = true;
  auto set = [&](int axis, double v) {
    pad.axes[std::size_t(axis)] = int(std::lround(std::clamp(v, -1.0, 1.0) * kPadAxisMax));
  };
  auto press = [&](int button, bool down) {
    if (down) pad.buttons |= 1u << button;
  };
  const World& w = game_.world;
  const Vec pointer{double(w.mouseX), double(w.mouseY)};
  const Vec target{double(d.mouseX), double(d.mouseY)};
  const Vec toTarget = target - pointer;
  const PadMode mode = PadModeOf(game_);
  press(kPadB, d.right);
  if (mode != PadMode::Menus) {
    press(kPadBack, d.toggleBag);
    press(kPadY, d.toggleStatus);
  }
  if (mode == PadMode::Battle) {
    const Vec walk = d.walk.Unit();
    set(kPadLeftX, walk.x);
    set(kPadLeftY, walk.y);
    set(kPadRightTrigger, d.left ? 1 : 0);
    set(kPadLeftTrigger, d.slide ? 1 : 0);
    if (!d.hasPointer) return pad;
    const Actor& h = w.actors[0];
    const PointF centre = AimCentre({h.Lx - w.cameraX, h.Ly - w.cameraY}, d.left);
    if ((target - Vec{centre.x, centre.y}).Length() >= kAimNear) {
      const Stick s = StickForAimPoint(centre, {target.x, target.y});
      set(kPadRightX, s.x);
      set(kPadRightY, s.y);
    } else {
      press(kPadDpadRight, toTarget.x >= 1);
      press(kPadDpadLeft, toTarget.x <= -1);
      press(kPadDpadDown, toTarget.y >= 1);
      press(kPadDpadUp, toTarget.y <= -1);
    }
    return pad;
  }
  const bool there = !d.hasPointer || toTarget.Length() < 0.5;
  if (!there) {
    const Stick s = StickForPointerStep({toTarget.x, toTarget.y});
    set(kPadLeftX, s.x);
    set(kPadLeftY, s.y);
  }
  press(kPadA, d.left && there);
  return pad;
}

void Autopilot::Decide() {
  Decision d;
  if (game_.ui.scene == Battle)
    PlayBattle(d);
  else if (options_.campaign)
    PlayMenus(d);
  if (d.hasPointer) {
    mouseX_ = std::min(std::max(d.mouseX, 0), kScreenWidth - 1);
    mouseY_ = std::min(std::max(d.mouseY, 0), kScreenHeight - 1);
  }
  leftLastFrame_ = d.left;
  rightLastFrame_ = d.right;
  bagKeyLastFrame_ = d.toggleBag;
  statusKeyLastFrame_ = d.toggleStatus;
  now_ = d;
}

}  // namespace

std::unique_ptr<InputSource> MakeAutopilot(const Game& game, AutopilotOptions options) {
  return std::make_unique<Autopilot>(game, options);
}

}  // namespace gh
