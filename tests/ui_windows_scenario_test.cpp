// Mission 1-1 played headless through the windows, as a player would: shoot
// the first serpents, pick up their stones, open the bag, split the stack,
// link a stone to skill-bar slot 2 through the status window and move the
// bolt from slot 0 to slot 3.
#include <string>

#include <gtest/gtest.h>

#include "app/headless_run.h"
#include "battle/item_kinds.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

using WindowsScenario = test::InTempDir;

// With seed 3 the second serpent dies at (429, 429) and leaves 3 stones at
// (429.4, 437); with the pointer at (160, 131) the view settles so that the
// drop lies under it, within her reach. The stones land in bag 0's entry 0
// with their icon at (59, 27) of the window at (90, 90).
constexpr const char* kScript = R"(0 mouse 200 170
60 down left
470 up left
470 mouse 160 131
500 tap left
510 state picked.json
520 tap I
530 mouse 153 125
538 down Shift
540 tap left
542 up Shift
545 state splitter.json
550 mouse 250 40
560 tap left
565 state split.json
570 tap T
580 mouse 26 14
581 tap left
590 mouse 54 56
591 tap left
600 mouse 20 56
601 tap left
610 mouse 71 56
611 tap left
620 state end.json
)";

TEST_F(WindowsScenario, PickUpSplitLinkAndMoveInMissionOneOne) {
  HeadlessRunOptions options;
  options.frames = 621;
  options.mission = 0;
  options.seed = 3;
  options.script = kScript;
  HeadlessRun run = RunHeadless(options);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const World& w = run.game->world;
  const Interface& ui = run.game->ui;

  const std::string picked = test::FileText("picked.json");
  EXPECT_NE(picked.find(R"("bag0":[{"entry":0,"item":10,"amount":3,"x":59,"y":27}])"), std::string::npos)
      << picked;
  const std::string splitter = test::FileText("splitter.json");
  EXPECT_NE(splitter.find(R"("heldState":9,)"), std::string::npos);
  EXPECT_NE(splitter.find(R"("splitAmount":1,)"), std::string::npos);
  EXPECT_NE(splitter.find(R"("bagWindows":[{"x":90,"y":90,"bag":0,"items":1})"), std::string::npos);
  const std::string split = test::FileText("split.json");
  EXPECT_NE(split.find(R"("heldItem":{"item":10,"itemClass":0,"amount":1,)"), std::string::npos);
  EXPECT_NE(split.find(R"("bag0":[{"entry":0,"item":10,"amount":2,)"), std::string::npos);

  // The held stone went back into the bag when it was linked.
  EXPECT_EQ(ui.heldState, kHeldNothing);
  EXPECT_EQ(ui.statusActor, 0);
  EXPECT_EQ(ui.statusTab, 1);
  EXPECT_EQ(w.bags[0].entries[0].amount, 2);
  EXPECT_EQ(w.bags[0].entries[1].item, kStoneItem);
  EXPECT_EQ(w.bags[0].entries[1].amount, 1);
  EXPECT_EQ(w.slotType[0], 0);
  EXPECT_EQ(w.slotType[2], 2);
  EXPECT_EQ(w.SkillSlot[2].skillId, kStoneItem);
  EXPECT_EQ(w.SkillSlot[2].charges, 3);
  EXPECT_EQ(w.slotType[3], 1);
  EXPECT_EQ(w.SkillSlot[3].skillId, 1);

  const std::string end = test::FileText("end.json");
  EXPECT_NE(end.find(R"("skillBar":[{"slotType":0,"skillId":0,)"), std::string::npos) << end;
  EXPECT_NE(end.find(R"({"slotType":2,"skillId":10,"charges":3,)"), std::string::npos);
  EXPECT_NE(end.find(R"({"slotType":1,"skillId":1,"charges":)"), std::string::npos);
  EXPECT_NE(end.find(R"("statusTab":1,"statusX":0,"statusY":0,)"), std::string::npos);
}

// The bag window is closed by I while it is being dragged: the drag ends with
// it, so the closed window does not follow the pointer and reopens where it was
// let go.
TEST_F(WindowsScenario, ClosingTheBagWhileDraggingItEndsTheDrag) {
  HeadlessRunOptions options;
  options.frames = 80;
  options.mission = 0;
  options.script = R"(0 mouse 100 95
10 tap I
20 down left
30 mouse 150 140
35 state dragged.json
40 tap I
41 state closed.json
50 mouse 60 60
60 up left
70 tap I
75 state reopened.json
)";
  HeadlessRun run = RunHeadless(options);
  ASSERT_EQ(run.exitCode, 0) << run.error;

  const std::string dragged = test::FileText("dragged.json");
  EXPECT_NE(dragged.find(R"("windowDragState":2,"dragWindow":0,)"), std::string::npos) << dragged;
  EXPECT_NE(dragged.find(R"("bagWindows":[{"x":140,"y":135,"bag":0,)"), std::string::npos);
  const std::string closed = test::FileText("closed.json");
  EXPECT_NE(closed.find(R"("windowDragState":0,"dragWindow":-1,)"), std::string::npos) << closed;
  EXPECT_NE(closed.find(R"("bagWindows":[{"x":140,"y":135,"bag":-1,)"), std::string::npos);
  const std::string reopened = test::FileText("reopened.json");
  EXPECT_NE(reopened.find(R"("bagWindows":[{"x":140,"y":135,"bag":0,)"), std::string::npos)
      << reopened;
}

}  // namespace
}  // namespace gh
