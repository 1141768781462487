// Creating the two backends. Only app/ and tests call these.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/developer_hooks.h"
#include "platform/script.h"

namespace gh {

// The game's sheets, each decoded once and shared by every headless platform
// given them, so a fuzzer's many short sessions do not decode them again.
class DecodedSheets;
std::shared_ptr<DecodedSheets> MakeDecodedSheets();

struct HeadlessOptions {
  int frames = 0;                   // PumpMessages reports a quit at pass `frames`
  const Script* script = nullptr;   // scripted input, screenshots, state requests
  std::uint64_t seed = 1;
  std::shared_ptr<DecodedSheets> sheets;  // null: the platform decodes its own
};
std::unique_ptr<Backend> CreateHeadlessPlatform(const HeadlessOptions& options);

struct SdlOptions {
  const Script* replay = nullptr;   // --replay: input comes from the script, not the player
  std::string recordPath;           // --record: every frame's input written as a script
  int mission = -1;                 // --mission, named in the recording's first line (-1: none)
  std::uint64_t seed = 1;
  bool timing = false;  // --timing: report on stderr when the first frame is shown
};
std::unique_ptr<Backend> CreateSdlPlatform(const SdlOptions& options);

}  // namespace gh
