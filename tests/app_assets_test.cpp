/*
 * Pins which sheet cell items and skills are drawn from, how one piece of music gives way to the
 * next, and what the asset catalogue must hold. The drawing and music tests run on a platform that
 * logs its calls as text, so order and arguments are compared as strings. The catalogue tests walk
 * the sheet and sound rows together, because both draw on one range of ids, and compare them with
 * the handle tables, the catalogue's own comment and a start-up load.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "app/asset_catalogue.h"
#include "app/assets.h"
#include "app/sheet_ids.h"
#include "app/sounds/kMusicBattle.h"
#include "support/call_log_platform.h"

namespace gh {
namespace {

// The amounts sit on both sides of each step: 19 still gives x 64 and 20 gives 80. The cell starts
// at -1, so a call that writes nothing fails.
TEST(ItemIconCell, CoinsPickTheirPictureByAmount) {
  const struct {
    int amount, x;
  } cases[] = {{0, 32},  {1, 32},  {2, 48},   {3, 64},   {19, 64},  {20, 80},
               {49, 80}, {50, 96}, {99, 96},  {100, 112}, {499, 112}, {500, 128}};
  for (const auto& c : cases) {
    Cell cell{-1, -1};
    ItemIconCell(3, c.amount, cell);
    EXPECT_EQ(cell.x, c.x) << "amount " << c.amount;
    EXPECT_EQ(cell.y, 176) << "amount " << c.amount;
  }
}

TEST(ItemIconCell, KindsMapToTheirCellsAndUnknownKindsLeaveTheCell) {
  const struct {
    int item, x, y;
  } cases[] = {{1, 0, 176},     {10, 112, 0},    {100, 192, 176}, {103, 240, 176},
               {200, 176, 208}, {202, 144, 208}, {300, 208, 240}, {303, 192, 240},
               {304, 256, 240}, {305, 240, 208}, {306, 272, 240}, {800, 288, 240}};
  for (const auto& c : cases) {
    Cell cell;
    ItemIconCell(c.item, 1, cell);
    EXPECT_EQ(cell.x, c.x) << "item " << c.item;
    EXPECT_EQ(cell.y, c.y) << "item " << c.item;
  }
  for (int unknown : {0, 2, 11, 104, 999}) {
    // Start values that no known kind gives, to show that an unknown one writes nothing rather
    // than a default cell.
    Cell cell{7, 9};
    ItemIconCell(unknown, 1, cell);
    EXPECT_EQ(cell.x, 7);
    EXPECT_EQ(cell.y, 9);
  }
}

TEST(SkillIcon, PlacementModesAndUnknownSkills) {
  test::CallLogPlatform p;
  Assets assets;
  assets.sheet[SheetUi] = 5;
  SkillIconPlacement screen;
  screen.x = 86;
  screen.y = 210;
  DrawSkillIcon(p, assets, 1, screen);
  SkillIconPlacement window;
  // Mode 0 places by the window: y is 50 + 48 + 3 = 101, and x is 100 + 12 + 1 plus 34 for index
  // 2, which makes 147.
  window.mode = 0;
  window.x = 999;  // ignored inside the window
  window.windowX = 100;
  window.windowY = 50;
  window.offsetX = 12;
  window.offsetY = 48;
  window.index = 2;
  window.extraX = 1;
  window.extraY = 3;
  DrawSkillIcon(p, assets, 13, window);
  DrawSkillIcon(p, assets, 7, screen);  // no icon
  // An assert, since the lines below index the log. The skill without an icon must have added
  // nothing to it.
  ASSERT_EQ(p.calls.size(), 2u);
  EXPECT_EQ(p.calls[0], "DrawImageRect 86 210 0 16 16 16 5 1 0");
  EXPECT_EQ(p.calls[1], "DrawImageRect 147 101 16 48 16 16 5 1 0");
}

// The victory music is read once and kept: the next piece only stops it,
// and the next win plays it again without reading the file.
TEST(Music, StartingAPieceReplacesTheOldOneAndLoopsItAt150) {
  test::CallLogPlatform p;
  Assets assets;
  assets.MusicSlot = 40;
  // Handles are given out from 41, so 41 and 43 are the two battle loads and 42 is the file. A
  // battle piece is freed when replaced, but 42 is only stopped, which lets the last start play it
  // without a load.
  p.nextHandle = 41;
  StartMusic(p, assets, kMusicBattle);
  StartMusic(p, assets, 0);
  StartMusic(p, assets, kMusicBattle);
  StartMusic(p, assets, 0);
  const std::vector<std::string> expected = {
      "FreeSound 40",  "LoadSoundResource 145 WAVE", "SetSoundVolume 150 41", "PlaySound 41 3 1",
      "LoadSoundFile Sor.wav 3 -1", "FreeSound 41", "SetSoundVolume 150 42", "PlaySound 42 3 1",
      "StopSound 42",  "LoadSoundResource 145 WAVE", "SetSoundVolume 150 43", "PlaySound 43 3 1",
      "FreeSound 43",  "SetSoundVolume 150 42",      "PlaySound 42 3 1"};
  EXPECT_EQ(p.calls, expected);
  EXPECT_EQ(assets.MusicSlot, 42);
}

TEST(AssetCatalogue, EveryIdIsTakenOnceAndFitsTheHandleTables) {
  Assets assets;
  // One set for both kinds, so a sound may not reuse a sheet's id either.
  std::set<int> taken;
  for (const CatalogueSheet& s : SheetCatalogue()) {
    EXPECT_TRUE(taken.insert(s.id).second) << s.name << " takes " << s.id << " again";
    EXPECT_GT(s.id, 0) << s.name;
    EXPECT_LT(s.id, int(assets.sheet.size())) << s.name;
  }
  int files = 0;
  for (const CatalogueSound& s : SoundCatalogue()) {
    EXPECT_TRUE(taken.insert(s.id).second) << s.name << " takes " << s.id << " again";
    EXPECT_LT(s.id, int(assets.sound.size())) << s.name;
    // Id 0 is the music read from a file; every other sound is a resource.
    EXPECT_EQ(s.id == 0, s.load == AssetLoad::FromFile) << s.name;
    files += s.load == AssetLoad::FromFile;
    if (s.level != SoundLevel::Music) {
      EXPECT_EQ(s.load, AssetLoad::AtStart) << s.name;
    }
  }
  // The loop would also pass with no row for id 0; the count insists on exactly one.
  EXPECT_EQ(files, 1);
}

// "1-104 106 149-199": the ids 1 to 199 that no row takes, runs joined.
std::string FreeIdsOfTheCatalogue() {
  std::set<int> taken;
  for (const CatalogueSheet& s : SheetCatalogue()) taken.insert(s.id);
  for (const CatalogueSound& s : SoundCatalogue()) taken.insert(s.id);
  std::string out;
  for (int id = 1; id < 200; ++id) {
    if (taken.count(id)) continue;
    // With 105 and 107 to 148 taken, the run from 1 stretches to 104 and gives "1-104", while 106
    // stands alone without a dash. Moving id to the run's end keeps its other ids from being
    // listed again.
    int last = id;
    while (last + 1 < 200 && !taken.count(last + 1)) ++last;
    if (!out.empty()) out += " ";
    out += std::to_string(id);
    if (last > id) out.append("-").append(std::to_string(last));
    id = last;
  }
  return out;
}

TEST(AssetCatalogue, ItsCommentListsTheFreeIds) {
  std::ifstream in(GH_CATALOGUE_FILE);
  ASSERT_TRUE(in) << GH_CATALOGUE_FILE;
  const std::string prefix = "//   free: ";
  // The last line with the prefix wins; with none, listed stays empty.
  std::string line, listed;
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) listed = line.substr(prefix.size());
  EXPECT_EQ(listed, FreeIdsOfTheCatalogue())
      << "write the catalogue's line as: " << prefix << FreeIdsOfTheCatalogue();
}

TEST(AssetCatalogue, StartUpLoadsEveryStartingResourceIntoItsHandle) {
  test::CallLogPlatform p;
  p.nextHandle = 1;
  Assets assets;
  LoadStartupAssets(p, assets);
  // Counts the handles given out from 1 in catalogue order, sheets first and then sounds, so
  // loading in another order fails too.
  int handle = 0;
  for (const CatalogueSheet& s : SheetCatalogue())
    EXPECT_EQ(assets.sheet[s.id], s.load == AssetLoad::AtStart ? ++handle : -1) << s.name;
  for (const CatalogueSound& s : SoundCatalogue()) {
    if (s.load != AssetLoad::AtStart) {
      EXPECT_EQ(assets.sound[s.id], -1) << s.name;
      continue;
    }
    ++handle;
    // Music loaded at the start goes into the slot that the next StartMusic releases, not into the
    // sound table.
    const int loadedInto = s.level == SoundLevel::Music ? assets.MusicSlot : assets.sound[s.id];
    EXPECT_EQ(loadedInto, handle) << s.name;
  }
  // One platform call for each load and nothing besides.
  EXPECT_EQ(int(p.calls.size()), handle);
}

}  // namespace
}  // namespace gh
