// The asset catalogue: sheet and sound identifiers, the handle tables, and the
// item-icon and skill-icon cells.
#pragma once

#include <array>
#include <string>

namespace gh {

class Platform;

enum SheetId : int {
  SheetCrystal = 105,
  SheetEffects = 112,
  SheetTerrain = 113,
  SheetUi = 114,
  SheetHeroine = 115,
  SheetPortrait = 116,
  SheetBrute = 117,
  SheetShadows = 118,
  SheetSerpent = 119,
  SheetTitle = 120,
  SheetEvent = 121,
};

// Sound effects, by what they mark.
enum SoundId : int {
  SoundBoltCast = 108,
  SoundSerpentSwing = 111,
  SoundBoltHit = 122,
  SoundSerpentHit = 123,
  SoundSlideCast = 124,
  SoundBruteSwing = 125,
  SoundBruteHit = 126,
  SoundTongueLash = 127,
  SoundTongueHit = 128,
  SoundSpawnGroup = 129,
  SoundGoingDown = 130,
  SoundTitleHover = 131,
  SoundTitleClick = 132,
  SoundConfirm = 133,
  SoundMenuHover = 134,
  SoundClose = 135,
  SoundSmallHover = 136,  // a close mark or a mission row
  SoundSallyGo = 137,
  SoundUpgradeBought = 138,
  SoundUpgradeHover = 139,
  SoundPortalOpen = 140,
  SoundPortalLeave = 141,
  SoundSallyHover = 142,
  SoundCrystalStruck = 143,
};

// Music: two pieces among the resources, and the victory piece read from a
// file beside the game (id 0 in the music rule).
constexpr int kMusicTitle = 144;
constexpr int kMusicBattle = 145;
constexpr int kMusicVictory = 0;
constexpr const char* kVictoryMusicFile = "Sor.wav";

// Handles by id. Ids not loaded hold -1.
struct Assets {
  std::array<int, 200> sheet{};
  std::array<int, 200> sound{};
  int MusicSlot = -1;
  std::string victoryMusicFile = kVictoryMusicFile;
  Assets() {
    sheet.fill(-1);
    sound.fill(-1);
  }
};

// Loads every sheet and sound that start-up keeps, in the start-up order.
void LoadStartupAssets(Platform& platform, Assets& assets);
// The music rule: free the old piece, load `id` (or the victory file when id
// is 0), volume 150, loop from the start.
void StartMusic(Platform& platform, Assets& assets, int id);
// Plays a sound effect once, from the start.
void PlaySoundEffect(Platform& platform, const Assets& assets, int id);

struct Cell {
  int x = 0, y = 0;
};
// Item-icon lookup: leaves `cell` as it was for a kind not in the table.
void ItemIconCell(int item, int amount, Cell& cell);
// Skill-icon lookup; false for a skill without an icon.
bool SkillIconCell(int skillId, Cell& cell);

// Where a skill icon goes: mode 1 at (x, y) on the screen (the skill bar);
// mode 0 inside the status window, at window + offset + index * 17 + extra.
struct SkillIconPlacement {
  int mode = 1;
  int x = 0, y = 0;
  int windowX = 0, windowY = 0, offsetX = 0, offsetY = 0, index = 0, extraX = 0, extraY = 0;
};
// Draws the skill's 16 x 16 icon from the interface sheet, with the blending
// the caller has set; a skill without an icon draws nothing.
void DrawSkillIcon(Platform& platform, const Assets& assets, int skillId,
                   const SkillIconPlacement& at);

}  // namespace gh
