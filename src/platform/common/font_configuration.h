// Reading the system's font configuration ahead of the first text.
#pragma once

namespace gh {

// Reads fontconfig's configuration and font list now rather than at the first
// text drawn; safe on another thread while nothing draws text.
void ReadFontConfiguration();

}  // namespace gh
