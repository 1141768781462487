#pragma once

#include <filesystem>
#include <string>

#include "catalogue.h"

namespace assetgen {
// Writes DIR/BASE.wav and a picture of it, DIR/BASE.png; for a piece of music
// also DIR/BASE-seam.png, a closer picture across its loop point.
bool WriteSoundPreview(const SoundSpec& spec, const std::filesystem::path& dir,
                       const std::string& base);
}  // namespace assetgen
