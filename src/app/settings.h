// The player's settings that are not part of a save: volume, mute, how the
// picture fills a full screen and the controller's rumble. They live in a
// small text file in the user's configuration folder, one `name = value` a
// line, so a later setting is one more line; "gh_save.dat" is never touched
// for them.
#pragma once

#include <string>
#include <vector>

namespace gh {

enum class ScaleMode { Integer = 0, Fit = 1 };

struct Settings {
  int volume = 80;  // percent, 0..100
  bool mute = false;
  ScaleMode scale = ScaleMode::Integer;
  bool rumble = true;  // the controller's short pulses
  // Lines of the file this game does not know (written by a newer one), kept
  // so that saving does not lose them.
  std::vector<std::string> unknownLines;
};

// settings.ini in the user's configuration folder
// (${XDG_CONFIG_HOME:-$HOME/.config}/gloamhold, %APPDATA%\Gloamhold), or ""
// when the system names none.
std::string SettingsPath();

// Reads `path` into `out`. A missing, unreadable or malformed file is never an
// error: every setting it does not give well keeps its default, and `problem`
// says what was wrong (one line, empty when the file was fine).
void ReadSettings(const std::string& path, Settings& out, std::string& problem);
// Writes the settings, creating the folder; the file is replaced whole and
// flushed to the disk, so a crash mid-write leaves the old one. False when it could not be written.
bool WriteSettings(const std::string& path, const Settings& settings);

// Setting values as the file and the command line spell them.
bool ParseScaleMode(const std::string& text, ScaleMode& out);
const char* ScaleModeName(ScaleMode mode);

}  // namespace gh
