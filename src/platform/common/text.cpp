/*
 * Draws a line of UTF-8 text as a mask of one byte per pixel from baked glyph bitmaps. Render
 * picks a font with FontFor, then decodes the text twice with NextCode: the first pass measures,
 * the second plots into picture_, which is sized from that measurement. Both passes must advance
 * the pen alike, or pixels would land outside the buffer. Characters without a glyph become boxes
 * and go through ReportMissing.
 */
#include "platform/common/text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace gh {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::size_t kPictureReserve = std::size_t(64) << 10;

// Decodes the character at `i` and moves past it; a byte that does not start
// valid UTF-8 is one U+FFFD.
char32_t NextCode(std::string_view utf8, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(utf8[i]);
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + std::size_t(length) > utf8.size()) {
    ++i;
    return kReplacement;
  }
  // Keeps the payload bits of the lead byte; each later byte adds six. For E3 81 82 the mask is
  // 0x7F >> 3 = 0x0F, so code goes 0x3, 0xC1, 0x3042.
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(utf8[i + std::size_t(k)]);
    if ((next & 0xC0) != 0x80) {
      // Skips the lead byte alone, because the byte that broke the sequence may itself start a
      // valid character.
      ++i;
      return kReplacement;
    }
    code = (code << 6) | (next & 0x3F);
  }
  i += std::size_t(length);
  return code;
}

const BakedGlyph* FindGlyph(const BakedFont& font, char32_t code) {
  const BakedGlyph* end = font.glyphs + font.glyphCount;
  // The binary search needs the font's glyphs sorted by ascending code.
  const BakedGlyph* g =
      std::lower_bound(font.glyphs, end, code, [](const BakedGlyph& a, char32_t c) { return a.code < c; });
  return g != end && g->code == code ? g : nullptr;
}

// Where a character stands in the line and how it is drawn: a baked glyph, or
// the box drawn in place of one the tables lack.
struct Placed {
  const BakedGlyph* glyph;
  int pen;
};

// The box for a missing character: half the size wide, from the baseline up
// to about the height of a capital.
struct Box {
  int x, y, w, h, advance;
};
Box MissingBox(const BakedFont& font) {
  // For size 16 the box is 7 wide and 11 high with an advance of 8, which leaves one blank column
  // between neighbouring boxes.
  const int w = std::max(3, font.size / 2 - 1);
  const int h = std::max(4, font.size * 7 / 10);
  return {0, font.ascent - h, w, h, w + 1};
}

}  // namespace

FontFace FaceFromName(const char* name) {
  if (name != nullptr && std::strstr(name, "明朝") != nullptr) return FontFace::Mincho;
  return FontFace::Gothic;
}

TextRenderer::TextRenderer() : TextRenderer(GameBakedFonts()) {}

TextRenderer::TextRenderer(BakedFonts tables) : tables_(tables) { picture_.reserve(kPictureReserve); }

const BakedFont* TextRenderer::FontFor(int size, FontFace face) const {
  const BakedFont* below = nullptr;
  const BakedFont* above = nullptr;
  const BakedFont* any = nullptr;
  for (int i = 0; i < tables_.count; ++i) {
    const BakedFont& f = tables_.fonts[i];
    if (any == nullptr) any = &f;
    if (f.face != int(face)) continue;
    if (f.size <= size && (below == nullptr || f.size > below->size)) below = &f;
    if (f.size > size && (above == nullptr || f.size < above->size)) above = &f;
  }
  // With 12 and 24 baked for the face, a request for 20 gives 12 and one for 10 also gives 12. A
  // face with no fonts at all falls back to the first font in the table.
  return below != nullptr ? below : above != nullptr ? above : any;
}

char32_t TextRenderer::FirstMissing(const BakedFont& font, std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t code = NextCode(utf8, i);
    if (code == kReplacement || FindGlyph(font, code) == nullptr) return code;
  }
  return 0;
}

void TextRenderer::ReportMissing(char32_t code, const BakedFont& font) {
  for (int i = 0; i < reportedCount_; ++i)
    if (reported_[std::size_t(i)] == code) return;
  // Once the array is full, further missing characters are still drawn as boxes but no longer
  // reported.
  if (reportedCount_ == int(reported_.size())) return;
  reported_[std::size_t(reportedCount_++)] = code;
  std::fprintf(stderr, "gloamhold: no glyph for U+%04X in the %s face at %d pixels; drawn as a box\n",
               unsigned(code), font.face == int(FontFace::Mincho) ? "mincho" : "gothic", font.size);
}

bool TextRenderer::Render(std::string_view utf8, int size, FontFace face, bool bold, TextMask& out) {
  out = TextMask{};
  const BakedFont* font = FontFor(size, face);
  if (utf8.empty() || font == nullptr) return false;
  const Box box = MissingBox(*font);
  // Bold is the plain glyph drawn again a pixel to the right.
  const int widen = bold ? 1 : 0;

  // First pass: the extent of the line's ink and pen.
  int pen = 0, left = 0, right = 0, top = 0, bottom = font->lineHeight;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t code = NextCode(utf8, i);
    const BakedGlyph* g = code == kReplacement ? nullptr : FindGlyph(*font, code);
    if (g == nullptr) ReportMissing(code, *font);
    const int x = g ? g->x : box.x, y = g ? g->y : box.y, w = g ? g->w : box.w, h = g ? g->h : box.h;
    if (w > 0 && h > 0) {
      left = std::min(left, pen + x);
      right = std::max(right, pen + x + w + widen);
      top = std::min(top, y);
      bottom = std::max(bottom, y + h);
    }
    pen += g ? g->advance : box.advance;
    right = std::max(right, pen);
  }
  out.x = left;
  out.y = top;
  out.w = right - left;
  out.h = bottom - top;
  if (out.w <= 0 || out.h <= 0) return false;
  picture_.assign(std::size_t(out.w) * std::size_t(out.h), 0);

  // Second pass: the pictures.
  auto plot = [&](int x, int y) {
    // Subtracting left and top moves line coordinates, which may be negative, to indexes from 0.
    picture_[std::size_t(y - top) * std::size_t(out.w) + std::size_t(x - left)] = 1;
  };
  bool inked = false;
  pen = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t code = NextCode(utf8, i);
    const BakedGlyph* g = code == kReplacement ? nullptr : FindGlyph(*font, code);
    if (g == nullptr) {
      for (int y = 0; y < box.h; ++y)
        for (int x = 0; x < box.w; ++x)
          if (y == 0 || y == box.h - 1 || x == 0 || x == box.w - 1) plot(pen + box.x + x, box.y + y);
      inked = true;
      pen += box.advance;
      continue;
    }
    const std::uint8_t* bits = font->bits + g->bits;
    for (int y = 0; y < g->h; ++y)
      for (int x = 0; x < g->w; ++x) {
        const int bit = y * g->w + x;
        // Glyph bits run on from row to row without padding, highest bit first. In a glyph 10
        // wide, pixel (3, 2) is bit 23: byte 2, shifted right by 0.
        if ((bits[bit >> 3] >> (7 - (bit & 7)) & 1) == 0) continue;
        plot(pen + g->x + x, g->y + y);
        if (bold) plot(pen + g->x + x + 1, g->y + y);
        inked = true;
      }
    pen += g->advance;
  }
  out.bits = picture_.data();
  // A line of blank glyphs, such as spaces, has a size but no ink, so this is false although out
  // is filled in.
  return inked;
}

}  // namespace gh
