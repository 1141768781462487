// The pause menu over a paused battle, played with the keys alone and read
// back from the state file: resume, the settings and back, a retreat that
// leaves the stones she carries and keeps the banked ones, and quitting.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/save_record.h"
#include "battle/item_kinds.h"
#include "platform/developer_hooks.h"
#include "support/file_text.h"
#include "support/key_taps.h"
#include "support/stepped_game.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

using PauseMenu = test::InTempDir;

// Keys tapped from frame 10 on, one every 8 frames, in a battle of 1-1; the
// state file after the last has acted.
struct PausedBattle {
  static constexpr int kFirstTap = 10, kTapEvery = 8;
  explicit PausedBattle(const std::string& keys)
      : last(kFirstTap + kTapEvery * test::TapCount(keys)),
        game(test::KeyTaps(keys, kFirstTap, kTapEvery) + std::to_string(last + 4) +
                 " state s.json\n",
             0) {}
  std::string Run() {
    game.RunThrough(last + 5);
    return test::FileText("s.json");
  }
  const int last;  // the frame after the last tap
  test::SteppedGame game;
};

using test::Field;

TEST_F(PauseMenu, EscapeShowsItsEntriesAndEachDoesWhatItSays) {
  const struct {
    const char* what;
    const char* keys;
    int scene;
    const char* menu;  // in the state file's menu, "" for none to look for
  } cases[] = {
      {"Escape pauses under the menu", "Escape", 90, "\"label\":\"撤退 Retreat\""},
      {"Resume", "Escape Down Return", 2, ""},
      {"Escape still resumes", "Escape Escape", 2, ""},
      {"the settings", "Escape Down Down Return", 31, "\"label\":\"音楽 Music\""},
      {"back from the settings to the pause", "Escape Down Down Return Escape", 90,
       "\"label\":\"再開 Resume\""},
      {"Retreat asks first", "Escape Down Down Down Return", 90, "\"label\":\"はい Yes\""},
      {"no to the retreat", "Escape Down Down Down Return Down Return", 90,
       "\"label\":\"終了 Quit\""},
      {"Return again on Retreat only points at No", "Escape Down Down Down Return Return", 90,
       "\"curflag\":6,"},
      {"Quit asks with No under the pointer", "Escape Up Return", 90, "\"curflag\":6,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PausedBattle b(c.keys);
    const std::string json = b.Run();
    EXPECT_NE(json.find(Field("scene", c.scene)), std::string::npos) << json.substr(0, 30);
    EXPECT_NE(json.find(c.menu), std::string::npos) << json.substr(json.find("\"menu\""));
    EXPECT_EQ(b.game.game->app.quitRequested, 0);
  }
}

// A question is drawn on the menu's panel and nowhere else: the paused battle
// around it stays as it was under the menu.
TEST_F(PauseMenu, EachQuestionStaysOnThePanel) {
  constexpr int kLeft = 96, kTop = 60, kRight = 224, kBottom = 168;  // the panel's box
  const struct {
    const char* what;
    const char* keys;  // the last asks
  } cases[] = {
      {"Retreat", "Escape Down Down Down Return"},
      {"Quit", "Escape Up Return"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PausedBattle b(c.keys);
    auto picture = [&] {
      const std::uint16_t* px = b.game.platform->BackBuffer();
      return std::vector<std::uint16_t>(px, px + kScreenWidth * kScreenHeight);
    };
    b.game.RunThrough(b.last - 9);  // before the last key
    const std::vector<std::uint16_t> menu = picture();
    b.game.RunThrough(b.last - 2);
    ASSERT_NE(b.game.game->ui.pauseQuestion, 0);
    const std::vector<std::uint16_t> question = picture();
    int changed = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool onPanel = kLeft <= x && x <= kRight && kTop <= y && y <= kBottom;
        const std::size_t at = std::size_t(y) * kScreenWidth + std::size_t(x);
        changed += !onPanel && menu[at] != question[at];
      }
    EXPECT_EQ(changed, 0);
  }
}

TEST_F(PauseMenu, RetreatGoesBackToTheBaseLeavingTheCarriedStonesAndKeepingTheBanked) {
  PausedBattle b("Escape Down Down Down Return Down Down Return");
  b.game.RunThrough(1);
  b.game.game->save.stones = 300;
  b.game.game->world.bags[0].entries[3] = ItemEntry{.item = kStoneItem, .amount = 25};
  const std::string json = b.Run();
  EXPECT_NE(json.find(Field("scene", 10)), std::string::npos);
  EXPECT_NE(json.find(Field("stones", 300)), std::string::npos);
  EXPECT_NE(json.find("\"bag0\":[]"), std::string::npos);
  EXPECT_NE(json.find(Field("actorCount", 0)), std::string::npos);
  // The retreat is saved with the bank as it was.
  SaveValues saved;
  ASSERT_EQ(ReadSaveRecord("gh_save.dat", saved), SaveRead::Read);
  EXPECT_EQ(saved.stones, 300);
}

TEST_F(PauseMenu, QuitAfterYesEndsTheGame) {
  PausedBattle b("Escape Up Return Down Return");
  b.game.RunThrough(b.last);
  EXPECT_EQ(b.game.game->app.quitRequested, 1);
}

TEST_F(PauseMenu, AClickOnResumeFiresNoBolt) {
  test::SteppedGame g("10 tap Escape\n20 mouse 150 78\n30 tap left\n40 state s.json\n", 0);
  g.RunThrough(41);
  const std::string json = test::FileText("s.json");
  EXPECT_NE(json.find(Field("scene", 2)), std::string::npos);
  EXPECT_NE(json.find("\"shots\":[]"), std::string::npos);
}

}  // namespace
}  // namespace gh
