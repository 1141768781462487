#include "app/data_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/game.h"
#include "platform/script.h"

namespace gh {

namespace fs = std::filesystem;

namespace {

// The XDG base directory rules ignore a relative XDG_DATA_HOME.
std::string UserDataHome(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return xdgDataHome;
  if (home != nullptr && home[0] != '\0') return (fs::path(home) / ".local/share").string();
  return "";
}

bool IsFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

DataFolderChoice ChooseDataFolder(const std::string& explicitDir, const std::string& shareDir,
                                  const char* xdgDataHome, const char* home) {
  if (!explicitDir.empty()) return {explicitDir, shareDir};
  if (shareDir.empty()) return {"", ""};
  const std::string dataHome = UserDataHome(xdgDataHome, home);
  if (dataHome.empty()) return {"", shareDir};
  return {(fs::path(dataHome) / "gloamhold").string(), shareDir};
}

std::string InstalledShareFolder() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return "";
  const fs::path share = (exe.parent_path() / GH_SHARE_FROM_BIN).lexically_normal();
  return fs::is_directory(share, error) ? share.string() : "";
}

std::string DataFilePath(const std::string& dir, const char* name) {
  return dir.empty() ? std::string(name) : (fs::path(dir) / name).string();
}

bool PrepareDataFolder(const std::string& dir, std::string& problem) {
  const fs::path folder = dir.empty() ? fs::path(".") : fs::path(dir);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    problem = error.message();
    return false;
  }
  if (!fs::is_directory(folder, error)) {
    problem = "not a folder";
    return false;
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    problem = std::error_code(errno, std::generic_category()).message();
    return false;
  }
  return true;
}

std::string FindVictoryMusic(const std::string& dataDir, const std::string& shareDir) {
  const std::string own = DataFilePath(dataDir, kVictoryMusicFile);
  if (IsFile(own) || shareDir.empty()) return own;
  const std::string installed = DataFilePath(shareDir, kVictoryMusicFile);
  return IsFile(installed) ? installed : own;
}

void UseDataFolder(Game& game, const DataFolderChoice& choice) {
  std::string problem;
  game.app.saveWritable = PrepareDataFolder(choice.dir, problem);
  if (!game.app.saveWritable) {
    std::fprintf(stderr, "gloamhold: cannot keep the save in '%s' (%s); playing without saving\n",
                 choice.dir.empty() ? "." : PrintableToken(choice.dir).c_str(), problem.c_str());
  }
  game.app.savePath = DataFilePath(choice.dir, kSaveFileName);
  game.assets.victoryMusicFile = FindVictoryMusic(choice.dir, choice.shareDir);
}

}  // namespace gh
