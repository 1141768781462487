// Floating texts: damage numbers and item messages that rise over the map and
// expire after 30 frames of play.
#pragma once

namespace gh {

struct Game;
struct FloatingTexts;
class Platform;

// Kinds of floating text.
constexpr int kFloatNumber = 1;        // white damage number
constexpr int kFloatRedNumber = 10;    // red damage number (the heroine's side, the crystal)
constexpr int kFloatPickedUp = 1100;   // "...を入手"
constexpr int kFloatPutDown = 1101;    // "...を置いた"

// Appends a text at map point (x, y). A full table drops the new text (the
// older ones are closer to expiring and stay readable); answers whether it
// was stored.
bool AppendFloatingText(FloatingTexts& texts, int kind, double x, double y, int value,
                        int item, int drift);

// Draws every text, then (unless paused) moves, ages and removes them. The
// interface layer calls it last.
void DrawFloatingTexts(Game& game, Platform& platform);

}  // namespace gh
