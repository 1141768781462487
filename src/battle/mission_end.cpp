/*
 * Takes the heroine from a finished battle back to the base. A win runs from the result timer
 * through the portal and its charge to CompleteMission; a loss waits for a right click, and a
 * retreat shares the loss's clean-up after dropping her stones. Each way out ends in BankStones,
 * which empties her bag of stones and requests the save, so whatever changes the stones has to
 * come before it.
 */
#include "battle/mission_end.h"

#include <algorithm>
#include <cstdint>

#include "app/assets.h"
#include "app/game.h"
#include "app/sounds/SoundPortalLeave.h"
#include "app/sounds/SoundPortalOpen.h"
#include "app/sounds/kMusicTitle.h"
#include "app/sounds/kMusicVictory.h"
#include "battle/actor_codes.h"
#include "battle/battle_result.h"
#include "battle/commands.h"
#include "battle/item_kinds.h"
#include "battle/missions.h"
#include "battle/shot_kinds.h"
#include "platform/platform.h"

namespace gh {

namespace {

constexpr int kResultTimerMax = 400;
constexpr int kFailureSettlesAfter = 400;
constexpr int kFailureShownAfter = 50;
constexpr int kPortalOpensAt = 30;
constexpr int kPortalChargeToLeave = 100;  // she leaves once the charge exceeds it
// Compared with a squared distance, which spares the square root: 27 * 27 = 729.
constexpr int kPortalReachSquared = 729;   // 27 pixels

void CompleteMission(Game& game, Platform& platform) {
  World& w = game.world;
  SaveValues& save = game.save;
  game.ui.scene = Base;
  w.battleResult = kBattlePlaying;
  w.groupIndex = 0;
  w.sumlag = 0;
  // Comes before BankStones, so that held stones that return to bag 0 are banked too.
  ReturnHeldItem(game);
  CloseBagWindows(game);
  PlaySoundEffect(platform, game.assets, SoundPortalLeave);
  StartMusic(platform, game.assets, kMusicVictory);
  // Added before BankStones, whose cap and save request then cover the reward as well.
  save.stones += MissionReward(w.QID);
  // Replaying an older mission unlocks nothing.
  if (w.QID == save.missionsCleared) save.missionsCleared += 1;
  BankStones(game);
}

void ReturnFromLostMission(Game& game) {
  World& w = game.world;
  Actor& heroine = w.actors[0];
  game.ui.scene = Base;
  w.battleResult = kBattlePlaying;
  heroine.status = kStatusNone;
  heroine.kind = 0;
  heroine.deathTimer = 0;
  w.mm = 0;
  w.actorCount = 0;
  w.dropCount = 0;
  w.tt = 0;
  // The title music came back when she fell; it stays.
  BankStones(game);
}

void LeaveCarriedStones(Game& game) {
  for (ItemEntry& e : game.world.bags[0].entries) {
    // Clears the whole entry, so the BankStones call that follows on a retreat finds nothing to
    // add.
    if (e.item == kStoneItem) e = ItemEntry{};
  }
}

void OpenExitPortal(Game& game, Platform& platform) {
  World& w = game.world;
  const Actor& heroine = w.actors[0];
  PlaySoundEffect(platform, game.assets, SoundPortalOpen);
  Shot* portal = CreateShot(w);
  if (portal == nullptr) return;
  portal->kind = kShotPortal;
  portal->x = heroine.Lx - 12;
  // ChargeExitPortal measures from 5 above her, not 12, so where it opens dy is -7: 49 against
  // 729, well within reach.
  portal->y = heroine.Ly - 12;
  portal->z = 120;
  portal->life = 9000;
  portal->maxLife = 9000;
}

// A portal's anchorY is its charge: she must stand still in it. Answers
// whether the charge is full.
bool ChargeExitPortal(World& w) {
  const Actor& heroine = w.actors[0];
  for (int i = 0; i < w.tt; ++i) {
    Shot& portal = w.shots[i];
    if (portal.kind != kShotPortal) continue;
    // Any step empties the charge, even one that stays inside the portal.
    if (heroine.moving == 1) {
      portal.anchorY = 0;
      return false;
    }
    const double dx = portal.x - (heroine.Lx - 12);
    const double dy = portal.y - (heroine.Ly - 5);
    if (dx * dx + dy * dy > kPortalReachSquared) {
      portal.anchorY = 0;
      // Out of reach, this portal loses its charge and the search goes on to the next one.
      continue;
    }
    portal.anchorY += 1;
    // A charge of 100 still waits; the 101st frame in a row of standing still completes it.
    if (portal.anchorY <= kPortalChargeToLeave) return false;
    // With kind 0 the loop no longer finds this portal, so it cannot complete twice.
    portal.kind = 0;
    portal.anchorY = 0;
    return true;
  }
  return false;
}

}  // namespace

int MissionReward(int qid) {
  const Mission* mission = FindMission(qid);
  return mission != nullptr ? mission->reward : 0;
}

int StonesCarried(const Game& game) {
  // Summed in 64 bits, so several large stacks cannot overflow before the cap is applied.
  std::int64_t stones = 0;
  for (const ItemEntry& e : game.world.bags[0].entries)
    if (e.item == kStoneItem) stones += e.amount;
  return static_cast<int>(std::min<std::int64_t>(stones, kStonesCap));
}

void CapStones(Game& game) { game.save.stones = std::min(game.save.stones, kStonesCap); }

void BankStones(Game& game) {
  std::int64_t stones = game.save.stones;
  for (ItemEntry& e : game.world.bags[0].entries) {
    if (e.item != kStoneItem) continue;
    stones += e.amount;
    // Emptied as it is counted, so a second call adds nothing.
    e.item = 0;
    e.amount = 0;
    e.value = 0;
  }
  // Capped here as well, so the record written before the next frame never
  // holds more than the bank can.
  game.save.stones = static_cast<int>(std::min<std::int64_t>(stones, kStonesCap));
  // Asked for even when she carried no stones: a win's reward and unlocked mission are saved
  // through this too.
  game.app.saveRequested = 1;
}

void RetreatFromMission(Game& game, Platform& platform) {
  // The held item goes back first, so stones on the pointer that return to bag 0 are left behind
  // like the others.
  ReturnHeldItem(game);
  CloseBagWindows(game);
  LeaveCarriedStones(game);
  StartMusic(platform, game.assets, kMusicTitle);
  ReturnFromLostMission(game);
}

void RunLostMission(Game& game) {
  World& w = game.world;
  InputState& in = game.input;
  if (game.ui.scene != Battle) return;
  if (w.battleResult != kBattleFailing && w.battleResult != kBattleFailed) return;
  const int deathTimer = w.actors[0].deathTimer;
  // Clicks do nothing up to frame 50; from 51 on she can leave, without waiting for the failure to
  // settle after 400.
  if (deathTimer <= kFailureShownAfter) return;
  if (w.battleResult == kBattleFailing && deathTimer > kFailureSettlesAfter)
    w.battleResult = kBattleFailed;
  if (in.rightDown == 1 && in.rightTaken == 0) {
    // Marks the press as used, so that other code checking rightTaken does not act on it again.
    in.rightTaken = 1;
    ReturnFromLostMission(game);
  }
}

void RunWonMission(Game& game, Platform& platform) {
  World& w = game.world;
  if (game.ui.scene != Battle || w.battleResult != kBattleWon) return;
  w.resultTimer = std::min(w.resultTimer + 1, kResultTimerMax);
  // The timer climbs by one each frame, so equality opens one portal during the climb, where >=
  // would open another every frame.
  if (w.resultTimer == kPortalOpensAt) OpenExitPortal(game, platform);
  if (ChargeExitPortal(w)) CompleteMission(game, platform);
}

}  // namespace gh
