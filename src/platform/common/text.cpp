#include "platform/common/text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/font_configuration.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GH_ADDRESS_SANITIZER 1  // clang's way of saying it
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(GH_ADDRESS_SANITIZER)
// Fontconfig loses a few bytes for good while it parses the system's font
// configuration, and D-Bus (which SDL uses on a desktop) keeps its connection
// buffers to the end, outside anything we hold; leak checking should not
// blame every program that draws text or opens a window for them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
#endif

namespace gh {

namespace {

constexpr int kFontSlots = 24;
constexpr int kGlyphSlots = 4096;  // a power of two
constexpr std::size_t kGlyphPixels = std::size_t(4) << 20;
constexpr int kMaxLineCodes = 1024;
constexpr std::size_t kPictureReserve = std::size_t(64) << 10;
// The digits of a face, size and weight are all drawn the first time it is
// used: a count or a damage number may show a digit for the first time at any
// moment of play, while any other line shows all its characters when it is
// first drawn.
constexpr std::string_view kDigits = "0123456789";

// The exact files the game draws with, chosen by looking at every label at its
// size: at 10 pixels IPA Gothic smudges "e" into "a", so the smallest gothic
// text comes from MigMix 1M (whose kana are less clear from 12 pixels up,
// where IPA Gothic reads well); IPA Mincho draws "O" as "0" and "l" as "1",
// so the mincho face is IPAex Mincho. Asking fontconfig for a
// family alone would also accept Debian's fonts-japanese-*.ttf alternatives,
// which follow whichever Japanese font package was installed last.
constexpr PinnedFont kPinned[] = {
    {FontFace::Gothic, 11, "MigMix 1M", "migmix-1m-regular.ttf", "fonts-migmix"},
    {FontFace::Gothic, 256, "IPAGothic", "ipag.ttf", "fonts-ipafont-gothic"},
    {FontFace::Mincho, 256, "IPAexMincho", "ipaexm.ttf", "fonts-ipaexfont-mincho"},
};
constexpr int kPinnedCount = int(std::size(kPinned));

int PinnedIndex(FontFace face, int size) {
  for (int i = 0; i < kPinnedCount; ++i)
    if (kPinned[i].face == face && size <= kPinned[i].maxSize) return i;
  return kPinnedCount - 1;
}

std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The path of the pinned file among the fonts fontconfig knows, or "".
std::string FindPinnedFile(const PinnedFont& pinned) {
  std::string path;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  if (pattern == nullptr || objects == nullptr ||
      !FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(pinned.family))) {
    if (objects != nullptr) FcObjectSetDestroy(objects);
    if (pattern != nullptr) FcPatternDestroy(pattern);
    return path;
  }
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  for (int i = 0; fonts != nullptr && i < fonts->nfont && path.empty(); ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    const std::string_view found = reinterpret_cast<const char*>(file);
    if (BaseName(found) == pinned.file) path = found;
  }
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return path;
}

// Characters the font library sets one after another, each as it draws it
// alone: the scripts the game writes in. Others (combining marks, scripts it
// shapes, control characters) go through its own line layout.
bool LaidOutAlone(char32_t c) {
  return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x300) || (c >= 0x2000 && c < 0x20D0) ||
         (c >= 0x2100 && c < 0x2E80) || (c >= 0x3000 && c < 0x3099) || (c >= 0x309B && c < 0x3100) ||
         (c >= 0x4E00 && c < 0xA000) || (c >= 0xFF00 && c < 0xFFF0);
}

}  // namespace

void ReadFontConfiguration() { FcInit(); }

std::span<const PinnedFont> PinnedFonts() { return kPinned; }

const PinnedFont& PinnedFontFor(FontFace face, int size) { return kPinned[PinnedIndex(face, size)]; }

std::string PinnedFontPath(const PinnedFont& pinned) { return FindPinnedFile(pinned); }

FontFace FaceFromName(const char* name) {
  if (name != nullptr && std::strstr(name, "明朝") != nullptr) return FontFace::Mincho;
  return FontFace::Gothic;
}

struct TextRenderer::Impl {
  struct FontSlot {
    FontFace face = FontFace::Gothic;
    int size = 0;
    TTF_Font* font = nullptr;
    std::uint64_t lastUse = 0;
    std::array<bool, 2> digitsKept{};  // plain, bold
  };
  // One character as the font library draws it alone: its picture, where the
  // pen stands in that picture, and how far the pen moves on.
  struct Glyph {
    bool used = false;
    bool drawable = false;  // false when the font library could not draw it
    FontFace face = FontFace::Gothic;
    int size = 0;
    bool bold = false;
    char32_t code = 0;
    int left = 0, right = 0, top = 0, bottom = 0, advance = 0;
    int ascent = 0, lineHeight = 0;  // of the font it came from
    int w = 0, h = 0, penX = 0, penY = 0;
    std::size_t bits = 0;  // offset in glyphPixels
  };

  bool ttfStarted = false;
  bool ttfFailed = false;
  bool reported = false;
  std::array<int, kPinnedCount> pathState{};  // 0 not looked up, 1 found, -1 missing
  std::array<std::string, kPinnedCount> path;
  std::array<FontSlot, kFontSlots> fonts;
  std::uint64_t clock = 0;

  // Every glyph drawn so far, in a table and a pixel store of fixed size that
  // are emptied together when either fills up.
  std::vector<Glyph> glyphs = std::vector<Glyph>(kGlyphSlots);
  int glyphCount = 0;
  // Not cleared: its pages are touched only as glyphs fill them, not all
  // while the first frame waits.
  std::unique_ptr<std::uint8_t[]> glyphPixels =
      std::make_unique_for_overwrite<std::uint8_t[]>(kGlyphPixels);
  std::size_t glyphPixelsUsed = 0;
  std::uint64_t glyphGeneration = 0;  // raised each time the store is emptied

  // One line of text being laid out, and its picture.
  std::array<char32_t, kMaxLineCodes> codes{};
  std::array<const Glyph*, kMaxLineCodes> lineGlyphs{};
  std::array<int, kMaxLineCodes> pens{};
  std::vector<std::uint8_t> picture = std::vector<std::uint8_t>(kPictureReserve);

  ~Impl() {
    for (FontSlot& f : fonts)
      if (f.font != nullptr) TTF_CloseFont(f.font);
    if (ttfStarted) TTF_Quit();
  }

  void ReportOnce(const char* what) {
    if (reported) return;
    reported = true;
    std::fprintf(stderr, "gloamhold: %s; text will not be drawn\n", what);
  }

  FontSlot* Font(FontFace face, int size) {
    ++clock;
    FontSlot* oldest = &fonts[0];
    for (FontSlot& f : fonts) {
      if (f.font != nullptr && f.face == face && f.size == size) {
        f.lastUse = clock;
        return &f;
      }
      if (f.lastUse < oldest->lastUse) oldest = &f;
    }
    if (ttfFailed) return nullptr;
    if (!ttfStarted) {
      if (TTF_Init() != 0) {
        ttfFailed = true;
        ReportOnce("the font renderer did not start");
        return nullptr;
      }
      ttfStarted = true;
    }
    const int which = PinnedIndex(face, size);
    if (pathState[which] == 0) {
      path[which] = FindPinnedFile(kPinned[which]);
      pathState[which] = path[which].empty() ? -1 : 1;
    }
    if (pathState[which] < 0) {
      const PinnedFont& pinned = kPinned[which];
      const std::string what = std::string("font ") + pinned.family + " (" + pinned.file +
                               ", Debian package " + pinned.package + ") not found";
      ReportOnce(what.c_str());
      return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path[which].c_str(), size);
    if (font == nullptr) {
      const std::string what = "font " + path[which] + " could not be opened";
      ReportOnce(what.c_str());
      return nullptr;
    }
    // Sharp pixels: glyph outlines hinted for one-bit rendering.
    TTF_SetFontHinting(font, TTF_HINTING_MONO);
    if (oldest->font != nullptr) TTF_CloseFont(oldest->font);
    *oldest = FontSlot{face, size, font, clock};
    return oldest;
  }

  TTF_Font* StyledFont(FontFace face, int size, bool bold) {
    FontSlot* slot = Font(face, size);
    if (slot == nullptr) return nullptr;
    const int style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    if (TTF_GetFontStyle(slot->font) != style) TTF_SetFontStyle(slot->font, style);
    if (!slot->digitsKept[bold]) {
      slot->digitsKept[bold] = true;
      for (const char digit : kDigits)
        if (KeptGlyph(face, size, bold, char32_t(digit)) == nullptr)
          DrawGlyph(slot->font, face, size, bold, char32_t(digit));
    }
    return slot->font;
  }

  // A solid rendering is 8-bit: index 0 is the background.
  static void CopyBits(SDL_Surface* surface, std::uint8_t* out) {
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                        std::size_t(y) * std::size_t(surface->pitch);
      for (int x = 0; x < surface->w; ++x) out[std::size_t(y) * std::size_t(surface->w) + x] = row[x] != 0;
    }
    SDL_UnlockSurface(surface);
  }

  void EmptyGlyphs() {
    for (FontSlot& f : fonts) f.digitsKept = {};
    std::fill(glyphs.begin(), glyphs.end(), Glyph{});
    glyphCount = 0;
    glyphPixelsUsed = 0;
    ++glyphGeneration;
  }

  static std::size_t Hash(FontFace face, int size, bool bold, char32_t code) {
    std::size_t h = std::size_t(code) * 0x9E3779B1u;
    h ^= std::size_t(size) * 0x85EBCA77u + std::size_t(face) * 0xC2B2AE3Du + (bold ? 0x27D4EB2Fu : 0);
    return h & (kGlyphSlots - 1);
  }

  const Glyph* KeptGlyph(FontFace face, int size, bool bold, char32_t code) const {
    for (std::size_t i = Hash(face, size, bold, code); glyphs[i].used; i = (i + 1) & (kGlyphSlots - 1)) {
      const Glyph& g = glyphs[i];
      if (g.code == code && g.size == size && g.face == face && g.bold == bold) return &g;
    }
    return nullptr;
  }

  // Draws a glyph with the font library (`font` set to the weight) and keeps it.
  const Glyph* DrawGlyph(TTF_Font* font, FontFace face, int size, bool bold, char32_t code) {
    Glyph g{true, false, face, size, bold, code};
    g.ascent = TTF_FontAscent(font);
    g.lineHeight = TTF_FontHeight(font);
    g.drawable =
        TTF_GlyphMetrics32(font, code, &g.left, &g.right, &g.bottom, &g.top, &g.advance) == 0;
    // A blank (a space) may come without a picture.
    SDL_Surface* surface =
        g.drawable ? TTF_RenderGlyph32_Solid(font, code, SDL_Color{255, 255, 255, 255}) : nullptr;
    if (surface != nullptr) {
      g.w = surface->w;
      g.h = surface->h;
    }
    g.penX = std::max(0, -g.left);
    g.penY = std::max(0, g.top - g.ascent);
    const std::size_t pixels = std::size_t(g.w) * std::size_t(g.h);
    if (glyphCount + 1 > kGlyphSlots * 3 / 4 || glyphPixelsUsed + pixels > kGlyphPixels)
      EmptyGlyphs();
    if (pixels > kGlyphPixels) g.drawable = false;
    if (surface != nullptr) {
      if (g.drawable) {
        g.bits = glyphPixelsUsed;
        glyphPixelsUsed += pixels;
        CopyBits(surface, glyphPixels.get() + g.bits);
      }
      SDL_FreeSurface(surface);
    }
    std::size_t i = Hash(face, size, bold, code);
    while (glyphs[i].used) i = (i + 1) & (kGlyphSlots - 1);
    glyphs[i] = g;
    ++glyphCount;
    return &glyphs[i];
  }

  // The kept glyph, drawn by the font library the first time it is asked
  // for; nullptr when there is no font.
  const Glyph* FindGlyph(FontFace face, int size, bool bold, char32_t code) {
    if (const Glyph* g = KeptGlyph(face, size, bold, code)) return g;
    TTF_Font* font = StyledFont(face, size, bold);
    if (font == nullptr) return nullptr;
    // Setting up the font may have drawn it among the digits.
    if (const Glyph* g = KeptGlyph(face, size, bold, code)) return g;
    return DrawGlyph(font, face, size, bold, code);
  }

  // Fills `codes` from UTF-8; false for text this layout does not handle
  // (broken UTF-8, a line too long, or characters the font library would
  // shape together).
  bool Decode(std::string_view utf8, int& count) {
    count = 0;
    for (std::size_t i = 0; i < utf8.size();) {
      const auto lead = static_cast<unsigned char>(utf8[i]);
      int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
      if (length == 0 || i + std::size_t(length) > utf8.size()) return false;
      char32_t code = length == 1 ? lead : lead & (0x7F >> length);
      for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[i + std::size_t(k)]);
        if ((next & 0xC0) != 0x80) return false;
        code = (code << 6) | (next & 0x3F);
      }
      if (!LaidOutAlone(code) || count == kMaxLineCodes) return false;
      codes[std::size_t(count++)] = code;
      i += std::size_t(length);
    }
    return true;
  }

  // The glyphs of the decoded line; false when one is missing, or when the
  // store was emptied on the way (then those found first are gone).
  bool FindLineGlyphs(int count, int size, FontFace face, bool bold) {
    const std::uint64_t generation = glyphGeneration;
    for (int i = 0; i < count; ++i) {
      const Glyph* g = FindGlyph(face, size, bold, codes[std::size_t(i)]);
      if (g == nullptr || !g->drawable || glyphGeneration != generation) return false;
      lineGlyphs[std::size_t(i)] = g;
    }
    return true;
  }

  // Lays out the line glyph by glyph as the font library lays out a line of
  // solid text, and composes it in `picture`.
  bool Compose(std::string_view utf8, int size, FontFace face, bool bold, TextMask& out) {
    int count = 0;
    if (!Decode(utf8, count)) return false;
    if (!FindLineGlyphs(count, size, face, bold) && !FindLineGlyphs(count, size, face, bold))
      return false;
    // Bold glyphs are widened but move the pen as far as plain ones.
    const int widening = bold ? size / 10 : 0;
    int pen = 0, left = 0, right = 0, top = 0, bottom = 0;
    for (int i = 0; i < count; ++i) {
      const Glyph& g = *lineGlyphs[std::size_t(i)];
      pens[std::size_t(i)] = pen;
      left = std::min(left, pen + g.left);
      right = std::max(right, pen + g.right);
      top = std::min(top, g.ascent - g.top);
      bottom = std::max({bottom, g.lineHeight, g.ascent - g.bottom});
      pen += g.advance - widening;
      right = std::max(right, pen);
    }
    out.w = right - left;
    out.h = bottom - top;
    if (out.w <= 0 || out.h <= 0) return true;
    picture.assign(std::size_t(out.w) * std::size_t(out.h), 0);
    for (int i = 0; i < count; ++i) {
      const Glyph& g = *lineGlyphs[std::size_t(i)];
      const int ox = pens[std::size_t(i)] - left - g.penX, oy = -top - g.penY;
      const std::uint8_t* src = glyphPixels.get() + g.bits;
      for (int y = 0; y < g.h; ++y) {
        if (oy + y < 0 || oy + y >= out.h) continue;
        std::uint8_t* row = picture.data() + std::size_t(oy + y) * std::size_t(out.w);
        for (int x = 0; x < g.w; ++x)
          if (src[y * g.w + x] != 0 && ox + x >= 0 && ox + x < out.w) row[ox + x] = 1;
      }
    }
    out.bits = picture.data();
    return true;
  }

  bool RenderWhole(std::string_view utf8, int size, FontFace face, bool bold, TextMask& out) {
    out = TextMask{};
    if (utf8.empty() || size <= 0) return false;
    TTF_Font* font = StyledFont(face, size, bold);
    if (font == nullptr) return false;
    const std::string text(utf8);
    SDL_Surface* surface = TTF_RenderUTF8_Solid(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return false;
    out.w = surface->w;
    out.h = surface->h;
    picture.assign(std::size_t(out.w) * std::size_t(out.h), 0);
    CopyBits(surface, picture.data());
    SDL_FreeSurface(surface);
    out.bits = picture.data();
    return out.w > 0;
  }

  bool Render(std::string_view utf8, int size, FontFace face, bool bold, TextMask& out) {
    out = TextMask{};
    if (utf8.empty() || size <= 0) return false;
    if (Compose(utf8, size, face, bold, out)) return out.w > 0 && out.h > 0;
    return RenderWhole(utf8, size, face, bold, out);
  }
};

TextRenderer::TextRenderer() : impl_(std::make_unique<Impl>()) {}
TextRenderer::~TextRenderer() = default;

bool TextRenderer::Render(std::string_view utf8, int size, FontFace face, bool bold,
                          TextMask& out) {
  return impl_->Render(utf8, size, face, bold, out);
}

bool TextRenderer::RenderLine(std::string_view utf8, int size, FontFace face, bool bold,
                              TextMask& out) {
  return impl_->RenderWhole(utf8, size, face, bold, out);
}

}  // namespace gh
