// The state file: one JSON object with the game's values, for tests and tools.
#pragma once

#include <string>

namespace gh {
struct Game;
class DeveloperHooks;

std::string StateJson(const Game& game, const DeveloperHooks& hooks);
bool WriteStateFile(const Game& game, const DeveloperHooks& hooks, const std::string& path,
                    std::string* why = nullptr);
}  // namespace gh
