/*
 * Works out the per-user data and config folders from the XDG variables, falling back to HOME, and
 * finds the running program's path through /proc. An empty string means no answer was found;
 * nothing is created on disk.
 */
#include "platform/user_folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace gh {

namespace fs = std::filesystem;

std::string XdgGameFolder(const char* xdgValue, const char* home, const char* belowHome) {
  // The XDG base directory rules ignore a relative value.
  if (xdgValue != nullptr && xdgValue[0] == '/') return (fs::path(xdgValue) / "gloamhold").string();
  // With HOME=/home/u and ".config" this gives /home/u/.config/gloamhold; an empty HOME counts as
  // unset.
  if (home != nullptr && home[0] != '\0') return (fs::path(home) / belowHome / "gloamhold").string();
  return "";
}

std::string UserDataFolder() {
  return XdgGameFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), ".local/share");
}

const char* WhyNoUserDataFolder() { return "neither XDG_DATA_HOME nor HOME is set"; }

std::string UserConfigFolder() {
  return XdgGameFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), ".config");
}

std::string ExecutablePath() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? "" : exe.string();
}

}  // namespace gh
