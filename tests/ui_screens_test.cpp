// The menu screens, the battle HUD and both endings, frame by frame on a
// recording platform: input sampling, then the interface layer.
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/frame.h"
#include "app/game.h"
#include "app/sheet_ids.h"
#include "battle/actor_kinds.h"
#include "battle/item_kinds.h"
#include "battle/missions.h"
#include "battle/shot_kinds.h"
#include "battle/shots.h"
#include "input/input_sampling.h"
#include "support/call_log_platform.h"
#include "support/recording_platform.h"
#include "ui/screens.h"

namespace gh {
namespace {

using test::CallLogPlatform;

// The platform `p` keeps its call log for the whole test, and `Frame` adds to it without clearing.
// `Played` and `Drew` therefore answer for everything since the start or the last
// `p.calls.clear()`, so a test that asks about one frame alone must clear the log before it.
class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    game = NewGame();
    test::HandlesAreIds(*game);
    // With -1 in place of a handle the event sheet counts as not yet loaded, which lets the
    // failure test count its load. It has to follow `HandlesAreIds`, which works on the same
    // game's handles.
    game->assets.sheet[SheetEvent] = -1;  // loaded on the first failure frame
  }
  // One frame as the game runs it for the interface: the pointer, sampling,
  // then the layer with the battle's endings. `walking` stands for the
  // heroine's walking step.
  void Frame(int x, int y, int buttons = 0, bool walking = false) {
    p.mouseX = x;
    p.mouseY = y;
    p.buttons = buttons;
    // The pointer goes into the world before sampling, so `SampleInput` and the interface see the
    // same position in the same frame.
    p.MousePosition(&game->world.mouseX, &game->world.mouseY);
    SampleInput(*game, p);
    // The flag goes up after sampling and before the interface steps, where the portal's charge is
    // worked out. `Frame` itself does not lower it again; passing false just leaves it alone.
    if (walking) game->world.actors[0].moving = 1;
    RunInterfaceSteps(*game, p);
  }
  // A press and release at (x, y), with the pointer resting there first.
  void Click(int x, int y) {
    // The first frame lets the hover settle with no button down, so the second is a fresh press.
    // The third releases the button; without it a following `Click` on another spot would begin
    // with the button held.
    Frame(x, y);
    Frame(x, y, kMouseLeft);
    Frame(x, y);
  }
  int Played(int id) const {
    // The whole logged line must match, both trailing arguments included, so a sound played with
    // other values there is not counted.
    const std::string call = "PlaySound " + std::to_string(id) + " 1 1";
    return int(std::count(p.calls.begin(), p.calls.end(), call));
  }
  bool Drew(int x, int y, const std::string& text) const {
    // The position is matched at the head of the logged line and the text at its tail, so the
    // arguments between them are ignored. The leading space makes the text begin at a word: "4321"
    // is not found in "14321". The length check keeps the subtraction in `compare` from wrapping
    // round on a short line.
    const std::string tail = " " + text;
    const std::string head = "DrawText " + std::to_string(x) + " " + std::to_string(y) + " ";
    return std::any_of(p.calls.begin(), p.calls.end(), [&](const std::string& c) {
      return c.rfind(head, 0) == 0 && c.size() >= tail.size() &&
             c.compare(c.size() - tail.size(), tail.size(), tail) == 0;
    });
  }

  std::unique_ptr<Game> game;
  CallLogPlatform p;
};

// --- options -------------------------------------------------------------

struct OptionsCase {
  const char* name;
  int clickRowY;  // 0: no mode clicked
  int startMode;
  int modeAfter;
  int saveRequested;
};

// The rows at y 80, 105 and 130 choose modes 0, 1 and 2. A click counts as a choice even when the
// mode stays the same: `SameModeAgain` starts and ends at 0 and still asks for a save, while
// `NoChoice` closes the screen with nothing to save.
class OptionsClose : public Screens, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(OptionsClose, RequestsASaveOnlyWhenAModeWasClicked) {
  const OptionsCase& c = GetParam();
  game->ui.scene = Options;
  game->save.OptionSlots[0] = c.startMode;
  if (c.clickRowY > 0) Click(60, c.clickRowY);
  EXPECT_EQ(game->save.OptionSlots[0], c.modeAfter);
  Click(260, 50);  // the close mark
  EXPECT_EQ(game->ui.scene, Title);
  EXPECT_EQ(Played(135), 1);
  EXPECT_EQ(game->app.saveRequested, c.saveRequested);
  // Closing hands the pending change over: `settingsDirty` is back to 0 whether or not a save was
  // requested, so nothing is left pending on the title.
  EXPECT_EQ(game->ui.settingsDirty, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsClose,
    ::testing::Values(OptionsCase{"Window2", 105, 0, 1, 1}, OptionsCase{"Window1", 130, 0, 2, 1},
                      OptionsCase{"SameModeAgain", 80, 0, 0, 1},
                      OptionsCase{"NoChoice", 0, 1, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Screens, OptionsHoverSoundsOnlyForAModeNotChosen) {
  game->ui.scene = Options;
  game->save.OptionSlots[0] = 0;
  Frame(60, 80);   // the chosen mode's row
  // Empty space between the two rows makes the second one a new arrival of the pointer. The single
  // sound then belongs to the row at 105, as the chosen row at 80 gave none.
  Frame(200, 200);
  Frame(60, 105);  // another mode
  EXPECT_EQ(Played(134), 1);
}

// --- title ---------------------------------------------------------------

TEST_F(Screens, TitleWordsLightOnlyUnderThePointerAndExitIsSilent) {
  game->ui.scene = Title;
  // Away from the words, the lit piece of EXIT must not be drawn at all. This has to be checked
  // before the pointer moves onto EXIT, because the log is not cleared between the two frames.
  Frame(10, 10);
  EXPECT_EQ(std::count_if(p.calls.begin(), p.calls.end(),
                          [](const std::string& c) { return c.rfind("DrawImageRect 137 197 320 30", 0) == 0; }),
            0);
  Frame(150, 200);  // on EXIT
  EXPECT_TRUE(p.Called("DrawImageRect 137 197 320 30 40 10 120"));
  Frame(150, 200, kMouseLeft);
  EXPECT_EQ(game->app.quitRequested, 1);
  // Sound 132 is the chime START plays on its way to the base; EXIT asks to quit without it. The
  // one 131 is the hover tick, which the press does not repeat.
  EXPECT_EQ(Played(132), 0);
  EXPECT_EQ(Played(131), 1);
}

// --- base menu -------------------------------------------------------------

TEST_F(Screens, TheBaseMenuShowsTheBankedStones) {
  game->ui.scene = Base;
  game->save.stones = 4321;
  Frame(300, 230);
  EXPECT_TRUE(Drew(140, 102, "4321"));
  EXPECT_TRUE(Drew(78, 105, "Stones"));
  EXPECT_TRUE(p.Called("DrawImageRect 122 104 112 0 16 16 " + std::to_string(SheetUi) + " 1 0"));
}

// --- mission list --------------------------------------------------------

class MissionList : public Screens, public ::testing::WithParamInterface<int> {};

TEST_P(MissionList, ShowsOneRowMoreThanClearedUpToTheLastMission) {
  const int cleared = GetParam();
  // The sum is made in `long long` because one case has 2147483647 missions cleared, and adding 1
  // to that as an `int` would overflow. With 2 cleared there are 3 rows; from `kMissionCount`
  // cleared upward the count stays at `kMissionCount`.
  const int rows = int(std::min<long long>(cleared + 1LL, kMissionCount));
  game->ui.scene = MissionSelect;
  game->save.missionsCleared = cleared;
  Frame(100, 230);
  for (int i = 0; i < kMissionCount; ++i) {
    EXPECT_EQ(Drew(10, 50 + 30 * i, kMissions[i].label), i < rows) << kMissions[i].label;
    // A mission won at least once has its mark beside it.
    EXPECT_EQ(Drew(80, 61 + 30 * i, "Cleared"), i < cleared) << kMissions[i].label;
  }
  // Each shown row answers; nothing answers below the last.
  Click(20, 50 + 30 * rows + 5);
  // The click below the list has to leave the scene alone, or the next click would land on another
  // screen. With 2 cleared, y 145 lies under the third row and does nothing, then y 115 lies on it
  // and opens the briefing with `QID` 2.
  EXPECT_EQ(game->ui.scene, MissionSelect);
  Click(20, 50 + 30 * (rows - 1) + 5);
  EXPECT_EQ(game->ui.scene, Briefing);
  EXPECT_EQ(game->world.QID, rows - 1);
}

// The values cover a fresh game, a list partly open, the last mission just unlocked, all of them
// won, and counts above the table's end, where rows must not be read past the last mission.
INSTANTIATE_TEST_SUITE_P(Cases, MissionList,
                         ::testing::Values(0, 2, kMissionCount - 1, kMissionCount,
                                           kMissionCount + 4, 2147483647));

// The briefing of every mission, as the mission table of the game's design
// has it: one row here for each row of the table.
struct BriefingCase {
  const char* label;
  const char* typeJa;
  const char* typeEn;
  const char* reward;
  const char* forceJa;
  const char* forceEn;
  const char* level;
  const char* bruteLevel;    // nullptr: the serpent's icon alone
  const char* crystalLevel;  // nullptr: no crystal to protect
};

// The order matters: a row's place in this table is the `QID` it is checked against, so a new
// mission's row goes at the same index as in `kMissions`.
constexpr BriefingCase kBriefings[] = {
    {"1-1", "殲滅戦", "Exterminate", "1", "少数", "a few", "Lv1", nullptr, nullptr},
    {"1-2", "防衛戦", "DefenseBattle", "6", "若干数", "Several", "Lv2", nullptr, "Lv1"},
    {"1-3", "殲滅戦", "Exterminate", "30", "やや多数", "Somewhat high", "Lv2", nullptr, nullptr},
    {"1-4", "殲滅戦", "Exterminate", "50", "少数", "a few", "Lv5", "Lv1", nullptr},
    {"1-5", "防衛戦", "DefenseBattle", "130", "やや多数", "Somewhat high", "Lv2", "Lv1", "Lv2"},
};

TEST_F(Screens, EveryMissionBriefsItsTypeRewardForceAndCrystal) {
  // An `ASSERT` and not an `EXPECT`, because the loop indexes `kBriefings` up to `kMissionCount`
  // and would run past its end if the table were shorter.
  ASSERT_EQ(int(std::size(kBriefings)), kMissionCount) << "a briefing case for every mission";
  for (int qid = 0; qid < kMissionCount; ++qid) {
    const BriefingCase& c = kBriefings[qid];
    SCOPED_TRACE(c.label);
    // Without this the words of earlier missions would still be in the log. The crystal heading
    // from 1-2 would then be found again for 1-3, which has no crystal.
    p.calls.clear();
    game->ui.scene = Briefing;
    game->world.QID = qid;
    Frame(300, 230);
    EXPECT_TRUE(Drew(10, 10, c.label));
    EXPECT_TRUE(Drew(10, 32, c.typeJa));
    EXPECT_TRUE(Drew(68, 37, c.typeEn));
    EXPECT_TRUE(Drew(126, 54, c.reward));
    // The brute's icon takes up room beside the serpent's, so the words for the force move 40
    // pixels to the right, from x 36 to x 76, when there is one.
    const int forceX = c.bruteLevel != nullptr ? 76 : 36;
    EXPECT_TRUE(Drew(forceX, 106, c.forceJa));
    EXPECT_TRUE(Drew(forceX, 117, c.forceEn));
    EXPECT_TRUE(Drew(11, 94, c.level));
    EXPECT_EQ(p.Called("DrawImageRect 24 84 560 168 56 56 117 1 0"), c.bruteLevel != nullptr);
    if (c.bruteLevel != nullptr) {
      EXPECT_TRUE(Drew(37, 105, c.bruteLevel));
    }
    EXPECT_EQ(Drew(10, 136, "護衛対象"), c.crystalLevel != nullptr);
    if (c.crystalLevel != nullptr) {
      EXPECT_TRUE(Drew(11, 156, c.crystalLevel));
    }
  }
}

TEST_F(Screens, TheSecondMissionBriefsTheCrystalToProtect) {
  game->ui.scene = MissionSelect;
  game->save.missionsCleared = 1;
  // This goes in through the list instead of setting `QID` by hand: with one mission cleared two
  // rows are shown, and y 85 is 5 pixels into the second (50 + 30 + 5).
  Click(20, 85);
  EXPECT_EQ(game->world.QID, 1);
  Frame(300, 230);
  EXPECT_TRUE(Drew(10, 136, "護衛対象"));
  EXPECT_TRUE(Drew(11, 156, "Lv1"));
  EXPECT_TRUE(Drew(126, 54, "6"));
}

// --- enhancement ---------------------------------------------------------

struct PurchaseCase {
  const char* name;
  // `row` is the index into `UpgradeLevels` as well as the line on the screen, and `level` is the
  // level before the purchase, which sets the price.
  int row, level, stones;
  bool bought;
  int stonesAfter;
};

class Purchase : public Screens, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(Purchase, CostsAndLimits) {
  const PurchaseCase& c = GetParam();
  game->ui.scene = Enhancement;
  game->save.UpgradeLevels[c.row] = c.level;
  game->save.stones = c.stones;
  // Rows start at y 45 and are 18 high, and the 8 lands near a row's middle. Row 4 gives 45 + 72 +
  // 8 = 125.
  const int y = 45 + 18 * c.row + 8;
  // Held for several frames: one level per press.
  Frame(60, y);
  Frame(60, y, kMouseLeft);
  Frame(60, y, kMouseLeft);
  Frame(60, y, kMouseLeft);
  Frame(60, y);
  EXPECT_EQ(game->save.UpgradeLevels[c.row], c.level + (c.bought ? 1 : 0));
  EXPECT_EQ(game->save.stones, c.stonesAfter);
  EXPECT_EQ(Played(138), c.bought ? 1 : 0);
  // A purchase only marks the change as pending; the save is requested when the close mark is
  // clicked. A refused purchase leaves both flags at 0, so closing the screen writes nothing.
  EXPECT_EQ(game->ui.settingsDirty, c.bought ? 1 : 0);
  Click(190, 25);  // the close mark
  EXPECT_EQ(game->ui.scene, Base);
  EXPECT_EQ(game->app.saveRequested, c.bought ? 1 : 0);
}

// Prices are tested from both sides: 29 stones fail and 30 pass for Energy at level 0, 40 fail and
// 41 pass for Damage at level 10. Reload can be bought at 59 but not at 60, however full the
// purse. The lowest `int` is written as a subtraction because 2147483648 does not fit in an `int`
// literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, Purchase,
    ::testing::Values(PurchaseCase{"EnergyShortOfThirty", 1, 0, 29, false, 29},
                      PurchaseCase{"EnergyForThirty", 1, 0, 30, true, 0},
                      PurchaseCase{"DamageLevelNine", 0, 9, 10, true, 0},
                      PurchaseCase{"DamageLevelTen", 0, 10, 41, true, 0},
                      PurchaseCase{"DamageLevelTenShort", 0, 10, 40, false, 40},
                      PurchaseCase{"PierceLevelOne", 4, 1, 6000, true, 1000},
                      PurchaseCase{"ReloadLastLevel", 2, 59, 237, true, 0},
                      PurchaseCase{"ReloadAtLimit", 2, 60, 100000, false, 100000},
                      PurchaseCase{"SecondReloadAtLimit", 6, 479, 250000, false, 250000},
                      // Levels below 0 come only from a hand-edited record; their
                      // price is nothing or less, and a purchase must cost a stone.
                      PurchaseCase{"LevelMinusOneIsNotFree", 0, -1, 0, false, 0},
                      PurchaseCase{"NegativeLevelGivesNoStones", 1, -5, 100, false, 100},
                      PurchaseCase{"LowestLevelWithAFullPurse", 4, -2147483647 - 1, 250000,
                                   false, 250000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Screens, EnhancementShowsLimitsHitPointsAndTheFullPurse) {
  game->ui.scene = Enhancement;
  game->save.UpgradeLevels[2] = 60;
  game->save.UpgradeLevels[7] = 3;
  game->save.stones = 250000;
  Frame(300, 230);
  EXPECT_TRUE(Drew(174, 45 + 18 * 2 + 2, "MAX"));
  // Each level of this row is worth five shown hit points, so level 3 reads +15.
  EXPECT_TRUE(Drew(6, 45 + 18 * 7 + 2, "MaxHP+15"));
  EXPECT_TRUE(Drew(174, 45 + 2, "1"));  // Damage at level 0
  EXPECT_TRUE(Drew(24, 16, "250000 MAX"));
}

TEST_F(Screens, EnhancementDrawsLevelsFromACorruptRecordInFull) {
  game->ui.scene = Enhancement;
  game->save.UpgradeLevels[7] = 2147483647;
  game->save.UpgradeLevels[0] = -2147483647 - 1;
  Frame(300, 230);
  // Five times 2147483647 is 10737418235, far beyond an `int`, so the shown value has to be worked
  // out in a wider type. The Damage row just puts the level after its fixed plus sign, which is
  // why a negative one reads "+-".
  EXPECT_TRUE(Drew(6, 45 + 18 * 7 + 2, "MaxHP+10737418235"));
  EXPECT_TRUE(Drew(24, 45 + 2, "Damage+-2147483648"));
}

TEST_F(Screens, TheRowUnderThePointerAsTheScreenOpensStaysQuiet) {
  game->ui.scene = Base;
  Frame(20, 58);  // "Enchance", which lies over the first upgrade rows
  // The press itself opens the screen, with the pointer already over its first upgrade row (y 45
  // to 63). The frame after it, still at the same point, must not sound as if the pointer had just
  // arrived.
  Frame(20, 58, kMouseLeft);
  EXPECT_EQ(game->ui.scene, Enhancement);
  EXPECT_EQ(game->input.curflag, 88);
  Frame(20, 58);
  EXPECT_EQ(Played(139), 0);
  // Unlike the title's words, the upgrade rows sound on a step straight from one to the next with
  // no empty space between, so two moves give two sounds.
  Frame(20, 45 + 18 * 3 + 8);  // straight onto another row
  Frame(20, 45 + 18 * 4 + 8);  // and the next
  EXPECT_EQ(Played(139), 2);
}

// --- pause and results ---------------------------------------------------

class EscapeKey : public Screens, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Results 1, 2 and 5 are the failure, the failure after its text has gone, and the win. Escape
// leaves the scene at `Battle` in all three; with result 0 it pauses.
TEST_P(EscapeKey, PausesOnlyWhileTheBattleIsPlayed) {
  const auto [result, sceneAfter] = GetParam();
  game->ui.scene = Battle;
  game->world.battleResult = result;
  game->world.actors[0].kind = kHeroine;
  p.keys[Key::Escape] = 1;
  Frame(160, 120);
  EXPECT_EQ(game->ui.scene, sceneAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, EscapeKey,
                         ::testing::Values(std::pair{0, int(Paused)}, std::pair{1, int(Battle)},
                                           std::pair{2, int(Battle)}, std::pair{5, int(Battle)}));

// A battle about to be left, with enough in it to show what the return clears. The heroine at
// (400, 400) under the camera at (240, 280) stands at screen point (160, 120), where most tests
// rest the pointer. `tt` starts at 0 so that the portal opens as `shots[0]`.
class Ending : public Screens {
 protected:
  void SetUp() override {
    Screens::SetUp();
    World& w = game->world;
    game->ui.scene = Battle;
    w.actorCount = 3;
    w.actors[0].kind = kHeroine;
    w.actors[0].Lx = 400;
    w.actors[0].Ly = 400;
    w.cameraX = 240;
    w.cameraY = 280;
    w.dropCount = 4;
    w.mm = 2;
    w.tt = 0;
    // Stones in two entries of her bag, and something that is not stones.
    w.bags[0].entries[3] = {kStoneItem, 0, 7, 2, {}};
    // Split over two entries, 7 and 5, so a return that banked just the first would pay 7 and not
    // 12. The 20 of item 3 must be neither banked nor removed.
    w.bags[0].entries[9] = {kStoneItem, 0, 5, 2, {}};
    w.bags[0].entries[4] = {3, 0, 20, 1, {}};
  }
  int StonesInBag() const {
    int n = 0;
    for (const ItemEntry& e : game->world.bags[0].entries)
      if (e.item == kStoneItem) n += e.amount;
    return n;
  }
};

TEST_F(Ending, RightClickOnTheFailureScreenReturnsAndBanksTheStones) {
  World& w = game->world;
  w.battleResult = 1;
  w.actors[0].deathTimer = 60;
  w.actors[0].status = 99;
  game->save.stones = 100;
  game->ui.eventSheetState = 0;
  // Two failure frames and a single load of image 121: the sheet is fetched on the first and kept
  // for the second.
  Frame(160, 120);
  Frame(160, 120);
  EXPECT_EQ(std::count_if(p.calls.begin(), p.calls.end(),
                          [](const std::string& c) { return c == "LoadImageResource 121"; }),
            1);
  EXPECT_EQ(game->ui.scene, Battle);
  Frame(160, 120, kMouseRight);
  EXPECT_EQ(game->ui.scene, Base);
  EXPECT_EQ(w.battleResult, 0);
  EXPECT_EQ(w.actors[0].kind, 0);
  EXPECT_EQ(w.actors[0].deathTimer, 0);
  // One sum checks four counts; as none goes below 0, a total of 0 means that actors, drops, `mm`
  // and `tt` were all cleared.
  EXPECT_EQ(w.actorCount + w.dropCount + w.mm + w.tt, 0);
  // The 100 banked and the 12 carried make 112, with no reward for a failed mission. A retreat
  // from the pause menu differs, as it leaves the carried stones behind.
  EXPECT_EQ(game->save.stones, 112);
  EXPECT_EQ(StonesInBag(), 0);
  EXPECT_EQ(w.bags[0].entries[4].item, 3);
  EXPECT_EQ(game->app.saveRequested, 1);
}

TEST_F(Ending, ARightButtonAlreadyTakenDoesNotReturn) {
  game->world.battleResult = 2;
  game->world.actors[0].deathTimer = 500;
  // The mark is set before the frame, as if something else had already used this press. The button
  // being down is then not enough to leave the battle.
  game->input.rightTaken = 1;
  Frame(160, 120, kMouseRight);
  EXPECT_EQ(game->ui.scene, Battle);
}

TEST_F(Ending, TheKeysWayBackIsNamedOnceTheFailureTextHasFaded) {
  World& w = game->world;
  w.battleResult = 1;
  // The timer is set directly on either side of the change instead of running hundreds of frames:
  // at 354 the failure words still stand and the keys' hint is absent, at 356 the hint is there.
  w.actors[0].deathTimer = 354;
  Frame(160, 120);
  EXPECT_FALSE(Drew(80, 98, "Return or pad A to go back"));
  EXPECT_TRUE(Drew(84, 112, "MISSION FAILED"));
  p.calls.clear();
  w.actors[0].deathTimer = 356;
  Frame(160, 120);
  EXPECT_TRUE(Drew(80, 84, "エンターかパッドAで戻る"));
  EXPECT_TRUE(Drew(80, 98, "Return or pad A to go back"));
  // The game's own hint for the right button is still where it was.
  p.calls.clear();
  Frame(170, 120);
  EXPECT_TRUE(Drew(4, 16, "Right click to return"));
}

TEST_F(Ending, TheFailureTextIsGoneAfterFourHundredFrames) {
  World& w = game->world;
  w.battleResult = 1;
  // 400 is the last value at which the result stays 1; at 401 it becomes 2, the state in which the
  // picture remains without the words.
  w.actors[0].deathTimer = 400;
  Frame(160, 120);
  EXPECT_EQ(w.battleResult, 1);
  w.actors[0].deathTimer = 401;
  Frame(160, 120);
  EXPECT_EQ(w.battleResult, 2);
}

// Her hit points, as shown values, beside her health bar: only while the bar
// is drawn (hurt, alive, the battle not yet decided).
struct HitPointCase {
  // Hit points are held in hundredths of the shown value: 2650 reads as 26, and 100 as 1. Below
  // 100 she counts as fallen, so 99 shows nothing, and neither does a full 5000 of 5000.
  int hp, maxHp, result;
  bool shown;
};

class HitPoints : public Ending, public ::testing::WithParamInterface<HitPointCase> {};

TEST_P(HitPoints, ShownBesideHerBarWhileItIs) {
  const HitPointCase& c = GetParam();
  World& w = game->world;
  w.actors[0].hp = c.hp;
  w.actors[0].maxHp = c.maxHp;
  w.battleResult = c.result;
  Frame(160, 120);
  // She stands at (400, 400) under the camera at (240, 280).
  EXPECT_EQ(Drew(160 + 25, 120 - 21, std::to_string(c.hp / 100)), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, HitPoints,
                         ::testing::Values(HitPointCase{2650, 5000, 0, true},
                                           HitPointCase{100, 5000, 0, true},
                                           HitPointCase{5000, 5000, 0, false},
                                           HitPointCase{99, 5000, 0, false},
                                           HitPointCase{2650, 5000, 5, false}));

struct WinCase {
  int QID, cleared;
  int clearedAfter, reward;
};

class Win : public Ending, public ::testing::WithParamInterface<WinCase> {};

TEST_P(Win, StandingInThePortalReturnsPaysAndRecordsProgress) {
  const WinCase& c = GetParam();
  World& w = game->world;
  w.QID = c.QID;
  game->save.missionsCleared = c.cleared;
  game->save.stones = 1000;
  w.battleResult = 5;
  // Two windows stand open on bags 0 and 5, so the test can see that the return closes both by
  // setting them to -1.
  w.openBag = {0, 5};
  const std::string carried = "Carrying home 12 stones, reward " + std::to_string(c.reward);
  for (int i = 0; i < 29; ++i) Frame(160, 120);
  EXPECT_EQ(w.tt, 0);
  EXPECT_FALSE(Drew(88, 16, carried));
  Frame(160, 120);  // frame 30: the portal opens where she stands
  ASSERT_EQ(w.tt, 1);
  EXPECT_EQ(w.shots[0].kind, kShotPortal);
  // The portal's position is its corner, 12 pixels up and to the left of where she stands at (400,
  // 400).
  EXPECT_DOUBLE_EQ(w.shots[0].x, 388);
  EXPECT_DOUBLE_EQ(w.shots[0].y, 388);
  EXPECT_EQ(Played(140), 1);
  // From the next frame on while it is open (drawn under the windows, which
  // come before the portal opens): what she carries home and what the win pays.
  Frame(160, 120);
  EXPECT_TRUE(Drew(88, 16, carried));
  // Walking in it resets the charge.
  for (int i = 0; i < 59; ++i) Frame(160, 120);
  Frame(160, 120, 0, true);
  // The portal keeps its charge in `anchorY`. The 60 frames gathered so far are lost with the one
  // walking frame, so the count to 101 begins again from here.
  EXPECT_EQ(w.shots[0].anchorY, 0);
  for (int i = 0; i < 100; ++i) Frame(160, 120);
  EXPECT_EQ(game->ui.scene, Battle);
  EXPECT_EQ(game->app.saveRequested, 0);
  Frame(160, 120);  // the 101st frame standing still
  EXPECT_EQ(game->ui.scene, Base);
  EXPECT_EQ(w.battleResult, 0);
  EXPECT_EQ(w.shots[0].kind, 0);
  EXPECT_EQ(w.openBag[0], -1);
  EXPECT_EQ(w.openBag[1], -1);
  EXPECT_EQ(game->save.missionsCleared, c.clearedAfter);
  // The win pays the mission's reward on top of the carried stones. For `QID` 1 that is 1000 + 6 +
  // 12 = 1018.
  EXPECT_EQ(game->save.stones, 1000 + c.reward + 12);
  EXPECT_EQ(StonesInBag(), 0);
  EXPECT_EQ(game->app.saveRequested, 1);
  EXPECT_EQ(Played(141), 1);
  EXPECT_TRUE(p.Called("LoadSoundFile Sor.wav 3 -1"));
}

// Progress becomes the larger of what was cleared and `QID` + 1. Winning mission 2 again with 4
// cleared leaves 4 and still pays 30, while mission 3 with 3 cleared makes it 4.
INSTANTIATE_TEST_SUITE_P(Cases, Win,
                         ::testing::Values(WinCase{0, 0, 1, 1}, WinCase{0, 1, 1, 1},
                                           WinCase{1, 1, 2, 6}, WinCase{2, 4, 4, 30},
                                           WinCase{3, 3, 4, 50}, WinCase{4, 4, 5, 130}),
                         [](const auto& info) {
                           // GoogleTest wants parameter names that are unique and free of spaces
                           // and punctuation, so the two numbers are joined by words, as in
                           // `Mission0Cleared1`.
                           return "Mission" + std::to_string(info.param.QID) + "Cleared" +
                                  std::to_string(info.param.cleared);
                         });

// What she carries home is ours, added over the map: the windows she opens
// lie over it, as over the pointers at the edge.
TEST_F(Ending, WhatSheCarriesHomeLiesUnderHerWindows) {
  World& w = game->world;
  w.battleResult = 5;
  game->ui.statusActor = 0;
  for (int i = 0; i < 31; ++i) Frame(160, 120);
  ASSERT_EQ(w.tt, 1);
  // The log is cut to one frame so that the positions found in it compare the drawing order within
  // that frame: what is logged earlier lies underneath.
  p.calls.clear();
  Frame(160, 120);
  auto drawnAt = [&](const std::string& text) {
    const auto it = std::find_if(p.calls.begin(), p.calls.end(), [&](const std::string& c) {
      return c.rfind("DrawText ", 0) == 0 && c.find(text) != std::string::npos;
    });
    return it == p.calls.end() ? -1 : int(it - p.calls.begin());
  };
  const int carried = drawnAt("Carrying home"), statusWindow = drawnAt("イシヤ");
  // A text that was not drawn gives -1, which would pass the order check below for the wrong
  // reason, so both must be found first.
  ASSERT_GE(carried, 0);
  ASSERT_GE(statusWindow, 0);
  EXPECT_LT(carried, statusWindow);
}

// The count of stones reads right in both languages, one stone as well as many.
TEST_F(Ending, WhatSheCarriesHomeIsCountedInJapaneseAndEnglish) {
  World& w = game->world;
  w.battleResult = 5;
  for (int i = 0; i < 31; ++i) Frame(160, 120);
  ASSERT_EQ(w.tt, 1);
  const struct {
    int stones;
    const char* ja;
    const char* en;
  } cases[] = {
      {1, "持ち帰る魔石 1　報酬 1", "Carrying home 1 stone, reward 1"},
      {0, "持ち帰る魔石 0　報酬 1", "Carrying home 0 stones, reward 1"},
      {2, "持ち帰る魔石 2　報酬 1", "Carrying home 2 stones, reward 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stones);
    w.bags[0].entries[3].amount = c.stones;
    // The second entry from `SetUp` is emptied so that entry 3 alone makes the count. The three
    // extra frames are far from the 101 the portal needs, so she is still in the battle for each
    // case.
    w.bags[0].entries[9] = {};
    p.calls.clear();
    Frame(160, 120);
    EXPECT_TRUE(Drew(88, 2, c.ja));
    EXPECT_TRUE(Drew(88, 16, c.en));
  }
}

class PortalReach : public Ending, public ::testing::WithParamInterface<std::pair<int, bool>> {};

// She is moved after the portal has opened, and by position alone with no walking flag, so the
// charge runs undisturbed and distance decides. A step of 26 to either side still leaves after 101
// frames, one of 27 does not.
TEST_P(PortalReach, SheLeavesOnlyFromWithinTwentySevenPixels) {
  const auto [step, leaves] = GetParam();
  World& w = game->world;
  w.battleResult = 5;
  for (int i = 0; i < 30; ++i) Frame(160, 120);
  ASSERT_EQ(w.tt, 1);
  // The portal sits 7 pixels above the point it measures from.
  w.actors[0].Lx += step;
  for (int i = 0; i < 101; ++i) Frame(160, 120);
  EXPECT_EQ(game->ui.scene, leaves ? Base : Battle);
}

INSTANTIATE_TEST_SUITE_P(Cases, PortalReach,
                         ::testing::Values(std::pair{26, true}, std::pair{27, false},
                                           std::pair{-26, true}, std::pair{-27, false}));

TEST_F(Ending, TheBankStaysAtItsCapAfterAReward) {
  World& w = game->world;
  w.battleResult = 5;
  w.QID = 4;
  game->save.stones = kStonesCap;
  // 30 frames to open the portal and 101 to charge it.
  for (int i = 0; i < 131; ++i) Frame(160, 120);
  ASSERT_EQ(game->ui.scene, Base);
  EXPECT_EQ(game->save.stones, kStonesCap);
  // And a bank above the cap (from a save file) is lowered on the next frame.
  game->save.stones = kStonesCap + 5;
  Frame(160, 120);
  EXPECT_EQ(game->save.stones, kStonesCap);
}

// --- skill bar -----------------------------------------------------------

struct BarCase {
  int scene, result;
  bool drawn;
};

// GoogleTest finds this through the argument's namespace and uses it to name the failing case; it
// must stay in the namespace of `BarCase`.
void PrintTo(const BarCase& c, std::ostream* os) {
  *os << "scene " << c.scene << " result " << c.result << (c.drawn ? " drawn" : " hidden");
}

// A fixture apart from `Screens`, because it needs the recorded images with their source position
// and height, and runs the interface steps without sampling any input.
class SkillBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(SkillBar, ShownWhilePlayedOrWonNotWhilePausedOrLost) {
  const BarCase& c = GetParam();
  auto game = NewGame();
  test::HandlesAreIds(*game);
  test::RecordingPlatform p;
  World& w = game->world;
  game->ui.scene = c.scene;
  w.battleResult = c.result;
  w.slotType[0] = 1;
  w.SkillSlot[0] = {1, 240, 3, 8, 0, 0, 0, {}};
  // 120 left of a reload of 240 is one half, so the shade should be 8 of the icon's 16 pixels
  // high.
  w.actors[0].cooldowns[0] = 120;
  w.slotType[1] = 1;
  w.SkillSlot[1] = {13, 0, 1, 2, 0, 0, 0, {}};  // no reload time: no shade
  w.actors[0].cooldowns[1] = 50;
  RunInterfaceSteps(*game, p);
  // Counts images in the bar's row by screen x and source x; a negative `h` accepts any height.
  // The first slot is drawn at x 86 and the second at 104.
  auto at = [&](int x, int srcX, int h) {
    return std::count_if(p.images.begin(), p.images.end(), [&](const test::RecordedImage& i) {
      return i.x == x && i.y == 210 && i.srcX == srcX && i.srcY == 0 && (h < 0 || i.h == h);
    });
  };
  EXPECT_EQ(at(86, 16, 16), c.drawn ? 1 : 0);
  // Half reloaded: the shade covers the top half.
  EXPECT_EQ(at(86, 48, 8), c.drawn ? 1 : 0);
  EXPECT_EQ(at(104, 16, 16), c.drawn ? 1 : 0);
  // The second slot has a cooldown of 50 but a reload of 0, so there is no share to work out and
  // neither shade may appear, whatever its height.
  EXPECT_EQ(at(104, 48, -1) + at(104, 32, -1), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SkillBar,
                         ::testing::Values(BarCase{Battle, 0, true}, BarCase{Battle, 5, true},
                                           BarCase{Paused, 0, false}, BarCase{Battle, 1, false}));

}  // namespace
}  // namespace gh
