/*
 * Turns script text into input lines sorted by frame, plays them back, and writes live input in
 * the same language. Parsing helpers return "" for success or a message, which ParseScript puts
 * behind the file name and line number. ScriptInput::Advance walks the sorted lines with a cursor,
 * so frames must rise from call to call, while quitAt, ShotsAt and StatesAt search for their frame
 * themselves. ScriptRecorder writes only what differs from the state it last wrote; after a failed
 * write it has no file and its calls do nothing until the next Open.
 */
#include "platform/script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string_view>
#include <system_error>

#include "platform/common/key_names.h"
#include "platform/files.h"

namespace gh {

namespace {

struct KeyName {
  const char* name;
  int code;
};
// Searched before the general key names in both directions, so a name written by a recording reads
// back to the same code. "Shift" and "Alt" mean the left keys, and "Plus" is the key with the
// equals sign.
constexpr KeyName kKeyNames[] = {
    {"left", kScriptMouseLeft}, {"right", kScriptMouseRight}, {"W", Key::W},
    {"A", Key::A},              {"S", Key::S},                {"D", Key::D},
    {"I", Key::I},              {"T", Key::T},                {"Space", Key::Space},
    {"Shift", Key::LShift},     {"Escape", Key::Escape},      {"F1", Key::F1},
    {"F11", Key::F11},          {"Alt", Key::LAlt},           {"Return", Key::Return},
    {"Minus", Key::Minus},      {"Plus", Key::Equals},        {"M", Key::M},
};

// True only when the number takes up the whole token: "12x" fails because reading stops at the x.
// By then `out` already holds 12, so callers must not use it after a false.
template <typename T>
bool ParseNumber(const std::string& token, T& out) {
  const char* begin = token.data();
  const char* end = begin + token.size();
  const auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && !token.empty();
}

// "" when `token` is a whole number of type T, else what is wrong with it.
// A number beyond the type's range is too large (or too small), not "not a
// number": `notNumber` is said only for what is no whole number at all.
template <typename T>
std::string WholeNumber(const std::string& token, T& out, const std::string& what,
                        const std::string& notNumber) {
  if (ParseNumber(token, out)) return "";
  // Read a second time only to learn why it failed. For an int, "3000000000" is out of range with
  // all characters used, so it is too large (at most 2147483647); "3000000000x" stops before the
  // end and gets `notNumber`.
  T ignored{};
  const char* end = token.data() + token.size();
  const auto [ptr, ec] = std::from_chars(token.data(), end, ignored);
  if (ec != std::errc::result_out_of_range || ptr != end) return notNumber;
  // The token cannot be empty here, since an empty one is no number and has already returned. For
  // an unsigned T a leading minus is no number either, so the "small" wording comes up only for
  // signed types.
  const bool negative = token[0] == '-';
  const T bound = negative ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
  return what + " '" + PrintableToken(token) + "' is too " +
         (negative ? "small (at least " : "large (at most ") + std::to_string(bound) + ")";
}

// Counted in bytes of the quoted text, not of the result, where an escaped byte takes four
// characters.
constexpr std::size_t kReadableBytes = 64;
// Far more than hours of recorded play; a larger file is not a script.
constexpr std::size_t kMaxScriptBytes = std::size_t(kMaxScriptMegabytes) << 20;

// The byte-order marks an editor may put first, named in the message.
struct ByteOrderMark {
  std::string_view bytes;
  // Completes the sentence "the script starts with ..." in ParseScript.
  const char* name;
};
constexpr ByteOrderMark kByteOrderMarks[] = {
    {"\xEF\xBB\xBF", "a UTF-8 byte-order mark; save the script as UTF-8 without one"},
    {"\xFF\xFE", "a UTF-16 byte-order mark; save the script as UTF-8 text"},
    {"\xFE\xFF", "a UTF-16 byte-order mark; save the script as UTF-8 text"},
};

// Length of the printable, valid UTF-8 character at text[i], 0 when the byte
// there starts none: a control character, a lone or overlong byte sequence, a
// surrogate, or a mark that turns or hides text on a terminal.
std::size_t PrintableCharLength(std::string_view text, std::size_t i) {
  // The caller must pass i below text.size(); only the bytes after the first are checked against
  // the end here.
  const auto c = static_cast<unsigned char>(text[i]);
  if (c >= 0x20 && c < 0x7F) return 1;
  // Bytes 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only start an overlong one,
  // and above 0xF4 the code would pass 0x10FFFF. DEL (0x7F) ends here too.
  if (c < 0xC2 || c > 0xF4) return 0;
  const std::size_t n = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  if (i + n > text.size()) return 0;
  // Keeps the payload bits of the first byte: 5, 4 or 3 of them for a length of 2, 3 or 4. For E2
  // 80 AE this gives 2, then 0x80, then 0x202E, which is refused below as a direction mark.
  std::uint32_t code = c & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    code = code << 6 | (b & 0x3F);
  }
  // Indexed by length: the smallest code that needs that many bytes. E0 80 80 decodes to 0, below
  // 0x800, so it is overlong.
  constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kShortest[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  // Plain ASCII returned at the top, so this catches U+0080 to U+009F, the control characters that
  // take two bytes.
  const bool control = code < 0xA0;
  const bool directionOrLine = (code >= 0x200E && code <= 0x200F) ||
                               (code >= 0x2028 && code <= 0x202E) ||
                               (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF;
  return control || directionOrLine ? 0 : n;
}

// "" when the tokens from `first` on are lo to hi arguments of `command`.
std::string CountArguments(const std::vector<std::string>& t, std::size_t first, std::size_t lo,
                           std::size_t hi, const std::string& command) {
  // Unsigned, so the caller must make sure there are at least `first` tokens; otherwise this wraps
  // to a huge count. Callers also rely on this check passing before they index an argument.
  const std::size_t args = t.size() - first;
  if (args < lo) return "missing argument to '" + command + "'";
  if (args > hi) return "extra argument to '" + command + "': '" + PrintableToken(t[first + hi]) + "'";
  return "";
}

// The range check comes after the parse, so 0 and -3 get the same message as a word, while a
// number beyond int is reported as too large or too small.
std::string TapLength(const std::string& token, int& out) {
  const std::string notLength =
      "tap length must be a whole number of at least 1, not '" + PrintableToken(token) + "'";
  const std::string error = WholeNumber(token, out, "tap length", notLength);
  return !error.empty() ? error : out < 1 ? notLength : "";
}

// The position is the axis number used in PadState::axes, in ScriptLine::a and by the recorder.
// The triggers must stay last, because ParseAxisValue takes every axis from kPadLeftTrigger on as
// one that cannot go below 0.
constexpr const char* kPadAxisNames[kPadAxes] = {"leftx", "lefty", "rightx", "righty",
                                                 "lefttrigger", "righttrigger"};
// The position is the button's bit in PadState::buttons and its offset from kScriptPadButton, so
// reordering the names changes what existing scripts press.
constexpr const char* kPadButtonNames[kPadButtons] = {
    "a",     "b",         "x",          "y",            "back",          "guide", "start",
    "leftstick", "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft",
    "dpright"};

// Pad buttons share held_ and taps_ with keys and mouse buttons; this range is what tells them
// apart when a controller is pulled out.
bool IsPadCode(int code) { return code >= kScriptPadButton && code < kScriptPadButton + kPadButtons; }

// A decimal number, all of `text`, as from_chars reads one (no leading
// blank, no '+', no hexadecimal). The browser's C++ library has no
// from_chars for doubles; its strtod reads the same numbers once those are
// turned away, and the C locale is the only one there.
bool ParseDecimal(const std::string& text, double& out) {
#if defined(__EMSCRIPTEN__)
  if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])) ||
      text.find_first_of("xX") != std::string::npos)
    return false;
  // strtod sets errno on a range error but does not clear it on success, so an older error would
  // otherwise turn a good number away.
  errno = 0;
  char* stop = nullptr;
  out = std::strtod(text.c_str(), &stop);
  return errno == 0 && stop == text.c_str() + text.size();
#else
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
#endif
}

// "0.8" as the whole-number axis the controller reports; what a recording
// writes reads back to the same number.
std::string ParseAxisValue(const std::string& text, int axis, int& out) {
  double v = 0;
  const double low = axis >= kPadLeftTrigger ? 0 : -1;
  // Written as a negated "in range" so that NaN, which from_chars accepts as "nan" and which fails
  // both comparisons, is refused before it reaches lround.
  if (!ParseDecimal(text, v) || !(v >= low && v <= 1))
    return std::string("pad axis value must be a number from ") + (low == 0 ? "0" : "-1") +
           " to 1, not '" + PrintableToken(text) + "'";
  out = int(std::lround(v * kPadAxisMax));
  return "";
}

// Five decimals are off by at most 0.000005, which ParseAxisValue rounds back to the same raw
// number as long as kPadAxisMax is below 100000. Trailing zeros go, then a bare point: "0.80000"
// becomes "0.8" and "1.00000" becomes "1".
std::string FormatAxisValue(int raw) {
  char text[32];
  std::snprintf(text, sizeof text, "%.5f", double(raw) / kPadAxisMax);
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A small negative value can round to "-0.00000", which the trimming leaves as "-0".
  return s == "-0" ? "0" : s;
}

// pad axis AXIS V | pad down|up B | pad tap B [N] | pad connect | pad disconnect
std::string ParsePadLine(const std::vector<std::string>& t, ScriptLine& line) {
  if (t.size() < 3) return "missing what the pad does after 'pad'";
  const std::string& what = t[2];
  const std::size_t args = t.size() - 3;
  // Counts from the fourth token, after the frame, "pad" and the pad command, and names both words
  // in its message.
  auto count = [&](std::size_t lo, std::size_t hi) {
    return CountArguments(t, 3, lo, hi, "pad " + what);
  };
  // Stores the button as an input code in line.a, so that playback treats pad buttons and keys
  // alike.
  auto button = [&](const std::string& name) -> std::string {
    const int b = PadButtonCode(name);
    if (b < 0) return "unknown pad button '" + PrintableToken(name) + "'";
    line.a = kScriptPadButton + b;
    return "";
  };
  std::string error;
  if (what == "connect" || what == "disconnect") {
    // The line is filled in before its arguments are checked; that is fine because ParseScript
    // drops the line whenever a message comes back.
    line.op = ScriptOp::PadPlug;
    line.a = what == "connect" ? 1 : 0;
    return count(0, 0);
  }
  if (what == "axis") {
    line.op = ScriptOp::PadAxis;
    if (!(error = count(2, 2)).empty()) return error;
    line.a = PadAxisCode(t[3]);
    if (line.a < 0) return "unknown pad axis '" + PrintableToken(t[3]) + "'";
    return ParseAxisValue(t[4], line.a, line.b);
  }
  if (what == "down" || what == "up") {
    line.op = what == "down" ? ScriptOp::Down : ScriptOp::Up;
    if (!(error = count(1, 1)).empty()) return error;
    return button(t[3]);
  }
  if (what == "tap") {
    line.op = ScriptOp::Tap;
    if (!(error = count(1, 2)).empty()) return error;
    if (!(error = button(t[3])).empty()) return error;
    // A tap without a length lasts one frame.
    line.b = 1;
    return args == 2 ? TapLength(t[4], line.b) : "";
  }
  return "unknown pad command '" + PrintableToken(what) + "'";
}

// Splits at any white space, so the carriage return of a Windows line end disappears. A path in a
// shot or state line therefore cannot hold a blank.
std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> tokens;
  std::istringstream in(line);
  std::string token;
  while (in >> token) tokens.push_back(token);
  return tokens;
}

// Parses one line that has at least the frame and the command.
std::string ParseLine(const std::vector<std::string>& t, ScriptLine& line, Script& script) {
  const std::string& frameText = t[0];
  // Looked at before the number is read, so "-5" is called negative rather than passing as a valid
  // int. This also refuses "-0".
  if (!frameText.empty() && frameText[0] == '-') return "negative frame '" + PrintableToken(frameText) + "'";
  std::string error = WholeNumber(frameText, line.frame, "frame",
                                  "frame is not a whole number: '" + PrintableToken(frameText) + "'");
  if (!error.empty()) return error;
  if (t.size() < 2) return "missing command after the frame";
  const std::string& command = t[1];
  const std::size_t args = t.size() - 2;
  auto count = [&](std::size_t lo, std::size_t hi) { return CountArguments(t, 2, lo, hi, command); };
  auto key = [&](const std::string& name, int& code) -> std::string {
    code = ScriptKeyCode(name);
    return code < 0 ? "unknown key '" + PrintableToken(name) + "'" : "";
  };
  if (command == "mouse") {
    line.op = ScriptOp::Mouse;
    if (!(error = count(2, 2)).empty()) return error;
    // Both coordinates share this message, which quotes the pair, so it does not matter which of
    // the two was bad.
    const std::string notNumbers =
        "mouse position is not two whole numbers: '" + PrintableToken(t[2] + " " + t[3]) + "'";
    if (!(error = WholeNumber(t[2], line.a, "mouse x", notNumbers)).empty()) return error;
    if (!(error = WholeNumber(t[3], line.b, "mouse y", notNumbers)).empty()) return error;
  } else if (command == "down" || command == "up") {
    line.op = command == "down" ? ScriptOp::Down : ScriptOp::Up;
    if (!(error = count(1, 1)).empty()) return error;
    return key(t[2], line.a);
  } else if (command == "tap") {
    line.op = ScriptOp::Tap;
    if (!(error = count(1, 2)).empty()) return error;
    if (!(error = key(t[2], line.a)).empty()) return error;
    line.b = 1;
    if (args == 2) return TapLength(t[3], line.b);
  } else if (command == "shot" || command == "state") {
    line.op = command == "shot" ? ScriptOp::Shot : ScriptOp::State;
    if (!(error = count(1, 1)).empty()) return error;
    line.path = t[2];
  } else if (command == "focus") {
    line.op = ScriptOp::Focus;
    if (!(error = count(1, 1)).empty()) return error;
    if (t[2] != "lost" && t[2] != "gained") return "focus is 'lost' or 'gained', not '" + PrintableToken(t[2]) + "'";
    line.a = t[2] == "gained" ? 1 : 0;
  } else if (command == "pad") {
    return ParsePadLine(t, line);
  } else if (command == "quit") {
    line.op = ScriptOp::Quit;
    return count(0, 0);
  } else if (command == "seed") {
    line.op = ScriptOp::Seed;
    if (!(error = count(1, 1)).empty()) return error;
    std::uint64_t seed = 0;
    // The second parse only chooses the message. It cannot succeed where ParseSeed failed, because
    // from_chars takes no minus sign for an unsigned type, so an error is always returned here.
    if (!ParseSeed(t[2], seed))
      return WholeNumber(t[2], seed, "seed", "seed is not a whole number: '" + PrintableToken(t[2]) + "'");
    // With several seed lines the last one in the file wins; the frame in front of a seed must be
    // valid but has no effect.
    script.seed = seed;
  } else {
    return "unknown command '" + PrintableToken(command) + "'";
  }
  return "";
}

// The words after kRecordingHeader: "mission Q|none" and "seed S", either
// left out by older recordings.
std::string ParseRecordingHeader(const std::vector<std::string>& t, Script& script) {
  script.recording = true;
  // Words come in pairs, in either order: "mission 3 seed 42" is read in two steps. A word left
  // without its value is an error.
  for (std::size_t i = 0; i < t.size(); i += 2) {
    if (i + 1 >= t.size()) return PrintableToken(t[i]) + " has no value in the recording's first line";
    const std::string& value = t[i + 1];
    if (t[i] == "mission") {
      int q = 0;
      if (value == "none") q = kNoMission;
      else if (!ParseNumber(value, q) || q < 0)
        return "the recording's mission is a whole number or none, not '" + PrintableToken(value) + "'";
      // Only the mission is taken from here. The seed's value is passed over, since the recorder
      // repeats it as a "0 seed" line, and that line sets Script::seed.
      script.mission = q;
    } else if (t[i] != "seed") {
      return "unknown word '" + PrintableToken(t[i]) + "' in the recording's first line";
    }
  }
  return "";
}

const char* KeyNameOf(int code) {
  for (const KeyName& k : kKeyNames)
    if (code == k.code) return k.name;
  return "";
}

}  // namespace

// Makes text from a script or path fit for a message: characters that PrintableCharLength refuses
// become \xNN, byte by byte. A token of 100 plain letters gives its first 64 and then "... (100
// bytes)".
std::string PrintableToken(const std::string& text) {
  std::string out;
  std::size_t i = 0;
  // Cut at a readable length, never in the middle of a character.
  while (i < text.size() && i < kReadableBytes) {
    const std::size_t n = PrintableCharLength(text, i);
    if (n > 0) {
      out.append(text, i, n);
      i += n;
      continue;
    }
    // Room for the backslash, the x, two hex digits and the closing null.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[i]));
    out += escaped;
    ++i;
  }
  if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

// Uses the same test as PrintableToken, so text that passes is one it would not escape. Empty text
// passes.
bool IsPrintableText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = PrintableCharLength(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool ParseSeed(const std::string& text, std::uint64_t& out) {
  return !text.empty() && text[0] != '-' && ParseNumber(text, out);
}

// A negative result means an unknown name; ParseLine relies on that.
int ScriptKeyCode(const std::string& name) {
  for (const KeyName& k : kKeyNames)
    if (name == k.name) return k.code;
  return KeyCodeOfName(name);
}

std::string ScriptKeyName(int code) {
  const std::string ours = KeyNameOf(code);
  if (!ours.empty()) return ours;
  // SDL's name, written without its spaces so the line stays one token.
  std::string name;
  // SDL's "Left Ctrl" is written as "LeftCtrl", so a recording plays back only if KeyCodeOfName
  // also takes names without their spaces. KeyNameOfCode must return a string, not null, for this
  // loop.
  for (const char* p = KeyNameOfCode(code); *p != '\0'; ++p)
    if (*p != ' ') name += *p;
  return name;
}

int PadAxisCode(const std::string& name) {
  for (int a = 0; a < kPadAxes; ++a)
    if (name == kPadAxisNames[a]) return a;
  return -1;
}

int PadButtonCode(const std::string& name) {
  for (int b = 0; b < kPadButtons; ++b)
    if (name == kPadButtonNames[b]) return b;
  return -1;
}

const char* PadAxisName(int axis) { return axis >= 0 && axis < kPadAxes ? kPadAxisNames[axis] : ""; }

const char* PadButtonName(int button) {
  return button >= 0 && button < kPadButtons ? kPadButtonNames[button] : "";
}

// Fills a local Script and moves it to `out` only at the end, so after an error `out` is as it
// was. Empty text is a valid script with no lines.
bool ParseScript(const std::string& text, const std::string& fileName, Script& out,
                 std::string& error) {
  for (const ByteOrderMark& mark : kByteOrderMarks) {
    if (std::string_view(text).substr(0, mark.bytes.size()) == mark.bytes) {
      error = PrintableToken(fileName) + ":1: the script starts with " + mark.name;
      return false;
    }
  }
  Script script;
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(pos, end - pos);
    // True only for a last line without a line end. "0 quit" is cut, but "0 quit\n" is not: its
    // line ends at 6 of 7 bytes, and the loop then stops without an empty extra line.
    const bool lastLineCut = end == text.size();
    pos = end + 1;
    ++lineNo;
    const std::string where = PrintableToken(fileName) + ":" + std::to_string(lineNo) + ": ";
    // The header counts only at the very start of the first line. The line is not skipped
    // afterwards but goes on through the '#' cut and the parsing below, like any other.
    if (lineNo == 1 && raw.rfind(kRecordingHeader, 0) == 0) {
      const std::string message =
          ParseRecordingHeader(Tokens(raw.substr(std::string_view(kRecordingHeader).size())), script);
      if (!message.empty()) {
        error = where + message;
        return false;
      }
    }
    // What a recording writes always ends with a line end: without one, the
    // file was cut, maybe inside a number that still reads as one.
    if (script.recording && lastLineCut) {
      error = where + "the recording ends inside this line (it was cut short)";
      return false;
    }
    // A '#' starts a comment anywhere in the line, even inside a word, so a path cannot hold one.
    const std::size_t hash = raw.find('#');
    if (hash != std::string::npos) raw.resize(hash);
    const std::vector<std::string> tokens = Tokens(raw);
    if (tokens.empty()) continue;
    ScriptLine line;
    line.lineNo = lineNo;
    const std::string message = ParseLine(tokens, line, script);
    if (!message.empty()) {
      error = where + message;
      return false;
    }
    // The seed is not an input of any frame; it lives in Script::seed.
    if (line.op != ScriptOp::Seed) script.lines.push_back(std::move(line));
  }
  // Lines may stand in any order in the file, but Advance and ForLinesAt need them sorted by
  // frame. The sort must be stable: a down and an up of one frame have to keep their order, or the
  // key would stay held.
  std::stable_sort(script.lines.begin(), script.lines.end(),
                   [](const ScriptLine& a, const ScriptLine& b) { return a.frame < b.frame; });
  out = std::move(script);
  return true;
}

// `out` is filled only when the file was read and parsed; the path also serves as the file name in
// parse errors.
bool LoadScriptFile(const std::string& path, Script& out, std::string& error) {
  std::string text, why;
  switch (ReadRegularFile(path, kMaxScriptBytes, text, why)) {
    case FileRead::Read:
      return ParseScript(text, path, out, error);
    case FileRead::Missing:
      error = PrintableToken(path) + ": cannot be read (no such file)";
      return false;
    case FileRead::NotRegular:
      // A folder would read as an empty script, a pipe or a device without end.
      error = PrintableToken(path) + ": not a file (a script is a regular file)";
      return false;
    case FileRead::TooLarge:
      error = PrintableToken(path) + ": too large for a script (at most " +
              std::to_string(kMaxScriptMegabytes) + " MB)";
      return false;
    case FileRead::Unreadable:
      error = PrintableToken(path) + ": cannot be read (" + why + ")";
      return false;
    case FileRead::DanglingLink:
      error = PrintableToken(path) + ": cannot be read (a link to a file that is not there)";
      return false;
  }
  return false;
}

// --- following a script frame by frame ------------------------------------------------

ScriptInput::ScriptInput(const Script* script) : script_(script) {}

// Applies the lines up to and including `frame` that were not applied before. next_ never goes
// back, so an earlier frame cannot be replayed. With no script, only the frame number changes.
void ScriptInput::Advance(int frame) {
  frame_ = frame;
  if (script_ != nullptr) {
    const std::vector<ScriptLine>& lines = script_->lines;
    pressedNow_.clear();
    for (; next_ < lines.size() && lines[next_].frame <= frame; ++next_) {
      const ScriptLine& line = lines[next_];
      // Using a pad button counts as having a controller. The op must be checked first, because
      // line.a of a mouse line is a coordinate and could equal a pad code.
      if ((line.op == ScriptOp::Down || line.op == ScriptOp::Up || line.op == ScriptOp::Tap) &&
          IsPadCode(line.a))
        padConnected_ = true;
      switch (line.op) {
        case ScriptOp::Mouse:
          mouseX_ = line.a;
          mouseY_ = line.b;
          break;
        case ScriptOp::Down:
          // A second down of a held input changes nothing, so held_ has each code once and a
          // single up releases it.
          if (std::find(held_.begin(), held_.end(), line.a) == held_.end()) {
            held_.push_back(line.a);
            // Only presses of this very frame count. If frames were skipped, a down and up that
            // both lie in the past leave no press behind.
            if (line.frame == frame) pressedNow_.push_back(line.a);
          }
          break;
        case ScriptOp::Up:
          held_.erase(std::remove(held_.begin(), held_.end(), line.a), held_.end());
          // Pressed and let go within this frame: one press, down for this frame.
          if (std::find(pressedNow_.begin(), pressedNow_.end(), line.a) != pressedNow_.end()) {
            // Down and up of W in frame 10 leave held_ empty but add a tap ending at 10, so Held
            // is true for frame 10 and the tap is gone in frame 11.
            taps_.emplace_back(line.a, frame);
            break;
          }
          // An up in a later frame also cuts short any tap of the same input that is still
          // running.
          taps_.erase(std::remove_if(taps_.begin(), taps_.end(),
                                     [&](const auto& t) { return t.first == line.a; }),
                      taps_.end());
          break;
        case ScriptOp::Focus:
          focused_ = line.a != 0;
          break;
        case ScriptOp::PadAxis:
          padConnected_ = true;
          padAxes_[std::size_t(line.a)] = line.b;
          break;
        case ScriptOp::PadPlug:
          padConnected_ = line.a != 0;
          if (!padConnected_) {
            // A controller pulled out holds nothing.
            padAxes_ = {};
            held_.erase(std::remove_if(held_.begin(), held_.end(), IsPadCode), held_.end());
            taps_.erase(std::remove_if(taps_.begin(), taps_.end(),
                                       [](const auto& t) { return IsPadCode(t.first); }),
                        taps_.end());
          }
          break;
        case ScriptOp::Tap: {
          // The last frame the tap is down: frame 10 with length 3 gives 12. It is worked out in
          // long long because a late frame plus a long tap can pass INT_MAX, and is then held at
          // INT_MAX.
          const long long last = (long long)line.frame + line.b - 1;
          taps_.emplace_back(line.a, int(std::min<long long>(last, INT_MAX)));
          break;
        }
        // Shots, state dumps and quit change no input; they are asked for by frame through
        // ForLinesAt.
        default:
          break;
      }
    }
  }
  // Runs after the lines are applied, so a tap from a skipped frame that is already over is
  // dropped before anyone asks about it.
  taps_.erase(std::remove_if(taps_.begin(), taps_.end(),
                             [&](const auto& t) { return t.second < frame_; }),
              taps_.end());
}

// An input is down while a down holds it or a tap covers the current frame, so the end of a tap
// does not release a key that is also held.
bool ScriptInput::Held(int code) const {
  if (std::find(held_.begin(), held_.end(), code) != held_.end()) return true;
  for (const auto& t : taps_)
    if (t.first == code && t.second >= frame_) return true;
  return false;
}

// Without a controller the default, resting state is returned. Otherwise the button bits are built
// from Held, so taps show up as well.
PadState ScriptInput::Pad() const {
  PadState pad;
  pad.connected = padConnected_;
  if (!padConnected_) return pad;
  pad.axes = padAxes_;
  for (int b = 0; b < kPadButtons; ++b)
    if (Held(kScriptPadButton + b)) pad.buttons |= 1u << b;
  return pad;
}

namespace {

// Calls fn for the lines of exactly this frame, in file order. The binary search relies on
// ParseScript's sort and leaves next_ alone, so it gives the same answer before and after Advance.
template <typename Fn>
void ForLinesAt(const Script* script, int frame, Fn fn) {
  if (script == nullptr) return;
  const auto& lines = script->lines;
  auto it = std::lower_bound(lines.begin(), lines.end(), frame,
                             [](const ScriptLine& l, int f) { return l.frame < f; });
  for (; it != lines.end() && it->frame == frame; ++it) fn(*it);
}

}  // namespace

bool ScriptInput::quitAt(int frame) const {
  bool quit = false;
  ForLinesAt(script_, frame, [&](const ScriptLine& l) { quit = quit || l.op == ScriptOp::Quit; });
  return quit;
}

std::vector<std::string> ScriptInput::ShotsAt(int frame) const {
  std::vector<std::string> paths;
  ForLinesAt(script_, frame, [&](const ScriptLine& l) {
    if (l.op == ScriptOp::Shot) paths.push_back(l.path);
  });
  return paths;
}

std::vector<std::string> ScriptInput::StatesAt(int frame) const {
  std::vector<std::string> paths;
  ForLinesAt(script_, frame, [&](const ScriptLine& l) {
    if (l.op == ScriptOp::State) paths.push_back(l.path);
  });
  return paths;
}

// --- recording ---------------------------------------------------------------------------

ScriptRecorder::~ScriptRecorder() { Close(); }

bool ScriptRecorder::Open(const std::string& path, std::uint64_t seed, int mission) {
  // Must come first: if closing the earlier recording fails, the message needs the old path_, and
  // the failed_ it sets is cleared only below.
  Close();
  path_ = path;
  failed_ = false;
  std::string why;
  file_ = OpenFileForWriting(path, why);
  if (file_ == nullptr) {
    Fail(why);
    return false;
  }
  // The state a replay has to start from, since Frame, Focus and Pad write only differences from
  // it. A change here must be matched by ScriptInput's starting state.
  mouseX_ = mouseY_ = 0;
  held_ = 0;
  focused_ = true;
  pad_ = PadState{};
  const std::string missionWord = mission == kNoMission ? "none" : std::to_string(mission);
  // The seed is written twice: in the header, and as a line for frame 0, which is the one the
  // parser takes it from.
  std::fprintf(file_, "%s mission %s seed %llu\n0 seed %llu\n", kRecordingHeader, missionWord.c_str(),
               (unsigned long long)seed, (unsigned long long)seed);
  Flush();
  return !failed_;
}

// Reads errno, so it must be called right after the operation that failed, before another call can
// change it.
void ScriptRecorder::Fail() { Fail(std::error_code(errno, std::generic_category()).message()); }

void ScriptRecorder::Fail(const std::string& why) {
  std::fprintf(stderr, "gloamhold: could not write the recording %s (%s); it stops here\n",
               PrintableToken(path_).c_str(), why.c_str());
  // With file_ null, the recording methods return at once, so the game goes on and the failure is
  // reported once.
  failed_ = true;
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

// The fprintf calls do not check their results; a failed write is noticed here, through the
// stream's error flag, or in Close.
void ScriptRecorder::Flush() {
  // A write refused earlier leaves the stream's error set even once its
  // buffer is gone.
  if (file_ != nullptr && (std::fflush(file_) != 0 || std::ferror(file_) != 0)) Fail();
}

// Bit i of the mask stands for kRecordedInputs[i]. If held_ is 01 and heldMask is 10 in binary,
// this writes an up for input 0 and a down for input 1.
void ScriptRecorder::Frame(int frame, int mouseX, int mouseY, RecordedMask heldMask) {
  if (file_ == nullptr) return;
  const bool changed = mouseX != mouseX_ || mouseY != mouseY_ || heldMask != held_;
  if (mouseX != mouseX_ || mouseY != mouseY_) {
    std::fprintf(file_, "%d mouse %d %d\n", frame, mouseX, mouseY);
    mouseX_ = mouseX;
    mouseY_ = mouseY;
  }
  for (std::size_t i = 0; i < kRecordedInputs.size(); ++i) {
    const RecordedMask bit = RecordedMask{1} << i;
    if ((heldMask & bit) == (held_ & bit)) continue;
    std::fprintf(file_, "%d %s %s\n", frame, (heldMask & bit) ? "down" : "up",
                 ScriptKeyName(kRecordedInputs[i]).c_str());
  }
  // Keeps only the bits that have an input, for example the lowest three for three inputs. The
  // shift needs RecordedMask to have more bits than there are inputs.
  held_ = heldMask & ((RecordedMask{1} << kRecordedInputs.size()) - 1);
  // A recording matters most when the game goes down with it: keep the file
  // whole up to the last change.
  if (changed) Flush();
}

void ScriptRecorder::Pad(int frame, const PadState& pad) {
  if (file_ == nullptr || pad == pad_) return;
  if (pad.connected != pad_.connected) {
    std::fprintf(file_, "%d pad %s\n", frame, pad.connected ? "connect" : "disconnect");
    // The axes and buttons below are then compared with rest, which is also what playback resets
    // to on a disconnect, so a controller plugged in with a button down gets its down line.
    pad_ = PadState{.connected = pad.connected};  // either way it starts from rest
  }
  if (pad.connected) {
    for (int a = 0; a < kPadAxes; ++a) {
      const int v = pad.axes[std::size_t(a)];
      if (v != pad_.axes[std::size_t(a)])
        std::fprintf(file_, "%d pad axis %s %s\n", frame, kPadAxisNames[a], FormatAxisValue(v).c_str());
    }
    for (int b = 0; b < kPadButtons; ++b)
      if (pad.Held(b) != pad_.Held(b))
        std::fprintf(file_, "%d pad %s %s\n", frame, pad.Held(b) ? "down" : "up", kPadButtonNames[b]);
    pad_ = pad;
  }
  Flush();
}

void ScriptRecorder::Focus(int frame, bool focused) {
  if (file_ == nullptr || focused == focused_) return;
  focused_ = focused;
  std::fprintf(file_, "%d focus %s\n", frame, focused ? "gained" : "lost");
  Flush();
}

// Written on each call, with no check for a repeat; on playback quitAt reports it for that frame.
void ScriptRecorder::Quit(int frame) {
  if (file_ == nullptr) return;
  std::fprintf(file_, "%d quit\n", frame);
  Flush();
}

void ScriptRecorder::Close() {
  if (file_ == nullptr) return;
  std::FILE* file = file_;
  // Cleared before the close, so that Fail does not close the same stream a second time.
  file_ = nullptr;
  // The close is where a full disk or a network folder may report a lost write.
  const bool refused = std::ferror(file) != 0;
  if (std::fclose(file) != 0 || refused) Fail();
}

}  // namespace gh
