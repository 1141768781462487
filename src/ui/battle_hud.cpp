// Over the battle map: the skill bar, the wave counter, the pause, and the
// pictures of the two endings — the failure with its way back, and the exit
// portal's charge. The endings' rules are in battle/mission_end.cpp.
#include "app/assets.h"
#include "app/game.h"
#include "app/sheet_ids.h"
#include "battle/actor_kinds.h"
#include "battle/battle_result.h"
#include "battle/mission_end.h"
#include "battle/shot_kinds.h"
#include "battle/skill_codes.h"
#include "platform/blend_scope.h"
#include "platform/platform.h"
#include "ui/screens.h"

namespace gh {

namespace {

constexpr int kResultTimerMax = 400;
constexpr int kEventSheetLoaded = 10;
constexpr int kHintFrames = 20;
constexpr int kFailureCycle = 96;
constexpr int kFailureTextGoneAt = 355;  // its opacity 355 - deathTimer is 0 from here

const Color kHudGrey = Platform::MakeColor(220, 220, 220);
const Color kResultGrey = Platform::MakeColor(190, 190, 190);
const Color kHitPointGreen = Platform::MakeColor(120, 240, 120);

// The charge bar under the heroine while she waits in the portal.
void DrawPortalCharge(Game& game, Platform& platform, int charge) {
  const World& w = game.world;
  const int sx = static_cast<int>(w.actors[0].Lx - w.cameraX);
  const int sy = static_cast<int>(w.actors[0].Ly - w.cameraY);
  platform.DrawBox(sx - 2, sy + 24, sx + 28, sy + 25, Rgb3(60, 60, 60), 1);
  platform.DrawBox(sx - 2, sy + 24, sx - 2 + 30 * charge / 100, sy + 25, kWhite, 1);
  platform.SetFontSize(10);
  platform.DrawText(sx - 2, sy + 28, kHudGrey, "EXIT");
}

// Once the failure text has faded, its empty place names the ways back for a
// player on keys or a pad; the right button's hint stays as it is.
void DrawKeysWayBack(Platform& platform, int deathTimer) {
  if (deathTimer < kFailureTextGoneAt) return;
  BlendScope fadeIn(platform, 1, (deathTimer - kFailureTextGoneAt) * 8);
  DrawLabel(platform, 80, 84, 12, kResultGrey, "エンターかパッドAで戻る");
  DrawLabel(platform, 80, 98, 12, kResultGrey, "Return or pad A to go back");
}

}  // namespace

// While the portal is open: what she carries home and what the win pays, in
// the top middle, where the wave counter stood during the battle.
void DrawCarriedHome(Game& game, Platform& platform) {
  const World& w = game.world;
  if (game.ui.scene != Battle || w.battleResult != kBattleWon) return;
  bool portalOpen = false;
  for (int i = 0; i < w.tt; ++i) portalOpen = portalOpen || w.shots[i].kind == kShotPortal;
  if (!portalOpen) return;
  const int stones = StonesCarried(game);
  const int reward = MissionReward(w.QID);
  {
    // A shade under the words, so they read over any ground.
    BlendScope shade(platform, 1, 150);
    platform.DrawBox(84, 1, 262, 28, Rgb3(12, 10, 18), 1);
  }
  platform.SetFontSize(12);
  platform.DrawText(88, 2, kHudGrey, "持ち帰る魔石 %d　報酬 %d", stones, reward);
  platform.SetFontSize(10);
  platform.DrawText(88, 16, kHudGrey, "Carrying home %d %s, reward %d", stones,
                    stones == 1 ? "stone" : "stones", reward);
}

void DrawSkillBar(Game& game, Platform& platform) {
  const World& w = game.world;
  if (game.ui.scene != Battle) return;
  if (w.battleResult != kBattlePlaying && w.battleResult != kBattleWon) return;
  const int sheet = game.assets.sheet[SheetUi];
  const Actor& heroine = w.actors[0];
  for (int i = 0; i < kSkillSlots; ++i) {
    const int x = 86 + 18 * i;
    const SkillRecord& slot = w.SkillSlot[i];
    const int type = w.slotType[i];
    const bool empty = type == kSlotEmpty;
    {
      BlendScope blend(platform, 1, 120);
      platform.DrawImageRect(x, 210, 16, 0, 16, 16, sheet, 1, 0);
      if (type == kSlotSkill && slot.skillId > 0) {
        SkillIconPlacement at;
        at.mode = 1;
        at.x = x;
        at.y = 210;
        DrawSkillIcon(platform, game.assets, slot.skillId, at);
      }
      if (type == kSlotItem && slot.skillId > 0) {
        Cell cell;
        ItemIconCell(slot.skillId, slot.charges, cell);
        platform.DrawImageRect(x, 210, cell.x, cell.y, 16, 16, sheet, 1, 0);
      }
      // A shade over the slot that shrinks from the top as it reloads. A slot
      // without a reload time has nothing to measure against.
      if (heroine.cooldowns[i] > 0 && !empty && slot.reloadTime > 0) {
        const double percent = static_cast<double>(heroine.cooldowns[i]) / slot.reloadTime * 100;
        const int h = static_cast<int>(16 * percent / 100);
        blend.Change(2, 170);
        platform.DrawImageRect(x, 210, 32, 0, 16, 16, sheet, 1, 0);
        blend.Change(1, 100);
        platform.DrawImageRect(x, 210, 48, 0, 16, h, sheet, 1, 0);
      }
    }
    if (!empty) {
      platform.SetFontSize(10);
      if (slot.charges > 0) platform.DrawText(x, 204, Rgb3(155, 155, 255), "%d", slot.charges);
    }
  }
}

void DrawHeroineHitPoints(Game& game, Platform& platform) {
  const World& w = game.world;
  const Actor& heroine = w.actors[0];
  if (game.ui.scene != Battle || w.battleResult > kBattlePlaying) return;
  // Beside her health bar, shown as long as the bar is.
  if (heroine.kind != kHeroine || heroine.hp < 100 || heroine.hp == heroine.maxHp) return;
  const int sx = static_cast<int>(heroine.Lx - w.cameraX);
  const int sy = static_cast<int>(heroine.Ly - w.cameraY);
  platform.SetBlendMode(0, 0);
  platform.SetFontSize(10);
  platform.DrawText(sx + 25, sy - 21, kHitPointGreen, "%d", heroine.hp / 100);
}

void DrawFailureScreen(Game& game, Platform& platform) {
  const World& w = game.world;
  Interface& ui = game.ui;
  Actor& heroine = game.world.actors[0];
  if (ui.scene != Battle) return;
  if (w.battleResult != kBattleFailing && w.battleResult != kBattleFailed) return;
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
  // The world's drawing may leave a blend behind.
  platform.SetBlendMode(0, 0);
  if (ui.eventSheetState == kEventSheetLoaded) {
    platform.DrawImageRect(32, 0, 256 * f, 280, 256, 280, eventSheet, 1, 0);
    platform.DrawImageRect(0, 0, 320 * f, 0, 320, 240, eventSheet, 1, 0);
  }

  if (w.battleResult == kBattleFailing) {
    // The platform clamps the opacity, so the words are gone by 355.
    const bool fading = heroine.deathTimer > 100;
    BlendScope fade(platform, fading ? 1 : 0, fading ? 355 - heroine.deathTimer : 0);
    DrawLabel(platform, 80, 80, 30, kResultGrey, "任務失敗");
    DrawLabel(platform, 84, 112, 12, kResultGrey, "MISSION FAILED");
  }
  DrawKeysWayBack(platform, heroine.deathTimer);

  // The way back is shown while the mouse moves and a little after.
  if (w.mouseX != ui.previousMouseX || w.mouseY != ui.previousMouseY) heroine.hintTimer = kHintFrames;
  if (heroine.hintTimer > 0) {
    heroine.hintTimer -= 1;
    DrawLabel(platform, 4, 4, 12, kResultGrey, "右クリックで戻る");
    DrawLabel(platform, 4, 16, 12, kResultGrey, "Right click to return");
  }
  ui.previousMouseX = w.mouseX;
  ui.previousMouseY = w.mouseY;
}

void DrawCompletionScreen(Game& game, Platform& platform) {
  const World& w = game.world;
  if (game.ui.scene != Battle || w.battleResult != kBattleWon) return;
  // The charge of the portal she stands in, under her.
  for (int i = 0; i < w.tt; ++i) {
    const Shot& portal = w.shots[i];
    if (portal.kind != kShotPortal || portal.anchorY <= 0) continue;
    DrawPortalCharge(game, platform, portal.anchorY);
    break;
  }

  if (w.resultTimer < kResultTimerMax) {
    const bool fading = w.resultTimer > 30;
    BlendScope fade(platform, fading ? 1 : 0, fading ? 315 - 2 * w.resultTimer : 0);
    DrawLabel(platform, 91, 80, 30, kResultGrey, "任務完了");
    DrawLabel(platform, 84, 112, 12, kResultGrey, "MISSION COMPLETE");
  }
}

void DrawWaveCounter(Game& game, Platform& platform) {
  const World& w = game.world;
  if (game.ui.scene != Battle || w.battleResult != kBattlePlaying) return;
  BlendScope blend(platform, 1, 180);
  platform.SetFontSize(10);
  platform.DrawText(120, 2, kHudGrey, "WAVE %d/%d", w.waveIndex + 1, w.waveCount);
}

void RunPauseToggle(Game& game, Platform& platform) {
  Interface& ui = game.ui;
  InputState& in = game.input;
  const bool escape = platform.IsKeyDown(Key::Escape) == 1;
  const bool playing = game.world.battleResult == kBattlePlaying;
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
  // The world's drawing may leave a blend behind.
  platform.SetBlendMode(0, 0);
  DrawLabel(platform, 141, 2, 10, kHudGrey, "停止");
  DrawLabel(platform, 134, 13, 10, kHudGrey, "Pause");
}

}  // namespace gh
