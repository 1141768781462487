// Table upkeep (compaction, the references that follow a moved actor, the
// shot backlog, recounts) and the geometry rules (facing sectors, line of
// sight).
#include <gtest/gtest.h>

#include <vector>

#include "app/game.h"
#include "battle/geometry.h"
#include "battle/table_maintenance.h"

namespace gh {
namespace {

// Actors are told apart by their level; kind 0 marks a free slot.
struct ActorSlot {
  int kind, level;
};

// The kind is written after CreateActor has counted the slot, so a row with kind 0 becomes a hole
// inside the table instead of being left out.
void FillActors(World& w, const std::vector<ActorSlot>& slots) {
  w.actorCount = 0;
  for (const ActorSlot& s : slots) {
    Actor* a = CreateActor(w);
    a->kind = s.kind;
    a->level = s.level;
  }
}

// Only slots below actorCount are listed, so a pass that shrinks the table gives a shorter vector,
// while a remaining hole shows as -1.
std::vector<int> Levels(const World& w) {
  std::vector<int> out;
  for (int i = 0; i < w.actorCount; ++i) out.push_back(w.actors[i].kind ? w.actors[i].level : -1);
  return out;
}

struct CompactCase {
  const char* name;
  std::vector<ActorSlot> before;
  std::vector<int> afterLevels;  // -1 a free slot
};

class ActorCompaction : public ::testing::TestWithParam<CompactCase> {};

TEST_P(ActorCompaction, OnePassSlidesTheTailDownOneSlot) {
  auto game = NewGame();
  FillActors(game->world, GetParam().before);
  CompactActorsOnce(*game);
  EXPECT_EQ(Levels(game->world), GetParam().afterLevels);
}

// A pass closes one hole and moves everything behind it down by one. With holes in slots 1 and 3,
// slot 1 is filled by level 2 and the second hole moves to slot 2, where it waits for another
// pass. An empty slot 0 is not closed, because the heroine is addressed by that fixed index.
INSTANTIATE_TEST_SUITE_P(
    Passes, ActorCompaction,
    ::testing::Values(
        CompactCase{"one_hole", {{1, 0}, {40, 1}, {0, 2}, {40, 3}, {40, 4}}, {0, 1, 3, 4}},
        CompactCase{"two_holes_need_two_passes",
                    {{1, 0}, {0, 1}, {40, 2}, {0, 3}, {40, 4}},
                    {0, 2, -1, 4}},
        CompactCase{"freed_last_slot_only_shrinks", {{1, 0}, {40, 1}, {0, 2}}, {0, 1}},
        CompactCase{"heroine_slot_never_refilled", {{0, 0}, {40, 1}, {40, 2}}, {-1, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompactionReferences, ReferencesToAMovedActorFollowIt) {
  auto game = NewGame();
  World& w = game->world;
  FillActors(w, {{1, 0}, {222, 1}, {0, 2}, {400, 3}});
  // The large monster in slot 3 holds the heroine with its tongue; its tongue
  // tip and warning line name it as owner; a bolt last touched it.
  w.actors[0].action = 401;
  // This is a slot number and not a pointer, so it would name the wrong actor after the move
  // unless the pass rewrote it.
  w.actors[0].lastHitOwner = 3;
  const int tongue = 0, line = 1, bolt = 2, companionShot = 3;
  // Shots are created in the order of the indices named above, so the two lists must stay in step.
  for (int kind : {401, 403, 1, 410}) CreateShot(w)->kind = kind;
  w.shots[tongue].owner = 3;
  w.shots[line].owner = 3;
  w.shots[bolt].owner = 0;
  w.shots[bolt].aux = 3;
  w.shots[companionShot].owner = 1;

  // Slot 2 is free, so the monster moves from 3 to 2 and references to 3 must become 2. Owners 0
  // and 1 lie before the hole and must keep their numbers.
  CompactActorsOnce(*game);

  ASSERT_EQ(w.actors[2].kind, 400);
  EXPECT_EQ(w.actors[0].lastHitOwner, 2);
  EXPECT_EQ(w.shots[tongue].owner, 2);
  EXPECT_EQ(w.shots[line].owner, 2);
  EXPECT_EQ(w.shots[bolt].aux, 2);
  EXPECT_EQ(w.shots[bolt].owner, 0);
  EXPECT_EQ(w.shots[companionShot].owner, 1);
}

TEST(CompactionReferences, BagsFollowTheMovedActorAndLeaveWithTheRemovedOne) {
  auto game = NewGame();
  World& w = game->world;
  FillActors(w, {{1, 0}, {40, 1}, {0, 2}, {40, 3}});
  w.actors[2].bagIndex = 7;  // the removed actor's bag
  w.bags[7].bagOwner = 2;
  w.bags[7].entries[4].item = 10;
  w.actors[3].bagIndex = 9;
  w.bags[9].bagOwner = 3;
  w.openBag[1] = 9;
  w.openBagActor[1] = 3;

  CompactActorsOnce(*game);

  EXPECT_EQ(w.bags[7].entries[4].item, 0);
  EXPECT_EQ(w.bags[7].bagOwner, 0);
  // Bags keep their own index and only the owner number changes, so the open window still shows
  // bag 9 while its actor goes from 3 to 2.
  EXPECT_EQ(w.bags[9].bagOwner, 2);
  EXPECT_EQ(w.openBagActor[1], 2);
  EXPECT_EQ(w.openBag[1], 9);

  // Removing the owner of the open window closes it.
  w.actors[2].kind = 0;
  // The first pass left three actors. A fourth is put behind the freed slot 2 so that this removal
  // shifts the tail and does not merely shorten the table.
  w.actorCount = 4;
  // Resets whatever the slot held before, so that no leftover bag reference takes part in the
  // pass.
  w.actors[3] = Actor{};
  w.actors[3].kind = 40;
  CompactActorsOnce(*game);
  EXPECT_EQ(w.openBag[1], -1);
  EXPECT_EQ(w.openBagActor[1], -1);
}

// A drop is free when its item is 0, a prop or shot when its kind is 0. Unlike actors, these
// tables have no reserved first slot. One pass still closes a single hole: shots {0, 0, 1} become
// {0, 1}, so the live one ends in slot 1.
TEST(Compaction, DropsPropsAndShotsPackFromSlotZero) {
  auto game = NewGame();
  World& w = game->world;
  for (int item : {0, 10, 10}) CreateDrop(w)->item = item;
  w.drops[2].amount = 5;
  for (int kind : {0, 10}) CreateProp(w)->kind = kind;
  for (int kind : {0, 0, 1}) CreateShot(w)->kind = kind;

  CompactDropsOnce(*game);
  CompactPropsOnce(*game);
  CompactShotsOnce(*game);

  EXPECT_EQ(w.dropCount, 2);
  EXPECT_EQ(w.drops[1].amount, 5);
  EXPECT_EQ(w.mm, 1);
  EXPECT_EQ(w.props[0].kind, 10);
  EXPECT_EQ(w.tt, 2);
  EXPECT_EQ(w.shots[1].kind, 1);
}

TEST(MaintainTables, ShotPassesGrowWithTheBacklog) {
  struct Case {
    int pending, passes;
  };
  // The cases follow three bands with whole-number division: one pass below 30, a fifth of the
  // backlog from 30, a third from 200. So 199 gives 39 and 200 gives 66. The table is empty, and
  // passes are measured by how far the request counter falls.
  for (const Case c : {Case{1, 1}, Case{29, 1}, Case{30, 6}, Case{40, 8}, Case{199, 39},
                       Case{200, 66}, Case{250, 83}}) {
    auto game = NewGame();
    game->world.shotCompactPasses = c.pending;
    MaintainTables(*game);
    EXPECT_EQ(c.pending - game->world.shotCompactPasses, c.passes) << c.pending;
  }
}

TEST(MaintainTables, ActorPassesSpendOneRequestAFrame) {
  auto game = NewGame();
  World& w = game->world;
  FillActors(w, {{1, 0}, {0, 1}, {40, 2}, {0, 3}, {40, 4}});
  // More requests than holes, so the drop from 5 to 4 shows that one call spends one request even
  // while a second hole is waiting.
  w.compactPasses = 5;
  MaintainTables(*game);
  EXPECT_EQ(w.compactPasses, 4);
  EXPECT_EQ(Levels(w), (std::vector<int>{0, 2, -1, 4}));
  MaintainTables(*game);
  EXPECT_EQ(Levels(w), (std::vector<int>{0, 2, 4}));
}

TEST(MaintainTables, RecountCountsOpenWindowsAndLinkedStones) {
  auto game = NewGame();
  World& w = game->world;
  w.actorCount = 1;
  w.bags[0].entries[3] = {10, 0, 4, 2, {}};
  w.bags[0].entries[9] = {10, 0, 6, 2, {}};
  w.bags[0].entries[12] = {100, 1, 1, 0, {}};
  w.openBag[0] = 0;
  w.slotType[4] = 2;
  w.SkillSlot[4].skillId = 10;
  // A deliberately wrong count: the recount must replace it with the bag's two stacks of item 10,
  // 4 + 6 = 10. The entry with item 100 adds to the window's count of 3 but not to the charges.
  w.SkillSlot[4].charges = 99;
  w.recountPasses = 1;

  MaintainTables(*game);

  EXPECT_EQ(w.recountPasses, 0);
  EXPECT_EQ(w.openBagItems[0], 3);
  EXPECT_EQ(w.SkillSlot[4].charges, 10);
}

TEST(DirectionOf, VectorsGiveAnglesAndFacingCodes) {
  struct Case {
    double dx, dy, degrees;
    int code;
  };
  // Movement steps by -cos and -sin, so a vector points back from the goal: (1, 0) is 0 degrees
  // and means heading left, code 2. A zero vector also gives 0 degrees and code 2, so there is a
  // valid facing even without a direction.
  for (const Case c : {Case{1, 0, 0, 2}, Case{0, 1, 90, 4}, Case{0, -1, -90, 0},
                       Case{-1, 0, 180, 6}, Case{0, 0, 0, 2}, Case{1, 1, 45, 3},
                       Case{-1, -1, -135, 7}}) {
    const Direction d = DirectionOf(c.dx, c.dy);
    EXPECT_EQ(d.code, c.code) << c.dx << "," << c.dy;
    EXPECT_DOUBLE_EQ(d.degrees, c.degrees);
  }
}

TEST(DirectionOf, SectorEdgesBelongToTheFirstListedRange) {
  struct Case {
    double degrees;
    int code;
  };
  // An edge belongs to the sector nearer 0 degrees: 22.5 is still 2 and 22.6 is 3, and the
  // negative side mirrors this. Both 180 and -180 must give 6, since atan2 can return either for a
  // vector along the negative x axis.
  for (const Case c : {Case{22.5, 2}, Case{22.6, 3}, Case{67.5, 3}, Case{110.5, 4},
                       Case{112.5, 5}, Case{155.5, 5}, Case{157, 6}, Case{-22.5, 2},
                       Case{-67.5, 1}, Case{-110.5, 0}, Case{-112, 7}, Case{-155.5, 7},
                       Case{-170, 6}, Case{180, 6}, Case{-180, 6}}) {
    EXPECT_EQ(FacingCodeOfDegrees(c.degrees), c.code) << c.degrees;
  }
}

TEST(LineOfSight, AnyPropButTheCrystalBlocks) {
  auto game = NewGame();
  World& w = game->world;
  w.actorCount = 1;
  w.actors[0].Lx = 100;
  w.actors[0].Ly = 100;  // camera at 0: the probe starts at (114, 114)
  w.mouseX = 194;
  w.mouseY = 110;  // the pointer point is (200, 114): a line straight right
  // With no props the line is open, so a later false result can only come from the prop.
  EXPECT_TRUE(LineOfSight(*game, 3, 40, 10));

  Prop* prop = CreateProp(w);
  prop->x = 150;
  prop->y = 90;  // its box spans x 148..182, y 91..130
  for (int kind : {10, 5}) {
    prop->kind = kind;
    // Both kinds stand in the same place across the line at y 114, so the kind alone decides: 10,
    // the crystal, lets it through and 5 blocks it.
    EXPECT_EQ(LineOfSight(*game, 3, 40, 10), kind == 10) << kind;
  }
  prop->y = 120;  // the box now starts at y 121, below the line
  EXPECT_TRUE(LineOfSight(*game, 3, 40, 10));
}

}  // namespace
}  // namespace gh
