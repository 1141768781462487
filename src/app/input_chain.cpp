/*
 * Stacks the input sources: the backend's own input, or the autopilot in its place, wrapped by the
 * pad source that the platform then reads.
 */
#include "app/input_chain.h"

#include "input/pad_input.h"

namespace gh {

InputChain ConnectInput(const Game& game, Platform& platform,
                        std::optional<AutopilotOptions> autopilot) {
  InputChain chain;
  InputSource* inner = &platform.BackendInput();
  if (autopilot) {
    chain.autopilot = MakeAutopilot(game, *autopilot);
    inner = chain.autopilot.get();
  }
  chain.pad = std::make_unique<PadInput>(game, *inner, !autopilot);
  // The source lives on the heap, so this pointer stays good when the chain is moved.
  platform.SetInputSource(chain.pad.get());
  return chain;
}

}  // namespace gh
