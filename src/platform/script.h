// Input scripts: the text format of scripted and recorded input.
//
//   FRAME COMMAND ARGS...     one command a line; '#' starts a comment
//
// Commands: mouse X Y | down K | up K | tap K [N] | shot FILE.png |
// state FILE.json | quit | seed S | focus lost|gained.  K: left right W A S D
// I T Space Shift Escape F1 F11 Alt Return Minus Plus M.
// The game controller: pad axis AXIS V (V -1..1, triggers 0..1, held until
// changed) | pad down B | pad up B | pad tap B [N] | pad connect |
// pad disconnect, with SDL's names of the axes (leftx lefty rightx righty
// lefttrigger righttrigger) and buttons (a b x y back guide start leftstick
// rightstick leftshoulder rightshoulder dpup dpdown dpleft dpright). Any pad
// line but a disconnect finds a controller connected.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace gh {

enum class ScriptOp { Mouse, Down, Up, Tap, Shot, State, Quit, Seed, Focus, PadAxis, PadPlug };

// Mouse buttons are named by these pseudo codes; keys by their scan codes;
// the controller's buttons by kScriptPadButton + PadButton.
constexpr int kScriptMouseLeft = 0x1000;
constexpr int kScriptMouseRight = 0x1001;
constexpr int kScriptPadButton = 0x2000;

struct ScriptLine {
  int frame = 0;
  ScriptOp op = ScriptOp::Mouse;
  int a = 0;  // mouse x, key code, 1 focus gained / 0 lost, axis, 1 pad connected / 0 not
  int b = 0;  // mouse y, tap length, axis value (-kPadAxisMax..kPadAxisMax)
  std::string path;  // shot and state files
  int lineNo = 0;
};

struct Script {
  std::vector<ScriptLine> lines;  // sorted by frame, file order kept within a frame
  std::optional<std::uint64_t> seed;
  // A recording says so on its first line (kRecordingHeader), and since this
  // version the --mission it was made with (kNoMission: none) and its seed:
  //   # gloamhold input script 1 mission 0 seed 42
  // Older recordings and hand-written scripts leave `mission` empty.
  bool recording = false;
  std::optional<int> mission;
};
constexpr const char* kRecordingHeader = "# gloamhold input script 1";
constexpr int kNoMission = -1;

// Parses script text. On a malformed line returns false and sets `error` to
// "FILE:LINE: what is wrong". A recording (its first line says so) must end
// with a whole line: one cut inside its last line is refused.
bool ParseScript(const std::string& text, const std::string& fileName, Script& out,
                 std::string& error);
// A script file larger than this is refused.
constexpr int kMaxScriptMegabytes = 64;
// Reads and parses a script. Only a regular file of at most
// kMaxScriptMegabytes is read: a folder, a pipe or a device is refused.
bool LoadScriptFile(const std::string& path, Script& out, std::string& error);

// `text` as a message may quote it: every byte that is not part of a
// printable, valid UTF-8 character escaped as \xNN, and anything past a
// readable length cut, with the full length said.
std::string PrintableToken(const std::string& text);
// True when every byte of `text` is part of a printable UTF-8 character.
bool IsPrintableText(std::string_view text);

// A seed as a script's `seed` line and --seed give it: 0 to 2^64 - 1.
bool ParseSeed(const std::string& text, std::uint64_t& out);

// Key names as scripts write them (ours, then any key by SDL's name without
// its spaces: `Up`, `LeftShift`); -1 / "" when unknown.
int ScriptKeyCode(const std::string& name);
std::string ScriptKeyName(int code);
// The controller's axis and button names; -1 / "" when unknown.
int PadAxisCode(const std::string& name);
int PadButtonCode(const std::string& name);
const char* PadAxisName(int axis);
const char* PadButtonName(int button);

// Which inputs a script holds at a frame, applied one frame after another.
class ScriptInput {
 public:
  explicit ScriptInput(const Script* script);
  // Applies every line of `frame` (frames must be given in ascending order).
  void Advance(int frame);
  bool Held(int code) const;
  int mouseX() const { return mouseX_; }
  int mouseY() const { return mouseY_; }
  bool focused() const { return focused_; }
  PadState Pad() const;
  bool quitAt(int frame) const;
  std::vector<std::string> ShotsAt(int frame) const;
  std::vector<std::string> StatesAt(int frame) const;

 private:
  const Script* script_;
  std::size_t next_ = 0;
  int mouseX_ = 0, mouseY_ = 0;
  bool focused_ = true;
  bool padConnected_ = false;
  std::array<int, kPadAxes> padAxes_{};
  std::vector<int> held_;        // codes held by down/up
  std::vector<std::pair<int, int>> taps_;  // code, last frame held
  std::vector<int> pressedNow_;  // codes a down line of the frame being applied pressed
  int frame_ = -1;
};

// The inputs a recording follows: bit i of a held mask is entry i. Past the
// game's own keys, the keys a player is likeliest to bind an action to (every
// letter and digit, the arrows, the other shift, control and alt keys), so a
// session played with the player's keys replays with the same settings file.
constexpr std::array<int, 59> kRecordedInputs = {
    kScriptMouseLeft, kScriptMouseRight, Key::W,      Key::A,     Key::S,      Key::D,
    Key::I,           Key::T,            Key::Space,  Key::LShift, Key::Escape, Key::F1,
    Key::F11,         Key::LAlt,         Key::Return, Key::Minus, Key::Equals, Key::M,
    Key::Up,          Key::Down,         Key::Left,   Key::Right, Key::KeypadEnter,
    // Q to P, then the home row and the bottom row, less those above.
    0x10, 0x12, 0x13, 0x15, 0x16, 0x18, 0x19, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26,
    0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31,
    // 1 to 0.
    0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,
    // Tab, Caps Lock, Backspace, Right Shift, the Ctrl keys, Right Alt.
    0x0F, 0x3A, 0x0E, 0x36, 0x1D, 0x9D, Key::RAlt};
using RecordedMask = std::uint64_t;
static_assert(kRecordedInputs.size() < 64, "a held mask has a bit for each");

// Writes a player's input as a script: the format line (with the mission and
// the seed), the seed line, then per
// frame only what changed since the frame before, so a replay of the file
// (headless or in a window) sees the same input on every frame.
class ScriptRecorder {
 public:
  ScriptRecorder() = default;
  ~ScriptRecorder();
  ScriptRecorder(const ScriptRecorder&) = delete;
  ScriptRecorder& operator=(const ScriptRecorder&) = delete;

  // False, said on stderr, when the file cannot be made or is not a regular
  // file. `mission` is the --mission of the run (kNoMission for none).
  bool Open(const std::string& path, std::uint64_t seed, int mission);
  bool isOpen() const { return file_ != nullptr; }
  // True once a write or the close failed: that was said on stderr, and the
  // recording stopped there.
  bool failed() const { return failed_; }
  void Frame(int frame, int mouseX, int mouseY, RecordedMask heldMask);
  // Writes what changed on the controller: plugged, sticks, buttons.
  void Pad(int frame, const PadState& pad);
  void Quit(int frame);
  // Writes a focus line when the window's focus changed since the last call.
  void Focus(int frame, bool focused);
  void Close();  // flushes; also done by the destructor

 private:
  // Hands what was written to the system; a refusal stops the recording.
  void Flush();
  void Fail();
  void Fail(const std::string& why);

  std::FILE* file_ = nullptr;
  std::string path_;
  bool failed_ = false;
  int mouseX_ = 0, mouseY_ = 0;
  RecordedMask held_ = 0;
  bool focused_ = true;
  PadState pad_;
};

}  // namespace gh
