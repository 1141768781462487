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
  // The file's lines as read, in order: saving puts the new values on the
  // settings' own lines and keeps every other line (the player's comments,
  // settings of a newer game, lines it cannot make sense of) where it was.
  std::vector<std::string> fileLines;
};

// settings.ini in the user's configuration folder
// (${XDG_CONFIG_HOME:-$HOME/.config}/gloamhold, %APPDATA%\Gloamhold), or ""
// when the system names none.
std::string SettingsPath();

enum class SettingsRead {
  Read,        // the file was read (its malformed lines, if any, are in `problem`)
  Missing,     // no file yet
  Unreadable,  // a file is there but cannot be read whole: never write over it
};

// Reads `path` into `out`. A missing, unreadable or malformed file is never an
// error: every setting it does not give well keeps its default, and `problem`
// says what was wrong (one printable line, empty when the file was fine).
SettingsRead ReadSettings(const std::string& path, Settings& out, std::string& problem);
// The file's text for these settings: the lines read with each setting's line
// given its value, then any setting the file did not have.
std::string SettingsText(const Settings& settings);
// Writes the settings, creating the folder; the file is replaced whole and
// durably, so a crash or a full disk leaves the old one. False, with `error`
// when given, when it could not be written.
bool WriteSettings(const std::string& path, const Settings& settings, std::string* error = nullptr);

// Setting values as the file and the command line spell them.
bool ParseScaleMode(const std::string& text, ScaleMode& out);
const char* ScaleModeName(ScaleMode mode);

}  // namespace gh
