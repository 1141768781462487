// The mission list and a mission's briefing with its start button.
#include <algorithm>
#include <cstdint>

#include "app/assets.h"
#include "app/game.h"
#include "app/sheet_ids.h"
#include "app/sounds/SoundConfirm.h"
#include "app/sounds/SoundSallyGo.h"
#include "app/sounds/SoundSallyHover.h"
#include "app/sounds/SoundSmallHover.h"
#include "app/sounds/kMusicBattle.h"
#include "battle/missions.h"
#include "battle/monster_kinds.h"
#include "input/menu_entry.h"
#include "platform/platform.h"
#include "ui/screens.h"

namespace gh {

namespace {

constexpr int kSallyId = 1;
const Color kLevelTan = Platform::MakeColor(205, 180, 155);
constexpr int kFirstIconX = 4, kIconStep = 20;

// Lays out one mission's briefing from top to bottom: title and type, reward, enemy force and, for
// missions that have one, the crystal to defend. It only draws; the input is handled in
// RunBriefing before this is called.
void DrawBriefingText(Game& game, Platform& platform, const Mission& mission) {
  const Assets& a = game.assets;
  const MissionBriefing& m = mission.briefing;
  DrawLabel(platform, 10, 10, 16, kPaleGreen, mission.label);
  DrawLabel(platform, 10, 32, 16, kPaleGreen, m.typeJa);
  DrawLabel(platform, 68, 37, 12, kPaleGreen, m.typeEn);

  DrawLabel(platform, 10, 52, 16, kPaleGreen, "報酬");
  DrawLabel(platform, 48, 57, 12, kPaleGreen, "Reward");
  platform.DrawImageRect(110, 56, 112, 0, 16, 16, a.sheet[SheetUi], 1, 0);
  platform.SetFontSize(16);
  platform.DrawText(126, 54, kPaleGreen, "%d", mission.reward);

  platform.DrawBox(8, 82, 206, 133, kFrameGreen, 0);
  platform.DrawBox(12, 82, 150, 114, kPanelGreen, 1);

  DrawLabel(platform, 10, 72, 16, kPaleGreen, "敵戦力");
  DrawLabel(platform, 68, 77, 12, kPaleGreen, "EnemyForce");
  // Each kind's icon 20 pixels right of the one before, the force's words
  // after the last, then each level over its icon.
  int shown = 0;
  // The list ends at the first force with no level or with an unknown kind. Stopping there, not
  // skipping, means that forces 0 to shown - 1 are all valid, which the level loop below relies
  // on.
  for (const BriefingForce& force : m.forces) {
    const MonsterKind* kind = force.level ? FindMonsterKind(force.kind) : nullptr;
    if (kind == nullptr) break;
    const Look& look = kind->look;
    // The icon's column and row count cells of the kind's own size, so column 2 in a sheet of
    // 16-pixel cells starts at x 32.
    platform.DrawImageRect(kFirstIconX + kIconStep * shown, look.iconY, look.cell * look.icon.col,
                           look.cell * look.icon.row, look.cell, look.cell,
                           SheetHandleOf(a, *kind), 1, 0);
    ++shown;
  }

  // The words start at x 36 for one icon, 76 for two and 116 for three. The max keeps them at 36
  // when no icon was drawn.
  const int forceX = 36 + 40 * (std::max(shown, 1) - 1);
  DrawLabel(platform, forceX, 106, 12, kPaleGreen, m.forceJa);
  DrawLabel(platform, forceX, 117, 10, kPaleGreen, m.forceEn);

  for (int i = 0; i < shown; ++i) {
    // This lookup needs no null check: the first loop counted only kinds it had found. Levels get
    // a pass of their own so that a later icon cannot cover an earlier level.
    const Look& look = FindMonsterKind(m.forces[std::size_t(i)].kind)->look;
    DrawLabel(platform, kFirstIconX + kIconStep * i + look.levelAt.dx, look.iconY + look.levelAt.dy,
              10, kLevelTan, m.forces[std::size_t(i)].level);
  }

  // Without a crystal level the mission has no escort panel.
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

// The clickable area of a row. Its corner and its step of 30 match where RunMissionSelect draws
// the label, so row 2 is at y 110 in both; change them together.
MenuRect MissionRowRect(int row) { return {10, 50 + 30 * row, 44, 24}; }
MenuRect SallyGoRect() { return {32, 198, 144, 28}; }

// Handles the clicks first and draws afterwards, so the list is still drawn on the frame that
// leaves for another scene.
void RunMissionSelect(Game& game, Platform& platform) {
  InputState& in = game.input;
  const int cleared = game.save.missionsCleared;
  // The missions won plus the next one can be clicked: 0 cleared gives one row, 2 cleared give
  // three, and the clamp stops at the last mission. The sum is taken in 64 bits so that a very
  // large saved count cannot overflow.
  const int rows = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{cleared} + 1, 0, kMissionCount));

  MenuFrame frame;
  BeginMenuFrame(game, frame);
  for (int i = 0; i < rows; ++i) {
    MenuEntrySpec spec;
    spec.rect = MissionRowRect(i);
    spec.id = i + 1;
    spec.hoverSound = SoundSmallHover;
    spec.clickSound = SoundConfirm;
    spec.label = kMissions[i].label;
    if (MenuEntry(game, platform, frame, spec).clicked) {
      game.ui.scene = Briefing;
      in.leftUsed = 1;
      // The row's index is what RunBriefing later looks the mission up by.
      game.world.QID = i;
      break;
    }
  }
  if (CloseMarkEntry(game, platform, frame)) game.ui.scene = Base;
  EndMenuFrame(game, frame);

  DrawCloseMark(game, platform);
  DrawLabel(platform, 10, 16, 16, kPaleGreen, "Stage 1");
  for (int i = 0; i < kMissionCount; ++i) {
    // Shows the first mission whatever the count, and each later one once the mission before it is
    // cleared: row 2 needs at least 2.
    if (i > 0 && cleared <= i - 1) continue;
    DrawLabel(platform, 10, 50 + 30 * i, 24, in.curflag == i + 1 ? kWhite : kMenuGreen,
              kMissions[i].label);
    // Beside each mission won at least once.
    if (i < cleared) {
      DrawLabel(platform, 60, 56 + 30 * i, 16, kLevelTan, "済");
      DrawLabel(platform, 80, 61 + 30 * i, 10, kLevelTan, "Cleared");
    }
  }
}

// Starts the battle or goes back to the list. As in RunMissionSelect, the input comes before the
// drawing, and the button's label sits at the corner of SallyGoRect.
void RunBriefing(Game& game, Platform& platform) {
  InputState& in = game.input;
  MenuFrame frame;
  BeginMenuFrame(game, frame);
  MenuEntrySpec sally;
  sally.rect = SallyGoRect();
  sally.id = kSallyId;
  sally.hoverSound = SoundSallyHover;
  sally.clickSound = SoundSallyGo;
  sally.label = "出撃 Sally Go";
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
  // If QID matches no mission the text is left out, while the close mark and the button are still
  // drawn.
  if (const Mission* mission = FindMission(game.world.QID))
    DrawBriefingText(game, platform, *mission);
}

}  // namespace gh
