/*
 * Asks Windows for the roaming application-data folder and for the running program's own path, and
 * answers both in UTF-8, with an empty string for failure.
 */
#include "platform/user_folders.h"

#include <windows.h>
#include <shlobj.h>

#include <filesystem>

#include "platform/windows/wide_text.h"

namespace gh {

std::string UserDataFolder() {
  PWSTR roaming = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &roaming) == S_OK)
    folder = Utf8FromWide((std::filesystem::path(roaming) / L"Gloamhold").native());
  CoTaskMemFree(roaming);
  return folder;
}

const char* WhyNoUserDataFolder() { return "Windows names no roaming application-data folder"; }

std::string UserConfigFolder() { return UserDataFolder(); }

std::string ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (n == 0) return "";
    // A result that fills the buffer means the path was cut short; a smaller one is its exact
    // length, without the terminator.
    if (n < path.size()) {
      path.resize(n);
      return Utf8FromWide(path);
    }
    path.resize(path.size() * 2);  // a long path: ask again with more room
  }
}

}  // namespace gh
