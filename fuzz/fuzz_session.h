// Turning fuzzer bytes into a short session of the game: a save record, where
// the session starts, and the input of each frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backends.h"

namespace gh::fuzz {

// What every session uses and no input changes, prepared once per process:
// where the record is kept (a file the fuzzer keeps for itself alone) and
// the decoded sheets.
struct SessionGround {
  std::string recordPath;
  std::shared_ptr<DecodedSheets> sheets;
};

// Runs the whole session headless: `data` starts with the bytes of the record.
void PlaySession(const SessionGround& ground, const std::uint8_t* data, std::size_t size);

}  // namespace gh::fuzz
