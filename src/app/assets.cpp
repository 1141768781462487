/*
 * Loads sheets and sounds through the platform into the tables of Assets, then works from those
 * tables: it changes the music, applies the volume shares, plays effects and finds the cells of
 * item and skill icons. LoadStartupAssets fills the tables that effects, recoloured sheets and
 * skill icons take their handles from. MusicSlot holds the current piece. The victory music also
 * keeps a handle of its own, so it outlives a change of music, while other pieces are freed and
 * loaded again.
 */
#include "app/assets.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/asset_catalogue.h"
#include "app/sheet_ids.h"
#include "battle/monster_kinds.h"
#include "battle/skill_codes.h"
#include "battle/world.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace gh {

namespace {

constexpr int kMusicVolume = 150;
constexpr int kEffectVolume = 255;  // a sound's volume until it is set
constexpr int kPlayBackground = 1;
constexpr int kPlayLoop = 3;

}  // namespace

void LoadStartupAssets(Platform& platform, Assets& assets) {
  for (const CatalogueSheet& sheet : SheetCatalogue())
    if (sheet.load == AssetLoad::AtStart)
      assets.sheet[sheet.id] = platform.LoadImageResource(sheet.id);
  // Recolouring starts from the handle of the base sheet, so this has to follow the loop above. A
  // kind with an empty palette gets no recoloured image.
  for (int k = 0; k < kMonsterKindCount; ++k) {
    const Look& look = kMonsterKinds[k].look;
    if (!look.palette.empty())
      assets.recoloured[std::size_t(k)] = platform.LoadRecolouredImage(
          assets.sheet[std::size_t(look.sheet)], look.palette.data(), look.palette.size());
  }
  // The title music goes straight into the music slot, in its place among
  // the effects.
  for (const CatalogueSound& sound : SoundCatalogue()) {
    if (sound.load != AssetLoad::AtStart) continue;
    int& handle = sound.level == SoundLevel::Music ? assets.MusicSlot : assets.sound[sound.id];
    handle = platform.LoadSoundResource(sound.id, "WAVE");
  }
}

void LoadVictoryMusic(Platform& platform, Assets& assets) {
  if (assets.victoryMusicLoaded) return;
  // Set before the attempt, so a failed load is not repeated on the next call; StartMusic clears
  // it only when the file was missing.
  assets.victoryMusicLoaded = true;
  assets.victoryMusic = platform.LoadSoundFile(assets.victoryMusicFile.c_str(), 3, -1);
  std::error_code error;
  // Missing means that nothing stands at the path. A file that is there but fails to load does not
  // count, nor does a dangling link, because symlink_status looks at the link itself.
  assets.victoryMusicMissing =
      assets.victoryMusic == kInvalidHandle &&
      !std::filesystem::exists(std::filesystem::symlink_status(PathFromUtf8(assets.victoryMusicFile), error));
}

// Id 0 stands for the victory music; any other id is loaded afresh as a resource.
void StartMusic(Platform& platform, Assets& assets, int id) {
  // A file put in its place since (the page's chosen music) is looked for again.
  if (id == 0 && assets.victoryMusicMissing) assets.victoryMusicLoaded = false;
  if (id == 0) LoadVictoryMusic(platform, assets);
  // The second test matters when the victory music failed to load: an empty slot would otherwise
  // equal its invalid handle and pass for the victory music.
  const bool victoryPlaying = assets.MusicSlot == assets.victoryMusic && assets.victoryMusic != kInvalidHandle;
  // Stopped but not freed, since assets.victoryMusic still refers to this handle and the next
  // victory reuses it.
  if (victoryPlaying) platform.StopSound(assets.MusicSlot);
  else platform.FreeSound(assets.MusicSlot);
  assets.MusicSlot = id == 0 ? assets.victoryMusic : platform.LoadSoundResource(id, "WAVE");
  if (id == 0 && assets.MusicSlot == kInvalidHandle && assets.victoryMusicMissing &&
      !assets.victoryMusicSaid) {
    assets.victoryMusicSaid = true;
    std::fprintf(stderr, "gloamhold: no victory music: no %s to play in %s\n", kVictoryMusicFile,
                 assets.victoryMusicLookedIn.empty() ? "the working folder"
                                                     : assets.victoryMusicLookedIn.c_str());
  }
  // Volume belongs to the handle, so the piece just put into the slot needs the player's share
  // applied before it plays.
  platform.SetSoundVolume(MusicSlotVolume(assets), assets.MusicSlot);
  platform.PlaySound(assets.MusicSlot, kPlayLoop, 1);
}

// Multiplies before dividing to keep the integer precision: a share of 50 gives 150 * 50 / 100 =
// 75.
int MusicSlotVolume(const Assets& assets) { return kMusicVolume * assets.musicShare / 100; }

void SetSoundShares(Platform& platform, Assets& assets, int musicPercent, int effectsPercent) {
  if (musicPercent != assets.musicShare) {
    assets.musicShare = musicPercent;
    platform.SetSoundVolume(MusicSlotVolume(assets), assets.MusicSlot);
  }
  // Each share is applied only when it changes, so repeated calls with the same values leave the
  // handles alone.
  if (effectsPercent != assets.effectsShare) {
    assets.effectsShare = effectsPercent;
    for (int handle : assets.sound) {
      if (handle != kInvalidHandle)
        platform.SetSoundVolume(kEffectVolume * effectsPercent / 100, handle);
    }
  }
}

void PlaySoundEffect(Platform& platform, const Assets& assets, int id) {
  // An id outside the table is ignored silently.
  if (id < 0 || id >= int(assets.sound.size())) return;
  platform.PlaySound(assets.sound[id], kPlayBackground, 1);
}

void ItemIconCell(int item, int amount, Cell& cell) {
  switch (item) {
    case 1: cell = {0, 176}; return;
    case 3: {
      // The picture grows with the amount, and each bound belongs to the next step: 19 gives x 64,
      // 20 gives 80, and 500 or more keeps 128.
      int x = 128;
      if (amount <= 1) x = 32;
      else if (amount == 2) x = 48;
      else if (amount < 20) x = 64;
      else if (amount < 50) x = 80;
      else if (amount < 100) x = 96;
      else if (amount < 500) x = 112;
      cell = {x, 176};
      return;
    }
    case 10: cell = {112, 0}; return;
    case 100: cell = {192, 176}; return;
    case 101: cell = {208, 176}; return;
    case 102: cell = {224, 176}; return;
    case 103: cell = {240, 176}; return;
    case 200: cell = {176, 208}; return;
    case 201: cell = {160, 208}; return;
    case 202: cell = {144, 208}; return;
    case 300: cell = {208, 240}; return;
    case 301: cell = {240, 240}; return;
    case 302: cell = {224, 240}; return;
    case 303: cell = {192, 240}; return;
    case 304: cell = {256, 240}; return;
    case 305: cell = {240, 208}; return;
    case 306: cell = {272, 240}; return;
    case 800: cell = {288, 240}; return;
    default: return;  // unknown kinds leave the cell as it was
  }
}

bool SkillIconCell(int skillId, Cell& cell) {
  if (skillId == kSkillBolt) {
    cell = {0, 16};
    return true;
  }
  if (skillId == kSkillSlide) {
    cell = {16, 48};
    return true;
  }
  return false;
}

void DrawSkillIcon(Platform& platform, const Assets& assets, int skillId,
                   const SkillIconPlacement& at) {
  Cell cell;
  // An unknown skill draws nothing, and the unset cell is never read.
  if (!SkillIconCell(skillId, cell)) return;
  int x = at.x, y = at.y;
  if (at.mode == 0) {
    // Icons in a row stand 17 pixels apart, 16 for the icon and one for the gap: index 2 starts 34
    // pixels right of index 0. Other modes take x and y as given.
    x = at.windowX + at.offsetX + at.index * 17 + at.extraX;
    y = at.windowY + at.offsetY + at.extraY;
  }
  platform.DrawImageRect(x, y, cell.x, cell.y, 16, 16, assets.sheet[SheetUi], 1, 0);
}

}  // namespace gh
