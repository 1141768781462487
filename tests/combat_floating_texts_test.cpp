/*
 * Runs floating texts through their life by appending them to the table, drawing frames, and
 * reading back the table and the fake platform's draw log. One frame is one DrawFloatingTexts
 * call, which draws the texts where they stand and then moves and ages them unless the game is
 * paused. Table fields therefore show the state after a frame, and the log shows the state before
 * its move.
 */
#include <gtest/gtest.h>

#include "battle/floating_text_kinds.h"
#include "combat_fake_platform.h"
#include "ui/floating_texts.h"

namespace gh {
namespace {

using combat_test::FakePlatform;

// `t` refers into `game`, so `game` must be declared first. Assigning `FloatingTexts{}` to `t`
// empties the game's own table between cases.
struct FloatingTexts_ : ::testing::Test {
  std::unique_ptr<Game> game = combat_test::NewBattleGame();
  FakePlatform platform;
  FloatingTexts& t = game->ui.texts;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) DrawFloatingTexts(*game, platform);
  }
};

struct DriftCase {
  int drift;
  double x29, y29;  // position after 29 frames, the last one before it expires
};

TEST_F(FloatingTexts_, NumbersRiseFifteenFramesThenFallWanderingByDrift) {
  // Up 1 a frame for 15 frames, then down 2 a frame; 2 sideways on every
  // frame whose age is 2 mod 4 (seven such frames up to age 29).
  for (DriftCase c : {DriftCase{0, 114, 113}, DriftCase{1, 86, 113}, DriftCase{2, 100, 113}}) {
    SCOPED_TRACE(c.drift);
    t = FloatingTexts{};
    // The last three arguments are value, item and drift. Seven sideways steps of 2 end at 114 for
    // drift 0 (right) and 86 for drift 1 (left); drift 2 stays at 100.
    AppendFloatingText(t, kFloatNumber, 100, 100, 500, 0, c.drift);
    Frames(15);
    EXPECT_DOUBLE_EQ(t.floatY[0], 85);
    Frames(14);
    ASSERT_EQ(t.floatCount, 1);
    EXPECT_DOUBLE_EQ(t.floatX[0], c.x29);
    EXPECT_DOUBLE_EQ(t.floatY[0], c.y29);
    Frames(1);
    EXPECT_EQ(t.floatCount, 0);
    EXPECT_EQ(t.floatNext, 0);
  }
}

TEST_F(FloatingTexts_, ItemTextsRiseElevenFramesThenStand) {
  // Drift 0 would push a number to the right; x still at 100 after 21 frames shows that item texts
  // ignore it.
  AppendFloatingText(t, kFloatPickedUp, 100, 100, 3, 10, 0);
  Frames(11);
  EXPECT_DOUBLE_EQ(t.floatY[0], 89);
  Frames(10);
  EXPECT_DOUBLE_EQ(t.floatY[0], 89);
  EXPECT_DOUBLE_EQ(t.floatX[0], 100);
}

TEST_F(FloatingTexts_, ShowsWholePointsInTheColourOfTheSide) {
  game->world.cameraX = 50;
  game->world.cameraY = 20;
  AppendFloatingText(t, kFloatNumber, 100, 100, 1250, 0, 2);
  AppendFloatingText(t, kFloatRedNumber, 100, 100, 99, 0, 2);
  Frames(1);
  ASSERT_EQ(platform.texts.size(), 2u);
  // The shown number is the value divided by 100 with the rest cut off, not rounded: 1250 gives 12
  // and 99 gives 0.
  EXPECT_EQ(platform.texts[0].text, "12");
  EXPECT_EQ(platform.texts[0].color, Platform::MakeColor(255, 255, 255));
  // Map position minus camera: 100 - 50 and 100 - 20. A y of 80, not 79, shows that the draw comes
  // before the first rise.
  EXPECT_EQ(platform.texts[0].x, 50);
  EXPECT_EQ(platform.texts[0].y, 80);
  EXPECT_EQ(platform.texts[0].fontSize, 10);
  EXPECT_EQ(platform.texts[1].text, "0");
  EXPECT_EQ(platform.texts[1].color, Platform::MakeColor(255, 115, 115));
}

struct ItemTextCase {
  int kind, item, amount;
  const char* text;
  int x, y;
};

TEST_F(FloatingTexts_, ItemTextsNameTheItemAndCountOnlyCoins) {
  const ItemTextCase cases[] = {
      {kFloatPickedUp, 10, 3, "魔法石を入手", 100 - 20 + 10, 98},
      {kFloatPutDown, 10, 3, "魔法石を置いた", 100 - 20, 98},
      {kFloatPickedUp, 3, 25, "25デアールを入手", 100 - 60 + 10, 98},
      {kFloatPutDown, 101, 1, "大剣を置いた", 80, 98},
  };
  for (const ItemTextCase& c : cases) {
    SCOPED_TRACE(c.text);
    t = FloatingTexts{};
    platform.texts.clear();
    AppendFloatingText(t, c.kind, 100, 100, c.amount, c.item, 0);
    Frames(1);
    ASSERT_EQ(platform.texts.size(), 1u);
    EXPECT_EQ(platform.texts[0].text, c.text);
    EXPECT_EQ(platform.texts[0].x, c.x);
    EXPECT_EQ(platform.texts[0].y, c.y);
    EXPECT_EQ(platform.texts[0].color, Platform::MakeColor(200, 200, 200));
    EXPECT_EQ(platform.texts[0].blendMode, 0);
  }
}

TEST_F(FloatingTexts_, NumbersFadeInTwoStepsAtTheEndOfTheirLife) {
  AppendFloatingText(t, kFloatNumber, 100, 100, 500, 0, 0);
  Frames(27);  // drawn at ages 0..26
  // One text is drawn per frame, so the log index equals the age: opaque at 20, 170 from 21 to 25,
  // then 100 at 26.
  ASSERT_EQ(platform.texts.size(), 27u);
  EXPECT_EQ(platform.texts[20].blendMode, 0);
  EXPECT_EQ(platform.texts[21].blendMode, 1);
  EXPECT_EQ(platform.texts[21].blendParam, 170);
  EXPECT_EQ(platform.texts[25].blendParam, 170);
  EXPECT_EQ(platform.texts[26].blendParam, 100);
}

TEST_F(FloatingTexts_, PausedTextsAreDrawnButStandStill) {
  AppendFloatingText(t, kFloatNumber, 100, 100, 500, 0, 0);
  game->ui.scene = Paused;
  // Forty frames outlast a number's 30, so a text that aged while paused would be gone by now.
  Frames(40);
  EXPECT_EQ(platform.texts.size(), 40u);
  EXPECT_EQ(t.floatAge[0], 0);
  EXPECT_DOUBLE_EQ(t.floatY[0], 100);
}

TEST_F(FloatingTexts_, ExpiredTextsLeaveAndTheRestMoveDownInOrder) {
  AppendFloatingText(t, kFloatNumber, 1, 1, 100, 0, 2);
  AppendFloatingText(t, kFloatNumber, 2, 2, 200, 0, 2);
  Frames(10);
  AppendFloatingText(t, kFloatRedNumber, 3, 3, 300, 0, 2);
  Frames(20);  // the first two expire together
  // The third text moves from slot 2 to slot 0 with its value and age, and the vacated slots
  // return to kind 0. Two neighbours expiring in one frame would expose a sweep that skips the
  // entry shifted into a freed slot.
  ASSERT_EQ(t.floatCount, 1);
  EXPECT_EQ(t.floatNext, 1);
  EXPECT_EQ(t.floatKind[0], kFloatRedNumber);
  EXPECT_EQ(t.floatValue[0], 300);
  EXPECT_EQ(t.floatAge[0], 20);
  EXPECT_EQ(t.floatKind[1], 0);
  EXPECT_EQ(t.floatKind[2], 0);
}

TEST_F(FloatingTexts_, AFullTableDropsTheNewText) {
  for (int i = 0; i < kFloatCapacity; ++i)
    ASSERT_TRUE(AppendFloatingText(t, kFloatNumber, i, 0, i * 100, 0, 0));
  EXPECT_FALSE(AppendFloatingText(t, kFloatRedNumber, 5, 5, 777, 0, 0));
  EXPECT_EQ(t.floatCount, kFloatCapacity);
  EXPECT_EQ(t.floatNext, kFloatCapacity);
  // Finding the last entry's own value here, and not 777, shows that the refused text overwrote
  // nothing in the final slot.
  EXPECT_EQ(t.floatValue[kFloatCapacity - 1], (kFloatCapacity - 1) * 100);
}

}  // namespace
}  // namespace gh
