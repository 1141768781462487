// Start-up, the main loop and frame pacing.
#pragma once

namespace gh {
struct Game;
class Platform;
class Backend;

// How the screen is shown this run, from the command line. -1 keeps the saved
// screen mode.
struct StartOptions {
  int screenModeOverride = -1;
};

// Reads the save record, opens the platform in the saved (or overridden)
// screen mode, loads the assets and starts the title music. Returns 0, or -1
// when the platform cannot start (nothing is loaded then).
int StartUp(Game& game, Platform& platform, const StartOptions& options);

// One pass of the main loop after PumpMessages: save, quit check, pointer,
// game frame, meter, pacing, present. Returns false when the game quits.
bool RunMainLoopPass(Game& game, Backend& platform);

// Passes until the window is closed or the game quits; then writes what is
// pending (a save asked for, a screen's unsaved changes, the settings) and
// shuts the platform down. Returns the process exit code: 0, or 1 when a script's
// screenshot or state file, or the recording, could not be written.
int RunMainLoop(Game& game, Backend& platform);

// Sleeps out the rest of the frame: a sixtieth of a second on average with a
// precise clock, 16 ms on the millisecond clock alone.
void PaceFrame(Game& game, Platform& platform);
}  // namespace gh
