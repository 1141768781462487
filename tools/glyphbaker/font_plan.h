// Which font files draw each face at each size the game writes in.
#pragma once

#include <span>
#include <vector>

namespace glyphbaker {

// How a font file numbers its characters.
enum class Encoding {
  Unicode,    // the file maps Unicode itself
  JisX0208,   // a two-byte JIS X 0208 bitmap font (kanji, kana, full-width signs)
  JisX0201,   // a one-byte JIS X 0201 bitmap font (Latin and half-width kana)
};

struct FontSource {
  const char* file;     // under the font folder
  const char* package;  // the Debian package that installs it
  Encoding encoding;
  const char* only = nullptr;  // when set, the ASCII characters taken from it
};

// One baked font: `face` at `size` pixels. A character comes from the first
// source that has it; the first source that is not limited to a few
// characters sets the baseline and the line.
struct BakedFontPlan {
  int face;  // 0 gothic, 1 mincho
  int size;
  std::vector<FontSource> sources;
};

std::span<const BakedFontPlan> FontPlan();

}  // namespace glyphbaker
