#include "fuzz_session.h"

#include <algorithm>
#include <cstdio>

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

namespace gh::fuzz {

namespace {

constexpr int kMaxFrames = 20;
constexpr int kBytesPerFrame = 3;

// Where a session starts: the menus by scene, or a battle as --mission does.
constexpr int kMenuStarts[] = {Title, Options, Base, MissionSelect, Enhancement, Briefing};
constexpr int kStarts = int(std::size(kMenuStarts)) + kMissionCount;

// Keys by bit of a frame's third byte, after the two mouse buttons.
constexpr int kFrameKeys[] = {Key::W, Key::A, Key::S, Key::D, Key::Space, Key::Escape};

void WriteRecordFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
}

// One frame is three bytes: the pointer's x and y across the screen, then
// which buttons and keys are held. Only changes become script lines.
Script InputScript(const std::uint8_t* data, std::size_t size, int& frames) {
  Script script;
  frames = std::min<int>(int(size / kBytesPerFrame), kMaxFrames);
  int heldBefore = 0;
  for (int f = 0; f < frames; ++f) {
    const std::uint8_t* b = data + kBytesPerFrame * f;
    ScriptLine mouse;
    mouse.frame = f;
    mouse.op = ScriptOp::Mouse;
    mouse.a = b[0] * (kScreenWidth + 1) / 256;
    mouse.b = b[1] * (kScreenHeight + 1) / 256;
    script.lines.push_back(mouse);
    const int held = b[2];
    for (int bit = 0; bit < 8; ++bit) {
      if (((held ^ heldBefore) >> bit & 1) == 0) continue;
      ScriptLine key;
      key.frame = f;
      key.op = (held >> bit & 1) ? ScriptOp::Down : ScriptOp::Up;
      key.a = bit == 0 ? kScriptMouseLeft : bit == 1 ? kScriptMouseRight : kFrameKeys[bit - 2];
      script.lines.push_back(key);
    }
    heldBefore = held;
  }
  return script;
}

}  // namespace

void PlaySession(const SessionGround& ground, const std::uint8_t* data, std::size_t size) {
  // The record is always as long as the file would be; a shorter input makes
  // a short file, which the reader must refuse (and never write over) as well.
  const std::size_t recordBytes = std::min<std::size_t>(size, kSaveRecordBytes);
  WriteRecordFile(ground.recordPath, data, recordBytes);
  data += recordBytes;
  size -= recordBytes;
  if (size == 0) return;

  const int start = data[0] % kStarts;
  const bool autopilot = (data[0] & 0x80) != 0;  // in battle it aims at monsters
  int frames = 0;
  const Script script = InputScript(data + 1, size - 1, frames);

  HeadlessOptions options;
  options.frames = frames;
  options.script = &script;
  options.seed = data[0];
  options.sheets = ground.sheets;
  Game* game = ground.game.get();
  *game = *ground.newGame;
  game->app.savePath = ground.recordPath;
  std::unique_ptr<InputSource> pilot;  // outlives the platform that reads it
  std::unique_ptr<Backend> platform = CreateHeadlessPlatform(options);
  if (autopilot) {
    pilot = MakeAutopilot(*game);
    platform->SetInputSource(pilot.get());
  }
  CommandLine cl;
  cl.headless = true;
  cl.frames = frames;
  if (start >= int(std::size(kMenuStarts))) cl.mission = start - int(std::size(kMenuStarts));
  if (StartSession(*game, *platform, cl) != 0) return;
  if (cl.mission < 0) game->ui.scene = kMenuStarts[start];
  RunMainLoop(*game, *platform);
}

}  // namespace gh::fuzz
