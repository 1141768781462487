#pragma once

#include <filesystem>
#include <string>

#include "catalogue.h"

namespace assetgen {
// Writes DIR/BASE.wav and a picture of it, DIR/BASE.png.
bool WriteSoundPreview(const SoundSpec& spec, const std::filesystem::path& dir,
                       const std::string& base);
}  // namespace assetgen
