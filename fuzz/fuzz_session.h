// Turning fuzzer bytes into a short session of the game: a save record, where
// the session starts, and the input of each frame.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gh::fuzz {

// Runs the whole session headless in the current directory (which the caller
// keeps for the fuzzer alone): `data` starts with the bytes of "gh_save.dat".
void PlaySession(const std::uint8_t* data, std::size_t size);

}  // namespace gh::fuzz
