/*
 * Makes the Game on the heap, through its own operator new.
 */
#include "app/game.h"

namespace gh {

std::unique_ptr<Game> NewGame() { return std::make_unique<Game>(); }

}  // namespace gh
