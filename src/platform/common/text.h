// Japanese-capable text without anti-aliasing, drawn from the glyph tables
// baked at build time (platform/common/glyph_tables.h): one-bit masks that the
// raster colours and blends. Nothing here reads a font file or needs a
// library, so every platform draws the same pixels.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/common/glyph_tables.h"

namespace gh {

enum class FontFace { Gothic = 0, Mincho = 1 };

// The face a game face name asks for: mincho for names with "明朝", gothic
// for everything else (the default, "ゴシック" faces and unknown names).
FontFace FaceFromName(const char* name);

struct TextMask {
  int x = 0;  // where the mask's top-left lies from the point the text is drawn at
  int y = 0;
  int w = 0;
  int h = 0;
  // w * h, nonzero where the text is; valid until the renderer draws again
  const std::uint8_t* bits = nullptr;
};

class TextRenderer {
 public:
  // Draws from the game's own tables.
  TextRenderer();
  explicit TextRenderer(BakedFonts tables);

  // False (and nothing to draw) for empty text or text with no ink. A
  // character the tables lack is drawn as a box and named once on stderr.
  bool Render(std::string_view utf8, int size, FontFace face, bool bold, TextMask& out);

  // The baked font that draws `face` at `size`: that size when it was baked,
  // else the largest baked size below it (the smallest above it for text
  // smaller than any); nullptr only for empty tables.
  const BakedFont* FontFor(int size, FontFace face) const;
  // The first character of `utf8` that `font` has no glyph for (U+FFFD for
  // broken UTF-8), or 0 when it has them all.
  static char32_t FirstMissing(const BakedFont& font, std::string_view utf8);

 private:
  void ReportMissing(char32_t code, const BakedFont& font);

  BakedFonts tables_;
  std::vector<std::uint8_t> picture_;
  std::array<char32_t, 32> reported_{};
  int reportedCount_ = 0;
};

}  // namespace gh
