// The page draws no text until the glyph tables are baked at build time:
// every line is left out, the rest of the picture is the game's.
#include <memory>

#include "platform/common/text.h"

namespace gh {

FontFace FaceFromName(const char*) { return FontFace::Gothic; }

struct TextRenderer::Impl {};
TextRenderer::TextRenderer() = default;
TextRenderer::~TextRenderer() = default;
bool TextRenderer::Render(std::string_view, int, FontFace, bool, TextMask&) { return false; }
bool TextRenderer::RenderLine(std::string_view, int, FontFace, bool, TextMask&) { return false; }

}  // namespace gh
