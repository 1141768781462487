// Japanese-capable text without anti-aliasing: pinned font files found through
// fontconfig (MigMix 1M for gothic text below 12 pixels, IPA Gothic above,
// IPAex Mincho for the mincho face), rendered to one-bit masks that the raster
// colours and blends.
// Each character is drawn by the font library once per face, size and weight
// and kept; a line is then set from the kept glyphs exactly as the font
// library would set it, so drawing text in play takes nothing from the heap.
// Opened fonts are kept per face and size.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace gh {

enum class FontFace { Gothic = 0, Mincho = 1 };

// The face a game face name asks for: mincho for names with "明朝", gothic
// for everything else (the default, "ゴシック" faces and unknown names).
FontFace FaceFromName(const char* name);

// One font file the game draws with: `face` text up to `maxSize` pixels.
struct PinnedFont {
  FontFace face;
  int maxSize;
  const char* family;   // as fontconfig names it
  const char* file;     // the exact file name; nothing else is accepted
  const char* package;  // the Debian package that installs it
};
std::span<const PinnedFont> PinnedFonts();
const PinnedFont& PinnedFontFor(FontFace face, int size);
// Where the pinned file is installed, or "" when it is not.
std::string PinnedFontPath(const PinnedFont& pinned);

struct TextMask {
  int w = 0;
  int h = 0;
  // w * h, nonzero where the text is; valid until the renderer draws again
  const std::uint8_t* bits = nullptr;
};

class TextRenderer {
 public:
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // False (and nothing to draw) for empty text or when no font is available;
  // a missing font is reported once on stderr.
  bool Render(std::string_view utf8, int size, FontFace face, bool bold, TextMask& out);
  // The same line laid out by the font library as a whole, for comparison;
  // also what Render falls back to for text it does not set glyph by glyph.
  bool RenderLine(std::string_view utf8, int size, FontFace face, bool bold, TextMask& out);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gh
