#include "platform/common/text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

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
constexpr int kTextSlots = 128;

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

}  // namespace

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
  };
  struct TextSlot {
    bool used = false;
    std::string text;
    int size = 0;
    FontFace face = FontFace::Gothic;
    bool bold = false;
    int w = 0, h = 0;
    std::vector<std::uint8_t> bits;
    std::uint64_t lastUse = 0;
  };

  bool ttfStarted = false;
  bool ttfFailed = false;
  bool reported = false;
  std::array<int, kPinnedCount> pathState{};  // 0 not looked up, 1 found, -1 missing
  std::array<std::string, kPinnedCount> path;
  std::array<FontSlot, kFontSlots> fonts;
  std::array<TextSlot, kTextSlots> texts;
  std::uint64_t clock = 0;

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

  TTF_Font* Font(FontFace face, int size) {
    FontSlot* oldest = &fonts[0];
    for (FontSlot& f : fonts) {
      if (f.font != nullptr && f.face == face && f.size == size) {
        f.lastUse = clock;
        return f.font;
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
    return font;
  }

  static void Fill(const TextSlot& slot, TextMask& out) {
    out.w = slot.w;
    out.h = slot.h;
    out.bits = slot.bits.data();
  }

  bool Render(std::string_view utf8, int size, FontFace face, bool bold, TextMask& out) {
    out = TextMask{};
    if (utf8.empty() || size <= 0) return false;
    ++clock;
    TextSlot* victim = &texts[0];
    for (TextSlot& t : texts) {
      if (t.used && t.size == size && t.face == face && t.bold == bold && t.text == utf8) {
        t.lastUse = clock;
        Fill(t, out);
        return t.w > 0;
      }
      if (!t.used || (victim->used && t.lastUse < victim->lastUse)) victim = &t;
    }
    TTF_Font* font = Font(face, size);
    if (font == nullptr) return false;
    const int style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    if (TTF_GetFontStyle(font) != style) TTF_SetFontStyle(font, style);

    TextSlot& slot = *victim;
    slot.used = true;
    slot.text.assign(utf8);
    slot.size = size;
    slot.face = face;
    slot.bold = bold;
    slot.lastUse = clock;
    slot.w = slot.h = 0;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Solid(font, slot.text.c_str(), white);
    if (surface == nullptr) return false;  // remembered as nothing to draw
    slot.w = surface->w;
    slot.h = surface->h;
    slot.bits.assign(std::size_t(slot.w) * std::size_t(slot.h), 0);
    SDL_LockSurface(surface);
    // A solid rendering is 8-bit: index 0 is the background.
    for (int y = 0; y < slot.h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                        std::size_t(y) * std::size_t(surface->pitch);
      for (int x = 0; x < slot.w; ++x)
        slot.bits[std::size_t(y) * std::size_t(slot.w) + x] = row[x] != 0 ? 1 : 0;
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    Fill(slot, out);
    return slot.w > 0;
  }
};

TextRenderer::TextRenderer() : impl_(std::make_unique<Impl>()) {}
TextRenderer::~TextRenderer() = default;

bool TextRenderer::Render(std::string_view utf8, int size, FontFace face, bool bold,
                          TextMask& out) {
  return impl_->Render(utf8, size, face, bold, out);
}

}  // namespace gh
