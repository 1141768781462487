// What a developer's tools see of a backend beyond the game's operations: the
// frame number, the script's state requests, the sound and music logs, the
// back buffer and screenshots. Only the main loop, the state file and tests
// use these; the game's rules take a plain Platform.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace gh {

// One sound or music start, for the headless log and the state file.
struct SoundEvent {
  int frame;  // main-loop pass in which it was played
  int id;     // resource id of the sound; 0 for a sound loaded from a file
};

// One pulse of the controller's rumble, for the headless log.
struct RumbleEvent {
  int frame;
  int strength;  // percent
  int ms;
  bool operator==(const RumbleEvent&) const = default;
};

class DeveloperHooks {
 public:
  virtual ~DeveloperHooks() = default;
  // Main-loop pass the platform is on: 0 during the first pass.
  virtual int CurrentFrame() const = 0;
  // Script `shot` and `state` lines for the current frame, each handed out once.
  virtual std::vector<std::string> TakeShotRequests() = 0;
  virtual std::vector<std::string> TakeStateRequests() = 0;
  virtual const std::vector<SoundEvent>& SoundLog() const = 0;
  virtual const std::vector<SoundEvent>& MusicLog() const = 0;
  virtual const std::vector<RumbleEvent>& RumbleLog() const = 0;
  // The back buffer as it is now: 320 x 240 RGB565, row by row.
  virtual const std::uint16_t* BackBuffer() const = 0;
  // False when the picture could not be written whole; `why`, when given, says why.
  virtual bool SaveScreenshot(const std::string& pngPath, std::string* why = nullptr) = 0;
  // The headless runner only, before any sound is loaded: from then on the
  // sounds are mixed as the window's device mixes them, and each frame's
  // share of the mix (kMixFramesPerGameFrame stereo frames) is handed to
  // `mixed` when the frame is shown. Without `limit`, a bare sum, clipped.
  using MixedFrames = std::function<void(std::span<const std::int16_t>)>;
  virtual void MixOffline(MixedFrames /*mixed*/, bool /*limit*/) {}
  // True when a file the backend writes itself (the recording of --record)
  // could not be written whole; it has been said on stderr.
  virtual bool OutputFailed() const { return false; }
};

// A backend as the main loop holds it: the game's platform and the hooks.
class Backend : public Platform, public DeveloperHooks {};

// 8-bit channels of the back-buffer pixel at (x, y); {-1, -1, -1} outside it.
Rgb PixelAt(const DeveloperHooks& hooks, int x, int y);

}  // namespace gh
