// Input scripts: the parser, then following a parsed script frame by frame as
// the headless runner does.
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/script.h"

namespace {

constexpr int kLastFrameFollowed = 2000;
constexpr int kCodes[] = {gh::kScriptMouseLeft, gh::kScriptMouseRight, gh::Key::W, gh::Key::Space,
                          gh::Key::Escape};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  gh::PrintableToken(text);
  gh::Script script;
  std::string error;
  if (!gh::ParseScript(text, "fuzz.txt", script, error)) {
    // Error messages quote the input; they stay short and printable.
    if (error.size() > 400) __builtin_trap();
    return 0;
  }
  gh::ScriptInput input(&script);
  const int last = script.lines.empty() ? 0 : std::min(script.lines.back().frame, kLastFrameFollowed);
  for (int frame = 0; frame <= last; ++frame) {
    input.Advance(frame);
    for (int code : kCodes) input.Held(code);
    input.quitAt(frame);
    input.ShotsAt(frame);
    input.StatesAt(frame);
  }
  return 0;
}
