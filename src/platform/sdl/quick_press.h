// A key or mouse button pressed and let go before the next frame, put on
// SDL's event queue as a keyboard or a touchpad's tap sends it: tests of the
// window backend's press latch. Needs the window backend started.
#pragma once

namespace gh {

// `dik`: the key's DirectInput scan code.
void PushQuickKeyPress(int dik);
// `button`: kMouseLeft or kMouseRight.
void PushQuickClick(int button);
// `button`: a PadButton of the controller SDL knows by `instanceId`.
void PushQuickPadPress(int instanceId, int button);

}  // namespace gh
