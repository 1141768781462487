// The blend mode is global state of the platform. Code that draws blended
// does it inside a BlendScope, which sets the mode and returns to opaque
// drawing when the scope ends, so what is drawn next need not reset it.
#pragma once

#include "platform/platform.h"

namespace gh {

class BlendScope {
 public:
  BlendScope(Drawing& drawing, int mode, int param) : drawing_(drawing) {
    drawing_.SetBlendMode(mode, param);
  }
  ~BlendScope() { drawing_.SetBlendMode(0, 0); }
  BlendScope(const BlendScope&) = delete;
  BlendScope& operator=(const BlendScope&) = delete;

  // Another mode until the scope ends.
  void Change(int mode, int param) { drawing_.SetBlendMode(mode, param); }

 private:
  Drawing& drawing_;
};

}  // namespace gh
