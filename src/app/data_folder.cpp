/*
 * Decides where the save and the victory music are found and whether this copy of the game may
 * write there. ChooseDataFolder picks the folders, UseDataFolder puts the result into Game and
 * tests that the folder can be written, and HoldDataFolder then takes the lock, so they are called
 * in that order. saveWritable and savePath carry the outcome from the second to the third. A
 * folder that is absent, unwritable or held by another copy does not stop the game, which plays on
 * without saving.
 */
#include "app/data_folder.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/game.h"
#include "platform/files.h"
#include "platform/script.h"
#include "platform/user_folders.h"

namespace gh {

namespace fs = std::filesystem;

namespace {

bool IsFile(const std::string& path) {
  std::error_code error;
  // The error_code overload reports failure as false instead of throwing, so a path that cannot be
  // examined counts as no file.
  return fs::is_regular_file(PathFromUtf8(path), error);
}

}  // namespace

DataFolderChoice ChooseDataFolder(const std::string& explicitDir, const std::string& shareDir,
                                  const std::string& userDataFolder) {
  // shareDir is passed along even with --data-dir, so the installed music can still be found.
  if (!explicitDir.empty()) return {explicitDir, shareDir, ""};
  if (shareDir.empty()) return {"", "", ""};
  // The working folder of a game started from a menu is anyone's guess: a
  // save put there would not be found again.
  if (userDataFolder.empty()) return {"", shareDir, WhyNoUserDataFolder()};
  return {userDataFolder, shareDir, ""};
}

std::string InstalledShareFolder() {
  const std::string exe = ExecutablePath();
  if (exe.empty()) return "";
  // lexically_normal tidies the path as text, without looking at the disk.
  const fs::path share = (PathFromUtf8(exe).parent_path() / GH_SHARE_FROM_BIN).lexically_normal();
  // The victory music is installed there on every system, so finding it tells
  // an installed game from one in its build tree.
  return IsFile(Utf8FromPath(share / kVictoryMusicFile)) ? Utf8FromPath(share) : "";
}

std::string DataFilePath(const std::string& dir, const char* name) {
  return dir.empty() ? std::string(name) : Utf8FromPath(PathFromUtf8(dir) / name);
}

bool PrepareDataFolder(const std::string& dir, std::string& problem) {
  return PrepareWritableFolder(dir, problem);
}

std::string FindVictoryMusic(const std::string& dataDir, const std::string& shareDir) {
  const std::string own = DataFilePath(dataDir, kVictoryMusicFile);
  if (IsFile(own) || shareDir.empty()) return own;
  const std::string installed = DataFilePath(shareDir, kVictoryMusicFile);
  return IsFile(installed) ? installed : own;
}

void UseDataFolder(Game& game, const DataFolderChoice& choice) {
  if (!choice.none.empty()) {
    std::fprintf(stderr,
                 "gloamhold: %s, so there is no folder to keep the save in; playing without "
                 "saving (--data-dir DIR names one)\n",
                 choice.none.c_str());
    // With these two values HoldDataFolder returns at once and takes no lock. The music can then
    // come only from the share folder.
    game.app.saveWritable = false;
    game.app.savePath.clear();
    game.assets.victoryMusicFile = DataFilePath(choice.shareDir, kVictoryMusicFile);
    return;
  }
  std::string problem;
  game.app.saveWritable = PrepareDataFolder(choice.dir, problem);
  if (!game.app.saveWritable) {
    std::fprintf(stderr, "gloamhold: cannot keep the save in '%s' (%s); playing without saving\n",
                 choice.dir.empty() ? "." : PrintableToken(choice.dir).c_str(), problem.c_str());
  }
  // Set even when the folder is not writable, so the path of an existing record is still known.
  game.app.savePath = DataFilePath(choice.dir, kSaveFileName);
  game.assets.victoryMusicFile = FindVictoryMusic(choice.dir, choice.shareDir);
  const auto quoted = [](const std::string& dir) {
    std::string text = "'";
    text += dir.empty() ? std::string(".") : PrintableToken(dir);
    return text + "'";
  };
  game.assets.victoryMusicLookedIn =
      choice.shareDir.empty() ? quoted(choice.dir) : quoted(choice.dir) + " or " + quoted(choice.shareDir);
}

void HoldDataFolder(Game& game, const DataFolderChoice& choice, FolderLock& lock) {
  if (!game.app.saveWritable || game.app.savePath.empty()) return;
  const std::string shown = choice.dir.empty() ? "." : PrintableToken(choice.dir);
  std::string error;
  switch (lock.Take(choice.dir, error)) {
    case FolderLock::Taken::Held:
      // Only the holder cleans up: without the lock, a temporary could belong to another copy in
      // the middle of a write.
      RemoveStaleTemporaries(game.app.savePath);
      if (!game.settingsPath.empty()) RemoveStaleTemporaries(game.settingsPath);
      return;
    case FolderLock::Taken::HeldByAnother:
      std::fprintf(stderr,
                   "gloamhold: another copy of the game is playing with the save in '%s'; playing "
                   "without saving\n",
                   shown.c_str());
      // savePath stays set, as saveWritable alone stops the save; for the settings the emptied
      // path does it.
      game.app.saveWritable = false;
      game.settingsPath.clear();
      return;
    case FolderLock::Taken::Failed:
      // No lock to be had (a file system without them): the game saves as it
      // always did, and says that a second copy would not be noticed.
      std::fprintf(stderr, "gloamhold: cannot lock '%s' (%s); a second copy of the game would not be noticed\n",
                   shown.c_str(), error.c_str());
      return;
  }
}

}  // namespace gh
