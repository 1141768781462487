// The player's settings that are not part of a save: the volumes, how the
// picture fills a full screen, the controller's aim speed and rumble, and the
// assists. They live in a
// small text file in the user's configuration folder, one `name = value` a
// line, so a later setting is one more line; "gh_save.dat" is never touched
// for them.
#pragma once

#include <string>
#include <vector>

#include "input/bindings.h"

namespace gh {

enum class ScaleMode { Integer = 0, Fit = 1 };

struct Settings {
  int volume = 80;  // percent, 0..100
  bool mute = false;
  ScaleMode scale = ScaleMode::Integer;
  bool rumble = true;  // the controller's short pulses
  // Shares of the volume, in percent: the music and every other sound.
  int music = 100;
  int effects = 100;
  int aimSpeed = 100;  // the controller's pointer speed, percent (50..200)
  // The large window's scale: the save's "x2(Window)" opens at this (2 or 3).
  int windowScale = 2;
  // The assists, off by default so the game plays as written: the share of
  // display frames the battle's rules advance (100, 75, 50), and the share of
  // the damage dealt to the heroine and the crystal that they take (100, 50, 0).
  int speed = 100;
  int damageTaken = 100;
  // The keys and the controller's buttons of the actions of play.
  KeyBindings keys = kDefaultKeys;
  PadBindings padButtons = kDefaultPadButtons;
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
// says what was wrong (printable lines, one for each line of the file that
// gives no setting, joined by "\n"; empty when the file was fine). A UTF-8
// byte-order mark, "\r\n" and lone "\r" line ends are read as an editor
// shows them, and names whatever their case.
SettingsRead ReadSettings(const std::string& path, Settings& out, std::string& problem);
// The file's text for these settings: the lines read with each setting's line
// given its value, then any setting the file did not have.
std::string SettingsText(const Settings& settings);
// Writes the settings, creating the folder; the file is replaced whole and
// durably, so a crash or a full disk leaves the old one. False, with `error`
// when given, when it could not be written.
bool WriteSettings(const std::string& path, const Settings& settings, std::string* error = nullptr);

// One setting as the file spells it, for the state file and the tests.
struct SettingValue {
  std::string name, text;
  bool number = false;  // the text is a whole number
  bool operator==(const SettingValue&) const = default;
};
// Every setting in force, in the order a new file lists them.
std::vector<SettingValue> SettingValues(const Settings& settings);

// Setting values as the file and the command line spell them.
bool ParseScaleMode(const std::string& text, ScaleMode& out);
const char* ScaleModeName(ScaleMode mode);

}  // namespace gh
