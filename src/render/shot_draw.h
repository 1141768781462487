// Drawing of shots and effects: the bolt and its shadow, the impact and
// fizzle, the large monster's tongue and warning line, the exit portal.
#pragma once

namespace gh {

// DrawShot (one shot of the draw-list walk) is declared in battle/combat.h.

}  // namespace gh
