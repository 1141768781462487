// Table upkeep: freed slots are closed a few passes per frame, and the open
// bag windows and the skill bar's item stacks are recounted on request.
#pragma once

namespace gh {

struct Game;

// Shot passes run this frame for a backlog of `pending`: 1, a fifth of the
// backlog from 30 on, a third from 200 on.
int ShotPassesFor(int pending);

// One pass over a table: every entity behind a hole slides down one slot and
// free slots at the end are dropped from the count. The actor pass starts at
// slot 1, so the heroine never moves, and renumbers every stored reference to
// an actor that moves.
void CompactActorsOnce(Game& game);
void CompactPropsOnce(Game& game);
void CompactDropsOnce(Game& game);
void CompactShotsOnce(Game& game);

// Recounts the entries of each open bag window and the totals of the item
// stacks linked on the skill bar.
void RecountBags(Game& game);

// The first battle step of a frame: pending compaction passes, then a recount.
void MaintainTables(Game& game);

}  // namespace gh
