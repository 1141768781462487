/*
 * Opens a font with FreeType and turns single characters into cropped one-bit pictures. The
 * constructor fixes the size, the line metrics and the character map; Draw then goes from
 * character to file code, to glyph index, to bitmap, to the box around its ink. A failure in the
 * constructor leaves a message in error_, and Draw refuses everything from then on.
 */
#include "glyph_source.h"

#include <iconv.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

namespace glyphbaker {

// Owns the C handles. Each is checked before release, so a constructor that stopped halfway still
// cleans up, and the face goes before the library it belongs to. iconv marks failure with -1, not
// null.
struct GlyphSource::Library {
  FT_Library ft = nullptr;
  FT_Face face = nullptr;
  iconv_t toEucJp = reinterpret_cast<iconv_t>(-1);
  ~Library() {
    if (toEucJp != reinterpret_cast<iconv_t>(-1)) iconv_close(toEucJp);
    if (face != nullptr) FT_Done_Face(face);
    if (ft != nullptr) FT_Done_FreeType(ft);
  }
};

namespace {

// FreeType measures in 64ths of a pixel: 65 gives 2 here and 1 in Floor26, while -65 gives -2 in
// Floor26.
int Ceil26(FT_Pos v) { return int((v + 63) >> 6); }
int Floor26(FT_Pos v) { return int(v >> 6); }

}  // namespace

GlyphSource::GlyphSource(const std::string& path, Encoding encoding, int size)
    : lib_(std::make_unique<Library>()), encoding_(encoding) {
  if (FT_Init_FreeType(&lib_->ft) != 0) {
    error_ = "FreeType did not start";
    return;
  }
  if (FT_New_Face(lib_->ft, path.c_str(), 0, &lib_->face) != 0) {
    error_ = "cannot open " + path;
    return;
  }
  FT_Face face = lib_->face;
  if (face->num_fixed_sizes > 0 && !FT_IS_SCALABLE(face)) {
    // A bitmap font draws at its own size only.
    if (FT_Select_Size(face, 0) != 0) {
      error_ = "cannot select the bitmap size of " + path;
      return;
    }
    // The requested size plays no part here. The descender is negative below the baseline, so
    // subtracting it adds to the height.
    ascent_ = Ceil26(face->size->metrics.ascender);
    lineHeight_ = ascent_ - Floor26(face->size->metrics.descender);
  } else {
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0) {
      error_ = "cannot set " + path + " to " + std::to_string(size) + " pixels";
      return;
    }
    const FT_Fixed scale = face->size->metrics.y_scale;
    // The face's own design units, scaled to 64ths of a pixel. Rounding up moves a negative
    // descender towards zero, and the extra row makes up for it: -150/64 gives -2, so the line is
    // ascent + 3.
    ascent_ = Ceil26(FT_MulFix(face->ascender, scale));
    lineHeight_ = ascent_ - Ceil26(FT_MulFix(face->descender, scale)) + 1;
  }
  if (encoding_ == Encoding::Unicode) {
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) error_ = path + " maps no Unicode";
  } else {
    // FileCode produces the font's own numbers for these encodings, so the file's first map is
    // taken as it is.
    if (face->num_charmaps > 0) FT_Set_Charmap(face, face->charmaps[0]);
    if (encoding_ == Encoding::JisX0208) {
      // Naming the byte order matches the bytes FileCode lays out by hand.
      lib_->toEucJp = iconv_open("EUC-JP", "UTF-32LE");
      if (lib_->toEucJp == reinterpret_cast<iconv_t>(-1)) error_ = "no EUC-JP converter";
    }
  }
}

GlyphSource::~GlyphSource() = default;

// The character's number in the file, 0 when the file's encoding lacks it.
unsigned GlyphSource::FileCode(char32_t code) const {
  switch (encoding_) {
    case Encoding::Unicode:
      return unsigned(code);
    case Encoding::JisX0201:
      // JIS X 0201 puts the yen sign and an overline where ASCII has the
      // backslash and the tilde.
      if (code >= 0x20 && code < 0x7F && code != 0x5C && code != 0x7E) return unsigned(code);
      // Half-width kana U+FF61 to U+FF9F land on 0xA1 to 0xDF.
      if (code >= 0xFF61 && code <= 0xFF9F) return unsigned(code - 0xFF61 + 0xA1);
      return 0;
    case Encoding::JisX0208: {
      if (code < 0x80) return 0;
      std::uint8_t in[4] = {std::uint8_t(code), std::uint8_t(code >> 8), std::uint8_t(code >> 16), 0};
      char out[8] = {};
      char* inPtr = reinterpret_cast<char*>(in);
      char* outPtr = out;
      std::size_t inLeft = 4, outLeft = sizeof out;
      // Puts the shared converter back in its initial state, so an earlier failed character cannot
      // affect this one.
      iconv(lib_->toEucJp, nullptr, nullptr, nullptr, nullptr);
      if (iconv(lib_->toEucJp, &inPtr, &inLeft, &outPtr, &outLeft) == std::size_t(-1)) return 0;
      const auto b1 = std::uint8_t(out[0]), b2 = std::uint8_t(out[1]);
      // EUC-JP also has one-byte ASCII, half-width kana led by 0x8E and three-byte characters;
      // none of these are in JIS X 0208.
      if (outPtr - out != 2 || b1 < 0xA1 || b1 > 0xFE || b2 < 0xA1 || b2 > 0xFE) return 0;
      // Dropping the high bits gives the JIS code: U+3042 is A4 A2 in EUC-JP and becomes 0x2422.
      return unsigned((b1 & 0x7F) << 8 | (b2 & 0x7F));
    }
  }
  return 0;
}

bool GlyphSource::Draw(char32_t code, DrawnGlyph& out) {
  if (!error_.empty()) return false;
  const unsigned fileCode = FileCode(code);
  if (fileCode == 0) return false;
  FT_Face face = lib_->face;
  const FT_UInt index = FT_Get_Char_Index(face, fileCode);
  // Index 0 is the font's missing-character glyph; refusing it lets Bake try the next source.
  if (index == 0) return false;
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) return false;
  if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP &&
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0)
    return false;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  const int w = int(bitmap.width), h = int(bitmap.rows);
  auto lit = [&](int x, int y) {
    const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
    // One-bit rows hold eight pixels a byte, leftmost in the high bit: x = 10 is bit 5 of byte 1.
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x >> 3] >> (7 - (x & 7)) & 1) != 0;
    return row[x] >= 128;
  };
  // The box starts inside out, so x2 stays -1 if no pixel is lit.
  int x1 = w, y1 = h, x2 = -1, y2 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (lit(x, y)) {
        x1 = std::min(x1, x);
        x2 = std::max(x2, x);
        y1 = std::min(y1, y);
        y2 = std::max(y2, y);
      }
  out = DrawnGlyph{};
  // Rounded to the nearest pixel: 480/64, or 7.5, becomes 8. It is set before the blank test
  // because a space still moves the pen.
  out.advance = int((face->glyph->advance.x + 32) >> 6);
  if (x2 < 0) return true;  // a blank
  out.x = face->glyph->bitmap_left + x1;
  // Heights count upwards from the baseline, so cropping y1 empty rows lowers the top.
  out.top = face->glyph->bitmap_top - y1;
  out.w = x2 - x1 + 1;
  out.h = y2 - y1 + 1;
  out.ink.resize(std::size_t(out.w) * std::size_t(out.h));
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) out.ink[std::size_t(y * out.w + x)] = lit(x1 + x, y1 + y) ? 1 : 0;
  return true;
}

}  // namespace glyphbaker
