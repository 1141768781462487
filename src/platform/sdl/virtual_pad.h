// A game controller made in software (SDL's virtual joystick), standing in
// for a player's pad where no real one can be plugged in: tests of the
// window backend's controller handling. Needs SDL's controller subsystem up,
// as the window backend has it once started.
#pragma once

namespace gh {

class VirtualPad {
 public:
  VirtualPad() = default;
  ~VirtualPad() { Unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // Plugs it in as a controller of the standard layout; false when SDL refuses.
  bool Plug(const char* name);
  void Unplug();
  // PadAxis and its value (sticks -32767..32767, triggers 0..32767).
  void SetAxis(int axis, int value);
  // PadButton held or let go.
  void SetButton(int button, bool down);
  // PadButton pressed and let go before the next frame, as events the way a
  // real controller sends them (the virtual joystick shows only its state).
  void TapButton(int button);
  // Rumble requests it has received, and the strength of the last (0..65535).
  int rumbles() const { return rumbles_; }
  int lastRumble() const { return lastRumble_; }

 private:
  static int Rumble(void* self, unsigned short low, unsigned short high);

  int deviceIndex_ = -1;
  int instanceId_ = -1;
  void* joystick_ = nullptr;  // the joystick opened to set its values
  int rumbles_ = 0;
  int lastRumble_ = 0;
};

}  // namespace gh
