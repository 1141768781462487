// Shot.kind: what a shot is.
#pragma once

namespace gh {

constexpr int kShotBolt = 1;
constexpr int kShotImpact = 51;  // a bolt bursting on something
constexpr int kShotFizzle = 52;  // a bolt whose flight ran out
constexpr int kShotBruteSwing = 400;
constexpr int kShotTongueTip = 401;
constexpr int kShotTongueSegment = 402;
constexpr int kShotWarningLine = 403;
constexpr int kShotSerpentSwing = 410;
constexpr int kShotPortal = 900;

}  // namespace gh
