/*
 * Holds the command line's options as one constant table and looks them up by name. The table is
 * the single source for both the listing and the lookup, so a new row is found and listed at once.
 * One help text, that of --mission, is put together at compile time because it contains a number
 * taken from the mission count.
 */
#include "app/options.h"

#include <array>
#include <string_view>

#include "battle/missions.h"

namespace gh {

namespace {

// The help of --mission, with the range of QIDs the mission table has.
constexpr auto kMissionHelp = [] {
  constexpr std::string_view head = "developer start: skip the menus and battle Q (0-";
  constexpr std::string_view tail = ") at once";
  // Room for both parts, the ten digits an int can need and a closing zero; the {} fills the
  // unused end with zeros, which ends the string.
  std::array<char, head.size() + 10 + tail.size() + 1> text{};
  std::size_t n = 0;
  for (char c : head) text[n++] = c;
  char digits[10] = {};
  int count = 0;
  // Digits come out lowest first and are then copied in reverse: a last QID of 24 gives '4', '2'
  // and is written as "24". The count == 0 test makes a last QID of 0 still print one digit.
  for (int last = kMissionCount - 1; count == 0 || last > 0; last /= 10)
    digits[count++] = char('0' + last % 10);
  while (count > 0) text[n++] = digits[--count];
  for (char c : tail) text[n++] = c;
  return text;
}();

constexpr OptionSpec kOptions[] = {
    {"--window", "", "1|2", "play in a window at x1 or x2 this time (the save is untouched)"},
    {"--fullscreen", "", "", "play full screen this time"},
    {"--scale", "", "integer|fit",
     "full screen in whole-number steps (default) or filling the height; remembered in the "
     "settings file"},
    {"--volume", "", "0-100", "sound volume this time (- and + change it in the game)"},
    {"--mute", "", "", "no sound this time (M mutes in the game)"},
    {"--seed", "", "S", "seed the random generator (default: from the clock)"},
    {"--mission", "", "Q", kMissionHelp.data()},
    {"--record", "", "FILE", "write every frame's input to FILE as a script"},
    {"--replay", "", "FILE", "play a recorded script in a window"},
    {"--headless", "", "", "run with no window or audio device (needs --frames), then exit 0"},
    {"--frames", "", "N", "with --headless: run N frames"},
    {"--script", "", "FILE", "with --headless: take the input from the script FILE"},
    {"--state", "", "FILE", "write the game's state as JSON to FILE at exit (or when the window closes)"},
    {"--settings", "", "FILE",
     "use the settings file FILE this time, headless runs too (read, and changes written back)"},
    {"--data-dir", "", "DIR", "keep the save and look for Sor.wav in DIR (created when missing)"},
    {"--autopilot", "", "[pad|keys]",
     "let the autopilot play: the campaign from the title, or the battle of --mission; with pad, "
     "through the game controller's sticks and buttons (developer)"},
    {"--no-rumble", "", "", "no controller rumble this time (rumble = 0 in the settings file for good)"},
    {"--fps", "", "", "show the frame-time meter (developer)"},
    {"--debug", "", "", "show the debug readouts (developer)"},
    {"--timing", "", "", "report on stderr when the first frame is shown (developer)"},
    {"--help", "-h", "", "print this help and exit"},
    {"--version", "-v", "", "print the version and exit"},
};

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const OptionSpec> CommandLineOptions() { return kOptions; }

const OptionSpec* FindOption(std::string_view name) {
  // Rows without a short name hold "", so that case is ruled out first; otherwise an empty `name`
  // would match one of them.
  for (const OptionSpec& o : kOptions)
    if (name == o.name || (o.shortName[0] != '\0' && name == o.shortName)) return &o;
  return nullptr;
}

}  // namespace gh
