// The browser backend: the shared back buffer put on the page's canvas, the
// page's keyboard, mouse and game controller, Web Audio, and the page's
// animation frames as the main loop's clock. Built with emscripten only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backends.h"

namespace gh {

// A backend for the page; `replay` (a script) replaces the player's input,
// frame for frame, as --replay does in a window.
std::unique_ptr<Backend> CreateWebPlatform(const SdlOptions& options);

// The arguments the page gives the game (from its address and its own
// options), as a command line would.
std::vector<std::string> PageArguments();

// Calls `frame` for every game frame, 60 a second, from the page's animation
// frames, until it answers false (the game has ended). Returns at once; the
// page goes on calling.
using GameFrame = bool (*)(void* context);
void RunOnAnimationFrames(GameFrame frame, void* context);

// Game frames due by animation frames' timestamps: the browser stamps each
// animation frame with the time its picture is shown, steady where the time
// a callback happens to run is not, so a frame is neither skipped nor run
// twice on a 60 Hz screen, one runs on every other frame of a 120 Hz one,
// and two on each of a 30 Hz one.
class FramePacer {
 public:
  // How many game frames to run on the animation frame stamped `ms`.
  int FramesDue(double ms);

 private:
  double nextMs_ = -1;
};

// The touch controls the screen the game shows now has use for; the page
// shows them once the player has touched it.
enum TouchControl : unsigned {
  kTouchStick = 1,    // walking
  kTouchSlide = 2,
  kTouchBag = 4,
  kTouchStatus = 8,
  kTouchPause = 16,
  kTouchBack = 32,    // the right button: back to the base from a lost battle
};
void ShowTouchControls(unsigned controls);

// The keys the player bound to the actions of play (scan codes), kept from
// the browser as the game's own keys are. `page` is the backend
// CreateWebPlatform made.
void KeepBoundKeysFromBrowser(Backend& page, const int* scanCodes, int count);

// Writes the data folder's changed files through to the browser's storage.
void FlushPageStorage();

// What the page's test hook answers when asked for the game's state.
using StateSource = std::string (*)(void* context);
void ExposeStateToPage(StateSource source, void* context);

// Says on the page that the game could not start, or has ended.
void ShowPageMessage(const std::string& text);

}  // namespace gh
