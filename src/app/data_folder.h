// Where the game keeps the files it reads and writes between runs: the save
// record "gh_save.dat" and the player's own victory music "Sor.wav".
//
// The rule: `--data-dir DIR` names the folder. Without it, an installed game
// (its share folder beside its bin folder) uses the user's data folder
// (${XDG_DATA_HOME:-~/.local/share}/gloamhold, %APPDATA%\Gloamhold); a game run from its build tree
// uses the working directory, so tests and tools that run it in a folder of
// their own keep their files there.
#pragma once

#include <string>

namespace gh {

struct Game;
class FolderLock;

struct DataFolderChoice {
  std::string dir;         // "" is the working directory: files go by bare name
  std::string shareDir;    // the installed share folder, "" when not installed
  // Why there is no data folder at all (an installed game with neither
  // XDG_DATA_HOME nor HOME); "" when there is one.
  std::string none;
};

// `explicitDir` is --data-dir ("" when absent); `shareDir` the installed share
// folder ("" when running from the build tree); `userDataFolder` the system's
// folder for the user's files of the game ("" when it has none).
DataFolderChoice ChooseDataFolder(const std::string& explicitDir, const std::string& shareDir,
                                  const std::string& userDataFolder);

// The folder where an installation put the game's files beside the executable
// (<prefix>/share/gloamhold for <prefix>/bin/gloamhold on Linux, the
// executable's own folder on Windows), or "" when they are not there.
std::string InstalledShareFolder();

// `name` inside `dir` ("" keeps the bare name).
std::string DataFilePath(const std::string& dir, const char* name);

// Creates the folder when missing and checks that files can be written in it.
// On failure returns false with the reason.
bool PrepareDataFolder(const std::string& dir, std::string& problem);

// The victory music: the data folder's "Sor.wav" when there is one, else the
// installed one, else the data folder's name (which then loads nothing).
std::string FindVictoryMusic(const std::string& dataDir, const std::string& shareDir);

// Points the game's save record and victory music at the chosen folder. No
// folder, or one that cannot be created or written, is reported in one line
// on stderr and the game plays without saving.
void UseDataFolder(Game& game, const DataFolderChoice& choice);

// One copy of the game at a time saves in a data folder: `lock` takes the
// folder's lock for as long as it lives. A copy that finds it held by
// another says so in one line and plays without saving (the save and the
// settings). The copy that holds it removes the temporary files a killed run
// left beside the save and the settings.
void HoldDataFolder(Game& game, const DataFolderChoice& choice, FolderLock& lock);

}  // namespace gh
