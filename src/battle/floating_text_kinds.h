// FloatingTexts.floatKind: what a floating text shows.
#pragma once

namespace gh {

constexpr int kFloatNumber = 1;       // white damage number
constexpr int kFloatRedNumber = 10;   // red damage number (the heroine's side, the crystal)
constexpr int kFloatPickedUp = 1100;  // "...を入手"
constexpr int kFloatPutDown = 1101;   // "...を置いた"

}  // namespace gh
