// The pause menu, over the paused battle: resume, the settings, a retreat to
// the base and quitting the game, the last two after a question.
#include "app/assets.h"
#include "app/game.h"
#include "app/sounds/SoundClose.h"
#include "app/sounds/SoundConfirm.h"
#include "app/sounds/SoundMenuHover.h"
#include "battle/mission_end.h"
#include "input/menu_entry.h"
#include "platform/blend_scope.h"
#include "platform/platform.h"
#include "ui/screens.h"

namespace gh {

namespace {

enum PauseId { kResumeId = 1, kSettingsId = 2, kRetreatId = 3, kQuitId = 4, kYesId = 5, kNoId = 6 };

struct PauseEntry {
  int id;
  const char* ja;
  const char* en;
  int enX;            // where the English starts, past the Japanese
  const char* label;  // both, for the state file
};
constexpr PauseEntry kPauseEntries[] = {
    {kResumeId, "再開", "Resume", 40, "再開 Resume"},
    {kSettingsId, "設定", "Settings", 40, "設定 Settings"},
    {kRetreatId, "撤退", "Retreat", 40, "撤退 Retreat"},
    {kQuitId, "終了", "Quit", 40, "終了 Quit"},
};
// No comes first and lies under the pointer that asked, so a second click
// (or Return pressed twice) takes nothing away.
constexpr PauseEntry kAnswers[] = {
    {kNoId, "いいえ", "No", 40, "いいえ No"},
    {kYesId, "はい", "Yes", 28, "はい Yes"},
};

// The panel sits in the middle of the map, below the pause label.
constexpr int kPanelLeft = 96, kPanelTop = 60, kPanelRight = 224, kPanelBottom = 168;

MenuRect EntryRect(int row) { return {kPanelLeft + 12, kPanelTop + 10 + 24 * row, 104, 16}; }
MenuRect AnswerRect(int k) {
  return k == 0 ? MenuRect{kPanelLeft + 8, kPanelTop + 88, 56, 16}
                : MenuRect{kPanelLeft + 72, kPanelTop + 88, 48, 16};
}

void Resume(Game& game) {
  game.ui.scene = Battle;
  game.ui.pauseQuestion = 0;
}

void Answer(Game& game, Platform& platform, int id) {
  const int question = game.ui.pauseQuestion;
  game.ui.pauseQuestion = 0;
  if (id != kYesId) return;
  if (question == kRetreatId) RetreatFromMission(game, platform);
  if (question == kQuitId) game.app.quitRequested = 1;
}

void DrawPauseEntry(Platform& platform, const MenuRect& r, const PauseEntry& e, bool on,
                    int size) {
  const Color c = on ? kWhite : kMenuGreen;
  DrawLabel(platform, r.left, r.top, size, c, e.ja);
  DrawLabel(platform, r.left + e.enX, r.top + size - 12, 12, c, e.en);  // the same foot
}

// The menu's hover is the pause's own: the battle resumes with the curflag it
// had, as it did before there was a menu.
void KeepBattlesCurflag(Game& game) {
  Interface& ui = game.ui;
  const bool paused = BattlePaused(game);
  if (paused && ui.pauseMenuUp == 0) {
    ui.pauseMenuUp = 1;
    ui.curflagBeforePause = game.input.curflag;
  }
  if (ui.scene == Battle && ui.pauseMenuUp == 1) game.input.curflag = ui.curflagBeforePause;
  if (!paused && ui.scene != SettingsScene) ui.pauseMenuUp = 0;
}

}  // namespace

void RunPauseMenu(Game& game, Platform& platform) {
  KeepBattlesCurflag(game);
  if (!BattlePaused(game)) {
    game.ui.pauseQuestion = 0;  // a battle resumed by Escape asks nothing next time
    return;
  }
  InputState& in = game.input;
  {
    BlendScope dim(platform, 1, 210);
    platform.DrawBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kPanelGreen, 1);
  }
  platform.DrawBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kFrameGreen, 0);

  const bool asking = game.ui.pauseQuestion != 0;
  const PauseEntry* entries = asking ? kAnswers : kPauseEntries;
  const int count = asking ? int(std::size(kAnswers)) : int(std::size(kPauseEntries));
  MenuFrame frame;
  BeginMenuFrame(game, frame);
  int clicked = 0;
  for (int k = 0; k < count; ++k) {
    MenuEntrySpec spec;
    spec.rect = asking ? AnswerRect(k) : EntryRect(k);
    spec.id = entries[k].id;
    spec.hoverSound = SoundMenuHover;
    spec.hoverRule = HoverSoundRule::OnEveryChange;
    spec.clickSound = entries[k].id == kNoId ? SoundClose : SoundConfirm;
    spec.label = entries[k].label;
    if (MenuEntry(game, platform, frame, spec).clicked) clicked = entries[k].id;
  }
  EndMenuFrame(game, frame);

  for (int k = 0; k < count; ++k)
    DrawPauseEntry(platform, asking ? AnswerRect(k) : EntryRect(k), entries[k],
                   in.curflag == entries[k].id, asking ? 12 : 16);
  if (asking) {
    const bool retreat = game.ui.pauseQuestion == kRetreatId;
    DrawLabel(platform, kPanelLeft + 12, kPanelTop + 8, 16, kPaleGreen,
              retreat ? "撤退？" : "終了？");
    // Three short lines: the panel holds some 18 letters of this size a line.
    DrawLabel(platform, kPanelLeft + 12, kPanelTop + 28, 12, kPaleGreen,
              retreat ? "Retreat?" : "Quit?");
    DrawLabel(platform, kPanelLeft + 12, kPanelTop + 42, 12, kPaleGreen, "the stones she");
    DrawLabel(platform, kPanelLeft + 12, kPanelTop + 56, 12, kPaleGreen, "carries are lost");
  }

  if (clicked == 0) return;
  in.leftUsed = 1;
  in.leftTaken = 1;  // the click fires no bolt in the battle it resumes
  switch (clicked) {
    case kResumeId: Resume(game); break;
    case kSettingsId: OpenSettings(game, Paused); break;
    case kRetreatId:
    case kQuitId: game.ui.pauseQuestion = clicked; break;
    default: Answer(game, platform, clicked); break;
  }
}

}  // namespace gh
