// Keys and buttons as an event queue reports them, read once a frame. A press
// that comes and goes between two frames still counts: the frame after sees
// it down for that one frame, so a quick tap is never lost.
#pragma once

#include <bitset>
#include <cstddef>

namespace gh {

template <std::size_t kCodes>
class KeyLatch {
 public:
  void Press(std::size_t code) {
    if (code >= kCodes) return;
    held_.set(code);
    pressed_.set(code);
  }
  void Release(std::size_t code) {
    if (code < kCodes) held_.reset(code);
  }
  // Nothing stays held, as when the window loses the keyboard (no release
  // comes then); a press not yet read still counts once.
  void ReleaseAll() { held_.reset(); }

  // What is down this frame: held now, or pressed since the frame before.
  // Once a frame; it forgets the presses it has reported.
  std::bitset<kCodes> Sample() {
    const std::bitset<kCodes> down = held_ | pressed_;
    pressed_.reset();
    return down;
  }

 private:
  std::bitset<kCodes> held_;
  std::bitset<kCodes> pressed_;
};

}  // namespace gh
