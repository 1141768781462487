// Placeholder until the autopilot lands: the player's own input passes through.
#include "app/autopilot.h"

namespace gh {

std::unique_ptr<Platform> WrapWithAutopilot(std::unique_ptr<Platform> inner, const Game&) {
  return inner;
}

}  // namespace gh
