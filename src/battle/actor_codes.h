// What an actor is doing: Actor.action, Actor.status and Actor.aiMode.
#pragma once

namespace gh {

// Actor.action.
constexpr int kActionNone = 0;
constexpr int kActionSwing = 1;   // a monster's blow under way
constexpr int kActionSlide = 14;  // the heroine's slide
constexpr int kActionHeld = 401;  // the heroine wrapped in a tongue

// Actor.status; a monster climbs out of its hole through 1 and 2.
constexpr int kStatusNone = 0;
constexpr int kStatusEmerging = 1;
constexpr int kStatusEmerged = 2;  // out, the hole closing behind it
constexpr int kStatusDying = 99;

// Actor.aiMode.
constexpr int kAiInert = 0;
constexpr int kAiHunt = 1;           // goes for the heroine
constexpr int kAiGoForCrystal = 50;  // goes for the crystal

}  // namespace gh
