// The loaded assets: the handle tables, start-up's loads, the music rule, and
// the item-icon and skill-icon cells.
#pragma once

#include <array>
#include <string>

namespace gh {

class Platform;

// The victory music is read from a file beside the game (id 0 in the music
// rule). The ids of the sheets and sounds are in app/sheet_ids.h and
// app/sounds/<name>.h, written from app/asset_catalogue.inc.
constexpr const char* kVictoryMusicFile = "Sor.wav";

constexpr int kRecolouredSheets = 16;

// Handles by id. Ids not loaded hold -1.
struct Assets {
  std::array<int, 200> sheet{};
  std::array<int, 200> sound{};
  // The colour variants' sheets, by row of the monster table (battle/monster_kinds.h).
  std::array<int, kRecolouredSheets> recoloured{};
  int MusicSlot = -1;
  std::string victoryMusicFile = kVictoryMusicFile;
  // The victory music, read and checked once before any battle can end, and
  // kept: a win only plays it, so nothing about the file can hold the win up.
  int victoryMusic = -1;
  bool victoryMusicLoaded = false;
  bool victoryMusicMissing = false;  // no file at all (a file that cannot play was said)
  // The folders Sor.wav was looked for in, quoted: said once when it cannot
  // be played, so a silent victory has a reason.
  std::string victoryMusicLookedIn;
  bool victoryMusicSaid = false;
  // The music's and the effects' shares of the volume, in percent.
  int musicShare = 100;
  int effectsShare = 100;
  Assets() {
    sheet.fill(-1);
    sound.fill(-1);
    recoloured.fill(-1);
  }
};

// Loads every sheet and sound that start-up keeps, in the start-up order.
void LoadStartupAssets(Platform& platform, Assets& assets);
// Reads the victory music file (once; after the first frame is shown). A
// file that is there and cannot be played is said then, in one line.
void LoadVictoryMusic(Platform& platform, Assets& assets);
// The music rule: free the old piece (the victory music is only stopped),
// load `id` (or take the victory music when id is 0), volume 150 (times the
// music's share), loop from the start.
void StartMusic(Platform& platform, Assets& assets, int id);
// The volume of the music slot: 150 at the full share.
int MusicSlotVolume(const Assets& assets);
// Gives the music and every loaded effect their shares of the volume.
void SetSoundShares(Platform& platform, Assets& assets, int musicPercent, int effectsPercent);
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
