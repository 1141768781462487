#include "app/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/files.h"
#include "platform/user_folders.h"

namespace gh {

namespace {

// Far more than any settings file needs; anything larger is not one.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

std::string Trim(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const std::size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

bool ParsePercent(const std::string& text, int& out) {
  if (text.empty() || text.size() > 3) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > 100) return false;
  out = value;
  return true;
}

bool ParseSwitch(const std::string& text, bool& out) {
  if (text == "1" || text == "on" || text == "true") out = true;
  else if (text == "0" || text == "off" || text == "false") out = false;
  else return false;
  return true;
}

// Applies one known setting; false when `name` is known but `value` is not
// one of its values. Unknown names answer true with `known` false.
bool ApplySetting(const std::string& name, const std::string& value, Settings& out, bool& known) {
  known = true;
  if (name == "volume") return ParsePercent(value, out.volume);
  if (name == "mute") return ParseSwitch(value, out.mute);
  if (name == "scale") return ParseScaleMode(value, out.scale);
  if (name == "rumble") return ParseSwitch(value, out.rumble);
  known = false;
  return true;
}

}  // namespace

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

const char* ScaleModeName(ScaleMode mode) { return mode == ScaleMode::Fit ? "fit" : "integer"; }

void ReadSettings(const std::string& path, Settings& out, std::string& problem) {
  out = Settings{};
  problem.clear();
  if (path.empty()) {
    problem = "no configuration folder (HOME is not set); using the default settings";
    return;
  }
  const std::filesystem::path file = PathFromUtf8(path);
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) {
    problem = "no settings file yet at " + path + "; using the defaults";
    return;
  }
  if (!std::filesystem::is_regular_file(status) ||
      std::filesystem::file_size(file, ec) > kMaxFileBytes || ec) {
    problem = path + " is not a settings file; using the defaults";
    return;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = "cannot read " + path + " (" + std::strerror(errno) + "); using the defaults";
    return;
  }
  std::string line;
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    const std::string text = Trim(line.substr(0, line.find('#')));
    if (text.empty()) continue;
    const std::size_t eq = text.find('=');
    const std::string name = eq == std::string::npos ? "" : Trim(text.substr(0, eq));
    const std::string value = eq == std::string::npos ? "" : Trim(text.substr(eq + 1));
    bool known = false;
    if (!name.empty() && ApplySetting(name, value, out, known)) {
      if (!known) out.unknownLines.push_back(Trim(line));
      continue;
    }
    if (problem.empty()) {
      problem = path + ":" + std::to_string(lineNo) + ": '" + text +
                "' is not a setting; the defaults stand for it";
    }
  }
  if (in.bad() && problem.empty()) problem = "cannot read " + path + "; using the defaults";
}

bool WriteSettings(const std::string& path, const Settings& settings) {
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(PathFromUtf8(path).parent_path(), ec);
  std::ostringstream text;
  text << "# Gloamhold settings: name = value, one a line.\n"
       << "volume = " << settings.volume << "\n"
       << "mute = " << (settings.mute ? 1 : 0) << "\n"
       << "scale = " << ScaleModeName(settings.scale) << "\n"
       << "rumble = " << (settings.rumble ? 1 : 0) << "\n";
  for (const std::string& line : settings.unknownLines) text << line << "\n";
  const std::string bytes = text.str();
  return ReplaceFileDurably(path, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace gh
