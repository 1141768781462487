// Which shots touch which actors, and where.
#pragma once

namespace gh {

struct Game;
class Platform;
struct World;
struct Shot;
struct Actor;

// Whether shot `shot` may touch the actor in `slot` at all.
bool ShotMayTouch(const World& world, const Shot& shot, const Actor& actor, int slot);
// Whether the shot lies in the actor's touch area for that shot kind.
bool ShotTouches(const Shot& shot, const Actor& actor);

// Every shot against the actor in `slot`, with damage and its effects.
void TestShotHitsOnActor(Game& game, Platform& platform, int slot);

}  // namespace gh
