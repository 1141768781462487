// Shots and effects: the heroine's bolts, the monsters' swings, the large
// monster's tongue and warning line, the exit portal and the short effects.
#pragma once

namespace gh {

// Shot kinds.
constexpr int kShotBolt = 1;
constexpr int kShotImpact = 51;       // a bolt bursting on something
constexpr int kShotFizzle = 52;       // a bolt whose flight ran out
constexpr int kShotBruteSwing = 400;
constexpr int kShotTongueTip = 401;
constexpr int kShotTongueSegment = 402;
constexpr int kShotWarningLine = 403;
constexpr int kShotSerpentSwing = 410;
constexpr int kShotPortal = 900;

// The heroine's action while a tongue holds her.
constexpr int kActionHeld = 401;

// The tongue comes out and goes back in steps of this many pixels.
constexpr double kTongueStep = 13.0;

// UpdateShots is declared with the other frame steps in battle/combat.h.

}  // namespace gh
