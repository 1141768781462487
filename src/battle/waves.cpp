/*
 * Runs a battle's monster schedule one frame at a time. A timer in the world brings up the groups
 * of the current wave, and the battle is won once the waves run out with no living monster left.
 * RunWaves finds its row through FindWaveRow and spawns through CreateWaveMonster. FailMission
 * ends the battle the other way: it changes battleResult, after which RunWaves returns at once.
 */
#include "battle/waves.h"

#include <algorithm>
#include <iterator>

#include "app/game.h"
#include "app/sounds/SoundSpawnGroup.h"
#include "app/sounds/kMusicTitle.h"
#include "battle/actor_codes.h"
#include "battle/battle_result.h"
#include "battle/mission_kinds.h"
#include "battle/missions.h"
#include "battle/monster_kinds.h"
#include "platform/platform.h"

namespace gh {

static_assert(std::all_of(std::begin(kMissions), std::end(kMissions), NamesOnlyKindsOfTheTable),
              "a mission row names a monster kind that has no row in kMonsterKinds "
              "(battle/monster_kinds.h)");

const WaveRow* FindWaveRow(int qid, int wave) {
  const Mission* mission = FindMission(qid);
  if (mission == nullptr || wave < 0 || wave >= WaveCountOf(*mission)) return nullptr;
  return &mission->waves[std::size_t(wave)];
}

bool AnyLivingMonster(const World& w) {
  for (int i = 0; i < w.actorCount; ++i) {
    const Actor& a = w.actors[i];
    if (a.kind > 0 && a.team == -1 && a.hp >= 100) return true;
  }
  return false;
}

Actor* CreateWaveMonster(World& w, Platform& platform, const WaveSpawn& spawn, int spread) {
  const MonsterKind* kind = FindMonsterKind(spawn.kind);
  Actor* a = kind ? CreateActor(w) : nullptr;
  if (!a) return nullptr;
  a->kind = spawn.kind;
  a->level = spawn.level;
  a->facing = 0;
  a->status = kStatusEmerging;  // it emerges first
  // Drawn in the order hit points, x, y.
  const HitPoints& hp = kind->hp;
  a->hp = hp.perLevel * spawn.level + platform.Random(hp.rollPerLevel * spawn.level + hp.roll) +
          hp.base;
  a->maxHp = a->hp;
  a->Lx = spawn.x + platform.Random(spread);
  a->Ly = spawn.y + platform.Random(spread);
  a->Lz = 0;
  a->team = -1;
  a->aiMode = spawn.aiMode;
  a->speed = kind->speed;
  return a;
}

void FailMission(Game& game, Platform& platform) {
  game.world.battleResult = kBattleFailing;
  game.ui.eventSheetState = 0;
  CloseBagWindows(game);
  StartMusic(platform, game.assets, kMusicTitle);
}

void RunWaves(Game& game, Platform& platform) {
  World& w = game.world;
  if (w.waveActive == 0 || w.battleResult != kBattlePlaying) return;
  // The timer runs 21 times faster on an empty field.
  ++w.sumlag;
  // A threshold of 210 is thus reached from zero in 10 frames on an empty field, against 210
  // frames with a monster alive.
  if (!AnyLivingMonster(w)) w.sumlag += 20;

  if (const WaveRow* row = FindWaveRow(w.QID, w.waveIndex); row && w.sumlag >= row->threshold) {
    if (w.groupIndex < row->groups) {
      PlaySoundEffect(platform, game.assets, SoundSpawnGroup);
      const WaveGroup& group = row->group[w.groupIndex];
      const Mission* mission = FindMission(w.QID);  // there is one: it has this wave
      const int spread = mission->spread;
      for (int i = 0; i < group.count; ++i)
        CreateWaveMonster(w, platform, group.spawns[i], spread);
    }
    w.sumlag = 0;
    ++w.groupIndex;
    // Tested only when the timer fires. If monsters outlive the second group of two, groupIndex
    // goes on to 3, 4 and so on, spawning nothing, until the field is empty.
    if (w.groupIndex >= row->groups && !AnyLivingMonster(w)) {
      ++w.waveIndex;
      w.groupIndex = 0;
      // The next wave's timer starts here instead of at zero, so a larger value brings its first
      // group sooner.
      w.sumlag = row->after;
    }
  }
  // A wave advances only on an empty field, so when that takes waveIndex to waveCount the win
  // follows in the same frame.
  if (w.waveIndex >= w.waveCount && !AnyLivingMonster(w)) {
    w.waveIndex = 0;
    w.waveActive = 0;
    w.battleResult = kBattleWon;
    w.resultTimer = 0;
  }
}

}  // namespace gh
