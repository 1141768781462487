/*
 * Turns one reading of the controller into key presses, mouse buttons and a pointer position.
 * MapPadFrame drives a frame: it settles the pointer with the mouse, takes the presses from
 * PressesOfPad, then places the pointer by the right stick or nudges it by the d-pad and left
 * stick. What lasts between frames lives in the caller's PadPointer, so the other functions depend
 * on their arguments alone. StickForAimPoint and StickForPointerStep run the stick curves
 * backwards and must change together with them.
 */
#include "input/pad_mapping.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gh {

namespace {

double Axis(const PadState& pad, int axis) {
  return std::clamp(double(pad.axes[std::size_t(axis)]) / kPadAxisMax, -1.0, 1.0);
}

double Length(double x, double y) { return std::sqrt(x * x + y * y); }

// The stick that points along (x, y) pushed to `tilt` (0..1 past the dead zone).
Stick StickToward(double x, double y, double tilt) {
  const double length = Length(x, y);
  // A target on the centre has no direction, so a centred stick comes back instead of a division
  // by zero.
  if (length < 1e-9) return {};
  // The smallest push goes a hair past the dead zone's edge, so that it still
  // counts once the controller's whole-number axes have rounded it.
  const double push =
      std::clamp(kStickDeadZone + tilt * (1 - kStickDeadZone), kStickDeadZone + 1e-3, 1.0);
  return {x / length * push, y / length * push};
}

PointF Clamped(PointF p) {
  return {std::clamp(p.x, 0.0, double(kScreenWidth - 1)),
          std::clamp(p.y, 0.0, double(kScreenHeight - 1))};
}

}  // namespace

Stick LeftStick(const PadState& pad) { return {Axis(pad, kPadLeftX), Axis(pad, kPadLeftY)}; }

Stick RightStick(const PadState& pad) { return {Axis(pad, kPadRightX), Axis(pad, kPadRightY)}; }

bool TriggerHeld(const PadState& pad, int axis) { return Axis(pad, axis) > kTriggerDown; }

// A push into the corner, (1, 1), has length 1.41, so the length is capped first. What lies past
// the dead zone is stretched to 0..1: a length of 0.625 gives 0.375 / 0.75 = 0.5.
double Tilt(Stick s) {
  const double m = std::min(1.0, Length(s.x, s.y));
  return m < kStickDeadZone ? 0 : (m - kStickDeadZone) / (1 - kStickDeadZone);
}

WalkKeys WalkKeysOfStick(Stick s) {
  if (Length(s.x, s.y) < kStickDeadZone) return {};
  // Sector 0 is right, counted clockwise (y runs down) in eighths of a turn.
  const int sector = int(std::lround(std::atan2(s.y, s.x) / (std::numbers::pi / 4)));
  switch (sector) {
    case 0: return {.d = true};
    case 1: return {.s = true, .d = true};
    case 2: return {.s = true};
    case 3: return {.a = true, .s = true};
    case -1: return {.w = true, .d = true};
    case -2: return {.w = true};
    case -3: return {.w = true, .a = true};
    default: return {.a = true};  // 4 and -4
  }
}

PointF AimCentre(PointF heroine, bool firing) {
  return {heroine.x + 8, heroine.y + (firing ? 0 : 8)};
}

std::optional<PointF> AimPointOfStick(PointF centre, Stick s) {
  const double length = Length(s.x, s.y);
  if (length < kStickDeadZone) return std::nullopt;
  const double reach = kAimNear + (kAimFar - kAimNear) * Tilt(s);
  return PointF{centre.x + s.x / length * reach, centre.y + s.y / length * reach};
}

// Reverses AimPointOfStick: a point 44 pixels off gives the tilt (44 - 12) / 64 = 0.5, which
// StickToward turns into a push of 0.625.
Stick StickForAimPoint(PointF centre, PointF point) {
  const double dx = point.x - centre.x, dy = point.y - centre.y;
  const double reach = std::clamp(Length(dx, dy), kAimNear, kAimFar);
  return StickToward(dx, dy, (reach - kAimNear) / (kAimFar - kAimNear));
}

PointF PointerStepOfStick(Stick s) {
  const double length = Length(s.x, s.y);
  if (length < kStickDeadZone) return {};
  const double t = Tilt(s);
  // Slow near the middle for the last pixels, quick at full tilt.
  const double speed = kPointerSlow + (kPointerFast - kPointerSlow) * t * t;
  return {s.x / length * speed, s.y / length * speed};
}

PointF PointerStepOfDpad(const PadState& pad, int framesHeld) {
  const double speed = framesHeld < kDpadFastAfter ? kDpadSlow : kDpadFast;
  const int dx = int(pad.Held(kPadDpadRight)) - int(pad.Held(kPadDpadLeft));
  const int dy = int(pad.Held(kPadDpadDown)) - int(pad.Held(kPadDpadUp));
  return {dx * speed, dy * speed};
}

// The square root undoes the squared tilt of PointerStepOfStick: a step of 1.625 pixels gives
// sqrt(1.125 / 4.5) = 0.5. A shorter step than kPointerSlow is raised to it, but a zero step
// leaves the stick centred.
Stick StickForPointerStep(PointF step) {
  const double speed = std::clamp(Length(step.x, step.y), kPointerSlow, kPointerFast);
  return StickToward(step.x, step.y,
                     std::sqrt((speed - kPointerSlow) / (kPointerFast - kPointerSlow)));
}

PadPresses PressesOfPad(const PadState& pad, PadMode mode, const PadBindings& buttons) {
  PadPresses p;
  if (!pad.connected) return p;
  const auto held = [&](PadAction action) { return pad.Held(buttons[std::size_t(action)]); };
  const bool fire = TriggerHeld(pad, kPadRightTrigger) || held(kPadBindFire);
  const bool inBattle = mode != PadMode::Menus;
  const bool aClicks = mode != PadMode::Battle;
  p.buttons = (fire || (aClicks && held(kPadBindSlide)) ? kMouseLeft : 0) |
              (held(kPadBindBack) ? kMouseRight : 0);
  p.space = inBattle && (TriggerHeld(pad, kPadLeftTrigger) || (!aClicks && held(kPadBindSlide)));
  p.escape = held(kPadBindPause);
  p.inventory = inBattle && held(kPadBindBag);
  p.card = !inBattle && held(kPadBindBag);
  p.status = inBattle && held(kPadBindStatus);
  p.shift = held(kPadBindSplit);
  // In the other modes the left stick moves the pointer, so it must not walk as well.
  if (mode == PadMode::Battle) p.walk = WalkKeysOfStick(LeftStick(pad));
  if (mode == PadMode::Menus) {
    p.up = pad.Held(kPadDpadUp);
    p.down = pad.Held(kPadDpadDown);
    p.left = pad.Held(kPadDpadLeft);
    p.right = pad.Held(kPadDpadRight);
  }
  return p;
}

PadFrame MapPadFrame(PadPointer& state, const PadState& pad, int mouseX, int mouseY,
                     const PadContext& context) {
  // The mouse is compared with its own last place, not with the pointer. Otherwise a mouse lying
  // still would undo the pad's steps on the next frame.
  if (!state.started || mouseX != state.mouseX || mouseY != state.mouseY) {
    state.started = true;
    state.x = mouseX;
    state.y = mouseY;
  }
  state.mouseX = mouseX;
  state.mouseY = mouseY;
  // Worked out before the next line overwrites the old value, so a loss shows for one frame only.
  const bool lost = state.connected && !pad.connected;
  state.connected = pad.connected;

  PadFrame frame;
  frame.presses = PressesOfPad(pad, context.mode, context.buttons);
  // A controller pulled out mid-battle pauses it, as Escape would.
  if (lost && context.pauseOnLoss) frame.presses.escape = true;

  PointF p{state.x, state.y};
  if (pad.connected) {
    const bool firing = (frame.presses.buttons & kMouseLeft) != 0;
    const std::optional<PointF> aim = context.mode == PadMode::Menus
                                          ? std::nullopt
                                          : AimPointOfStick(AimCentre(context.heroine, firing),
                                                            RightStick(pad));
    const PointF dpad = context.mode == PadMode::Menus ? PointF{}
                                                       : PointerStepOfDpad(pad, state.dpadFrames);
    const bool dpadHeld = dpad.x != 0 || dpad.y != 0;
    // The old count has already chosen this frame's speed: counts 0 to 11 go at kDpadSlow, 12 and
    // up at kDpadFast. Opposite directions cancel out and restart the count.
    state.dpadFrames = dpadHeld ? state.dpadFrames + 1 : 0;
    if (aim) {
      p = *aim;
    } else {
      const PointF stick = context.mode == PadMode::Battle ? PointF{}
                                                           : PointerStepOfStick(LeftStick(pad));
      const double speed = context.pointerSpeed;
      p = {p.x + dpad.x * speed + stick.x * speed, p.y + dpad.y * speed + stick.y * speed};
    }
    p = Clamped(p);
  } else {
    state.dpadFrames = 0;
  }
  // The state keeps the fraction and only the frame's copy is rounded, so steps of half a pixel
  // add up over frames.
  state.x = p.x;
  state.y = p.y;
  frame.pointerX = int(std::lround(p.x));
  frame.pointerY = int(std::lround(p.y));
  return frame;
}

}  // namespace gh
