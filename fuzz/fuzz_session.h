// Turning fuzzer bytes into a short session of the game: a save record, where
// the session starts, and the input of each frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/game.h"
#include "platform/backends.h"

namespace gh::fuzz {

// What every session uses and no input changes, prepared once per process:
// where the record is kept (a file the fuzzer keeps for itself alone), the
// decoded sheets, and the memory of the game each session plays: a new game
// is copied into it rather than allocated, because mapping and clearing
// megabytes afresh for every input costs more than the session it plays.
struct SessionGround {
  std::string recordPath;
  std::shared_ptr<DecodedSheets> sheets;
  std::unique_ptr<const Game> newGame = NewGame();
  std::unique_ptr<Game> game = NewGame();
};

// Runs the whole session headless: `data` starts with the bytes of the record.
void PlaySession(const SessionGround& ground, const std::uint8_t* data, std::size_t size);

}  // namespace gh::fuzz
