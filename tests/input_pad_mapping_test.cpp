// The game controller mapped onto the keys, buttons and pointer the game reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/game.h"
#include "input/pad_input.h"
#include "input/pad_mapping.h"

namespace gh {
namespace {

// Checks how a controller's state turns into key presses and a pointer position, from single rules
// up to the whole. The first tests pass one stick or one pad to a function and look at its answer.
// The PadFrames tests call MapPadFrame frame after frame on one PadPointer, which carries the
// pointer and what came before from call to call, so the order of calls within a test matters. The
// last test asks PadInput, laid over a fake keyboard, for single keys. Stick y runs down, like the
// screen's.
constexpr double kDegree = std::numbers::pi / 180;

// Axes are fractions of full tilt, stored as the nearest whole number, so a stick read back can
// differ slightly from the one passed in. With no arguments it is a connected controller at rest,
// unlike PadState{}, which stands for one pulled out.
PadState Pad(std::initializer_list<std::pair<int, double>> axes = {},
             std::initializer_list<int> buttons = {}) {
  PadState pad;
  pad.connected = true;
  for (auto [axis, v] : axes) pad.axes[std::size_t(axis)] = int(std::lround(v * kPadAxisMax));
  for (int b : buttons) pad.buttons |= 1u << b;
  return pad;
}

// The border between two neighbouring directions lies halfway, at 22.5 degrees, and the two cases
// off the axes stand on either side of it. The dead zone is only bracketed: a push of 0.3 counts,
// (0.2, 0.1) with its length of about 0.22 does not.
TEST(PadWalking, TheStickGivesTheEightChordsOfTheKeysAndNothingInTheDeadZone) {
  struct Case {
    Stick stick;
    WalkKeys keys;
  };
  const Case cases[] = {
      {{1, 0}, {.d = true}},
      {{0.7, 0.7}, {.s = true, .d = true}},
      {{0, 1}, {.s = true}},
      {{-0.7, 0.7}, {.a = true, .s = true}},
      {{-1, 0}, {.a = true}},
      {{-0.7, -0.7}, {.w = true, .a = true}},
      {{0, -1}, {.w = true}},
      {{0.7, -0.7}, {.w = true, .d = true}},
      // Off the axes, the nearest of the eight: 18 degrees is still right,
      // 27 degrees is down-right; a light push counts once out of the dead zone.
      {{0.9, 0.3}, {.d = true}},
      {{0.9, 0.45}, {.s = true, .d = true}},
      {{0, -0.3}, {.w = true}},
      {{0.2, 0.1}, {}},
      {{-0.1, -0.2}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stick.x << "," << c.stick.y);
    EXPECT_EQ(WalkKeysOfStick(c.stick), c.keys);
  }
}

TEST(PadAiming, ThePointerGoesAroundTheAimPointInTheSticksDirectionFartherWithTheTilt) {
  const PointF centre{150, 110};
  for (int k = 0; k < 16; ++k) {
    const double angle = k * 22.5 * kDegree;
    SCOPED_TRACE(k);
    const Stick full{std::cos(angle), std::sin(angle)};
    const Stick light{0.3 * std::cos(angle), 0.3 * std::sin(angle)};
    const std::optional<PointF> far = AimPointOfStick(centre, full);
    const std::optional<PointF> near = AimPointOfStick(centre, light);
    ASSERT_TRUE(far && near);
    EXPECT_NEAR(far->x, 150 + kAimFar * std::cos(angle), 1e-9);
    EXPECT_NEAR(far->y, 110 + kAimFar * std::sin(angle), 1e-9);
    // A tilt of 0.3 must land outside the near ring but within ten pixels of it, so the reach
    // starts at kAimNear and grows with the tilt.
    const double nearReach = std::hypot(near->x - 150, near->y - 110);
    EXPECT_GT(nearReach, kAimNear);
    EXPECT_LT(nearReach, kAimNear + 10);
    EXPECT_NEAR(std::atan2(near->y - 110, near->x - 150), std::atan2(light.y, light.x), 1e-9);
  }
  EXPECT_FALSE(AimPointOfStick(centre, {0.15, -0.15}));
}

// The autopilot places the pointer through the stick: the stick it asks for,
// read back through the controller's whole-number axes, must land there.
TEST(PadAiming, TheStickForAPointPutsThePointerThereOrOnTheRingTowardIt) {
  const PointF centre{160.5, 117};
  struct Case {
    PointF point, expected;
  };
  const Case cases[] = {
      {{200, 117}, {200, 117}},                 // inside the ring
      {{160.5, 60}, {160.5, 60}},               // straight up, 57 away
      {{120, 140}, {120, 140}},                 // down-left
      {{160.5 + 5, 117}, {160.5 + kAimNear, 117}},  // too close: the nearest it reaches
      {{160.5, 317}, {160.5, 117 + kAimFar}},       // too far: the rim
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.point.x << "," << c.point.y);
    const Stick s = StickForAimPoint(centre, c.point);
    const std::optional<PointF> p =
        AimPointOfStick(centre, RightStick(Pad({{kPadRightX, s.x}, {kPadRightY, s.y}})));
    ASSERT_TRUE(p);
    // Looser than the 1e-9 above because Pad rounds each axis to a whole number, which shifts the
    // point by a fraction of a pixel.
    EXPECT_NEAR(p->x, c.expected.x, 0.1);
    EXPECT_NEAR(p->y, c.expected.y, 0.1);
  }
}

TEST(PadButtons, EachButtonStandsForItsKeyOrMouseButtonInEachMode) {
  struct Case {
    const char* what;
    PadMode mode;
    PadState pad;
    PadPresses expected;
  };
  using M = PadMode;
  // A row names just the fields that should be set. Whole PadPresses are compared, so it also
  // proves that nothing else is pressed. The trigger rows put the firing threshold between 0.3 and
  // 0.8.
  const Case cases[] = {
      {"RT fires", M::Battle, Pad({{kPadRightTrigger, 0.8}}), {.buttons = kMouseLeft}},
      {"RT a little does not", M::Battle, Pad({{kPadRightTrigger, 0.3}}), {}},
      {"RB fires", M::Battle, Pad({}, {kPadRightShoulder}), {.buttons = kMouseLeft}},
      {"LT slides", M::Battle, Pad({{kPadLeftTrigger, 0.9}}), {.space = true}},
      {"A slides", M::Battle, Pad({}, {kPadA}), {.space = true}},
      {"B is the right button", M::Battle, Pad({}, {kPadB}), {.buttons = kMouseRight}},
      {"Start pauses", M::Battle, Pad({}, {kPadStart}), {.escape = true}},
      {"Back opens the bag", M::Battle, Pad({}, {kPadBack}), {.inventory = true}},
      {"Y opens the status", M::Battle, Pad({}, {kPadY}), {.status = true}},
      {"X is Shift", M::Battle, Pad({}, {kPadX}), {.shift = true}},
      {"the stick walks", M::Battle, Pad({{kPadLeftX, -1}}), {.walk = {.a = true}}},
      {"A clicks in a window", M::Windows, Pad({}, {kPadA}), {.buttons = kMouseLeft}},
      {"LT still slides", M::Windows, Pad({{kPadLeftTrigger, 1}}), {.space = true}},
      {"Back closes the bag", M::Windows, Pad({}, {kPadBack}), {.inventory = true}},
      {"the stick does not walk", M::Windows, Pad({{kPadLeftX, -1}}), {}},
      {"A clicks a menu", M::Menus, Pad({}, {kPadA}), {.buttons = kMouseLeft}},
      {"Back shows the card", M::Menus, Pad({}, {kPadBack}), {.card = true}},
      {"Start is Escape", M::Menus, Pad({}, {kPadStart}), {.escape = true}},
      {"no slide, bag or status", M::Menus,
       Pad({{kPadLeftTrigger, 1}, {kPadLeftY, 1}}, {kPadY}), {}},
      {"A and B together", M::Menus, Pad({}, {kPadA, kPadB}), {.buttons = kMouseLeft | kMouseRight}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PressesOfPad(c.pad, c.mode), c.expected);
  }
  // The trigger and buttons still read as held, so the connected flag alone must empty the answer;
  // otherwise a pad pulled out mid-press would go on firing.
  PadState unplugged = Pad({{kPadRightTrigger, 1}}, {kPadA, kPadStart});
  unplugged.connected = false;
  EXPECT_EQ(PressesOfPad(unplugged, PadMode::Battle), PadPresses{});
}

// One mapping, frame after frame, with the mouse resting at (40, 30).
struct PadFrames : ::testing::Test {
  PadPointer state;
  // From (142, 102) the aim centre comes out 8 right and 8 down, at (150, 110), which the expected
  // pointer positions count from.
  PadContext battle{.mode = PadMode::Battle, .heroine = {142, 102}, .pauseOnLoss = true};
  PadContext menus{.mode = PadMode::Menus};
  int mouseX = 40, mouseY = 30;
  PadFrame Next(const PadState& pad, const PadContext& context) {
    return MapPadFrame(state, pad, mouseX, mouseY, context);
  }
};

TEST_F(PadFrames, TheAimedPointerStaysWhereItWasWhenTheStickIsLetGoUntilTheMouseMoves) {
  PadFrame f = Next(Pad({{kPadRightX, 1}}), battle);
  EXPECT_EQ(f.pointerX, 150 + int(kAimFar));
  EXPECT_EQ(f.pointerY, 110);
  // Firing, the pointer goes around the bolt's starting point, 8 higher.
  f = Next(Pad({{kPadRightX, 1}, {kPadRightTrigger, 1}}), battle);
  EXPECT_EQ(f.pointerY, 102);
  // Her aim centre would now be (108, 108), so a pointer recomputed from her position would show
  // up; the old position must hold on the screen.
  battle.heroine = {100, 100};  // she walked on
  f = Next(Pad(), battle);
  EXPECT_EQ(f.pointerX, 150 + int(kAimFar));
  EXPECT_EQ(f.pointerY, 102);
  // One pixel of movement hands the pointer back to the mouse, and it jumps to the mouse's own
  // (41, 30).
  mouseX = 41;
  f = Next(Pad(), battle);
  EXPECT_EQ(f.pointerX, 41);
  EXPECT_EQ(f.pointerY, 30);
}

TEST_F(PadFrames, TheStickAndTheDpadMoveThePointerAtTheirSpeedsUpToTheEdge) {
  EXPECT_EQ(Next(Pad(), menus).pointerX, 40);
  EXPECT_EQ(Next(Pad({{kPadLeftX, 1}}), menus).pointerX, 40 + int(kPointerFast));
  // On the menus the d-pad is the arrow keys and leaves the pointer alone.
  const PadFrame arrows = Next(Pad({}, {kPadDpadRight, kPadDpadUp}), menus);
  EXPECT_EQ(arrows.pointerX, 45);
  EXPECT_TRUE(arrows.presses.right && arrows.presses.up);
  EXPECT_FALSE(arrows.presses.left || arrows.presses.down);
  // With a battle's windows open: a pixel a frame, faster once held a while.
  const PadContext windows{.mode = PadMode::Windows};
  int x = 45;
  // The hold counts from this loop's first frame, although the d-pad was already down on the menu
  // frame before it. Frames 0 to kDpadFastAfter - 1 take the slow step, the last three the fast
  // one.
  for (int frame = 0; frame < kDpadFastAfter + 3; ++frame) {
    x += frame < kDpadFastAfter ? int(kDpadSlow) : int(kDpadFast);
    EXPECT_EQ(Next(Pad({}, {kPadDpadRight}), windows).pointerX, x) << frame;
  }
  for (int frame = 0; frame < 100; ++frame) Next(Pad({{kPadLeftX, 1}, {kPadLeftY, 1}}), menus);
  const PadFrame f = Next(Pad(), menus);
  // The pad's pointer stops on the last pixel, while the clamp in input sampling lets a mouse
  // position through up to 320 and 240.
  EXPECT_EQ(f.pointerX, kScreenWidth - 1);
  EXPECT_EQ(f.pointerY, kScreenHeight - 1);
  // In a battle the left stick walks and leaves the pointer alone.
  EXPECT_EQ(Next(Pad({{kPadLeftX, -1}}), battle).pointerX, kScreenWidth - 1);
}

TEST_F(PadFrames, TheAimSpeedScalesThePointersStepsAndLeavesTheAimedRingAlone) {
  menus.pointerSpeed = 2;
  EXPECT_EQ(Next(Pad({{kPadLeftX, 1}}), menus).pointerX, 40 + 2 * int(kPointerFast));
  const PadContext windows{.mode = PadMode::Windows, .pointerSpeed = 2};
  EXPECT_EQ(Next(Pad({}, {kPadDpadDown}), windows).pointerY, 30 + 2 * int(kDpadSlow));
  menus.pointerSpeed = 0.5;
  // The doubled step left the pointer at 50, and half of 5 takes it to 47.5, which is rounded to
  // 48; cutting the fraction off would give 47.
  EXPECT_EQ(Next(Pad({{kPadLeftX, -1}}), menus).pointerX, std::lround(50 - kPointerFast / 2));
  battle.pointerSpeed = 2;
  EXPECT_EQ(Next(Pad({{kPadRightX, 1}}), battle).pointerX, 150 + int(kAimFar));
}

TEST_F(PadFrames, PullingThePadOutOfABattleBeingPlayedPressesEscapeForOneFrame) {
  // The mapping has to see a connected pad first, because Escape answers the change to unplugged
  // and not the unplugged state itself.
  Next(Pad(), battle);
  EXPECT_TRUE(Next(PadState{}, battle).presses.escape);
  EXPECT_FALSE(Next(PadState{}, battle).presses.escape);
  // Plugged in again, so the next frame is a fresh loss; this context does not set pauseOnLoss,
  // and no Escape follows.
  Next(Pad(), menus);
  EXPECT_FALSE(Next(PadState{}, menus).presses.escape);  // nothing to pause
}

// A source that holds given keys, with a controller.
struct FakeSource : InputSource {
  std::vector<int> keys;
  PadState pad;
  int IsKeyDown(int code) override {
    return std::find(keys.begin(), keys.end(), code) != keys.end() ? 1 : 0;
  }
  int MouseButtons() override { return 0; }
  void MousePosition(int* x, int* y) override { *x = *y = 0; }
  PadState Pad() override { return pad; }
};

TEST(PadInputSource, KeysHeldOnTheKeyboardWinOverTheSticksWalkingSoTheyNeverFight) {
  std::unique_ptr<Game> game = NewGame();
  game->ui.scene = Battle;
  FakeSource keyboard;
  keyboard.pad = Pad({{kPadLeftX, 1}, {kPadLeftY, -1}});  // up-right
  PadInput input(*game, keyboard);
  EXPECT_EQ(input.IsKeyDown(Key::D), 1);
  EXPECT_EQ(input.IsKeyDown(Key::W), 1);
  // A new frame begins before the keys change, so the answers below are not asked within the frame
  // that already gave the old ones.
  game->app.frameCounter += 1;
  keyboard.keys = {Key::S};
  EXPECT_EQ(input.IsKeyDown(Key::S), 1);
  // S opposes only the stick's W, yet D goes too: a walking key on the keyboard silences the whole
  // stick, and the two never mix.
  EXPECT_EQ(input.IsKeyDown(Key::D), 0);
  EXPECT_EQ(input.IsKeyDown(Key::W), 0);
}

}  // namespace
}  // namespace gh
