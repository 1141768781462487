// Actor drawing: the cells each kind and pose draws, shadows, the dying fade
// and the health bar.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/game.h"
#include "app/sheet_ids.h"
#include "battle/actor_kinds.h"
#include "battle/monster_codes.h"
#include "render/actor_draw.h"
#include "render/draw_list.h"
#include "support/recording_platform.h"

namespace gh {
namespace {

// Runs the actor drawing against a platform that records its image and box calls, then compares
// the records with literal expectations. The pose table puts one actor in slot 0, lets each row
// change it, draws that one entry and compares the images as offsets from the actor's screen
// point. The ActorExtras fixture keeps one game and one platform, and its tests alter the same
// actor and redraw for each row. Sheet handles are made equal to sheet ids first, so a recorded
// handle can be compared with a sheet constant.
struct Layer {
  int sheet, srcX, srcY, w, h, dx, dy;  // dx, dy from the actor's screen point
  bool operator==(const Layer&) const = default;
};

// GoogleTest finds this operator through the namespace of Layer and uses it to print both vectors
// when a pose fails; without it the message would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Layer& l) {
  return os << "{" << l.sheet << " (" << l.srcX << "," << l.srcY << " " << l.w << "x" << l.h
            << ") at " << l.dx << "," << l.dy << "}";
}

// One row of the table. The order of sprites matters, because the vectors are compared element by
// element: the first rectangle is the one drawn first, so it lies beneath the later ones.
struct PoseCase {
  const char* name;
  int kind;
  std::function<void(Game&, Actor&)> set;
  std::vector<Layer> sprites;  // every drawn rectangle but shadows
};

class ActorPoses : public ::testing::TestWithParam<PoseCase> {};

// The actor stands at map (500, 500) with height 0, the camera at (400, 400):
// its screen point is (100, 100).
TEST_P(ActorPoses, DrawTheCellsOfTheirState) {
  const PoseCase& c = GetParam();
  auto game = NewGame();
  test::HandlesAreIds(*game);
  test::RecordingPlatform platform;
  World& w = game->world;
  w.cameraX = w.cameraY = 400;
  Actor* a = CreateActor(w);
  a->kind = c.kind;
  a->hp = a->maxHp = 3000;
  a->Lx = a->Ly = 500;
  // Runs after the defaults above, so a row may override any of them and only names the fields its
  // pose depends on.
  c.set(*game, *a);
  // The draw list is not built here. Its first entry is marked by hand as an actor, since an entry
  // with another source draws nothing.
  game->drawList.sortedSource[0] = DrawActor;
  DrawActorEntry(*game, platform, 0, 0);

  std::vector<Layer> sprites;
  for (const auto& img : platform.images) {
    // Shadows have their own test below, so the pose rows need not list them.
    if (img.handle == SheetShadows) continue;
    // Taking off the screen point, 500 - 400 = 100 on both axes, leaves the offset of the cell: an
    // image recorded at x 96 becomes dx -4.
    sprites.push_back({img.handle, img.srcX, img.srcY, img.w, img.h, img.x - 100, img.y - 100});
  }
  EXPECT_EQ(sprites, c.sprites);
}

constexpr int H = SheetHeroine, S = SheetSerpent, B = SheetBrute, C = SheetCrystal;

// Source positions are cell sizes times a column and a row. The walking heroine with frame 3 and
// facing 6 reads srcX 3 * 32 = 96 and srcY 320 + 6 * 40 = 560, while the standing one reads her
// row from walkFacing (5 * 40 = 200) and ignores facing. Rows with status 99 also set other state,
// such as action 401, to show that dying takes precedence. The last lambda turns the name into the
// test's suffix, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ActorPoses,
    ::testing::Values(
        PoseCase{"heroine_standing", kHeroine,
                 [](Game&, Actor& a) { a.animFrame = 2, a.walkFacing = 5, a.facing = 1; },
                 {{H, 64, 200, 32, 40, -4, -18}}},
        PoseCase{"heroine_walking", kHeroine,
                 [](Game&, Actor& a) { a.moving = 1, a.animFrame = 3, a.walkFacing = 6; },
                 {{H, 96, 560, 32, 40, -4, -18}}},
        PoseCase{"heroine_aiming_standing_fixed_column", kHeroine,
                 [](Game& g, Actor& a) {
                   // Frame 4 is set to show that it has no effect: both columns stay at 224 and
                   // 480, as in the diagonal case with no frame set. Only facing counts, giving
                   // row 2 * 40 = 80.
                   g.world.heroineAiming = 1, a.animFrame = 4, a.facing = 2;
                 },
                 {{H, 224, 80, 32, 40, -4, -18}, {H, 480, 80, 32, 40, -3, -19}}},
        PoseCase{"heroine_aiming_standing_diagonal", kHeroine,
                 [](Game& g, Actor& a) { g.world.heroineAiming = 1, a.facing = 7; },
                 {{H, 224, 280, 32, 40, -4, -18}, {H, 480, 280, 32, 40, -5, -19}}},
        PoseCase{"heroine_aiming_walking", kHeroine,
                 [](Game& g, Actor& a) {
                   // While walking, the frame does move the columns: the second layer goes from
                   // 480 to 480 + 2 * 32 = 544. The row still follows the aim, 6 * 40 = 240.
                   g.world.heroineAiming = 1, a.moving = 1, a.animFrame = 2, a.facing = 6;
                 },
                 {{H, 352, 240, 32, 40, -4, -18}, {H, 544, 240, 32, 40, -4, -18}}},
        PoseCase{"heroine_sliding_height_lifts", kHeroine,
                 [](Game& g, Actor& a) {
                   // Aiming stays on, yet the slide draws a single layer without the second one of
                   // the other aiming poses. Its row is 320 + 3 * 40 = 440.
                   g.world.heroineAiming = 1, a.action = 14, a.animFrame = 5, a.facing = 3;
                   // A negative height moves the cell up the screen: -18 - 6 = -24.
                   a.Lz = -6;
                 },
                 {{H, 352, 440, 32, 40, -4, -24}}},
        PoseCase{"heroine_held_by_tongue", kHeroine,
                 [](Game&, Actor& a) { a.action = 401, a.walkFacing = 2, a.animFrame = 3; },
                 {{B, 578, 0, 18, 32, 4, -10},
                  {H, 0, 80, 32, 40, -4, -18},
                  {B, 560, 0, 18, 32, 4, -10}}},
        PoseCase{"heroine_dying", kHeroine,
                 [](Game&, Actor& a) { a.action = 401, a.status = 99, a.hp = 0, a.animFrame = 1; },
                 {{H, 704, 0, 32, 40, -4, -18}}},
        PoseCase{"serpent_walking", kSerpent,
                 [](Game&, Actor& a) { a.moving = 1, a.animFrame = 1, a.facing = 4; },
                 {{S, 40, 480, 40, 40, -6, -19}}},
        PoseCase{"serpent_swing", kSerpent,
                 [](Game&, Actor& a) { a.action = 1, a.animFrame = 2, a.facing = 3; },
                 {{S, 320, 120, 40, 40, -6, -19}}},
        PoseCase{"serpent_emerging_first", kSerpent,
                 [](Game&, Actor& a) { a.status = 1, a.animFrame = 3, a.facing = 5; },
                 {{S, 520, 40, 40, 40, -6, -19}}},
        PoseCase{"serpent_emerging_second", kSerpent,
                 [](Game&, Actor& a) { a.status = 2, a.animFrame = 1, a.facing = 0; },
                 {{S, 0, 0, 40, 40, -6, -19}, {S, 520, 40, 40, 40, -6, -19}}},
        PoseCase{"serpent_dying", kSerpent,
                 [](Game&, Actor& a) { a.status = 99, a.hp = 0, a.animFrame = 1, a.action = 1; },
                 {{S, 440, 0, 40, 40, -6, -19}}},
        PoseCase{"brute_standing", kBrute, [](Game&, Actor& a) { a.animFrame = 5, a.facing = 7; },
                 {{B, 280, 392, 56, 56, -15, -26}}},
        PoseCase{"brute_winding_up", kBrute,
                 [](Game&, Actor& a) { a.variant = 2, a.animFrame = 1, a.facing = 2; },
                 {{B, 392, 112, 56, 56, -15, -26}}},
        PoseCase{"brute_tongue_out", kBrute,
                 [](Game&, Actor& a) { a.variant = 3, a.animFrame = 2, a.facing = 2; },
                 {{B, 392, 560, 56, 56, -15, -26}}},
        PoseCase{"brute_emerging_second", kBrute,
                 [](Game&, Actor& a) { a.status = 2, a.animFrame = 2, a.facing = 1; },
                 {{B, 0, 56, 56, 56, -15, -26}, {B, 672, 112, 56, 56, -15, -26}}},
        PoseCase{"brute_dying_sits_lower", kBrute,
                 [](Game&, Actor& a) { a.status = 99, a.hp = 0, a.animFrame = 1; },
                 {{B, 672, 56, 56, 56, -15, -16}}},
        PoseCase{"companion", kCompanion, [](Game&, Actor&) {}, {{C, 0, 0, 24, 24, 0, -24}}},
        PoseCase{"companion_bag_open", kCompanion,
                 [](Game& g, Actor&) { g.world.openBag[0] = 0; },
                 {{C, 0, 0, 24, 24, 0, -24}, {C, 24, 0, 24, 24, 0, -24}}}),
    [](const auto& info) { return std::string(info.param.name); });

class ActorExtras : public ::testing::Test {
 protected:
  // The actor created here is the first in a new world, so it takes slot 0, the slot A() returns
  // and the entry Draw() draws.
  void SetUp() override {
    test::HandlesAreIds(*game);
    game->world.cameraX = game->world.cameraY = 400;
    Actor* a = CreateActor(game->world);
    a->hp = a->maxHp = 3000;
    a->Lx = a->Ly = 500;
    game->drawList.sortedSource[0] = DrawActor;
  }
  Actor& A() { return game->world.actors[0]; }
  // Clears the records first, so that each check sees one draw only, even when a test loops over
  // many cases.
  void Draw() {
    platform.ClearRecords();
    DrawActorEntry(*game, platform, 0, 0);
  }
  bool DrewSheet(int sheet) {
    for (const auto& img : platform.images) {
      if (img.handle == sheet) return true;
    }
    return false;
  }
  std::unique_ptr<Game> game = NewGame();
  test::RecordingPlatform platform;
};

TEST_F(ActorExtras, TheDyingFadeStartsAfter900AndStopsAtZero) {
  struct Case {
    int kind, deathTimer, blendMode, opacity;
  };
  // The opacities follow 250 - 3 * (deathTimer - 900), held at zero: 901 gives 247, 982 gives 4,
  // and 984 would give -2 but reads 0. At 900 the body is still drawn without blending.
  for (const Case c : {Case{kSerpent, 900, 0, 0}, Case{kSerpent, 901, 1, 247},
                       Case{kBrute, 982, 1, 4}, Case{kBrute, 984, 1, 0},
                       Case{kSerpent, 1000, 1, 0}}) {
    A().kind = c.kind;
    A().status = 99;
    A().hp = 0;
    A().deathTimer = c.deathTimer;
    Draw();
    // Needed before back(), which is undefined on an empty vector. It also shows that a fully
    // faded body is still submitted.
    ASSERT_FALSE(platform.images.empty());
    const auto& body = platform.images.back();
    EXPECT_EQ(body.blendMode, c.blendMode) << c.kind << " " << c.deathTimer;
    EXPECT_EQ(body.blendParam, c.opacity) << c.kind << " " << c.deathTimer;
  }
  // The last timer value with any opacity, 250 - 3 * 83 = 1; at 990 the same sum is -20 and is
  // held at 0.
  EXPECT_EQ(DyingOpacity(983), 1);
  EXPECT_EQ(DyingOpacity(990), 0);
}

TEST_F(ActorExtras, ShadowsFollowTheirKindsRules) {
  struct Case {
    int kind, hp, deathTimer;
    bool shadow;
  };
  // The serpent keeps its shadow until the fade begins at 900, the brute loses it as soon as it is
  // dying, and the heroine still has hers at 500.
  for (const Case c : {Case{kSerpent, 0, 899, true}, Case{kSerpent, 0, 900, false},
                       Case{kBrute, 3000, 0, true}, Case{kBrute, 0, 1, false},
                       Case{kHeroine, 0, 500, true}, Case{kCompanion, 3000, 0, true}}) {
    A().kind = c.kind;
    A().hp = c.hp;
    // Zero hit points are paired with the dying status, so the rows only need to give hp.
    A().status = c.hp == 0 ? 99 : 0;
    A().deathTimer = c.deathTimer;
    Draw();
    EXPECT_EQ(DrewSheet(SheetShadows), c.shadow) << c.kind << " " << c.deathTimer;
  }
}

TEST_F(ActorExtras, TheHealthBarShowsOnlyForTheHurtAndLivingWhileTheBattleRuns) {
  struct Case {
    int kind, hp, battleResult;
    int width;  // of the green part; -1 no bar
  };
  // The width is 20 * hp / 3000 rounded down: 1500 gives 10 and 2999 gives 19, so a barely hurt
  // actor already shows a gap. Full health, 99 hit points and battle result 5 give no bar, while
  // result -1 still does.
  for (const Case c : {Case{kSerpent, 3000, 0, -1}, Case{kSerpent, 1500, 0, 10},
                       Case{kSerpent, 99, 0, -1}, Case{kSerpent, 1500, 5, -1},
                       Case{kSerpent, 1500, -1, 10}, Case{kBrute, 2999, 0, 19}}) {
    A().kind = c.kind;
    A().hp = c.hp;
    game->world.battleResult = c.battleResult;
    Draw();
    if (c.width < 0) {
      EXPECT_TRUE(platform.boxes.empty()) << c.kind << " " << c.hp;
      continue;
    }
    ASSERT_EQ(platform.boxes.size(), 2u);
    const auto& back = platform.boxes[0];
    const auto& bar = platform.boxes[1];
    // The box starts 3 right of the screen point and is 20 wide. It sits 16 above that point, or
    // 23 for the brute.
    EXPECT_EQ(back.x1, 103);
    EXPECT_EQ(back.x2, 123);
    EXPECT_EQ(back.y1, c.kind == kBrute ? 77 : 84);
    EXPECT_EQ(back.y2 - back.y1, 1);
    EXPECT_EQ(bar.x2 - bar.x1, c.width);
    EXPECT_EQ(bar.color, Platform::MakeColor(25, 255, 25));
  }
}

TEST_F(ActorExtras, TheHealthBarOfAHeroineWithHitPointsFromACorruptRecordStaysInItsBox) {
  A().kind = kHeroine;
  // Twenty times this value does not fit in an int. The expected 19 is the exact quotient rounded
  // down, so an overflowing product would show up as a wrong width.
  A().maxHp = std::numeric_limits<int>::max();
  A().hp = A().maxHp - 1;
  Draw();
  ASSERT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(platform.boxes[1].x2 - platform.boxes[1].x1, 19);
}

TEST_F(ActorExtras, OnlyActorEntriesAreDrawn) {
  A().kind = kSerpent;
  game->drawList.sortedSource[0] = DrawShotSource;
  Draw();
  EXPECT_TRUE(platform.images.empty());
}

}  // namespace
}  // namespace gh
