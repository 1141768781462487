#include "battle/table_maintenance.h"

#include "app/game.h"
#include "battle/shot_kinds.h"
#include "battle/skill_codes.h"

namespace gh {

namespace {

bool ValidBag(int bag) { return bag >= 0 && bag < kBagCount; }

// The actor that was in slot `from` now lives in slot `to`: every stored
// reference to it follows, so a monster that moves down a slot still owns its
// swings, its tongue and its warning line, and still holds what its tongue
// caught.
void RenumberActor(Game& game, int from, int to) {
  World& w = game.world;
  const Actor& moved = w.actors[to];
  if (moved.bagIndex > 0 && ValidBag(moved.bagIndex)) {
    w.bags[moved.bagIndex].bagOwner = to;
    if (w.openBagActor[1] == from) w.openBagActor[1] = to;
  }
  for (int s = 0; s < w.tt; ++s) {
    Shot& shot = w.shots[s];
    if (shot.owner == from) shot.owner = to;
    // A bolt remembers the actor it touched last; a warning line its target.
    const bool aimed = shot.kind == kShotBolt || shot.kind == kShotWarningLine;
    if (aimed && shot.aux == from) shot.aux = to;
  }
  for (int a = 0; a < w.actorCount; ++a) {
    if (w.actors[a].lastHitOwner == from) w.actors[a].lastHitOwner = to;
  }
}

// The actor that stood in `slot` is gone for good: its bag goes with it.
void ForgetRemovedActor(Game& game, int slot) {
  World& w = game.world;
  const int bag = w.actors[slot].bagIndex;
  if (bag <= 0 || !ValidBag(bag)) return;
  for (ItemEntry& e : w.bags[bag].entries) e = ItemEntry{};
  w.bags[bag].bagOwner = 0;
  if (w.openBagActor[1] == slot) {
    CloseBagWindow(game, 1);
    w.openBagActor[1] = -1;
  }
  Interface& ui = game.ui;
  if (ui.heldState != 0 && ui.heldState < 100 && ui.heldSourceBag == bag) {
    ui.heldState = 0;
    ui.heldItem = ItemEntry{};
  }
}

// One compaction pass over any table whose entities tell "used" by `used`.
// `beforeMove(i)` sees the freed slot i before slot i + 1 is copied over it;
// `afterMove(i)` sees the moved entity in its new slot.
template <typename Table, typename Used, typename BeforeMove, typename AfterMove>
void CompactOnce(Table& table, int& count, int first, Used used, BeforeMove beforeMove,
                 AfterMove afterMove) {
  for (int i = first; i < count; ++i) {
    if (!used(table[i]) && i + 1 < count && used(table[i + 1])) {
      beforeMove(i);
      table[i] = table[i + 1];
      table[i + 1] = typename Table::value_type{};
      afterMove(i);
    }
    if (i == count - 1 && !used(table[i])) count -= 1;
  }
}

}  // namespace

int ShotPassesFor(int pending) {
  if (pending >= 200) return pending / 3;
  if (pending >= 30) return pending / 5;
  return 1;
}

void CompactActorsOnce(Game& game) {
  World& w = game.world;
  CompactOnce(
      w.actors, w.actorCount, 1, [](const Actor& a) { return a.kind > 0; },
      [&](int i) { ForgetRemovedActor(game, i); }, [&](int i) { RenumberActor(game, i + 1, i); });
}

void CompactPropsOnce(Game& game) {
  World& w = game.world;
  CompactOnce(w.props, w.mm, 0, [](const Prop& p) { return p.kind > 0; }, [](int) {}, [](int) {});
}

void CompactDropsOnce(Game& game) {
  World& w = game.world;
  CompactOnce(w.drops, w.dropCount, 0, [](const Drop& d) { return d.item > 0; }, [](int) {}, [](int) {});
}

void CompactShotsOnce(Game& game) {
  World& w = game.world;
  CompactOnce(w.shots, w.tt, 0, [](const Shot& s) { return s.kind > 0; }, [](int) {}, [](int) {});
}

void RecountBags(Game& game) {
  World& w = game.world;
  for (int k = 0; k < 2; ++k) {
    const int bag = w.openBag[k];
    if (bag < 0 || !ValidBag(bag)) continue;
    int n = 0;
    for (const ItemEntry& e : w.bags[bag].entries) n += e.item > 0 ? 1 : 0;
    w.openBagItems[k] = n;
  }
  const int heroineBag = w.actors[0].bagIndex;
  if (!ValidBag(heroineBag)) return;
  for (int k = 0; k < kSkillSlots; ++k) {
    if (w.slotType[k] != kSlotItem) continue;
    int total = 0;
    for (const ItemEntry& e : w.bags[heroineBag].entries) {
      if (e.item == w.SkillSlot[k].skillId) total += e.amount;
    }
    w.SkillSlot[k].charges = total;
  }
}

void MaintainTables(Game& game) {
  World& w = game.world;
  if (w.compactPasses > 0) {
    w.compactPasses -= 1;
    CompactActorsOnce(game);
    CompactPropsOnce(game);
    CompactDropsOnce(game);
  }
  if (w.shotCompactPasses > 0) {
    const int n = ShotPassesFor(w.shotCompactPasses);
    for (int pass = 0; pass < n; ++pass) {
      w.shotCompactPasses -= 1;
      CompactShotsOnce(game);
      if (w.shotCompactPasses == 0) break;
    }
  }
  if (w.recountPasses >= 1) {
    w.recountPasses -= 1;
    RecountBags(game);
  }
}

}  // namespace gh
