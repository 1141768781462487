// The autopilot plays a battle with the pointer, the buttons and the keys,
// deciding once a frame from what it sees in the game's state.
#include "app/autopilot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdarg>
#include <cstdio>

#include "app/game.h"
#include "battle/geometry.h"
#include "battle/shots.h"
#include "battle/skills.h"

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

struct Decision {
  bool keyW = false, keyA = false, keyS = false, keyD = false, keySpace = false;
  bool left = false;
  bool hasPointer = false;
  int mouseX = 0, mouseY = 0;
};

class AutopilotPlatform : public Platform {
 public:
  AutopilotPlatform(std::unique_ptr<Platform> inner, const Game& game)
      : inner_(std::move(inner)), game_(game) {}

  // --- what the autopilot answers ------------------------------------------------
  int PumpMessages() override {
    int quit = inner_->PumpMessages();
    Decide();
    return quit;
  }
  int IsKeyDown(int code) override {
    switch (code) {
      case Key::W: return now_.keyW ? 1 : 0;
      case Key::A: return now_.keyA ? 1 : 0;
      case Key::S: return now_.keyS ? 1 : 0;
      case Key::D: return now_.keyD ? 1 : 0;
      case Key::Space: return now_.keySpace ? 1 : 0;
      default: return 0;
    }
  }
  int MouseButtons() override { return now_.left ? kMouseLeft : 0; }
  void MousePosition(int* x, int* y) override {
    *x = mouseX_;
    *y = mouseY_;
  }

  // --- everything else goes to the inner platform ---------------------------------
  void SetWindowTitle(const char* t) override { inner_->SetWindowTitle(t); }
  void SetWindowed(int v) override { inner_->SetWindowed(v); }
  void SetScreenMode(int w, int h, int b, int r) override { inner_->SetScreenMode(w, h, b, r); }
  void SetWindowScale(double x, double y) override { inner_->SetWindowScale(x, y); }
  void SetFullScreenResolution(int m) override { inner_->SetFullScreenResolution(m); }
  void SetScaleFilter(int f, int u) override { inner_->SetScaleFilter(f, u); }
  void SetWaitVSync(int v) override { inner_->SetWaitVSync(v); }
  int InitPlatform() override { return inner_->InitPlatform(); }
  void ShutdownPlatform() override { inner_->ShutdownPlatform(); }
  void ShowMouseCursor(int s) override { inner_->ShowMouseCursor(s); }
  void SetDrawTarget(int t) override { inner_->SetDrawTarget(t); }
  void SetClipRect(int a, int b, int c, int d) override { inner_->SetClipRect(a, b, c, d); }
  void ClearScreen() override { inner_->ClearScreen(); }
  void Present() override { inner_->Present(); }
  int LoadImageResource(int id) override { return inner_->LoadImageResource(id); }
  int LoadSoundResource(int id, const char* t) override {
    return inner_->LoadSoundResource(id, t);
  }
  int LoadSoundFile(const char* p, int b, int u) override {
    return inner_->LoadSoundFile(p, b, u);
  }
  void FreeImage(int h) override { inner_->FreeImage(h); }
  void FreeSound(int h) override { inner_->FreeSound(h); }
  void DrawImageRect(int x, int y, int sx, int sy, int w, int h, int handle, int t,
                     int m) override {
    inner_->DrawImageRect(x, y, sx, sy, w, h, handle, t, m);
  }
  void DrawBox(int a, int b, int c, int d, Color col, int f) override {
    inner_->DrawBox(a, b, c, d, col, f);
  }
  void DrawLine(int a, int b, int c, int d, Color col, int t) override {
    inner_->DrawLine(a, b, c, d, col, t);
  }
  void DrawCircle(int x, int y, int r, Color col, int f) override {
    inner_->DrawCircle(x, y, r, col, f);
  }
  void SetBlendMode(int m, int p) override { inner_->SetBlendMode(m, p); }
  void DrawText(int x, int y, Color color, const char* format, ...) override {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    inner_->DrawText(x, y, color, "%s", text);
  }
  void SetFontSize(int s) override { inner_->SetFontSize(s); }
  void SetFontThickness(int t) override { inner_->SetFontThickness(t); }
  void SetFontFace(const char* f, int c) override { inner_->SetFontFace(f, c); }
  void PlaySound(int h, int m, int f) override { inner_->PlaySound(h, m, f); }
  void SetSoundVolume(int v, int h) override { inner_->SetSoundVolume(v, h); }
  int NowMs() override { return inner_->NowMs(); }
  void SleepMs(int ms) override { inner_->SleepMs(ms); }
  int Random(int max) override { return inner_->Random(max); }
  int CurrentFrame() const override { return inner_->CurrentFrame(); }
  std::vector<std::string> TakeStateRequests() override { return inner_->TakeStateRequests(); }
  const std::vector<SoundEvent>& SoundLog() const override { return inner_->SoundLog(); }
  const std::vector<SoundEvent>& MusicLog() const override { return inner_->MusicLog(); }
  const std::uint16_t* BackBuffer() const override { return inner_->BackBuffer(); }
  bool SaveScreenshot(const std::string& path) override { return inner_->SaveScreenshot(path); }

 private:
  void Decide();
  void Walk(Decision& d, Vec direction) const;
  void PointAtMap(Decision& d, Vec map) const;
  bool TryToSlide(Decision& d, Vec direction) const;
  Vec AwayFromWalls() const;
  Vec AimPointer(const Actor& target) const;

  std::unique_ptr<Platform> inner_;
  const Game& game_;
  Decision now_;
  bool leftLastFrame_ = false;
  int mouseX_ = 160, mouseY_ = 120;
};

void AutopilotPlatform::Walk(Decision& d, Vec v) const {
  Vec u = v.Unit();
  // Eight directions: a component counts when it is more than a third of the way.
  d.keyD = u.x > 0.38;
  d.keyA = u.x < -0.38;
  d.keyS = u.y > 0.38;
  d.keyW = u.y < -0.38;
}

void AutopilotPlatform::PointAtMap(Decision& d, Vec map) const {
  const World& w = game_.world;
  d.hasPointer = true;
  d.mouseX = int(std::lround(map.x - w.cameraX));
  d.mouseY = int(std::lround(map.y - w.cameraY));
}

Vec AutopilotPlatform::AwayFromWalls() const {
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
bool AutopilotPlatform::TryToSlide(Decision& d, Vec direction) const {
  const World& w = game_.world;
  const Actor& h = w.actors[0];
  const SkillRecord& slide = w.SkillSlot[1];
  if (w.slotType[1] != 1 || slide.skillId != kSkillSlide) return false;
  if (slide.charges <= 0 || slide.rechargeTimer > 0 || h.action != 0) return false;
  Vec target = Position(h) + direction.Unit() * 60 + Vec{8, 8};
  PointAtMap(d, target);
  d.keySpace = true;
  d.left = false;
  return true;
}

// Where to put the pointer so that a bolt leaving her hand passes through the
// middle of the target's touch box.
Vec AutopilotPlatform::AimPointer(const Actor& target) const {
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

void AutopilotPlatform::Decide() {
  Decision d;
  const World& w = game_.world;
  if (game_.ui.scene == Battle && w.actorCount > 0 && w.actors[0].kind == kHeroine &&
      w.actors[0].hp >= 100) {
    const Actor& h = w.actors[0];
    Vec hp = Position(h);

    if (w.battleResult == 5) {
      // Won: keep out of the exit portal so the battle stays on the screen.
      for (int i = 0; i < w.tt; ++i) {
        const Shot& s = w.shots[i];
        if (s.kind != kShotPortal) continue;
        Vec feet = hp - Vec{12, 5};
        Vec away = feet - Vec{s.x, s.y};
        if (away.Length() < kPortalClear) {
          Vec centre{(kMapMin + w.mapWidth) / 2.0, (kMapMin + w.mapHeight) / 2.0};
          Vec dir = away.Length() > 1 ? away : centre - hp;
          Walk(d, dir.Unit() + AwayFromWalls());
        }
        break;
      }
    } else if (w.battleResult == 0 && h.action == 0 && h.status == 0) {
      Vec retreat;
      const Actor* target = nullptr;
      const Actor* nearestAny = nullptr;
      double targetDistance = 1e9, anyDistance = 1e9;
      const Actor* grabber = nullptr;
      for (int i = 1; i < w.actorCount; ++i) {
        const Actor& m = w.actors[i];
        if (!IsMonster(m)) continue;
        Vec off = hp - Position(m);
        double dist = off.Length();
        if (dist < anyDistance) {
          anyDistance = dist;
          nearestAny = &m;
        }
        if (m.status == 0 && dist < targetDistance) {
          targetDistance = dist;
          target = &m;
        }
        if (m.status != 0) continue;
        double tooClose = m.kind == kBrute ? kBruteTooClose : kTooClose;
        if (dist < tooClose || (m.action == 1 && dist < kSwingDanger))
          retreat = retreat + off.Unit() * (1.5 - dist / kSwingDanger);
        if (m.kind == kBrute && m.variant == 2) grabber = &m;
      }
      // A tongue on its way out, or one about to come: slide across its line.
      for (int i = 0; i < w.tt && !grabber; ++i) {
        const Shot& s = w.shots[i];
        if (s.kind == kShotTongueTip && s.stage == 0 && s.owner > 0 && s.owner < w.actorCount)
          grabber = &w.actors[s.owner];
      }
      bool slid = false;
      if (grabber) {
        Vec line = (hp - Position(*grabber)).Unit();
        Vec side{-line.y, line.x};
        Vec centre{(kMapMin + w.mapWidth) / 2.0, (kMapMin + w.mapHeight) / 2.0};
        Vec toCentre = centre - hp;
        if (side.x * toCentre.x + side.y * toCentre.y < 0) side = side * -1;
        slid = TryToSlide(d, side);
        if (!slid) Walk(d, side + AwayFromWalls());
      }
      if (!slid && !grabber) {
        if (retreat.Length() > 0) {
          Walk(d, retreat.Unit() + AwayFromWalls());
          if (target) {
            Vec aim = AimPointer(*target);
            d.hasPointer = true;
            d.mouseX = int(std::lround(aim.x));
            d.mouseY = int(std::lround(aim.y));
          }
        } else if (target) {
          Vec aim = AimPointer(*target);
          d.hasPointer = true;
          d.mouseX = int(std::lround(aim.x));
          d.mouseY = int(std::lround(aim.y));
          if (targetDistance > kBoltReach)
            Walk(d, Position(*target) - hp);
          else
            d.left = w.SkillSlot[0].charges > 0;
        } else {
          // Nothing to shoot at: gather what lies near, or wait for what comes.
          const Drop* best = nullptr;
          double bestDistance = kDropReach;
          if (anyDistance > kQuietRadius) {
            for (int j = 0; j < w.dropCount; ++j) {
              const Drop& drop = w.drops[j];
              if (drop.item <= 0) continue;
              double dist = (Vec{drop.x, drop.y} - hp).Length();
              if (dist < bestDistance) {
                bestDistance = dist;
                best = &drop;
              }
            }
          }
          if (best) {
            Vec icon{best->x + 4, best->y + 18};
            PointAtMap(d, icon);
            if (std::fabs(icon.x - h.Lx) < kPickUpReach && std::fabs(icon.y - h.Ly) < kPickUpReach)
              d.left = !leftLastFrame_;  // a fresh press each time
            else
              Walk(d, icon - hp);
          } else if (nearestAny && anyDistance > kBoltReach) {
            Walk(d, Position(*nearestAny) - hp);
          }
        }
      }
    }
  }
  if (d.hasPointer) {
    mouseX_ = std::min(std::max(d.mouseX, 0), kScreenWidth - 1);
    mouseY_ = std::min(std::max(d.mouseY, 0), kScreenHeight - 1);
  }
  leftLastFrame_ = d.left;
  now_ = d;
}

}  // namespace

std::unique_ptr<Platform> WrapWithAutopilot(std::unique_ptr<Platform> inner, const Game& game) {
  return std::make_unique<AutopilotPlatform>(std::move(inner), game);
}

}  // namespace gh
