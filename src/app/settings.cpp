/*
 * Reads the settings file into a Settings and writes it back without losing what the player typed
 * there. One table of rows drives both directions: each row knows a setting's name, how to parse
 * its value and how to print it. Reading starts from the defaults, applies the lines one by one
 * and keeps their text in fileLines; writing goes through that text again, replaces the lines of
 * known settings and adds those that had none. Problems are gathered as text for the caller, and a
 * bad line does not stop the rest from being read.
 */
#include "app/settings.h"

#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/common/key_names.h"
#include "platform/files.h"
#include "platform/script.h"
#include "platform/user_folders.h"

namespace gh {

namespace {

// Far more than any settings file needs; anything larger is not one.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// Strips spaces, tabs and carriage returns from both ends. A string of nothing else must return
// early, as substr would throw on a start of npos.
std::string Trim(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const std::size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Changes A to Z only, whatever the locale, so the bytes of UTF-8 text pass through unchanged.
std::string Lowercase(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// Takes plain digits only: no sign, space or point. The limit of three characters keeps the sum
// far from overflow and also refuses "0050". `out` is written only on success, so a refused value
// leaves the setting as it was.
bool ParseWhole(const std::string& text, int min, int max, int& out) {
  if (text.empty() || text.size() > 3) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < min || value > max) return false;
  out = value;
  return true;
}

bool ParsePercent(const std::string& text, int& out) { return ParseWhole(text, 0, 100, out); }

// One of a few shares, as the settings screen offers them.
bool ParseChoice(const std::string& text, std::initializer_list<int> choices, int& out) {
  // Parsed into a local first: a number that is well formed but not among the choices, such as 60
  // for speed, must not reach `out`.
  int value = 0;
  if (!ParseWhole(text, 0, 999, value)) return false;
  for (int choice : choices) {
    if (value == choice) {
      out = value;
      return true;
    }
  }
  return false;
}

// The words are matched exactly: "on" is taken and "On" is not, since only names are lowercased.
bool ParseSwitch(const std::string& text, bool& out) {
  if (text == "1" || text == "on" || text == "true") out = true;
  else if (text == "0" || text == "off" || text == "false") out = false;
  else return false;
  return true;
}

std::string SwitchText(bool on) { return on ? "1" : "0"; }

// One line of the file taken apart, used for reading and writing alike so that both agree on which
// setting a line belongs to.
struct LineParts {
  std::string name;   // "" when the line has no "name ="
  std::string value;
  std::string setting;  // the line without its comment, trimmed
};

// Cuts the comment first, then splits at the first '='. " Volume = 80 # loud" gives the setting
// "Volume = 80", the name "volume" and the value "80". A blank or comment-only line gives an empty
// setting, and "= 5" gives a value with an empty name.
LineParts SplitLine(const std::string& line) {
  LineParts parts;
  parts.setting = Trim(line.substr(0, line.find('#')));
  const std::size_t eq = parts.setting.find('=');
  if (eq != std::string::npos) {
    // A name is read whatever its case: "Volume" is the volume.
    parts.name = Lowercase(Trim(parts.setting.substr(0, eq)));
    parts.value = Trim(parts.setting.substr(eq + 1));
  }
  return parts;
}

// A key by SDL's name of it, a controller button by SDL's.
template <int Action>
bool ReadKey(const std::string& value, Settings& s) {
  // The code is checked before it is stored, so an unknown key name keeps the binding that was
  // there.
  const int code = KeyCodeOfName(value);
  if (code < 0) return false;
  s.keys[Action] = code;
  return true;
}
// The counterpart of ReadKey. Action is a template argument so that each binding gets a plain
// function whose address fits the row table.
template <int Action>
std::string WriteKey(const Settings& s) {
  return KeyNameOfCode(s.keys[Action]);
}
template <int Action>
bool ReadButton(const std::string& value, Settings& s) {
  // As with keys, a negative code is a name that is not known, and the old button stays.
  const int button = PadButtonCode(value);
  if (button < 0) return false;
  s.padButtons[Action] = button;
  return true;
}
template <int Action>
std::string WriteButton(const Settings& s) {
  return PadButtonName(s.padButtons[Action]);
}

constexpr const char* kTakesKey = "a key's name as SDL gives it: W, Space, Left Shift, Up, F1";
constexpr const char* kTakesButton =
    "a controller button's name as SDL gives it: a, b, x, y, back, start, leftshoulder, "
    "rightshoulder, leftstick, rightstick, dpup, dpdown, dpleft, dpright, guide";

// One setting: its name in the file, what it takes (for the message about a
// bad value), how its value is read into the settings and written from them.
struct SettingRow {
  // Matched against a lowercased name from the file, so it must itself be lower case or its line
  // would never be found.
  const char* name;
  const char* takes;
  // Passed on by SettingValues to tell numeric values from text; the file's own reading and
  // writing do not use it.
  bool number;
  // Returns false for a value it does not take, and then leaves `out` unchanged.
  bool (*read)(const std::string& value, Settings& out);
  // Also run on a fresh Settings to name the default in a problem message.
  std::string (*write)(const Settings& settings);
};

// Every setting, in the order a new file lists them.
const SettingRow kSettingRows[] = {
    {"volume", "0 to 100", true,
     [](const std::string& v, Settings& s) { return ParsePercent(v, s.volume); },
     [](const Settings& s) { return std::to_string(s.volume); }},
    {"mute", "0 or 1", true, [](const std::string& v, Settings& s) { return ParseSwitch(v, s.mute); },
     [](const Settings& s) { return SwitchText(s.mute); }},
    {"scale", "integer or fit", false,
     [](const std::string& v, Settings& s) { return ParseScaleMode(v, s.scale); },
     [](const Settings& s) { return std::string(ScaleModeName(s.scale)); }},
    {"rumble", "0 or 1", true,
     [](const std::string& v, Settings& s) { return ParseSwitch(v, s.rumble); },
     [](const Settings& s) { return SwitchText(s.rumble); }},
    {"music", "0 to 100", true,
     [](const std::string& v, Settings& s) { return ParsePercent(v, s.music); },
     [](const Settings& s) { return std::to_string(s.music); }},
    {"effects", "0 to 100", true,
     [](const std::string& v, Settings& s) { return ParsePercent(v, s.effects); },
     [](const Settings& s) { return std::to_string(s.effects); }},
    {"aim_speed", "50 to 200", true,
     [](const std::string& v, Settings& s) { return ParseWhole(v, 50, 200, s.aimSpeed); },
     [](const Settings& s) { return std::to_string(s.aimSpeed); }},
    {"window_scale", "2 or 3", true,
     [](const std::string& v, Settings& s) { return ParseChoice(v, {2, 3}, s.windowScale); },
     [](const Settings& s) { return std::to_string(s.windowScale); }},
    {"speed", "100, 75 or 50", true,
     [](const std::string& v, Settings& s) { return ParseChoice(v, {100, 75, 50}, s.speed); },
     [](const Settings& s) { return std::to_string(s.speed); }},
    {"damage_taken", "100, 50 or 0", true,
     [](const std::string& v, Settings& s) { return ParseChoice(v, {100, 50, 0}, s.damageTaken); },
     [](const Settings& s) { return std::to_string(s.damageTaken); }},
    {"bind_up", kTakesKey, false, ReadKey<kBindUp>, WriteKey<kBindUp>},
    {"bind_left", kTakesKey, false, ReadKey<kBindLeft>, WriteKey<kBindLeft>},
    {"bind_down", kTakesKey, false, ReadKey<kBindDown>, WriteKey<kBindDown>},
    {"bind_right", kTakesKey, false, ReadKey<kBindRight>, WriteKey<kBindRight>},
    {"bind_slide", kTakesKey, false, ReadKey<kBindSlide>, WriteKey<kBindSlide>},
    {"bind_bag", kTakesKey, false, ReadKey<kBindBag>, WriteKey<kBindBag>},
    {"bind_status", kTakesKey, false, ReadKey<kBindStatus>, WriteKey<kBindStatus>},
    {"bind_split", kTakesKey, false, ReadKey<kBindSplit>, WriteKey<kBindSplit>},
    {"bind_pause", kTakesKey, false, ReadKey<kBindPause>, WriteKey<kBindPause>},
    {"bind_controls", kTakesKey, false, ReadKey<kBindControls>, WriteKey<kBindControls>},
    {"pad_fire", kTakesButton, false, ReadButton<kPadBindFire>, WriteButton<kPadBindFire>},
    {"pad_slide", kTakesButton, false, ReadButton<kPadBindSlide>, WriteButton<kPadBindSlide>},
    {"pad_back", kTakesButton, false, ReadButton<kPadBindBack>, WriteButton<kPadBindBack>},
    {"pad_bag", kTakesButton, false, ReadButton<kPadBindBag>, WriteButton<kPadBindBag>},
    {"pad_status", kTakesButton, false, ReadButton<kPadBindStatus>, WriteButton<kPadBindStatus>},
    {"pad_split", kTakesButton, false, ReadButton<kPadBindSplit>, WriteButton<kPadBindSplit>},
    {"pad_pause", kTakesButton, false, ReadButton<kPadBindPause>, WriteButton<kPadBindPause>},
};

// Null means a name not in the table, which ReadLines treats as a line to keep and not as an
// error.
const SettingRow* FindSettingRow(const std::string& name) {
  for (const SettingRow& row : kSettingRows)
    if (name == row.name) return &row;
  return nullptr;
}

}  // namespace

// An empty folder must give an empty path, which ReadSettings and WriteSettings take as having no
// file. Joining it anyway would name a settings.ini in the current folder.
std::string SettingsPath() {
  const std::string folder = UserConfigFolder();
  return folder.empty() ? "" : Utf8FromPath(PathFromUtf8(folder) / "settings.ini");
}

bool ParseScaleMode(const std::string& text, ScaleMode& out) {
  if (text == "integer") out = ScaleMode::Integer;
  else if (text == "fit") out = ScaleMode::Fit;
  else return false;
  return true;
}

// Any mode but Fit is written as "integer", so the text is one that ParseScaleMode accepts.
const char* ScaleModeName(ScaleMode mode) { return mode == ScaleMode::Fit ? "fit" : "integer"; }

namespace {

// The problem line for a file that is there but will not be read, and is
// therefore left exactly as it is.
std::string LeftAlone(const std::string& path, const std::string& why) {
  return PrintableToken(path) + " " + why +
         "; using the default settings and leaving the file as it is";
}

// The file's lines as an editor shows them: after a UTF-8 byte-order mark,
// ended by "\n", "\r\n" or a lone "\r".
std::vector<std::string> TextLines(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Left in place, the mark would become part of the first line's name, and that setting would
  // pass for an unknown one.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.emplace_back(text.substr(0, end));
    // The last line may have no line end. When it has one, nothing is left after it and no empty
    // line is added.
    if (end == std::string_view::npos) break;
    // "\r\n" is removed as a pair; taken singly it would give an extra empty line and put the line
    // numbers in the messages out.
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
  }
  return lines;
}

// Every line that gives no setting is said, each on a line of its own; the
// settings it would have given keep their defaults.
void ReadLines(const std::string& path, const std::string& text, Settings& out, std::string& problem) {
  int lineNo = 0;
  for (const std::string& line : TextLines(text)) {
    // Counted before any line is skipped, so the number matches what an editor shows.
    ++lineNo;
    // The file is written back with plain line ends, whatever it was read with.
    out.fileLines.push_back(line);
    // Lines are applied in order, so when a setting is given twice with good values the later one
    // holds.
    const LineParts parts = SplitLine(line);
    if (parts.setting.empty()) continue;
    // A name this game does not know may be a newer game's: it is kept as it is.
    const SettingRow* row = parts.name.empty() ? nullptr : FindSettingRow(parts.name);
    // Passed over without a message, but its text is already in fileLines and so is written back.
    if (!parts.name.empty() && row == nullptr) continue;
    if (row != nullptr && row->read(parts.value, out)) continue;
    if (!problem.empty()) problem += "\n";
    problem += PrintableToken(path) + ":" + std::to_string(lineNo) + ": '" +
               PrintableToken(parts.setting) + "' ";
    // Unknown names have left the loop by now, so no row means no name at all: a line without '=',
    // such as "mute", or with nothing before it.
    if (row == nullptr) {
      problem += "is not a setting; the default stands for it";
    } else {
      problem += std::string("is not a value of ") + row->name + " (it takes " + row->takes +
                 "); its default " + row->write(Settings{}) + " stands";
    }
  }
}

}  // namespace

// Every setting as name and text, in table order. SettingsText builds the file from this list.
std::vector<SettingValue> SettingValues(const Settings& settings) {
  std::vector<SettingValue> values;
  for (const SettingRow& row : kSettingRows)
    values.push_back({row.name, row.write(settings), row.number});
  return values;
}

SettingsRead ReadSettings(const std::string& path, Settings& out, std::string& problem) {
  // Defaults first, so each way out of this function leaves a complete set of values, and no lines
  // from an earlier read remain.
  out = Settings{};
  problem.clear();
  if (path.empty()) {
    problem = "no configuration folder (HOME is not set); using the default settings";
    return SettingsRead::Missing;
  }
  std::string text, error;
  switch (ReadRegularFile(path, kMaxFileBytes, text, error)) {
    case FileRead::Read:
      // The answer is Read even when some lines were bad; `problem` then holds one message for
      // each of them.
      ReadLines(path, text, out, problem);
      return SettingsRead::Read;
    case FileRead::Missing:
      problem = "no settings file yet at " + PrintableToken(path) + "; using the defaults";
      return SettingsRead::Missing;
    case FileRead::NotRegular:
      problem = LeftAlone(path, "is not a settings file");
      break;
    case FileRead::TooLarge:
      problem = LeftAlone(path, "is over " + std::to_string(kMaxFileBytes / 1024) +
                                    " KB, too large for a settings file");
      break;
    case FileRead::Unreadable:
      problem = LeftAlone(path, "cannot be read (" + error + ")");
      break;
    case FileRead::DanglingLink:
      problem = LeftAlone(path, "is a link to a file that is not there");
      break;
  }
  // Kept apart from Missing: here something does stand at the path, and the message says it is
  // left as it is.
  return SettingsRead::Unreadable;
}

// Builds the whole text of the file. Comments, blank lines and unknown names keep their place and
// wording, while a known setting is written again in one form. With the volume at 65, "Volume=80
// # loud" becomes "volume = 65 # loud".
std::string SettingsText(const Settings& settings) {
  const auto values = SettingValues(settings);
  std::vector<bool> written(values.size(), false);
  std::string text;
  // The heading is only for a file that had no lines; otherwise each write would add another.
  if (settings.fileLines.empty()) text = "# Gloamhold settings: name = value, one a line.\n";
  for (const std::string& line : settings.fileLines) {
    const LineParts parts = SplitLine(line);
    std::size_t k = 0;
    while (k < values.size() && values[k].name != parts.name) ++k;
    // No known name on this line, so it is copied as it stands. A line with no name also ends
    // here, because no row has an empty name.
    if (k == values.size()) {
      text += line + "\n";
      continue;
    }
    // The setting's own line takes the value in use; a comment after it stays.
    const std::size_t comment = line.find('#');
    // This also replaces a value that could not be read, and a setting listed twice gets the same
    // value on both lines.
    text += values[k].name + " = " + values[k].text;
    if (comment != std::string::npos) text.append(" ").append(line, comment);
    text += "\n";
    written[k] = true;
  }
  // Settings without a line of their own go at the end in table order; for a new file that is all
  // of them.
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (!written[k]) text += values[k].name + " = " + values[k].text + "\n";
  }
  return text;
}

bool WriteSettings(const std::string& path, const Settings& settings, std::string* error) {
  // The reason given when the path is empty and no write is tried.
  std::string why = "no settings file";
  if (!path.empty()) {
    std::string ignored;  // a folder that cannot be made fails the write, which says why
    PrepareWritableFolder(Utf8FromPath(PathFromUtf8(path).parent_path()), ignored);
    if (ReplaceFileDurably(path, SettingsText(settings), why)) return true;
  }
  if (error != nullptr) *error = why;
  return false;
}

}  // namespace gh
