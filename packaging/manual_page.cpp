// Writes the manual page gloamhold(6) at build time. Its OPTIONS section comes
// from the same table `gloamhold --help` prints, so the two always agree.
//
//   manual_page OUT VERSION DATE
#include <cstdio>
#include <string>

#include "app/options.h"

namespace {

// Text as roff reads it literally: backslashes and minus signs escaped, and a
// line that would start with a control character protected.
std::string Roff(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // Escapes go into a fresh string, so a backslash added here is never escaped again: "--foo"
    // becomes "\-\-foo".
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
  }
  // The zero-width \& prints nothing but keeps the dot or quote off the start of the line. Only
  // the very first character is checked, so the text should be a single line.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// Builds one tagged paragraph per table entry, in the table's order.
std::string OptionsSection() {
  std::string s = ".SH OPTIONS\n";
  for (const gh::OptionSpec& o : gh::CommandLineOptions()) {
    std::string names = "\\fB" + Roff(o.name) + "\\fR";
    // An empty short name or argument means the option has none. Name "--foo", short name "-f" and
    // argument "N" end up as "\fB\-f\fR, \fB\-\-foo\fR \fIN\fR".
    if (o.shortName[0] != '\0') names = "\\fB" + Roff(o.shortName) + "\\fR, " + names;
    if (o.argument[0] != '\0') names += " \\fI" + Roff(o.argument) + "\\fR";
    // .TP takes exactly the next line as its tag, so all the names must stay on one line. The
    // closing full stop is added here, so help texts in the table go without one.
    s += ".TP\n" + names + "\n" + Roff(o.help) + ".\n";
  }
  // .BR alternates bold and roman without a space between, which sets the full stop in roman right
  // against the example; \% keeps the word from being hyphenated.
  s += ".PP\nAn option's value may also follow it after an equals sign, as in\n"
       ".BR \\%\\-\\-volume=50 .\n";
  return s;
}

// This raw text is already roff and must not go through Roff(), which would escape its font
// changes. It starts right after the parenthesis because a request counts only at the start of a
// line.
constexpr const char* kBody = R"(.SH DESCRIPTION
A hold at dusk, a violet crystal, and the monsters that come for both.
.B gloamhold
is a single-player real-time defence action game: walk the heroine over a
scrolling battle map, aim with the mouse, fire magic bolts and slide out of
harm's way while the waves arrive.
Between battles, bank the magic stones you carried home and spend them on
enhancements.
Every label is in Japanese with English beside it.
)";

// Written by hand, so a changed key has to be changed here too. Inside a .B line, \fR switches to
// roman for "and" or "or" and \fP returns to bold.
constexpr const char* kControls = R"(.SH CONTROLS
.TP
.B W A S D
walk (in battle)
.TP
.B mouse
aim; the heroine turns toward the pointer
.TP
.B left button
menus; in battle, fire the skill in slot 0 (the magic bolt) and pick up stones within reach
.TP
.B right button
held: face the pointer; returns to the base from the failure screen
.TP
.B Space
slide toward the pointer
.TP
.B I \fRand\fP T
open or close the bag and the status window
.TP
.B Left Shift + click
split a stack
.TP
.B Escape
pause and resume a battle
.TP
.B F1
the controls card (in a battle it pauses as Escape does)
.TP
.B F11 \fRor\fP Alt+Enter
full screen or window, at once, for this run
.TP
.B \- \fRand\fP + \fR(or the keypad's)\fP
softer and louder
.TP
.B M
mute
.PP
Keys are read by position, not by the letter printed on them: W A S D are
the four keys under the left hand on any keyboard.
Losing the window's focus pauses a battle and silences the game until it
comes back.
.PP
A game controller that SDL's controller database knows plays the whole game:
in a battle the left stick walks, the right stick aims, RT or RB fires and
picks up, LT or A slides, B is the right button, Back and Y open the bag and
the status window, X is Left Shift and Start pauses; on every other screen,
and while a bag or the status window is open, the left stick and the d-pad
move the pointer and A clicks.
The first controller connected plays, and one pulled out in a battle pauses it.
)";

// Option names here carry their escapes by hand and are not checked against the option table. A
// closing parenthesis directly followed by a double quote would end the literal early.
constexpr const char* kFiles = R"(.SH FILES
.TP
.I gh_save.dat
the save: progress, banked stones, the screen mode and the enhancements.
Delete it to start over.
.TP
.I Sor.wav
the music played after a won mission: the data folder's own copy when there
is one, otherwise the one installed with the game.
.TP
.I /usr/share/gloamhold/Sor.wav
the victory music installed with the game (under the prefix it was installed
to: share/gloamhold beside the bin or games folder that holds
.BR gloamhold ).
.TP
.I $XDG_CONFIG_HOME/gloamhold/settings.ini
the settings that are not progress, one
.I name = value
a line: volume (0 to 100), mute (0 or 1), scale (integer or fit) and rumble
(0 or 1, the game controller's);
.I ~/.config/gloamhold/settings.ini
when XDG_CONFIG_HOME is not set.
Runs with a window read and write it; headless runs leave it alone.
.PP
The data folder holds the save and the player's own Sor.wav.
With \fB\-\-data\-dir\fR it is the folder given.
Otherwise an installed game uses
.IR $XDG_DATA_HOME/gloamhold ,
or
.I ~/.local/share/gloamhold
when XDG_DATA_HOME is not set, and creates it when missing; a game run from
its build tree uses the working directory.
A data folder that cannot be created or written is reported in one line, and
the game is played without saving.
Scripts, state files and recordings named on the command line are read and
written relative to the working directory.
.SH ENVIRONMENT
.TP
.B XDG_DATA_HOME
where the data folder of an installed game lies (see FILES).
.TP
.B XDG_CONFIG_HOME
where the settings file lies (see FILES).
.TP
.B HOME
used when XDG_DATA_HOME or XDG_CONFIG_HOME is not set.
.SH EXIT STATUS
0 when the game ends normally, 2 for a bad option or a malformed script, and
another non-zero status when the game cannot start or a file it was asked to
write could not be written.
.SH EXAMPLES
.TP
.B gloamhold \-\-window 2
play in a window at twice the size
.TP
.B gloamhold \-\-headless \-\-mission 0 \-\-autopilot \-\-seed 1 \-\-frames 6000 \-\-state s.json
let the autopilot play mission 1\-1 with no window and write the outcome to
.I s.json
)";

}  // namespace

// Builds the whole page in memory before opening the output, and returns 2 for wrong usage or 1
// when the file can't be written.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: manual_page OUT VERSION DATE\n");
    return 2;
  }
  // The heading takes the date before the version, the reverse of the command line. Both go in
  // unescaped between quotes, so neither may contain a double quote.
  std::string page = ".TH GLOAMHOLD 6 \"" + std::string(argv[3]) + "\" \"Gloamhold " + argv[2] +
                     "\" \"Games Manual\"\n";
  page += ".SH NAME\ngloamhold \\- real\\-time defence action game with pixel art\n";
  // N sits on its own line so that it is italic rather than bold; filling joins it to the line
  // above.
  page += ".SH SYNOPSIS\n.B gloamhold\n[\\fIoptions\\fR]\n.br\n"
          ".B gloamhold \\-\\-headless \\-\\-frames\n\\fIN\\fR [\\fIoptions\\fR]\n";
  // Each piece ends with a newline, so the next .SH starts its own line.
  page += kBody;
  page += OptionsSection();
  page += kControls;
  page += kFiles;
  std::FILE* f = std::fopen(argv[1], "wb");
  if (f == nullptr) return 1;
  const bool ok = std::fwrite(page.data(), 1, page.size(), f) == page.size();
  // fclose runs first, so the file is closed even after a short write, and an error flushing
  // buffered bytes also fails the run.
  return std::fclose(f) == 0 && ok ? 0 : 1;
}
