// The cost of one battle frame, its rules and its drawing into the software
// back buffer, at the busiest real moment of mission 1-3's last wave and in a
// stress state that fills every table around the heroine and the crystal; a
// crowd of growing size at the stress state's density; the draw-list ordering
// against the quadratic ranking it replaces; and a plain copy of the frame as
// the yardstick for drawing.
//
// Every measured iteration is one frame. The world is put back to its moment
// only every kFramesPerRestore frames (untimed), so the frames in between run
// on warm caches as in play, and a run at default settings stays short.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "app/autopilot.h"
#include "app/command_line.h"
#include "app/frame.h"
#include "app/game.h"
#include "app/main_loop.h"
#include "battle/actor_update.h"
#include "battle/battle_result.h"
#include "battle/item_kinds.h"
#include "battle/mission_setup.h"
#include "battle/monster_codes.h"
#include "battle/props.h"
#include "battle/shot_hits.h"
#include "battle/shot_kinds.h"
#include "battle/shots.h"
#include "battle/table_maintenance.h"
#include "battle/waves.h"
#include "platform/backends.h"
#include "render/camera_terrain.h"
#include "render/draw_list.h"

namespace gh {
namespace {

// The battle steps of a frame, in the frame's order.
void BattleRules(Game& game, Platform& platform) {
  MaintainTables(game);
  RunWaves(game, platform);
  UpdateActors(game, platform);
  UpdateShots(game, platform);
  UpdateProps(game, platform);
}

void BattleDrawing(Game& game, Platform& platform) {
  BuildDrawList(game);
  platform.ClearScreen();
  DrawWorld(game, platform);
  RunInterfaceSteps(game, platform);
}

struct Scene {
  std::unique_ptr<Game> game;
  std::unique_ptr<InputSource> autopilot;
  std::unique_ptr<Backend> platform;
  std::unique_ptr<World> snapshot;  // the moment every iteration starts from
  int texts = 0;
};

void StartHeadless(Scene& s, int mission, bool autopilot, int seed) {
  HeadlessOptions options;
  options.frames = 1 << 30;
  options.seed = seed;
  s.platform = CreateHeadlessPlatform(options);
  if (autopilot) {
    s.autopilot = MakeAutopilot(*s.game);
    s.platform->SetInputSource(s.autopilot.get());
  }
  CommandLine cl;
  cl.headless = true;
  cl.mission = mission;
  StartSession(*s.game, *s.platform, cl);
}

int Busyness(const World& w) {
  int live = 0;
  for (int i = 0; i < w.actorCount; ++i) live += w.actors[i].kind > 0;
  for (int i = 0; i < w.tt; ++i) live += w.shots[i].kind > 0;
  return live;
}

// Mission 1-3 (the third mission) played by the autopilot: the frame of its
// last wave with the most actors and shots on the field. Its heroine has
// bought some enhancements, as a player reaching that wave would have.
Scene& RealMoment() {
  static Scene scene = [] {
    Scene s;
    s.game = NewGame();
    StartHeadless(s, 2, true, 3);
    Game& g = *s.game;
    auto& U = g.save.UpgradeLevels;
    U[0] = 20;  // damage 2300..3300
    U[1] = 4;   // 12 bolts
    U[2] = 60;  // reload 180 frames
    U[7] = 20;  // 150 hit points
    int best = -1;
    for (int frame = 0; frame < 12000; ++frame) {
      if (s.platform->PumpMessages() != 0 || !RunMainLoopPass(g, *s.platform)) break;
      const World& w = g.world;
      if (w.battleResult != kBattlePlaying) break;
      if (w.waveIndex != w.waveCount - 1) continue;
      int busy = Busyness(w);
      if (busy > best) {
        best = busy;
        s.snapshot = std::make_unique<World>(w);
      }
    }
    if (!s.snapshot) s.snapshot = std::make_unique<World>(g.world);
    return s;
  }();
  return scene;
}

// 1000 actors, 2000 shots and 999 drops around the heroine and the crystal of
// mission 1-2.
Scene& Stress() {
  static Scene scene = [] {
    Scene s;
    s.game = NewGame();
    StartHeadless(s, 1, false, 1);
    Game& g = *s.game;
    s.platform->PumpMessages();
    RunMainLoopPass(g, *s.platform);  // sets the mission up
    World& w = g.world;
    std::mt19937 rng(7);
    auto around = [&](double cx, double cy, double r) {
      std::uniform_real_distribution<double> d(-r, r);
      return std::pair<double, double>{cx + d(rng), cy + d(rng)};
    };
    const Actor& h = w.actors[0];
    while (w.actorCount < kActorCapacity) {
      Actor* a = CreateActor(w);
      auto [x, y] = around(h.Lx, h.Ly, 280);
      a->kind = w.actorCount % 50 == 0 ? kBrute : kSerpent;
      a->level = 1;
      a->hp = a->maxHp = 1 << 28;  // nobody dies during the measurement
      a->Lx = x;
      a->Ly = y;
      a->team = -1;
      a->aiMode = w.actorCount % 3 == 0 ? 50 : 1;
      a->speed = 1.2;
      a->cooldowns[2] = 100;
      a->goalX[0] = x;
      a->goalY[0] = y;
    }
    std::uniform_real_distribution<double> angle(-3.14159, 3.14159);
    while (w.tt < kShotCapacity) {
      Shot* s2 = CreateShot(w);
      auto [x, y] = around(h.Lx, h.Ly, 280);
      bool bolt = w.tt % 4 != 0;
      s2->kind = bolt ? kShotBolt : kShotImpact;
      s2->x = x;
      s2->y = y;
      s2->angle = angle(rng);
      s2->life = s2->maxLife = bolt ? 1 << 20 : 3;
      s2->anchorY = 1 << 20;  // bolts pierce on through the crowd
      s2->damageMin = 300;
      s2->damageMax = 900;
    }
    while (w.dropCount < kDropCapacity - 1) {
      Drop* d = CreateDrop(w);
      auto [x, y] = around(w.props[0].x, w.props[0].y, 280);
      d->item = kStoneItem;
      d->amount = 3;
      d->value = 2;
      d->x = x;
      d->y = y;
    }
    s.snapshot = std::make_unique<World>(w);
    return s;
  }();
  return scene;
}

constexpr int kFramesPerRestore = 32;

// Puts the world back to its moment before the first frame and then every
// kFramesPerRestore frames.
struct Restorer {
  int frames = 0;
  void operator()(benchmark::State& state, Scene& s) {
    if (frames++ % kFramesPerRestore != 0) return;
    state.PauseTiming();
    s.game->world = *s.snapshot;
    s.game->ui.texts.floatCount = s.game->ui.texts.floatNext = 0;
    state.ResumeTiming();
  }
};

void Report(benchmark::State& state, const Scene& s) {
  state.counters["actors"] = s.snapshot->actorCount;
  state.counters["shots"] = s.snapshot->tt;
  state.counters["drops"] = s.snapshot->dropCount;
}

// Times `frame` once an iteration from the scene's moment, putting the world
// back every kFramesPerRestore frames.
template <class Frame>
void TimeFrames(benchmark::State& state, Scene& s, Frame frame) {
  Restorer restore;
  for (auto _ : state) {
    restore(state, s);
    frame(*s.game, *s.platform);
  }
  Report(state, s);
}

void RulesAndDrawing(Game& game, Platform& platform) {
  BattleRules(game, platform);
  BattleDrawing(game, platform);
}

void BM_RealFrameRules(benchmark::State& state) { TimeFrames(state, RealMoment(), BattleRules); }

void BM_RealFrameDrawing(benchmark::State& state) {
  TimeFrames(state, RealMoment(), BattleDrawing);
}

void BM_RealFrameRulesAndDrawing(benchmark::State& state) {
  TimeFrames(state, RealMoment(), RulesAndDrawing);
}

void BM_StressRules(benchmark::State& state) { TimeFrames(state, Stress(), BattleRules); }

// Only the shot-against-actor part of the actor pass, for every actor.
void BM_StressShotHits(benchmark::State& state) {
  TimeFrames(state, Stress(), [](Game& game, Platform& platform) {
    for (int slot = 0; slot < game.world.actorCount; ++slot)
      TestShotHitsOnActor(game, platform, slot);
  });
}

void BM_StressDrawing(benchmark::State& state) { TimeFrames(state, Stress(), BattleDrawing); }

void BM_StressRulesAndDrawing(benchmark::State& state) {
  TimeFrames(state, Stress(), RulesAndDrawing);
}

// N walking monsters (a tenth of them large) at the stress state's density,
// some hunting the heroine and some going for the crystal: the crowd rules
// alone, so the series shows how they grow with the crowd.
Scene MakeCrowd(int n) {
  Scene s;
  s.game = NewGame();
  StartHeadless(s, 1, false, 1);
  Game& g = *s.game;
  s.platform->PumpMessages();
  RunMainLoopPass(g, *s.platform);  // sets the mission up
  World& w = g.world;
  std::mt19937 rng(5);
  const double r = 280 * std::sqrt(n / 1000.0);
  std::uniform_real_distribution<double> d(-r, r);
  const Actor& h = w.actors[0];
  while (w.actorCount < n) {
    Actor* a = CreateActor(w);
    const double x = h.Lx + d(rng), y = h.Ly + d(rng);
    a->kind = w.actorCount % 10 == 0 ? kBrute : kSerpent;
    a->level = 1;
    a->hp = a->maxHp = 1 << 28;
    a->Lx = x;
    a->Ly = y;
    a->team = -1;
    a->aiMode = w.actorCount % 3 == 0 ? 50 : 1;
    a->speed = 1.2;
    a->cooldowns[2] = 100;
    a->goalX[0] = x;
    a->goalY[0] = y;
  }
  s.snapshot = std::make_unique<World>(w);
  return s;
}

void BM_CrowdRules(benchmark::State& state) {
  Scene s = MakeCrowd(int(state.range(0)));
  TimeFrames(state, s, BattleRules);
}

// The yardstick: one copy of a 320 x 240 frame of 16-bit pixels.
void BM_PlainFrameCopy(benchmark::State& state) {
  std::vector<std::uint16_t> from(kScreenWidth * kScreenHeight, 0x1234), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint16_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

// 2000 entries over a few hundred distinct depths, so ties are common.
std::unique_ptr<DrawList> FullDrawList() {
  auto list = std::make_unique<DrawList>();
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> y(0, 600), z(0, 3);
  for (int i = 0; i < kDrawListCapacity; ++i)
    AppendDrawEntry(*list, i % 4, i, y(rng), z(rng) == 3 ? 200 : 0);
  return list;
}

void BM_DrawListOrdering(benchmark::State& state) {
  auto list = FullDrawList();
  for (auto _ : state) {
    OrderDrawList(*list);
    benchmark::DoNotOptimize(list->sortedSlot.data());
  }
  state.counters["entries"] = list->count;
}

void BM_DrawListQuadraticRanking(benchmark::State& state) {
  auto list = FullDrawList();
  for (auto _ : state) {
    RankDrawListQuadratic(*list);
    benchmark::DoNotOptimize(list->sortedSlot.data());
  }
  state.counters["entries"] = list->count;
}

BENCHMARK(BM_RealFrameRules)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealFrameDrawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealFrameRulesAndDrawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressRules)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressShotHits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressDrawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressRulesAndDrawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdRules)->Arg(100)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFrameCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawListOrdering)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawListQuadraticRanking)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gh
