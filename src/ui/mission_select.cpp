// The mission list and a mission's briefing with its start button.
#include <algorithm>
#include <cstdint>

#include "app/assets.h"
#include "app/game.h"
#include "battle/mission_end.h"
#include "input/menu_entry.h"
#include "platform/platform.h"
#include "ui/screens.h"

namespace gh {

namespace {

constexpr int kSallyId = 1;
constexpr int kMissionRows = 5;

const Color kLevelTan = Platform::MakeColor(205, 180, 155);

struct Mission {
  const char* label;
  const char* typeJa;
  const char* typeEn;
  const char* forceJa;
  const char* forceEn;
  const char* level;
  bool brute;                // the large monster joins the serpents
  const char* crystalLevel;  // the crystal to protect; nullptr when none
};
constexpr Mission kMissions[kMissionRows] = {
    {"1-1", "殲滅戦", "Exterminate", "少数", "a few", "Lv1", false, nullptr},
    {"1-2", "防衛戦", "DefenseBattle", "若干数", "Several", "Lv2", false, "Lv1"},
    {"1-3", "殲滅戦", "Exterminate", "やや多数", "Somewhat high", "Lv2", false, nullptr},
    {"1-4", "殲滅戦", "Exterminate", "少数", "a few", "Lv5", true, nullptr},
    {"1-5", "防衛戦", "DefenseBattle", "やや多数", "Somewhat high", "Lv2", true, "Lv2"},
};

void DrawBriefingText(Game& game, Platform& platform, const Mission& m, int reward) {
  const Assets& a = game.assets;
  DrawLabel(platform, 10, 10, 16, kPaleGreen, m.label);
  DrawLabel(platform, 10, 32, 16, kPaleGreen, m.typeJa);
  DrawLabel(platform, 68, 37, 12, kPaleGreen, m.typeEn);

  DrawLabel(platform, 10, 52, 16, kPaleGreen, "報酬");
  DrawLabel(platform, 48, 57, 12, kPaleGreen, "Reward");
  platform.DrawImageRect(110, 56, 112, 0, 16, 16, a.sheet[SheetUi], 1, 0);
  platform.SetFontSize(16);
  platform.DrawText(126, 54, kPaleGreen, "%d", reward);

  platform.DrawBox(8, 82, 206, 133, kFrameGreen, 0);
  platform.DrawBox(12, 82, 150, 114, kPanelGreen, 1);

  DrawLabel(platform, 10, 72, 16, kPaleGreen, "敵戦力");
  DrawLabel(platform, 68, 77, 12, kPaleGreen, "EnemyForce");
  platform.DrawImageRect(4, 90, 400, 80, 40, 40, a.sheet[SheetSerpent], 1, 0);
  if (m.brute) platform.DrawImageRect(24, 84, 560, 168, 56, 56, a.sheet[SheetBrute], 1, 0);

  const int forceX = m.brute ? 76 : 36;
  DrawLabel(platform, forceX, 106, 12, kPaleGreen, m.forceJa);
  DrawLabel(platform, forceX, 117, 10, kPaleGreen, m.forceEn);

  DrawLabel(platform, 11, 94, 10, kLevelTan, m.level);
  if (m.brute) DrawLabel(platform, 37, 105, 10, kLevelTan, "Lv1");

  if (m.crystalLevel != nullptr) {
    platform.DrawBox(8, 146, 206, 197, kFrameGreen, 0);
    platform.DrawBox(12, 146, 192, 178, kPanelGreen, 1);
    DrawLabel(platform, 10, 136, 16, kPaleGreen, "護衛対象");
    DrawLabel(platform, 88, 141, 12, kPaleGreen, "EscortTarget");
    platform.DrawImageRect(10, 160, 0, 40, 40, 36, a.sheet[SheetCrystal], 1, 0);
    DrawLabel(platform, 11, 156, 10, kLevelTan, m.crystalLevel);
  }
}

}  // namespace

MenuRect MissionRowRect(int row) { return {10, 50 + 30 * row, 44, 24}; }
MenuRect SallyGoRect() { return {32, 198, 144, 28}; }

void RunMissionSelect(Game& game, Platform& platform) {
  InputState& in = game.input;
  const int cleared = game.save.missionsCleared;
  const int rows = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{cleared} + 1, 0, kMissionRows));

  MenuFrame frame;
  BeginMenuFrame(game, frame);
  for (int i = 0; i < rows; ++i) {
    MenuEntrySpec spec;
    spec.rect = MissionRowRect(i);
    spec.id = i + 1;
    spec.hoverSound = SoundSmallHover;
    spec.clickSound = SoundConfirm;
    if (MenuEntry(game, platform, frame, spec).clicked) {
      game.ui.scene = Briefing;
      in.leftUsed = 1;
      game.world.QID = i;
      break;
    }
  }
  if (CloseMarkEntry(game, platform, frame)) game.ui.scene = Base;
  EndMenuFrame(game, frame);

  DrawCloseMark(game, platform);
  DrawLabel(platform, 10, 16, 16, kPaleGreen, "Stage 1");
  for (int i = 0; i < kMissionRows; ++i) {
    if (i > 0 && cleared <= i - 1) continue;
    DrawLabel(platform, 10, 50 + 30 * i, 24, in.curflag == i + 1 ? kWhite : kMenuGreen,
              kMissions[i].label);
  }
}

void RunBriefing(Game& game, Platform& platform) {
  InputState& in = game.input;
  MenuFrame frame;
  BeginMenuFrame(game, frame);
  MenuEntrySpec sally;
  sally.rect = SallyGoRect();
  sally.id = kSallyId;
  sally.hoverSound = SoundSallyHover;
  sally.clickSound = SoundSallyGo;
  if (MenuEntry(game, platform, frame, sally).clicked) {
    game.ui.scene = Battle;
    in.leftTaken = 1;
    // The next frame sets the mission up before any battle rule runs.
    game.world.missionReady = 0;
    StartMusic(platform, game.assets, kMusicBattle);
  }
  if (CloseMarkEntry(game, platform, frame)) game.ui.scene = MissionSelect;
  EndMenuFrame(game, frame);

  DrawCloseMark(game, platform);
  const Color sallyColor = in.curflag == kSallyId ? kWhite : kMenuGreen;
  DrawLabel(platform, 32, 198, 24, sallyColor, "出撃");
  DrawLabel(platform, 90, 206, 16, sallyColor, "Sally Go");
  const int qid = game.world.QID;
  if (qid >= 0 && qid < kMissionRows)
    DrawBriefingText(game, platform, kMissions[qid], MissionReward(qid));
}

}  // namespace gh
