// The monster table: every kind, put in a small arena with the heroine,
// comes out of its hole, walks toward her, strikes, is hit, falls and leaves
// stones, and every picture it is drawn with holds pixels; a colour variant's
// palette is made at load from its base sheet.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "app/assets.h"
#include "app/game.h"
#include "battle/actor_codes.h"
#include "battle/actor_update.h"
#include "battle/item_kinds.h"
#include "battle/missions.h"
#include "battle/monster_kinds.h"
#include "battle/shot_kinds.h"
#include "battle/waves.h"
#include "combat_fake_platform.h"
#include "platform/backends.h"
#include "platform/common/bmp.h"
#include "platform/common/raster.h"
#include "platform/common/resources.h"
#include "render/actor_draw.h"
#include "render/draw_list.h"
#include "support/bmp8.h"
#include "support/recording_platform.h"

namespace gh {
namespace {

using combat_test::FakePlatform;

// The parameter is a row index into kMonsterKinds, not a kind code; the code is kind.kind.
class EveryKind : public ::testing::TestWithParam<int> {
 protected:
  const MonsterKind& kind = kMonsterKinds[GetParam()];
};

// "red serpent" as red_serpent: a test's name holds letters, digits and _.
std::string RowName(const ::testing::TestParamInfo<int>& info) {
  // Two rows whose names differ only in such characters would end up with the same test name,
  // which gtest does not accept.
  std::string name = kMonsterKinds[info.param].name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

double Distance(const Actor& a, const Actor& b) { return std::hypot(a.Lx - b.Lx, a.Ly - b.Ly); }

// Counts the live shots, the first tt entries, that match both the kind and the slot of the actor
// that made them.
int ShotsOfKind(const World& w, int shotKind, int owner) {
  int n = 0;
  for (int i = 0; i < w.tt; ++i) n += w.shots[i].kind == shotKind && w.shots[i].owner == owner;
  return n;
}

// The heroine at (400, 400), the monster out of a wave 80 pixels to her right.
struct Arena {
  // Has to stay above w: members are initialised in order of declaration, and w refers into this
  // game.
  std::unique_ptr<Game> game = combat_test::NewBattleGame();
  World& w = game->world;
  FakePlatform platform;  // every roll 0
  // Stays -1 when no monster was made, and monster() indexes with it unchecked, so a test asserts
  // the slot before using it.
  int slot = -1;

  explicit Arena(const MonsterKind& kind) {
    const Actor* a = CreateWaveMonster(w, platform, {kind.kind, 1, kAiHunt, 480, 400}, 0);
    // CreateWaveMonster hands back a pointer into w.actors; its distance from the first element is
    // the slot.
    if (a != nullptr) slot = int(a - w.actors.data());
  }
  Actor& monster() { return w.actors[std::size_t(slot)]; }
  void Frames(int n) {
    for (int f = 0; f < n; ++f) UpdateActors(*game, platform);
  }
};

TEST_P(EveryKind, ComesOutWalksToTheHeroineAndStrikes) {
  Arena arena(kind);
  // Slot 0 is the heroine, so a monster has slot 1 or higher.
  ASSERT_GE(arena.slot, 1) << "a wave makes it";
  Actor& m = arena.monster();
  EXPECT_EQ(m.hp, kind.hp.perLevel + kind.hp.base);  // level 1, the roll 0
  EXPECT_EQ(m.speed, kind.speed);

  // The limit of 300 turns a monster that never gets out into a failure instead of an endless
  // loop.
  int framesOut = 0;
  while (m.status != kStatusNone && framesOut < 300) arena.Frames(1), ++framesOut;
  ASSERT_EQ(m.status, kStatusNone) << "still climbing out after " << framesOut << " frames";

  m.cooldowns[1] = 100000;  // a grabber keeps to its blow here (its grab has tests of its own)
  // Taken once it is out of the hole, so that only the walk counts.
  const double start = Distance(m, arena.w.actors[0]);
  int frames = 0;
  // Stops at the first frame that shows a blow, so exactly one is expected below; a second would
  // mean that one swing struck twice.
  while (ShotsOfKind(arena.w, kind.swing.shotKind, arena.slot) == 0 && frames < 600)
    arena.Frames(1), ++frames;
  EXPECT_LT(Distance(m, arena.w.actors[0]), start - 30) << "it walked toward her";
  ASSERT_EQ(ShotsOfKind(arena.w, kind.swing.shotKind, arena.slot), 1)
      << "no blow within " << frames << " frames";
  // At level 1 each bound is one perLevel share plus the base. Other kinds of shot are passed
  // over.
  for (int i = 0; i < arena.w.tt; ++i) {
    const Shot& blow = arena.w.shots[i];
    if (blow.kind != kind.swing.shotKind) continue;
    EXPECT_EQ(blow.damageMin, kind.swing.damagePerLevel + kind.swing.damageBase);
    EXPECT_EQ(blow.damageMax, kind.swing.damageMaxPerLevel + kind.swing.damageMaxBase);
    EXPECT_EQ(blow.team, -1);
  }
  EXPECT_FALSE(arena.platform.played.empty()) << "the swing is heard";
}

TEST_P(EveryKind, IsHitByABoltThenFallsAndLeavesStones) {
  Arena arena(kind);
  ASSERT_GE(arena.slot, 1);
  Actor& m = arena.monster();
  // Skips the climb out of the hole, which the test above covers.
  m.status = kStatusNone;
  m.aiMode = kAiInert;  // stands where the bolt is aimed
  const int hp = m.hp;
  // Aims at the middle of the body box, whose edges are offsets from Lx and Ly: edges at 4 and 18
  // would put the bolt 11 to the right of Lx.
  Shot& bolt = combat_test::AddShot(arena.w, kShotBolt, 0, m.Lx + (kind.body.x1 + kind.body.x2) / 2,
                                    m.Ly + (kind.body.y1 + kind.body.y2) / 2);
  // With both bounds equal the damage does not depend on a roll, so the loss of hp can be compared
  // exactly.
  bolt.damageMin = bolt.damageMax = 300;
  arena.Frames(1);
  EXPECT_EQ(m.hp, hp - 300) << "the bolt hit its body";

  m.hp = 50;  // below what keeps it standing
  arena.Frames(1);
  EXPECT_EQ(m.status, kStatusDying);
  ASSERT_EQ(arena.w.dropCount, 1) << "the roll of 0 always drops";
  EXPECT_EQ(arena.w.drops[0].item, kStoneItem);
  // With a roll of 0 nothing is added to the base amount.
  EXPECT_EQ(arena.w.drops[0].amount, kind.dropBase);
  arena.Frames(1000);
  EXPECT_EQ(m.kind, 0) << "the fallen are taken away";
}

// The sheet `id` as the game embeds it.
Sheet EmbeddedSheet(int id) {
  // Stays empty when the id is not found; the callers then fail on the missing pixels or on
  // empty().
  Sheet sheet;
  ResourceBytes bytes;
  if (FindResource(id, ResourceType::Bitmap, bytes)) DecodeBmp(bytes.data, bytes.size, sheet);
  return sheet;
}

// Counts the pixels that are not black, the transparent colour. Parts of the rectangle off the
// sheet add nothing, so a cell wholly outside it counts 0, like an empty one.
int DrawnPixels(const Sheet& sheet, int x, int y, int w, int h) {
  int n = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (i >= 0 && j >= 0 && i < sheet.w && j < sheet.h)
        n += sheet.px()[std::size_t(j) * std::size_t(sheet.w) + std::size_t(i)] != 0;
  return n;
}

TEST_P(EveryKind, EveryPoseIsDrawnFromCellsThatHoldPixels) {
  // The base sheet also serves for colour variants: recolouring keeps the layout, and the palette
  // test below makes sure that no colour turns black.
  const Sheet sheet = EmbeddedSheet(kind.look.sheet);
  ASSERT_FALSE(sheet.empty()) << "its base sheet is embedded";
  // Has to differ from the sheet ids, which HandlesAreIds uses as handles, so that a recoloured
  // picture can be told from one of the base sheet.
  constexpr int kRecolouredHandle = 9000;
  struct Pose {
    const char* name;
    void (*set)(Actor&);
  } poses[] = {
      {"standing", [](Actor& a) { a.animFrame = 5, a.facing = 3; }},
      {"walking", [](Actor& a) { a.moving = 1, a.animFrame = 2, a.facing = 6; }},
      {"striking", [](Actor& a) { a.action = kActionSwing, a.animFrame = 3, a.facing = 1; }},
      {"grabbing", [](Actor& a) { a.variant = 2, a.animFrame = 2, a.facing = 4; }},
      {"climbing out", [](Actor& a) { a.status = kStatusEmerging, a.animFrame = 4; }},
      {"out of the hole", [](Actor& a) { a.status = kStatusEmerged, a.animFrame = 1; }},
      {"fallen", [](Actor& a) { a.status = kStatusDying, a.hp = 0, a.animFrame = 1; }},
  };
  for (const Pose& pose : poses) {
    SCOPED_TRACE(pose.name);
    // A new game and recorder for each pose, so that pictures of one pose cannot satisfy the next.
    auto game = NewGame();
    test::HandlesAreIds(*game);
    game->assets.recoloured.fill(kRecolouredHandle);
    test::RecordingPlatform platform;
    World& w = game->world;
    Actor* a = CreateActor(w);
    a->kind = kind.kind;
    a->hp = a->maxHp = 3000;
    a->Lx = a->Ly = 500;
    // With her camera at 400 the actor at 500 lands at (100, 100) on the screen.
    w.cameraX = w.cameraY = 400;
    pose.set(*a);
    // Nothing builds the draw list here, so the entry to be drawn is filled in by hand.
    game->drawList.sortedSource[0] = DrawActor;
    DrawActorEntry(*game, platform, 0, 0);
    const int handle = kind.look.palette.empty() ? kind.look.sheet : kRecolouredHandle;
    int pictures = 0;
    for (const auto& img : platform.images) {
      // Pictures from other sheets say nothing about this kind's cells.
      if (img.handle != handle) continue;
      ++pictures;
      // The margin of 20 keeps a few stray pixels from passing as a picture.
      EXPECT_GT(DrawnPixels(sheet, img.srcX, img.srcY, img.w, img.h), 20)
          << "an empty cell at " << img.srcX << "," << img.srcY;
    }
    // Without this a pose that draws nothing from the sheet would pass, since the loop would have
    // had nothing to check.
    EXPECT_GE(pictures, 1);
  }
}

// A kind with an empty palette passes without a check.
TEST_P(EveryKind, ItsPaletteRecoloursColoursOfItsBaseSheet) {
  const Sheet sheet = EmbeddedSheet(kind.look.sheet);
  for (const ColourSwap& swap : kind.look.palette) {
    EXPECT_NE(swap.from, 0u) << "black is the transparent colour";
    EXPECT_NE(swap.to, 0u) << "a colour made black would vanish";
    bool found = false;
    // The whole value has to match, so a from colour that is off by one in a single channel is
    // reported.
    for (std::uint32_t p : sheet.px()) found = found || p == swap.from;
    EXPECT_TRUE(found) << std::hex << swap.from << " is not a colour of the base sheet";
  }
}

// The end of the range is excluded. A row added to the table gets all these tests without further
// work.
INSTANTIATE_TEST_SUITE_P(Rows, EveryKind, ::testing::Range(0, kMonsterKindCount), RowName);

TEST(PaletteSwap, MakesARecolouredCopyOfALoadedSheet) {
  auto p = CreateHeadlessPlatform({});
  const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
  // The pixels are indices into the palette: 1, 2, 0 gives red, green, black from left to right.
  const auto bmp = test::Bmp8(3, 1, {{0, 0, 0}, red, green}, {1, 2, 0});
  const int base = p->LoadImageFromMemory(bmp.data(), bmp.size());
  ASSERT_NE(base, kInvalidHandle);
  // Colours are written 0xRRGGBB, so this turns green into blue; red is not listed and has to
  // stay.
  const ColourSwap swaps[] = {{0x00FF00, 0x0000FF}};
  const int recoloured = p->LoadRecolouredImage(base, swaps, 1);
  ASSERT_NE(recoloured, kInvalidHandle);
  EXPECT_NE(recoloured, base);

  // The copy goes on row 0 and its base on row 1, so both can be read from one screen.
  p->DrawImageRect(0, 0, 0, 0, 3, 1, recoloured, 1, 0);
  p->DrawImageRect(0, 1, 0, 0, 3, 1, base, 1, 0);
  EXPECT_EQ(PixelAt(*p, 0, 0), red);
  EXPECT_EQ(PixelAt(*p, 1, 0), blue);
  EXPECT_EQ(PixelAt(*p, 2, 0), (Rgb{0, 0, 0})) << "black stays transparent";
  EXPECT_EQ(PixelAt(*p, 1, 1), green) << "the base sheet is left as it was";
  EXPECT_EQ(p->LoadRecolouredImage(kInvalidHandle, swaps, 1), kInvalidHandle);
}

TEST(PaletteSwap, EveryVariantGetsItsSheetAtStartUp) {
  auto p = CreateHeadlessPlatform({});
  Assets assets;
  LoadStartupAssets(*p, assets);
  for (int k = 0; k < kMonsterKindCount; ++k) {
    SCOPED_TRACE(kMonsterKinds[k].name);
    const int handle = SheetHandleOf(assets, kMonsterKinds[k]);
    EXPECT_NE(handle, kInvalidHandle);
    // The two sides must agree: a kind without a palette shares the handle of its base sheet, and
    // a kind with one has a handle of its own.
    EXPECT_EQ(handle == assets.sheet[std::size_t(kMonsterKinds[k].look.sheet)],
              kMonsterKinds[k].look.palette.empty());
  }
}

}  // namespace
}  // namespace gh
