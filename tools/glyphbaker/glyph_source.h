// One font file opened at one pixel size, drawing single characters as
// one-bit pictures: a bitmap font at its own size, an outline font hinted for
// one-bit pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "font_plan.h"

namespace glyphbaker {

struct DrawnGlyph {
  int x = 0;  // picture's left edge from the pen
  int top = 0;  // picture's top row above the baseline
  int w = 0, h = 0;
  int advance = 0;
  std::vector<std::uint8_t> ink;  // w * h, 0 or 1, cropped to the ink
};

class GlyphSource {
 public:
  // Empty `error()` when the file opened.
  GlyphSource(const std::string& path, Encoding encoding, int size);
  ~GlyphSource();
  GlyphSource(const GlyphSource&) = delete;
  GlyphSource& operator=(const GlyphSource&) = delete;

  const std::string& error() const { return error_; }
  int ascent() const { return ascent_; }
  int lineHeight() const { return lineHeight_; }
  // False when the file has no picture for `code`.
  bool Draw(char32_t code, DrawnGlyph& out);

 private:
  unsigned FileCode(char32_t code) const;

  struct Library;
  std::unique_ptr<Library> lib_;
  Encoding encoding_;
  std::string error_;
  int ascent_ = 0, lineHeight_ = 0;
};

}  // namespace glyphbaker
