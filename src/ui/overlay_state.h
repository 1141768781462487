// The overlays' state, kept in Game for the whole run (ui/overlays.h draws them).
#pragma once

namespace gh {

struct OverlayState {
  int controlsCardOpen = 0;
  int cardPausedBattle = 0;  // the card paused the battle, so closing it resumes
  int volumeTimer = 0;       // frames the volume readout stays up
};

}  // namespace gh
