// The soak: plays many short sessions one after another, each in a child
// process of its own, under the sanitizers of the build. Every session starts
// from a save record of some kind (none, plausible, random bytes, extreme
// values, cut short), starts at the title or straight in a battle, and is
// driven by random input in the menus (the pause menu, the settings and the
// controls among them) and by the autopilot in battles, by
// random input everywhere, or by the campaign autopilot from the title on. It prints the frames played, the screens and
// missions reached, the battle outcomes and every session that ended badly,
// with the command that plays that session again.
//
//   gloamhold_soak --frames N [--seed S]      play sessions until N frames
//   gloamhold_soak --session S                play session S alone, in-process
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/autopilot.h"
#include "app/command_line.h"
#include "app/game.h"
#include "app/main_loop.h"
#include "app/save_record.h"
#include "battle/missions.h"
#include "platform/backends.h"
#include "platform/developer_hooks.h"
#include "platform/script.h"
#include "ui/interface_state.h"

namespace {

using Rng = std::mt19937_64;

constexpr int kSceneIds[] = {gh::Title,       gh::Battle,   gh::Base,          gh::MissionSelect,
                             gh::Enhancement, gh::Briefing, gh::Options,       gh::SettingsScene,
                             gh::ControlsScene, gh::Paused};
constexpr int kScenes = int(std::size(kSceneIds));
constexpr const char* kSceneNames[kScenes] = {"Title",       "Battle",   "Base",    "MissionSelect",
                                              "Enhancement", "Briefing", "Options", "Settings",
                                              "Controls",    "Paused"};

// What one session reached; a child sends it to the parent through a pipe.
struct SessionReport {
  long long frames = 0;
  std::array<int, kScenes> scenes{};   // frames spent in each scene
  std::array<int, gh::kMissionCount> missions{};  // battles set up, by mission
  int won = 0, lost = 0;               // battles that ended so
  int saves = 0;                       // records written
  // The pause menu: frames it asked about a retreat or quitting, the
  // retreats to the base, and the settings opened from it.
  int pauseAsking = 0, retreats = 0, pauseSettings = 0;
};

int Uniform(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// --- the save record the session starts from -----------------------------------

int ExtremeInt(Rng& rng) {
  constexpr int kValues[] = {0, 1, -1, 2, 5, 60, 479, 480, 10000, 250000, 250001,
                             1 << 30, -(1 << 30), 2147483647, -2147483647 - 1};
  return kValues[Uniform(rng, 0, int(std::size(kValues)) - 1)];
}

void WriteStartRecord(Rng& rng) {
  std::error_code ignored;
  std::filesystem::remove_all(gh::kSaveFileName, ignored);
  const int kind = Uniform(rng, 0, 5);
  if (kind == 0) return;  // a first start: no record at all
  if (kind == 5) {        // something that is not a file
    std::filesystem::create_directory(gh::kSaveFileName, ignored);
    return;
  }
  gh::SaveValues v;
  std::array<std::uint8_t, gh::kSaveRecordBytes> bytes{};
  if (kind == 1) {  // a plausible record
    v.missionsCleared = Uniform(rng, 0, gh::kMissionCount);
    v.stones = Uniform(rng, 0, 250000);
    v.OptionSlots[0] = Uniform(rng, 0, 2);
    for (int i = 0; i < 8; ++i) v.UpgradeLevels[i] = Uniform(rng, 0, 30);
    bytes = gh::EncodeSaveRecord(v);
  } else if (kind == 2) {  // extreme values everywhere
    v.missionsCleared = ExtremeInt(rng);
    v.stones = ExtremeInt(rng);
    v.OptionSlots[0] = ExtremeInt(rng);
    for (int i = 0; i < 10; ++i) v.UpgradeLevels[i] = ExtremeInt(rng);
    bytes = gh::EncodeSaveRecord(v);
  } else {  // random bytes, or a torn write
    for (auto& b : bytes) b = std::uint8_t(Uniform(rng, 0, 255));
  }
  const std::size_t length = kind == 4 ? std::size_t(Uniform(rng, 0, 127)) : bytes.size();
  if (std::FILE* f = std::fopen(gh::kSaveFileName, "wb")) {
    std::fwrite(bytes.data(), 1, length, f);
    std::fclose(f);
  }
}

// --- random input ----------------------------------------------------------------

// Points worth pressing on the screens (entries, rows, close marks), so random
// input gets past the title as a player would.
// The title's "Exit" and the pause menu's "Quit" are left out: they would end
// the session (the answers lie below Quit, where it does not reach).
constexpr std::array<std::pair<int, int>, 32> kHotSpots = {{
    {150, 139}, {150, 173},                         // title: start, options
    {60, 83}, {60, 109}, {60, 135}, {260, 54},      // options rows and close
    {224, 135},                                     // options: settings
    {50, 28}, {40, 58}, {40, 140}, {194, 28},       // base menu and close marks
    {20, 62}, {20, 92}, {20, 122}, {20, 182},       // mission rows
    {100, 212},                                     // "Sally Go"
    {210, 52}, {210, 132}, {280, 132},              // settings: music back, display back and on
    {280, 170}, {280, 190},                         // settings: game speed, damage taken on
    {76, 210}, {282, 26},                           // settings: controls, close
    {83, 110}, {237, 60}, {237, 177}, {298, 20},    // controls: a key, a button, reset, close
    {160, 78}, {160, 102}, {160, 126},              // pause menu: resume, settings, retreat
    {132, 162}, {192, 162},                         // pause menu's question: no, yes
}};

void AddLine(gh::Script& s, int frame, gh::ScriptOp op, int a, int b = 0) {
  gh::ScriptLine line;
  line.frame = frame;
  line.op = op;
  line.a = a;
  line.b = b;
  s.lines.push_back(line);
}

gh::Script RandomInput(Rng& rng, int frames) {
  gh::Script s;
  constexpr int kKeys[] = {gh::Key::W, gh::Key::A, gh::Key::S, gh::Key::D, gh::Key::Space,
                           gh::Key::Escape, gh::Key::I, gh::Key::T, gh::Key::LShift};
  for (int f = 0; f < frames; f += Uniform(rng, 1, 12)) {
    const int what = Uniform(rng, 0, 9);
    if (what < 3) {
      const auto [x, y] = kHotSpots[Uniform(rng, 0, int(kHotSpots.size()) - 1)];
      AddLine(s, f, gh::ScriptOp::Mouse, x + Uniform(rng, -3, 3), y + Uniform(rng, -3, 3));
    } else if (what < 5) {
      AddLine(s, f, gh::ScriptOp::Mouse, Uniform(rng, -10, 330), Uniform(rng, -10, 250));
    } else if (what < 7) {
      AddLine(s, f, gh::ScriptOp::Tap, gh::kScriptMouseLeft, Uniform(rng, 1, 20));
    } else if (what == 7) {
      AddLine(s, f, gh::ScriptOp::Tap, gh::kScriptMouseRight, Uniform(rng, 1, 30));
    } else {
      AddLine(s, f, gh::ScriptOp::Tap, kKeys[Uniform(rng, 0, int(std::size(kKeys)) - 1)],
              Uniform(rng, 1, 40));
    }
  }
  return s;  // made in frame order
}

// --- one session -------------------------------------------------------------------

// Who gives the input: random input everywhere; the autopilot in battles and
// random input in the menus; or the campaign autopilot from the title on,
// which walks every menu as a player would.
enum class Driver { Random, BattleAutopilot, Campaign };

SessionReport PlaySession(std::uint64_t sessionSeed, int frames) {
  Rng rng(sessionSeed);
  WriteStartRecord(rng);
  const gh::Script input = RandomInput(rng, frames);
  const int pick = Uniform(rng, 0, 3);
  const Driver driver = pick == 0 ? Driver::Random : pick == 1 ? Driver::Campaign : Driver::BattleAutopilot;
  const int mission = driver == Driver::Campaign || Uniform(rng, 0, 1) == 0 ? -1 : Uniform(rng, 0, gh::kMissionCount - 1);

  gh::HeadlessOptions options;
  options.frames = frames;
  options.script = &input;
  options.seed = sessionSeed;
  std::unique_ptr<gh::Game> game = gh::NewGame();
  // The pilot outlives its use by the platform.
  std::unique_ptr<gh::InputSource> pilot = gh::MakeAutopilot(*game, {.campaign = driver == Driver::Campaign});
  std::unique_ptr<gh::Backend> platform = gh::CreateHeadlessPlatform(options);
  gh::CommandLine cl;
  cl.headless = true;
  cl.frames = frames;
  cl.mission = mission;
  SessionReport report;
  if (gh::StartSession(*game, *platform, cl) != 0) return report;

  int lastResult = 0;
  while (platform->PumpMessages() == 0) {
    const bool piloted = driver == Driver::Campaign ||
                         (driver == Driver::BattleAutopilot && game->ui.scene == gh::Battle);
    platform->SetInputSource(piloted ? pilot.get() : nullptr);
    const gh::World& w = game->world;
    const int savesBefore = game->app.saveRequested;
    const int readyBefore = w.missionReady;
    const int sceneBefore = game->ui.scene;
    if (!gh::RunMainLoopPass(*game, *platform)) break;
    if (savesBefore == 1) report.saves += 1;
    report.frames += 1;
    for (int i = 0; i < kScenes; ++i)
      if (game->ui.scene == kSceneIds[i]) report.scenes[i] += 1;
    if (game->ui.scene == gh::Paused && game->ui.pauseQuestion != 0) report.pauseAsking += 1;
    if (sceneBefore == gh::Paused && game->ui.scene == gh::Base) report.retreats += 1;
    if (sceneBefore == gh::Paused && game->ui.scene == gh::SettingsScene) report.pauseSettings += 1;
    // A battle begins where a set-up ran with the battle on the screen.
    if (readyBefore == 0 && game->ui.scene == gh::Battle && gh::FindMission(w.QID) != nullptr)
      report.missions[w.QID] += 1;
    if (w.battleResult != lastResult) {
      if (w.battleResult == 5) report.won += 1;
      // A fallen heroine (1) may be followed by a broken crystal (2): one loss.
      if ((w.battleResult == 1 || w.battleResult == 2) && lastResult == 0) report.lost += 1;
      lastResult = w.battleResult;
    }
  }
  platform->ShutdownPlatform();
  return report;
}

// --- the parent: sessions in children, and the sums ----------------------------------

struct Totals {
  long long frames = 0;
  long long sessions = 0;
  std::array<long long, kScenes> scenes{};
  std::array<long long, gh::kMissionCount> missions{};
  long long won = 0, lost = 0, saves = 0;
  long long pauseAsking = 0, retreats = 0, pauseSettings = 0;
  long long reports = 0;
};

void Add(Totals& t, const SessionReport& r) {
  t.frames += r.frames;
  t.sessions += 1;
  for (int i = 0; i < kScenes; ++i) t.scenes[i] += r.scenes[i];
  for (int i = 0; i < gh::kMissionCount; ++i) t.missions[i] += r.missions[i];
  t.won += r.won;
  t.lost += r.lost;
  t.saves += r.saves;
  t.pauseAsking += r.pauseAsking;
  t.retreats += r.retreats;
  t.pauseSettings += r.pauseSettings;
}

// Runs a session in a child process; false when the child did not end well
// (a sanitizer report, a crash, a hang stopped by the alarm).
bool PlayInChild(std::uint64_t seed, int frames, SessionReport& report) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    alarm(600);  // no session of a few thousand frames takes ten minutes
    const SessionReport r = PlaySession(seed, frames);
    const bool sent = write(fds[1], &r, sizeof r) == ssize_t(sizeof r);
    _exit(sent ? 0 : 3);
  }
  close(fds[1]);
  const bool got = child > 0 && read(fds[0], &report, sizeof report) == ssize_t(sizeof report);
  close(fds[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void PrintTotals(const Totals& t, double seconds) {
  std::printf("frames %lld in %lld sessions, %.0f s (%.0f frames/s)\n", t.frames, t.sessions,
              seconds, seconds > 0 ? t.frames / seconds : 0.0);
  std::printf("screens (frames in each):");
  for (int i = 0; i < kScenes; ++i) std::printf(" %s %lld", kSceneNames[i], t.scenes[i]);
  std::printf("\nbattles set up by mission:");
  for (int i = 0; i < gh::kMissionCount; ++i)
    std::printf("%s %s %lld", i == 0 ? "" : ",", gh::kMissions[i].label, t.missions[i]);
  std::printf("\n");
  std::printf("battles won %lld, lost %lld; records written %lld\n", t.won, t.lost, t.saves);
  std::printf("pause menu: asking %lld frames, retreats %lld, settings opened %lld\n",
              t.pauseAsking, t.retreats, t.pauseSettings);
  std::printf("reports %lld\n", t.reports);
  std::fflush(stdout);
}

int Usage() {
  std::fputs("usage: gloamhold_soak --frames N [--seed S] | --session S\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long long total = -1;
  std::uint64_t seed = 1;
  long long only = -1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--frames") total = std::atoll(argv[i + 1]);
    else if (option == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (option == "--session") only = std::atoll(argv[i + 1]);
    else return Usage();
  }
  if (total <= 0 && only < 0) return Usage();

  // The game reads and writes its record in the working directory.
  std::string dir = (std::filesystem::temp_directory_path() / "gloamhold-soak-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) return 1;
  std::filesystem::current_path(dir);

  // A session's length and everything in it follow from its own seed.
  auto lengthOf = [](std::uint64_t s) { Rng rng(s ^ 0x5eed); return Uniform(rng, 600, 6000); };
  if (only >= 0) {
    const SessionReport r = PlaySession(std::uint64_t(only), lengthOf(std::uint64_t(only)));
    Totals t;
    Add(t, r);
    PrintTotals(t, 0);
    return 0;
  }

  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  Totals t;
  double lastPrint = 0;
  for (std::uint64_t k = 0; t.frames < total; ++k) {
    const std::uint64_t s = seed * 1000003 + k;
    const int frames = int(std::min<long long>(lengthOf(s), total - t.frames));
    SessionReport r;
    if (!PlayInChild(s, frames, r)) {
      t.reports += 1;
      std::printf("REPORT: session %llu ended badly (the sanitizer's report is above); "
                  "again: gloamhold_soak --session %llu\n",
                  (unsigned long long)s, (unsigned long long)s);
      r.frames = frames;
    }
    Add(t, r);
    if (elapsed() - lastPrint > 60) {
      lastPrint = elapsed();
      PrintTotals(t, lastPrint);
    }
  }
  PrintTotals(t, elapsed());
  std::error_code ignored;
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(dir, ignored);
  return t.reports == 0 ? 0 : 1;
}
