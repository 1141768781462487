// The game's text as pictures: every character its strings use, drawn at build
// time for each face and size the game writes in (tools/glyphbaker writes the
// source that defines these tables). Plain data, so any compiler embeds it.
#pragma once

#include <cstdint>

namespace gh {

// One character: a one-bit picture, rows packed from the most significant bit
// of each byte, a row running on into the next with no padding.
struct BakedGlyph {
  char32_t code;
  std::int16_t x;        // picture's left edge from the pen
  std::int16_t y;        // picture's top row from the top of the line
  std::uint8_t w, h;     // picture size; 0 x 0 for a blank
  std::uint8_t advance;  // how far the pen moves on
  std::uint32_t bits;    // byte offset of the picture in the font's bits
};

// One face at one size: its glyphs sorted by code.
struct BakedFont {
  int face;        // 0 gothic, 1 mincho
  int size;        // the pixel size the game asks for
  int ascent;      // the baseline, from the top of the line
  int lineHeight;  // rows of a line
  const BakedGlyph* glyphs;
  int glyphCount;
  const std::uint8_t* bits;
};

struct BakedFonts {
  const BakedFont* fonts;
  int count;
};

BakedFonts GameBakedFonts();

}  // namespace gh
