// Running the game headless from code, as `gloamhold --headless` does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/game.h"
#include "app/input_chain.h"
#include "platform/developer_hooks.h"

namespace gh {

struct HeadlessRunOptions {
  int frames = 1;
  std::string script;      // script text (the input-script format), may be empty
  int mission = -1;        // --mission Q: a QID of the mission table
  std::uint64_t seed = 1;
  bool autopilot = false;
  bool autopilotPad = false;   // the autopilot plays through the controller
  int campaignFrameLimit = 0;  // with autopilot and no mission: see AutopilotOptions
  std::string settingsFile;    // --settings FILE: "" plays with the defaults
  int volume = -1;             // --volume 0..100 for this run
  // Each frame's share of the sound mix, rendered offline (see MixOffline).
  DeveloperHooks::MixedFrames mixed;
  bool limitMix = true;
};

struct Script;

struct HeadlessRun {
  std::shared_ptr<Script> script;  // declared first: the platform reads it
  std::unique_ptr<Game> game;
  InputChain input;  // the platform's input source (the autopilot with --autopilot)
  std::unique_ptr<Backend> platform;
  int exitCode = 0;
  std::string error;  // script errors
  std::string settingsProblem;  // what was wrong with the settings file, if anything
};

// Start-up, then the main loop for `frames` frames; the game and platform are
// kept so a test can look at the state, the sound log and the back buffer.
HeadlessRun RunHeadless(const HeadlessRunOptions& options);

}  // namespace gh
