// The keys that work on every screen, around the game's own: the controls
// card (F1), full screen now (F11, Alt+Enter), louder, softer and mute; and
// the window's focus, whose loss pauses a battle as Escape would.
#pragma once

namespace gh {

struct Game;
class Platform;
struct Settings;

struct AppKeys {
  int cardLatch = 0, fullScreenLatch = 0, louderLatch = 0, softerLatch = 0, muteLatch = 0;
  int focused = 1;  // the window had the focus last frame
};

// Volume steps of the louder and softer keys, in percent.
constexpr int kVolumeStep = 10;

// Runs right after input sampling: the card, full screen, volume and focus.
void RunAppKeys(Game& game, Platform& platform);

// The volume the sound output should have: silent while muted or while the
// window is in the background, so the game never plays over other programs.
int AudibleVolume(const Settings& settings, bool focused);

}  // namespace gh
