// The game controller turned into what the game reads: the keys, the mouse
// buttons and the pointer. Nothing past the input layer learns that a pad
// exists, so a battle played with a pad records, replays and reads like one
// played with keys and mouse.
//
// In a battle the left stick walks (the eight chords of W A S D), the right
// stick puts the pointer around the heroine in its direction, and the
// triggers and buttons stand for the mouse buttons and keys. On the menu
// screens, and in a battle while a bag or the status window is open, the left
// stick moves the pointer like a mouse, the d-pad steps between the entries
// (as the arrow keys do) and A clicks.
#pragma once

#include <optional>

#include "input/bindings.h"
#include "platform/platform.h"

namespace gh {

struct Stick {
  double x = 0, y = 0;  // -1..1, y down
};
struct PointF {
  double x = 0, y = 0;
};

// A stick moved less than this from the middle counts as let go.
constexpr double kStickDeadZone = 0.25;
// A trigger pulled more than this counts as a button held.
constexpr double kTriggerDown = 0.5;
// The aiming stick puts the pointer this far from the heroine's aim point,
// from just out of the dead zone to full tilt.
constexpr double kAimNear = 12;
constexpr double kAimFar = 76;
// The pointer's speed in menus, pixels a frame: just out of the dead zone and
// at full tilt; the d-pad steps a pixel a frame, faster once held a while.
constexpr double kPointerSlow = 0.5;
constexpr double kPointerFast = 5;
constexpr double kDpadSlow = 1;
constexpr double kDpadFast = 3;
constexpr int kDpadFastAfter = 12;  // frames

Stick LeftStick(const PadState& pad);
Stick RightStick(const PadState& pad);
bool TriggerHeld(const PadState& pad, int axis);

// How far the stick is pushed past the dead zone: 0 in it, 1 at full tilt.
double Tilt(Stick s);

struct WalkKeys {
  bool w = false, a = false, s = false, d = false;
  bool operator==(const WalkKeys&) const = default;
};
// The walking chord of the stick's direction (eight 45-degree sectors); no
// key in the dead zone.
WalkKeys WalkKeysOfStick(Stick s);

// The heroine's aim point on the screen, from her point on the screen: her
// facing and her slide take their direction from 8 right of and 8 below it,
// a bolt from 8 right of it. The aiming stick puts the pointer around the one
// in use, so the bolt (while firing) or else the slide follows the stick.
PointF AimCentre(PointF heroine, bool firing);

// Where the aiming stick puts the pointer: from `centre` in the stick's
// direction, kAimNear to kAimFar away by the tilt. Nothing in the dead zone:
// the pointer stays where it was.
std::optional<PointF> AimPointOfStick(PointF centre, Stick s);
// The stick that puts the pointer at `point` (clamped to the ring the stick
// reaches), for a player made of code.
Stick StickForAimPoint(PointF centre, PointF point);

// How far the pointer moves in a frame, driven like a mouse.
PointF PointerStepOfStick(Stick s);
PointF PointerStepOfDpad(const PadState& pad, int framesHeld);
// The stick that moves the pointer `step` pixels this frame (as far as it can).
Stick StickForPointerStep(PointF step);

enum class PadMode {
  Battle,   // walk, aim, fire, slide
  Windows,  // a battle with a bag or the status window open: the pointer moves
  Menus,    // every other screen, and the controls card
};

// What the pad's buttons and left stick stand for in a mode.
struct PadPresses {
  WalkKeys walk{};
  bool space = false, escape = false, inventory = false, status = false, shift = false,
       card = false;
  // On the menus the d-pad is the arrow keys: it moves between the entries.
  bool up = false, down = false, left = false, right = false;
  int buttons = 0;  // kMouseLeft | kMouseRight
  bool operator==(const PadPresses&) const = default;
};
PadPresses PressesOfPad(const PadState& pad, PadMode mode,
                        const PadBindings& buttons = kDefaultPadButtons);

// What the mapping remembers from frame to frame.
struct PadPointer {
  bool started = false;
  double x = 0, y = 0;           // the pointer, with its fraction
  int mouseX = 0, mouseY = 0;    // the mouse as last seen
  int dpadFrames = 0;            // frames the d-pad has been held
  bool connected = false;        // the pad was there last frame
};

struct PadContext {
  PadMode mode = PadMode::Menus;
  PointF heroine{};            // her point on the screen, in battle modes
  bool pauseOnLoss = false;    // a battle being played: losing the pad pauses it
  double pointerSpeed = 1;     // the player's aim speed: the pointer's steps times this
  PadBindings buttons = kDefaultPadButtons;  // the player's buttons for the actions
};

// One frame of the mapping: the presses, and where the pointer is. The mouse
// moving takes the pointer back; the pad moves it from there.
struct PadFrame {
  PadPresses presses;
  int pointerX = 0, pointerY = 0;
};
PadFrame MapPadFrame(PadPointer& state, const PadState& pad, int mouseX, int mouseY,
                     const PadContext& context);

}  // namespace gh
