// The draw list: culling around the heroine, the depth order with its ties,
// and the capacity.
#include <gtest/gtest.h>

#include <vector>

#include "app/game.h"
#include "app/sheet_ids.h"
#include "battle/actor_kinds.h"
#include "battle/monster_codes.h"
#include "battle/prop_codes.h"
#include "render/draw_list.h"
#include "support/recording_platform.h"

namespace gh {
namespace {

// Checks which world objects get onto the draw list, in what order they come out, and what the
// walk over the list draws. The fixture puts the heroine in slot 0 at (500, 500), the centre for
// culling, and most tests add objects before calling BuildDrawList. The DrawOrder tests skip the
// world: they append the same entries to two lists and compare the fast ordering with a plain
// quadratic ranking. WorldObjects adds a camera, a battle scene and a recording platform to check
// the images and bars.
class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Actor* heroine = CreateActor(game->world);
    heroine->kind = kHeroine;
    heroine->Lx = heroine->Ly = 500;
  }
  // Gives the sorted entries as (source, slot) pairs. Only the first count entries are read,
  // because the arrays behind them have a fixed capacity.
  std::vector<std::pair<int, int>> Order() {
    std::vector<std::pair<int, int>> out;
    const DrawList& l = game->drawList;
    for (int p = 0; p < l.count; ++p) out.emplace_back(l.sortedSource[p], l.sortedSlot[p]);
    return out;
  }

  std::unique_ptr<Game> game = NewGame();
};

TEST_F(DrawListTest, EqualDepthsKeepTablesAndSlotsInOrderAndHeightLiftsBack) {
  World& w = game->world;
  w.actors[0].Ly = 520;  // the heroine, drawn last
  for (int i = 0; i < 2; ++i) {
    Actor* a = CreateActor(w);
    a->kind = kSerpent;
    a->Lx = 480;
    a->Ly = 510;
  }
  Shot* high = CreateShot(w);  // y 515 but 10 up: key 505, behind everything
  high->kind = 1;
  high->x = 500;
  high->y = 515;
  high->z = 10;
  Shot* level = CreateShot(w);
  level->kind = 1;
  level->x = 500;
  level->y = 510;
  Drop* drop = CreateDrop(w);
  drop->item = 10;
  drop->x = 490;
  drop->y = 510;
  Prop* prop = CreateProp(w);
  prop->kind = kCrystalProp;
  prop->x = 500;
  prop->y = 510;

  BuildDrawList(*game);

  using P = std::pair<int, int>;
  // The five entries at depth 510 come out by table (actors, drops, props, shots) and then by
  // slot. The shots were created before the drop and the prop, so creation order does not decide.
  // The raised shot leads with key 515 - 10 = 505, and the heroine closes with 520.
  EXPECT_EQ(Order(), (std::vector<P>{{DrawShotSource, 0}, {DrawActor, 1}, {DrawActor, 2},
                                     {DrawDrop, 0}, {DrawProp, 0}, {DrawShotSource, 1},
                                     {DrawActor, 0}}));
}

TEST_F(DrawListTest, CullingBoxesIncludeTheirEdges) {
  struct Case {
    int source;
    double dx, dy;
    bool listed;
  };
  // Each pair of rows tests a limit and a point just past it. An actor 320 to the left, at x 180,
  // is listed and one at 179 is not; props reach 340 sideways, while drops and shots reach 300.
  for (const Case c : {Case{DrawActor, -320, 0, true}, Case{DrawActor, -321, 0, false},
                       Case{DrawActor, 0, 300, true}, Case{DrawActor, 0, 301, false},
                       Case{DrawDrop, 300, -300, true}, Case{DrawDrop, 301, 0, false},
                       Case{DrawProp, 340, 300, true}, Case{DrawProp, 341, 0, false},
                       Case{DrawShotSource, -300, 0, true},
                       Case{DrawShotSource, 0, -300.5, false}}) {
    World& w = game->world;
    // Cuts the tables back to the heroine alone, so objects from earlier rows cannot add to the
    // count.
    w.actorCount = 1;
    w.dropCount = w.mm = w.tt = 0;
    const double x = 500 + c.dx, y = 500 + c.dy;
    switch (c.source) {
      case DrawActor: {
        Actor* a = CreateActor(w);
        a->kind = kSerpent, a->Lx = x, a->Ly = y;
        break;
      }
      case DrawDrop: {
        Drop* d = CreateDrop(w);
        d->item = 10, d->x = x, d->y = y;
        break;
      }
      case DrawProp: {
        Prop* p = CreateProp(w);
        p->kind = kCrystalProp, p->x = x, p->y = y;
        break;
      }
      default: {
        Shot* s = CreateShot(w);
        s->kind = 1, s->x = x, s->y = y;
      }
    }
    BuildDrawList(*game);
    // The heroine is listed in every row, so 2 means that the tested object was kept and 1 that it
    // was culled.
    EXPECT_EQ(game->drawList.count, c.listed ? 2 : 1) << c.source << " " << c.dx << "," << c.dy;
  }
}

TEST_F(DrawListTest, FreeSlotsAreNotListed) {
  World& w = game->world;
  CreateActor(w)->Lx = 500;  // kind 0
  CreateShot(w);
  CreateDrop(w);
  BuildDrawList(*game);
  // Creating an object does not get it listed while its kind or item is unset; the heroine is the
  // one entry left.
  EXPECT_EQ(game->drawList.count, 1);
}

TEST_F(DrawListTest, AppendingStopsAt2000Entries) {
  World& w = game->world;
  // With the heroine these make 1000 actors, and the 1000 drops below fill the list to 2000 before
  // any shot is appended. The i % 7 gives many equal depths.
  for (int i = 0; i < 999; ++i) {
    Actor* a = CreateActor(w);
    a->kind = kSerpent, a->Lx = 500, a->Ly = 500 - i % 7;
  }
  for (int i = 0; i < 1000; ++i) {
    Drop* d = CreateDrop(w);
    d->item = 10, d->x = 500, d->y = 500;
  }
  for (int i = 0; i < 50; ++i) {
    Shot* s = CreateShot(w);
    s->kind = 1, s->x = 500, s->y = 400;
  }
  BuildDrawList(*game);
  const DrawList& l = game->drawList;
  ASSERT_EQ(l.count, kDrawListCapacity);
  // At y 400 the shots would sort to the front if they were listed, yet the whole list is
  // searched. Their absence shows that entries past the capacity are dropped instead of replacing
  // earlier ones.
  for (int p = 0; p < l.count; ++p) EXPECT_NE(l.sortedSource[p], DrawShotSource);
  // A full list refuses the entry and reports it by returning false.
  EXPECT_FALSE(AppendDrawEntry(game->drawList, DrawActor, 0, 0, 0));
}

TEST(DrawOrder, TheSortAgreesWithTheQuadraticRanking) {
  auto game = NewGame();
  DrawList& fast = game->drawList;
  auto slow = std::make_unique<DrawList>();
  // Many equal keys, heights and a spread of depths; a fixed sequence.
  unsigned state = 12345;
  for (int i = 0; i < kDrawListCapacity; ++i) {
    // Unsigned arithmetic wraps by definition, so the sequence is the same on every run and a
    // failure can be repeated.
    state = state * 1103515245u + 12345u;
    const int source = (state >> 8) % 4;
    const double y = (state >> 12) % 50;
    const double z = (state >> 20) % 3 == 0 ? (state >> 22) % 5 : 0;
    // The loop index serves as the slot, so every entry is unique and two tied entries in the
    // wrong order are noticed.
    AppendDrawEntry(fast, source, i, y, z);
    AppendDrawEntry(*slow, source, i, y, z);
  }
  OrderDrawList(fast);
  RankDrawListQuadratic(*slow);
  for (int p = 0; p < kDrawListCapacity; ++p) {
    ASSERT_EQ(fast.sortedSlot[p], slow->sortedSlot[p]) << p;
    ASSERT_EQ(fast.sortedSource[p], slow->sortedSource[p]) << p;
  }
}

// Depths that share a whole pixel, lie below zero, or spread wider than the
// pixels the ordering counts out directly must still come out as ranked.
TEST(DrawOrder, FractionalNegativeAndFarSpreadDepthsAgreeWithTheRanking) {
  struct Case {
    const char* name;
    double spread, step, offset;
  } cases[] = {
      {"quarter pixels", 40, 0.25, 0},
      {"below zero", 300, 0.5, -2000},
      {"wider than the counted pixels", 60000, 1, -30000},
  };
  for (const Case& c : cases) {
    auto fast = std::make_unique<DrawList>();
    auto slow = std::make_unique<DrawList>();
    unsigned state = 777;
    // The number of distinct depths: 40 / 0.25 = 160 gives depths from 0 to 39.75, and 300 / 0.5 =
    // 600 gives -2000 to -1700.5.
    const int steps = int(c.spread / c.step);
    for (int i = 0; i < kDrawListCapacity; ++i) {
      state = state * 1103515245u + 12345u;
      const double y = c.offset + double((state >> 9) % unsigned(steps)) * c.step;
      // A height of 0.75 on about a quarter of the entries gives fractional keys even where the
      // depths are whole numbers.
      const double z = (state >> 3) % 4 == 0 ? 0.75 : 0;
      AppendDrawEntry(*fast, i % 4, i, y, z);
      AppendDrawEntry(*slow, i % 4, i, y, z);
    }
    OrderDrawList(*fast);
    RankDrawListQuadratic(*slow);
    for (int p = 0; p < kDrawListCapacity; ++p) {
      ASSERT_EQ(fast->sortedSlot[p], slow->sortedSlot[p]) << c.name << " at " << p;
      ASSERT_EQ(fast->sortedSource[p], slow->sortedSource[p]) << c.name << " at " << p;
    }
  }
}

// Drops and the crystal are drawn by the walk itself.
class WorldObjects : public DrawListTest {
 protected:
  void SetUp() override {
    // The base version must be called by hand, since this override replaces it; it creates the
    // heroine in slot 0 that the tests below rely on.
    DrawListTest::SetUp();
    test::HandlesAreIds(*game);
    game->ui.scene = Battle;
    game->world.cameraX = 400;
    game->world.cameraY = 400;
  }
  test::RecordingPlatform platform;
};

TEST_F(WorldObjects, AHoveredDropGlowsAndWithinReachShowsItsOutline) {
  World& w = game->world;
  w.actors[0].kind = 0;  // only the drop on the list
  Drop* d = CreateDrop(w);
  d->item = 10, d->amount = 3, d->x = 450, d->y = 460;
  struct Case {
    int hovered, pick;
    std::vector<int> srcYs;
    std::vector<int> blendModes;
  };
  // Slot 0 is the drop and -1 means none. Hovering adds the same cell again with blend mode 2, and
  // being the pick as well adds a third image from row 16 without blending.
  for (const Case& c : {Case{-1, -1, {0}, {0}}, Case{0, -1, {0, 0}, {0, 2}},
                        Case{0, 0, {0, 0, 16}, {0, 2, 0}}}) {
    w.hoveredDrop = c.hovered;
    w.pickDrop = c.pick;
    BuildDrawList(*game);
    platform.ClearRecords();
    DrawWorldObjects(*game, platform);
    std::vector<int> srcYs, modes;
    for (const auto& img : platform.images) {
      EXPECT_EQ(img.handle, SheetUi);
      EXPECT_EQ(img.x, 50);
      // 460 - 400 = 60 on screen, plus 14. All the layers share this position, so the glow and
      // outline line up with the icon.
      EXPECT_EQ(img.y, 74);
      EXPECT_EQ(img.srcX, 112);
      srcYs.push_back(img.srcY);
      modes.push_back(img.blendMode);
    }
    EXPECT_EQ(srcYs, c.srcYs);
    EXPECT_EQ(modes, c.blendModes);
  }
}

TEST_F(WorldObjects, TheCrystalShowsItsShadowBodyAndABarWhileTheBattleRuns) {
  World& w = game->world;
  w.actors[0].kind = 0;
  Prop* crystal = CreateProp(w);
  crystal->kind = kCrystalProp;
  crystal->x = 500, crystal->y = 500;
  crystal->hp = 15000, crystal->maxHp = 30000;
  // This status selects the row at srcY 120. The column still follows the frame, 2 * 40 = 80.
  crystal->status = 99;
  crystal->animFrame = 2;
  BuildDrawList(*game);
  DrawWorldObjects(*game, platform);
  ASSERT_EQ(platform.images.size(), 2u);
  EXPECT_EQ(platform.images[0].handle, SheetShadows);
  EXPECT_EQ(platform.images[0].blendParam, 150);
  EXPECT_EQ(platform.images[1].handle, SheetCrystal);
  EXPECT_EQ(platform.images[1].srcX, 80);
  EXPECT_EQ(platform.images[1].srcY, 120);  // the breaking row
  EXPECT_EQ(platform.images[1].x, 95);
  EXPECT_EQ(platform.images[1].y, 52);
  ASSERT_EQ(platform.boxes.size(), 2u);
  // Half of the hit points, 15000 of 30000, gives 20 pixels.
  EXPECT_EQ(platform.boxes[1].x2 - platform.boxes[1].x1, 20);

  // Only the result changes, so the list built above is still valid and is drawn again without a
  // rebuild.
  w.battleResult = 5;
  platform.ClearRecords();
  DrawWorldObjects(*game, platform);
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(WorldObjects, NothingIsDrawnOutsideTheBattleScenes) {
  BuildDrawList(*game);
  // Proves that there is an entry to draw, so the empty record below comes from the scene and not
  // from an empty list.
  ASSERT_EQ(game->drawList.count, 1);
  game->ui.scene = Base;
  DrawWorldObjects(*game, platform);
  EXPECT_TRUE(platform.images.empty());
}

}  // namespace
}  // namespace gh
