// A press belongs to the screen it was made on. A button or key held across
// a change of screen acts in the new one only once it has been let go and
// pressed again, as the latches already make the mouse's buttons do: the
// press of A that clicks "Sally Go" does not slide her too. The controller's
// buttons are held over also when what they stand for changes within a
// battle (her bag opens or closes), the keys only at a change of scene.
// What steers (the keys she walks with, W A S D unless the player bound
// others, and the d-pad) carries on steering.
#pragma once

#include <bitset>
#include <cstdint>

#include "input/bindings.h"
#include "platform/platform.h"

namespace gh {

// DirectInput scan codes run below this.
constexpr int kScanCodes = 256;

struct HeldInputs {
  std::uint32_t pad = 0;  // bit b: PadButton b; past them the two triggers
  std::bitset<kScanCodes> keys;
};

struct HeldOver {
  HeldInputs lastFrame;
  HeldInputs waiting;  // held across the change and not let go since
};

// Once a frame, before anything reads the input: `bound` the keys in force,
// `newScene` when the scene is not the last frame's, `newPadMode` when the
// controller's buttons stand for other things than on the last frame.
void UpdateHeldOver(HeldOver& held, const PadState& pad, InputSource& keys,
                    const KeyBindings& bound, bool newScene, bool newPadMode);

// The controller with what waits let go.
PadState PadWithoutHeldOver(const PadState& pad, const HeldOver& held);
bool KeyHeldOver(const HeldOver& held, int scanCode);

}  // namespace gh
