// The state file: one JSON object with the game's values, for tests and tools.
#pragma once

#include <string>

namespace gh {
struct Game;
class Platform;

std::string StateJson(const Game& game, const Platform& platform);
bool WriteStateFile(const Game& game, const Platform& platform, const std::string& path);
}  // namespace gh
