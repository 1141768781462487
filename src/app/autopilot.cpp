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
#include "battle/geometry.h"
#include "battle/shots.h"
#include "battle/skills.h"
#include "input/menu_entry.h"
#include "ui/screens.h"

namespace gh {

namespace {

// Distances are between actor positions, in map pixels.
constexpr double kBoltReach = 58;     // a bolt of the base range flies about 60
constexpr double kTooClose = 30;      // a serpent swings inside an 18-box
constexpr double kBruteTooClose = 48;
constexpr double kSwingDanger = 45;   // keep clear of a swing already under way
constexpr double kDropReach = 150;    // drops worth walking to
constexpr double kPickUpReach = 40;   // the pointer must stay within 50 of her
constexpr double kQuietRadius = 90;   // no monster this close: time for drops
constexpr double kPortalClear = 45;   // after a win, stand out of the portal
constexpr double kPortalStand = 6;    // close enough to the portal's middle to stop
constexpr double kBoltSpeed = 4;      // pixels a frame; each Range+ level adds a frame
constexpr double kLongestReach = 100;
constexpr int kCampaignMissions = 5;
constexpr int kGatherUntil = 400;     // after a win, drops are gathered until the result timer's end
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
    if (code == Key::Space) return now.slide ? 1 : 0;
    return WalkHolds(now, code) ? 1 : 0;
  }
  int MouseButtons() override {
    const Decision& now = Now();
    return (now.left ? kMouseLeft : 0) | (now.right ? kMouseRight : 0);
  }
  void MousePosition(int* x, int* y) override {
    Now();
    *x = mouseX_;
    *y = mouseY_;
  }

 private:
  struct Survey {
    Vec retreat;  // away from every monster too close, the closer the stronger
    const Actor* target = nullptr;      // the nearest monster out of its hole
    const Actor* nearestAny = nullptr;  // the nearest monster of all
    double targetDistance = 1e9, anyDistance = 1e9;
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
  const Drop* NearestDrop(double reach) const;
  void PickUp(Decision& d, const Drop& drop) const;
  double BoltReach() const;
  void Fight(Decision& d) const;
  Survey SurveyMonsters() const;
  void DodgeTongue(Decision& d, const Actor& grabber) const;
  void BackAway(Decision& d, const Survey& v) const;
  void Engage(Decision& d, const Survey& v) const;
  void Gather(Decision& d, const Survey& v) const;
  void AimAt(Decision& d, const Actor& target) const;
  Vec ArenaCentre() const;
  void Walk(Decision& d, Vec direction) const;
  void PointAtMap(Decision& d, Vec map) const;
  bool TryToSlide(Decision& d, Vec direction) const;
  Vec AwayFromWalls() const;
  Vec AimPointer(const Actor& target) const;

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
  int mouseX_ = 160, mouseY_ = 120;
  // The campaign's memory: battles lost a mission, and losses in a row of
  // the first mission not yet cleared.
  std::array<int, kCampaignMissions> losses_{};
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
      Vec dir = away.Length() > 1 ? away : ArenaCentre() - hp;
      Walk(d, dir.Unit() + AwayFromWalls());
    }
    break;
  }
}

Vec Autopilot::ArenaCentre() const {
  const World& w = game_.world;
  return {(kMapMin + w.mapWidth) / 2.0, (kMapMin + w.mapHeight) / 2.0};
}

// The monsters as she sees them: whom to shoot, whom to back away from, and
// a large monster about to grab.
Autopilot::Survey Autopilot::SurveyMonsters() const {
  const World& w = game_.world;
  const Vec hp = Position(w.actors[0]);
  Survey v;
  for (int i = 1; i < w.actorCount; ++i) {
    const Actor& m = w.actors[i];
    if (!IsMonster(m)) continue;
    Vec off = hp - Position(m);
    double dist = off.Length();
    if (dist < v.anyDistance) {
      v.anyDistance = dist;
      v.nearestAny = &m;
    }
    if (m.status == kStatusNone && dist < v.targetDistance) {
      v.targetDistance = dist;
      v.target = &m;
    }
    if (m.status != kStatusNone) continue;
    double tooClose = m.kind == kBrute ? kBruteTooClose : kTooClose;
    if (dist < tooClose || (m.action == kActionSwing && dist < kSwingDanger))
      v.retreat = v.retreat + off.Unit() * (1.5 - dist / kSwingDanger);
    if (m.kind == kBrute && m.variant == 2) v.grabber = &m;
  }
  // A tongue on its way out, or one about to come.
  for (int i = 0; i < w.tt && !v.grabber; ++i) {
    const Shot& s = w.shots[i];
    if (s.kind == kShotTongueTip && s.stage == 0 && s.owner > 0 && s.owner < w.actorCount)
      v.grabber = &w.actors[s.owner];
  }
  return v;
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

// Too close to something: back away at full speed, the pointer kept on the target.
void Autopilot::BackAway(Decision& d, const Survey& v) const {
  Walk(d, v.retreat.Unit() + AwayFromWalls());
  if (v.target) AimAt(d, *v.target);
}

// Fire within reach; farther away, walk toward the target.
void Autopilot::Engage(Decision& d, const Survey& v) const {
  const World& w = game_.world;
  AimAt(d, *v.target);
  if (v.targetDistance > BoltReach())
    Walk(d, Position(*v.target) - Position(w.actors[0]));
  else
    d.left = w.SkillSlot[0].charges > 0;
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

// In order of urgency: a coming tongue, a monster too close, a target, drops.
void Autopilot::Fight(Decision& d) const {
  const Survey v = SurveyMonsters();
  if (v.grabber) DodgeTongue(d, *v.grabber);
  else if (v.retreat.Length() > 0) BackAway(d, v);
  else if (v.target) Engage(d, v);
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
  for (int i = 0; i < w.tt; ++i) {
    const Shot& s = w.shots[i];
    if (s.kind != kShotPortal) continue;
    // The portal measures her from 12 left of and 5 above her feet.
    Vec stand = Vec{s.x, s.y} + Vec{12, 5};
    if ((stand - hp).Length() > kPortalStand) Walk(d, stand - hp);
    return;
  }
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
  if (outcomeCounted_ || q < 0 || q >= kCampaignMissions) return;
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
  if (game_.save.missionsCleared >= kCampaignMissions) return true;
  return options_.campaignFrameLimit > 0 && game_.app.frameCounter >= options_.campaignFrameLimit;
}

// The first mission not cleared; after kFrontierTries losses of it in a row,
// the cleared mission it has lost least (the later one on a tie), for the
// stones, before trying again.
int Autopilot::ChosenMission() const {
  const int frontier = std::min(game_.save.missionsCleared, kCampaignMissions - 1);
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
  now_ = d;
}

}  // namespace

std::unique_ptr<InputSource> MakeAutopilot(const Game& game, AutopilotOptions options) {
  return std::make_unique<Autopilot>(game, options);
}

}  // namespace gh
