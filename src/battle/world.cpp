/*
 * Hands out slots for new battle entities and floating texts, and closes the bag windows. The
 * Create functions share CreateIn, which appends at the table's count, so the count must match the
 * used range.
 */
#include "battle/world.h"

#include "app/game.h"

namespace gh {

namespace {

// Creation writes at slot `count` and then counts it; a full table refuses.
template <typename Table, typename Entity = typename Table::value_type>
Entity* CreateIn(Table& table, int& count) {
  if (count < 0 || count >= int(table.size())) return nullptr;
  Entity& slot = table[count];
  // The slot may hold an earlier entity's values, so it is reset before it is counted.
  slot = Entity{};
  ++count;
  return &slot;
}

}  // namespace

Actor* CreateActor(World& world) { return CreateIn(world.actors, world.actorCount); }
Drop* CreateDrop(World& world) { return CreateIn(world.drops, world.dropCount); }
Prop* CreateProp(World& world) { return CreateIn(world.props, world.mm); }
Shot* CreateShot(World& world) { return CreateIn(world.shots, world.tt); }

bool AppendFloatingText(FloatingTexts& t, int kind, double x, double y, int value, int item,
                        int drift) {
  // The last slot written is kFloatCapacity - 1; after that texts are refused until floatNext is
  // lowered.
  if (t.floatNext < 0 || t.floatNext >= kFloatCapacity) return false;
  int i = t.floatNext;
  t.floatKind[i] = kind;
  t.floatX[i] = x;
  t.floatY[i] = y;
  t.floatValue[i] = value;
  t.floatItem[i] = item;
  t.floatAge[i] = 0;
  t.floatDrift[i] = drift;
  ++t.floatNext;
  ++t.floatCount;
  return true;
}

void CloseBagWindow(Game& game, int k) {
  Interface& ui = game.ui;
  game.world.openBag[k] = -1;
  // Hover and drag are tested separately, so closing one window leaves a drag of the other alone.
  if (ui.hoverWindow == k) {
    ui.hoverWindow = -1;
    ui.windowDragState = kNoWindowUnderPointer;
  }
  if (ui.dragWindow == k) {
    ui.dragWindow = -1;
    ui.windowDragState = kNoWindowUnderPointer;
  }
}

void CloseBagWindows(Game& game) {
  CloseBagWindow(game, 0);
  CloseBagWindow(game, 1);
}

}  // namespace gh
