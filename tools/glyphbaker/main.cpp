// glyphbaker: draws every character the game's strings use, in every face and
// size the game writes in, into glyph tables compiled into the game.
//
//   glyphbaker --out FILE.cpp --font-dir DIR --strings DIR [--strings DIR ...]
//
// The characters are the printable ASCII range and every other character in
// the C++ sources under each --strings folder; the fonts are the files of the
// font plan under --font-dir (normally /usr/share/fonts). The output is plain
// C++ source, written only when it changes; the same sources and fonts give
// the same bytes.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "font_plan.h"
#include "glyph_source.h"

namespace fs = std::filesystem;
using namespace glyphbaker;

namespace {

struct Options {
  std::string out;
  std::string fontDir;
  std::vector<std::string> stringDirs;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (arg == "--out") o.out = value;
    else if (arg == "--font-dir") o.fontDir = value;
    else if (arg == "--strings") o.stringDirs.push_back(value);
    else return false;
  }
  return !o.out.empty() && !o.fontDir.empty() && !o.stringDirs.empty();
}

// Adds every character of valid UTF-8 in `text` from U+00A0 up.
void AddCharacters(const std::string& text, std::set<char32_t>& chars) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length <= 1 || i + std::size_t(length) > text.size()) {
      ++i;
      continue;
    }
    char32_t code = lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
      valid = valid && (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    if (valid && code >= 0xA0 && code <= 0x10FFFF && !(code >= 0xD800 && code < 0xE000)) chars.insert(code);
    i += valid ? std::size_t(length) : 1;
  }
}

bool CollectCharacters(const std::vector<std::string>& dirs, std::set<char32_t>& chars) {
  for (char32_t c = 0x20; c < 0x7F; ++c) chars.insert(c);
  for (const std::string& dir : dirs) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string ext = it->path().extension().string();
      if (it->is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(it->path());
    }
    if (ec) {
      std::fprintf(stderr, "glyphbaker: cannot read %s: %s\n", dir.c_str(), ec.message().c_str());
      return false;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::ifstream in(file, std::ios::binary);
      AddCharacters(std::string(std::istreambuf_iterator<char>(in), {}), chars);
    }
  }
  return true;
}

struct BakedGlyphRecord {
  char32_t code;
  int x, y, w, h, advance;
  std::size_t bits;
};

struct BakedFontRecord {
  int face, size, ascent, lineHeight;
  std::vector<BakedGlyphRecord> glyphs;
  std::vector<std::uint8_t> bits;
  std::vector<std::string> files;
};

void PackBits(const DrawnGlyph& g, std::vector<std::uint8_t>& bits) {
  const std::size_t count = std::size_t(g.w) * std::size_t(g.h);
  const std::size_t start = bits.size();
  bits.resize(start + (count + 7) / 8, 0);
  for (std::size_t i = 0; i < count; ++i)
    if (g.ink[i] != 0) bits[start + i / 8] |= std::uint8_t(0x80 >> (i % 8));
}

bool Bake(const BakedFontPlan& plan, const std::string& fontDir, const std::set<char32_t>& chars,
          BakedFontRecord& font) {
  std::vector<std::unique_ptr<GlyphSource>> sources;
  for (const FontSource& s : plan.sources) {
    const std::string path = (fs::path(fontDir) / s.file).string();
    if (!fs::exists(path)) {
      std::fprintf(stderr, "glyphbaker: %s is missing: install the Debian package %s\n", path.c_str(), s.package);
      return false;
    }
    sources.push_back(std::make_unique<GlyphSource>(path, s.encoding, plan.size));
    if (!sources.back()->error().empty()) {
      std::fprintf(stderr, "glyphbaker: %s\n", sources.back()->error().c_str());
      return false;
    }
    font.files.push_back(s.file);
  }
  font.face = plan.face;
  font.size = plan.size;
  for (std::size_t i = 0; i < sources.size(); ++i)
    if (plan.sources[i].only == nullptr) {
      font.ascent = sources[i]->ascent();
      font.lineHeight = sources[i]->lineHeight();
      break;
    }
  std::string missing;
  for (const char32_t code : chars) {
    DrawnGlyph g;
    bool found = false;
    for (std::size_t i = 0; i < sources.size() && !found; ++i) {
      const char* only = plan.sources[i].only;
      if (only != nullptr && (code >= 0x80 || std::strchr(only, int(code)) == nullptr)) continue;
      found = sources[i]->Draw(code, g);
    }
    if (!found) {
      char name[16];
      std::snprintf(name, sizeof name, " U+%04X", unsigned(code));
      missing += name;
      continue;
    }
    font.glyphs.push_back({code, g.x, font.ascent - g.top, g.w, g.h, g.advance, font.bits.size()});
    PackBits(g, font.bits);
  }
  if (!missing.empty())
    std::fprintf(stderr, "glyphbaker: no font of %s %d has%s\n", plan.face == 1 ? "mincho" : "gothic", plan.size,
                 missing.c_str());
  return true;
}

std::string TableSource(const std::vector<BakedFontRecord>& fonts) {
  std::ostringstream o;
  o << "// Written by glyphbaker (tools/glyphbaker) from the game's sources and these\n"
       "// font files; do not edit.\n";
  for (const BakedFontRecord& f : fonts) {
    o << "//   " << (f.face == 1 ? "mincho " : "gothic ") << f.size << ":";
    for (const std::string& file : f.files) o << " " << file;
    o << "\n";
  }
  o << "#include \"platform/common/glyph_tables.h\"\n\nnamespace gh {\n\nnamespace {\n\n";
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    const BakedFontRecord& f = fonts[i];
    o << "constexpr std::uint8_t kBits" << i << "[] = {";
    for (std::size_t b = 0; b < f.bits.size(); ++b) {
      if (b % 24 == 0) o << "\n";
      o << int(f.bits[b]) << ",";
    }
    if (f.bits.empty()) o << "0";
    o << "\n};\n\nconstexpr BakedGlyph kGlyphs" << i << "[] = {\n";
    for (const BakedGlyphRecord& g : f.glyphs)
      o << "{" << unsigned(g.code) << "," << g.x << "," << g.y << "," << g.w << "," << g.h << "," << g.advance
        << "," << g.bits << "},\n";
    o << "};\n\n";
  }
  o << "constexpr BakedFont kFonts[] = {\n";
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    const BakedFontRecord& f = fonts[i];
    o << "{" << f.face << "," << f.size << "," << f.ascent << "," << f.lineHeight << ",kGlyphs" << i << ","
      << f.glyphs.size() << ",kBits" << i << "},\n";
  }
  o << "};\n\n}  // namespace\n\n"
       "BakedFonts GameBakedFonts() { return {kFonts, int(sizeof kFonts / sizeof kFonts[0])}; }\n\n"
       "}  // namespace gh\n";
  return o.str();
}

bool WriteIfChanged(const std::string& path, const std::string& text) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in && std::string(std::istreambuf_iterator<char>(in), {}) == text) return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return bool(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: glyphbaker --out FILE.cpp --font-dir DIR --strings DIR [--strings DIR ...]\n");
    return 2;
  }
  std::set<char32_t> chars;
  if (!CollectCharacters(options.stringDirs, chars)) return 1;
  std::vector<BakedFontRecord> fonts;
  for (const BakedFontPlan& plan : FontPlan()) {
    fonts.emplace_back();
    if (!Bake(plan, options.fontDir, chars, fonts.back())) return 1;
  }
  if (!WriteIfChanged(options.out, TableSource(fonts))) {
    std::fprintf(stderr, "glyphbaker: cannot write %s\n", options.out.c_str());
    return 1;
  }
  return 0;
}
