// The actor update: one pass over the actor table that brings every actor one
// frame forward.
#pragma once

namespace gh {

struct Game;
class Platform;

// Every slot from 0 while below the count (read again before each slot).
void UpdateActors(Game& game, Platform& platform);

// One actor: going down, dying and removal for the dead; countdowns,
// animation, emerging, the slide, behaviour, map bounds, pushing and shot hits
// for the living.
void UpdateActor(Game& game, Platform& platform, int slot);

// Holds an actor inside the playable area, which starts 240 pixels in from
// the map's top and left edges.
void KeepInsideMap(Game& game, int slot);

}  // namespace gh
