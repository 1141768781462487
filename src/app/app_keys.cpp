#include "app/app_keys.h"

#include <algorithm>

#include "app/game.h"
#include "input/bindings.h"
#include "platform/platform.h"
#include "ui/overlays.h"

namespace gh {

namespace {

bool Down(Platform& platform, int code) { return platform.IsKeyDown(code) == 1; }

// Volume and the full screen are the player's whoever plays: the autopilot
// stands in for the game's input, not for these keys.
bool PlayerDown(const Game& game, Platform& platform, int code) {
  // A key the player bound to an action of play is that action's only.
  if (KeyTakenByAction(game.settings.keys, code)) return false;
  return Down(platform, code) || platform.BackendInput().IsKeyDown(code) == 1;
}

// True on the frame a held input is first seen; the latch clears on release.
bool FreshPress(bool down, int& latch) {
  if (!down) {
    latch = 0;
    return false;
  }
  if (latch != 0) return false;
  latch = 1;
  return true;
}

// While the card is up it takes the mouse: a fresh click closes it, and no
// press reaches the screen below.
void CardTakesInput(Game& game, Platform& platform) {
  InputState& in = game.input;
  const bool escape = Down(platform, Key::Escape);
  const bool freshClick = (in.leftDown && in.leftUsed == 0 && in.leftTaken == 0) ||
                          (in.rightDown && in.rightUsed == 0 && in.rightTaken == 0);
  if (in.leftDown) in.leftUsed = in.leftTaken = 1;
  if (in.rightDown) in.rightUsed = in.rightTaken = 1;
  if (escape && in.escLatch == 0) {
    in.escLatch = 1;  // the pause toggle does not see this press
    CloseControlsCard(game);
  } else if (freshClick) {
    CloseControlsCard(game);
  }
}

void ChangeVolume(Game& game, Platform& platform, int step, bool toggleMute) {
  Settings& s = game.settings;
  if (toggleMute) {
    s.mute = !s.mute;
  } else {
    s.mute = false;
    s.volume = std::clamp(s.volume + step, 0, 100);
    game.settingsToKeep.volume = s.volume;
  }
  // What the key changed is the player's choice, kept for later runs.
  game.settingsToKeep.mute = s.mute;
  platform.SetMasterVolume(AudibleVolume(s, game.appKeys.focused != 0));
  game.overlays.volumeTimer = kVolumeShownFrames;
  game.settingsWriteRequested = 1;
}

}  // namespace

int AudibleVolume(const Settings& settings, bool focused) {
  return settings.mute || !focused ? 0 : std::clamp(settings.volume, 0, 100);
}

void RunAppKeys(Game& game, Platform& platform) {
  AppKeys& k = game.appKeys;

  const bool focused = platform.HasFocus() != 0;
  if (focused != (k.focused != 0)) {
    k.focused = focused ? 1 : 0;
    platform.SetMasterVolume(AudibleVolume(game.settings, focused));
    // Losing the window pauses a battle being played exactly as Escape would;
    // only the player resumes it.
    if (!focused && BattleBeingPlayed(game))
      game.ui.scene = Paused;
  }

  if (FreshPress(Down(platform, Key::F1), k.cardLatch)) {
    if (game.overlays.controlsCardOpen) CloseControlsCard(game);
    else OpenControlsCard(game);
  } else if (game.overlays.controlsCardOpen) {
    CardTakesInput(game, platform);
  }

  const bool alt = PlayerDown(game, platform, Key::LAlt) || PlayerDown(game, platform, Key::RAlt);
  const bool enter = PlayerDown(game, platform, Key::Return) || PlayerDown(game, platform, Key::KeypadEnter);
  if (FreshPress(PlayerDown(game, platform, Key::F11) || (alt && enter), k.fullScreenLatch))
    platform.ToggleFullScreen();

  if (FreshPress(PlayerDown(game, platform, Key::Equals) || PlayerDown(game, platform, Key::KeypadPlus),
                 k.louderLatch))
    ChangeVolume(game, platform, kVolumeStep, false);
  if (FreshPress(PlayerDown(game, platform, Key::Minus) || PlayerDown(game, platform, Key::KeypadMinus),
                 k.softerLatch))
    ChangeVolume(game, platform, -kVolumeStep, false);
  if (FreshPress(PlayerDown(game, platform, Key::M), k.muteLatch)) ChangeVolume(game, platform, 0, true);
}

}  // namespace gh
