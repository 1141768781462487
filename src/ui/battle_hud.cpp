// Over the battle map: the skill bar, the wave counter, the pause, and the two
// endings — the failure picture with its way back, and the exit portal that
// pays the reward.
#include <algorithm>
#include <cstdint>

#include "app/assets.h"
#include "app/game.h"
#include "battle/shots.h"
#include "platform/platform.h"
#include "ui/screens.h"

namespace gh {

namespace {

constexpr int kResultTimerMax = 400;
constexpr int kPortalOpensAt = 30;
constexpr int kPortalChargeToLeave = 100;  // she leaves once the charge exceeds it
constexpr int kPortalReachSquared = 729;   // 27 pixels
constexpr int kEventSheetLoaded = 10;
constexpr int kHintFrames = 20;
constexpr int kFailureCycle = 96;

const Color kHudGrey = Platform::MakeColor(220, 220, 220);
const Color kResultGrey = Platform::MakeColor(190, 190, 190);

void CompleteMission(Game& game, Platform& platform) {
  World& w = game.world;
  SaveValues& save = game.save;
  game.ui.scene = Base;
  w.battleResult = 0;
  w.groupIndex = 0;
  w.sumlag = 0;
  CloseBagWindows(w);
  PlaySoundEffect(platform, game.assets, SoundPortalLeave);
  StartMusic(platform, game.assets, kMusicVictory);
  save.stones += MissionReward(w.QID);
  // Replaying an older mission unlocks nothing.
  if (w.QID == save.missionsCleared) save.missionsCleared += 1;
  BankStones(game);
}

// The charge bar under the heroine while she waits in the portal.
void DrawPortalCharge(Game& game, Platform& platform, int charge) {
  const World& w = game.world;
  const int sx = static_cast<int>(w.actors[0].Lx - w.cameraX);
  const int sy = static_cast<int>(w.actors[0].Ly - w.cameraY);
  platform.SetBlendMode(0, 0);
  platform.DrawBox(sx - 2, sy + 24, sx + 28, sy + 25, Rgb3(60, 60, 60), 1);
  platform.DrawBox(sx - 2, sy + 24, sx - 2 + 30 * charge / 100, sy + 25, kWhite, 1);
  platform.SetFontSize(10);
  platform.DrawText(sx - 2, sy + 28, kHudGrey, "EXIT");
}

}  // namespace

void CapStones(Game& game) { game.save.stones = std::min(game.save.stones, kStonesCap); }

void BankStones(Game& game) {
  std::int64_t stones = game.save.stones;
  for (ItemEntry& e : game.world.bags[0].entries) {
    if (e.item != kStoneItem) continue;
    stones += e.amount;
    e.item = 0;
    e.amount = 0;
    e.value = 0;
  }
  // Capped here as well, so the record written before the next frame never
  // holds more than the bank can.
  game.save.stones = static_cast<int>(std::min<std::int64_t>(stones, kStonesCap));
  game.app.saveRequested = 1;
}

void DrawSkillBar(Game& game, Platform& platform) {
  const World& w = game.world;
  if (game.ui.scene != Battle || (w.battleResult != 0 && w.battleResult != 5)) return;
  const int sheet = game.assets.sheet[SheetUi];
  const Actor& heroine = w.actors[0];
  for (int i = 0; i < kSkillSlots; ++i) {
    const int x = 86 + 18 * i;
    const SkillRecord& slot = w.SkillSlot[i];
    const int type = w.slotType[i];
    const bool empty = type == 0;
    platform.SetBlendMode(1, 120);
    platform.DrawImageRect(x, 210, 16, 0, 16, 16, sheet, 1, 0);
    if (type == 1 && slot.skillId > 0) {
      SkillIconPlacement at;
      at.mode = 1;
      at.x = x;
      at.y = 210;
      DrawSkillIcon(platform, game.assets, slot.skillId, at);
    }
    if (type == 2 && slot.skillId > 0) {
      Cell cell;
      ItemIconCell(slot.skillId, slot.charges, cell);
      platform.DrawImageRect(x, 210, cell.x, cell.y, 16, 16, sheet, 1, 0);
    }
    // A shade over the slot that shrinks from the top as it reloads. A slot
    // without a reload time has nothing to measure against.
    if (heroine.cooldowns[i] > 0 && !empty && slot.reloadTime > 0) {
      const double percent = static_cast<double>(heroine.cooldowns[i]) / slot.reloadTime * 100;
      const int h = static_cast<int>(16 * percent / 100);
      platform.SetBlendMode(2, 170);
      platform.DrawImageRect(x, 210, 32, 0, 16, 16, sheet, 1, 0);
      platform.SetBlendMode(1, 100);
      platform.DrawImageRect(x, 210, 48, 0, 16, h, sheet, 1, 0);
    }
    if (!empty) {
      platform.SetBlendMode(0, 0);
      platform.SetFontSize(10);
      if (slot.charges > 0) platform.DrawText(x, 204, Rgb3(155, 155, 255), "%d", slot.charges);
    }
  }
  platform.SetBlendMode(0, 0);
}

void RunFailureScreen(Game& game, Platform& platform) {
  World& w = game.world;
  Interface& ui = game.ui;
  InputState& in = game.input;
  Actor& heroine = w.actors[0];
  if (ui.scene != Battle || (w.battleResult != 1 && w.battleResult != 2)) return;
  if (heroine.deathTimer <= 50) return;

  // The picture cycles 0, 1, 0, 2, 24 frames each.
  ui.failureFrameCounter += 1;
  if (ui.failureFrameCounter >= kFailureCycle) ui.failureFrameCounter = 0;
  const int c = ui.failureFrameCounter;
  const int f = c < 24 ? 0 : c < 48 ? 1 : c < 72 ? 0 : 2;

  int& eventSheet = game.assets.sheet[SheetEvent];
  if (ui.eventSheetState == 0) {
    platform.FreeImage(eventSheet);
    eventSheet = platform.LoadImageResource(SheetEvent);
    ui.eventSheetState = kEventSheetLoaded;
  }
  if (ui.eventSheetState == kEventSheetLoaded) {
    platform.SetBlendMode(0, 0);
    platform.DrawImageRect(32, 0, 256 * f, 280, 256, 280, eventSheet, 1, 0);
    platform.DrawImageRect(0, 0, 320 * f, 0, 320, 240, eventSheet, 1, 0);
  }

  if (w.battleResult == 1) {
    platform.SetBlendMode(0, 0);
    // The platform clamps the opacity, so the words are gone by 355.
    if (heroine.deathTimer > 100) platform.SetBlendMode(1, 355 - heroine.deathTimer);
    if (heroine.deathTimer > 400) w.battleResult = 2;
    DrawLabel(platform, 80, 80, 30, kResultGrey, "任務失敗");
    DrawLabel(platform, 84, 112, 12, kResultGrey, "MISSION FAILED");
  }

  // The way back is shown while the mouse moves and a little after.
  if (w.mouseX != ui.previousMouseX || w.mouseY != ui.previousMouseY) heroine.hintTimer = kHintFrames;
  if (heroine.hintTimer > 0) {
    heroine.hintTimer -= 1;
    platform.SetBlendMode(0, 0);
    DrawLabel(platform, 4, 4, 12, kResultGrey, "右クリックで戻る");
    DrawLabel(platform, 4, 16, 12, kResultGrey, "Right click to return");
  }
  ui.previousMouseX = w.mouseX;
  ui.previousMouseY = w.mouseY;

  if (in.rightDown == 1 && in.rightTaken == 0) {
    in.rightTaken = 1;
    ui.scene = Base;
    w.battleResult = 0;
    heroine.status = 0;
    heroine.kind = 0;
    heroine.deathTimer = 0;
    w.mm = 0;
    w.actorCount = 0;
    w.dropCount = 0;
    w.tt = 0;
    // The title music came back when she fell; it stays.
    BankStones(game);
  }
  platform.SetBlendMode(0, 0);
}

void RunCompletionScreen(Game& game, Platform& platform) {
  World& w = game.world;
  if (game.ui.scene != Battle || w.battleResult != 5) return;
  const Actor& heroine = w.actors[0];

  w.resultTimer = std::min(w.resultTimer + 1, kResultTimerMax);
  if (w.resultTimer == kPortalOpensAt) {
    PlaySoundEffect(platform, game.assets, SoundPortalOpen);
    if (Shot* portal = CreateShot(w)) {
      portal->kind = kShotPortal;
      portal->x = heroine.Lx - 12;
      portal->y = heroine.Ly - 12;
      portal->z = 120;
      portal->life = 9000;
      portal->maxLife = 9000;
    }
  }

  // A portal's anchorY is its charge: she must stand still in it.
  for (int i = 0; i < w.tt; ++i) {
    Shot& portal = w.shots[i];
    if (portal.kind != kShotPortal) continue;
    if (heroine.moving == 1) {
      portal.anchorY = 0;
      break;
    }
    const double dx = portal.x - (heroine.Lx - 12);
    const double dy = portal.y - (heroine.Ly - 5);
    if (dx * dx + dy * dy > kPortalReachSquared) {
      portal.anchorY = 0;
      continue;
    }
    portal.anchorY += 1;
    if (portal.anchorY > kPortalChargeToLeave) {
      portal.kind = 0;
      portal.anchorY = 0;
      CompleteMission(game, platform);
      return;
    }
    DrawPortalCharge(game, platform, portal.anchorY);
    break;
  }

  if (w.resultTimer < kResultTimerMax) {
    platform.SetBlendMode(0, 0);
    if (w.resultTimer > 30) platform.SetBlendMode(1, 315 - 2 * w.resultTimer);
    DrawLabel(platform, 91, 80, 30, kResultGrey, "任務完了");
    DrawLabel(platform, 84, 112, 12, kResultGrey, "MISSION COMPLETE");
    platform.SetBlendMode(0, 0);
  }
}

void DrawWaveCounter(Game& game, Platform& platform) {
  const World& w = game.world;
  if (game.ui.scene != Battle || w.battleResult != 0) return;
  platform.SetBlendMode(1, 180);
  platform.SetFontSize(10);
  platform.DrawText(120, 2, kHudGrey, "WAVE %d/%d", w.waveIndex + 1, w.waveCount);
  platform.SetBlendMode(0, 0);
}

void RunPauseToggle(Game& game, Platform& platform) {
  Interface& ui = game.ui;
  InputState& in = game.input;
  const bool escape = platform.IsKeyDown(Key::Escape) == 1;
  const bool playing = game.world.battleResult == 0;
  // Tested for both scenes in turn; the first sets the latch, so one press
  // changes the scene once.
  if (ui.scene == Battle && playing && escape && in.escLatch == 0) {
    ui.scene = Paused;
    in.escLatch = 1;
  }
  if (ui.scene == Paused && playing && escape && in.escLatch == 0) {
    ui.scene = Battle;
    in.escLatch = 1;
  }
  if (ui.scene != Paused) return;
  platform.SetBlendMode(0, 0);
  DrawLabel(platform, 141, 2, 10, kHudGrey, "停止");
  DrawLabel(platform, 134, 13, 10, kHudGrey, "Pause");
}

}  // namespace gh
