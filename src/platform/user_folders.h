// Where this system keeps a user's files for the game, and where the game's
// own program file is. Each answers "" when the system does not say.
#pragma once

#include <string>

namespace gh {

// The folder for the save record and the log: on Linux
// ${XDG_DATA_HOME:-~/.local/share}/gloamhold, on Windows %APPDATA%\Gloamhold.
std::string UserDataFolder();
// Why UserDataFolder() is "", for the message that says so.
const char* WhyNoUserDataFolder();
// The folder of the settings file: on Linux ${XDG_CONFIG_HOME:-~/.config}/gloamhold,
// on Windows the data folder (%APPDATA%\Gloamhold).
std::string UserConfigFolder();
// This program's own file, as the system started it.
std::string ExecutablePath();

// Linux: the XDG base-directory rule: `xdgValue` when it is an absolute path, else
// `home`/`belowHome`; then the game's folder in it. "" without either.
std::string XdgGameFolder(const char* xdgValue, const char* home, const char* belowHome);

}  // namespace gh
