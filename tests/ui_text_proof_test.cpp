// Every string the game draws, at its size and colour: collected by drawing
// each screen and HUD state once, checked for letters that read alike, and laid
// out on proof pages (text-proof-N.png in the working directory) for people to
// look at.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "app/diagnostics.h"
#include "app/game.h"
#include "battle/floating_text_kinds.h"
#include "battle/missions.h"
#include "platform/backends.h"
#include "platform/common/text.h"
#include "support/call_log_platform.h"
#include "support/recording_platform.h"
#include "ui/floating_texts.h"
#include "ui/interface_layer.h"
#include "ui/interface_state.h"
#include "ui/tooltips.h"

namespace gh {
namespace {

struct DrawnText {
  int size;
  bool mincho;
  Color color;
  std::string text;
  auto operator<=>(const DrawnText&) const = default;
};

// Reads the fake platform's log the way the backend draws: the size and face
// are global state set before each DrawText.
std::set<DrawnText> TextsIn(const std::vector<std::string>& calls) {
  std::set<DrawnText> texts;
  int size = 16;
  bool mincho = false;
  for (const std::string& call : calls) {
    std::istringstream in(call);
    std::string name;
    in >> name;
    if (name == "SetFontSize") {
      in >> size;
    } else if (name == "SetFontFace") {
      mincho = FaceFromName(call.c_str() + name.size() + 1) == FontFace::Mincho;
    } else if (name == "DrawText") {
      int x = 0, y = 0;
      Color color = 0;
      in >> x >> y >> std::hex >> color;
      std::string text;
      std::getline(in >> std::ws, text);
      if (!text.empty()) texts.insert({size, mincho, color, text});
    }
  }
  return texts;
}

// Draws each screen and battle state once and gathers what was written.
std::set<DrawnText> EveryDrawnText() {
  test::CallLogPlatform p;
  auto game = NewGame();
  test::HandlesAreIds(*game);
  Game& g = *game;
  g.save.missionsCleared = 4;
  g.save.stones = 1234;
  auto draw = [&](SceneId scene) {
    g.ui.scene = scene;
    g.world.mouseX = (g.world.mouseX + 7) % 300;  // a moving pointer shows the return hint
    DrawInterfaceBeforeEndings(g, p);
    DrawInterfaceLayer(g, p);
  };
  for (SceneId scene : {Title, Options, Base, MissionSelect, Enhancement}) draw(scene);
  for (int qid = 0; qid < kMissionCount; ++qid) {
    g.world.QID = qid;
    draw(Briefing);
  }
  g.save.stones = 250000;
  draw(Enhancement);

  g.world.waveCount = 5;
  g.world.slotType[0] = 1;
  g.world.SkillSlot[0].charges = 12;
  AppendFloatingText(g.ui.texts, kFloatNumber, 100, 100, 1250, 0, 0);
  AppendFloatingText(g.ui.texts, kFloatPickedUp, 100, 120, 3, 10, -20);
  AppendFloatingText(g.ui.texts, kFloatPutDown, 100, 140, 1, 201, -20);
  draw(Battle);
  draw(Paused);
  g.world.battleResult = 1;
  g.world.actors[0].deathTimer = 120;
  draw(Battle);
  g.world.battleResult = 5;
  g.world.resultTimer = 10;
  draw(Battle);

  // The battle's windows, each tooltip (the mincho face is set from the first
  // one on), the controls card and the volume readout.
  g.world.battleResult = 0;
  g.ui.statusActor = 0;
  g.world.openBag[0] = 0;
  for (int tab : {0, 1}) {
    g.ui.statusTab = tab;
    draw(Battle);
  }
  for (int item = 0; item < 1000; ++item) {
    if (*ItemTooltipName(item) == '\0') continue;
    g.ui.tooltipKind = kTooltipItem;
    g.ui.tooltipData = ItemEntry{};
    g.ui.tooltipData.item = item;
    g.ui.tooltipData.amount = 7;
    draw(Battle);
  }
  for (int kind : {kTooltipEquipment, kTooltipTab, kTooltipStat, kTooltipEmptySlot})
    for (int data = 0; data < 10; ++data) {
      g.ui.tooltipKind = kind;
      g.ui.tooltipData = ItemEntry{};
      g.ui.tooltipData.item = data;
      draw(Battle);
    }
  g.ui.tooltipKind = kTooltipNone;
  g.ui.statusActor = -1;
  g.world.openBag[0] = -1;
  g.overlays.controlsCardOpen = 1;
  draw(Base);
  g.overlays.controlsCardOpen = 0;
  for (int mute : {0, 1}) {
    g.settings.mute = mute;
    g.settings.volume = 100;
    g.overlays.volumeTimer = 10;
    draw(Base);
  }

  g.app.developerMode = 10;
  DrawDebugReadouts(g, p);
  g.app.averageFrameMs = 16;
  DrawFrameTimeMeter(g, p);
  return TextsIn(p.calls);
}

std::string MaskKey(const TextMask& m) {
  std::string key = std::to_string(m.w) + "x" + std::to_string(m.h) + ":";
  key.append(reinterpret_cast<const char*>(m.bits), std::size_t(m.w) * std::size_t(m.h));
  return key;
}

// Rows of ink in a mask.
int InkHeight(const TextMask& m) {
  int top = m.h, bottom = -1;
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      if (m.bits[std::size_t(y) * std::size_t(m.w) + std::size_t(x)] != 0) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return bottom - top + 1;
}

// At every size the game draws, in both faces (the face is global state, so
// after the first mincho tooltip the menus are drawn in it too), no two Latin
// letters or digits come out as the same bitmap, and a lowercase "e" has the
// five rows it needs for its bar and both bowls: with four, "e" reads as "a".
TEST(GameFonts, LettersAndDigitsReadApartAtEverySizeDrawn) {
  const std::set<DrawnText> texts = EveryDrawnText();
  std::set<int> sizes;
  for (const DrawnText& t : texts) sizes.insert(t.size);
  ASSERT_TRUE(sizes.count(10) && sizes.count(12) && sizes.count(16) && sizes.count(50));

  const std::string glyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  TextRenderer renderer;
  for (FontFace face : {FontFace::Gothic, FontFace::Mincho})
    for (int size : sizes) {
      const char* faceName = face == FontFace::Mincho ? "mincho" : "gothic";
      std::vector<std::string> keys;
      for (char c : glyphs) {
        TextMask mask;
        ASSERT_TRUE(renderer.Render(std::string_view(&c, 1), size, face, false, mask))
            << faceName << " " << size << " '" << c << "'";
        keys.push_back(MaskKey(mask));
      }
      for (std::size_t i = 0; i < glyphs.size(); ++i)
        for (std::size_t j = i + 1; j < glyphs.size(); ++j)
          EXPECT_NE(keys[i], keys[j]) << faceName << " at " << size << " draws '" << glyphs[i]
                                      << "' and '" << glyphs[j] << "' alike";
      TextMask e;
      ASSERT_TRUE(renderer.Render("e", size, face, false, e));
      EXPECT_GE(InkHeight(e), 5) << faceName << " at " << size;
    }
}

// Every string the game draws has every character in the baked tables, in
// the face it is drawn in and in the other (the face is global state, so any
// label may come out in either), at the size it is drawn at.
TEST(GameFonts, EveryStringTheGameDrawsIsBaked) {
  const std::set<DrawnText> texts = EveryDrawnText();
  TextRenderer renderer;
  std::set<std::string> seen;
  for (const DrawnText& t : texts) {
    seen.insert(t.text);
    for (FontFace face : {FontFace::Gothic, FontFace::Mincho}) {
      const BakedFont* font = renderer.FontFor(t.size, face);
      ASSERT_NE(font, nullptr);
      EXPECT_EQ(font->size, t.size) << "no table baked for size " << t.size << " (\"" << t.text << "\")";
      const char32_t missing = TextRenderer::FirstMissing(*font, t.text);
      EXPECT_EQ(missing, 0u) << "\"" << t.text << "\" at " << t.size << (face == FontFace::Mincho ? " mincho" : " gothic")
                            << " lacks U+" << std::hex << unsigned(missing);
    }
  }
  // The collection reaches the windows, the tooltips, the card and the readout.
  for (const char* s : {"ゴーレム召喚の書[7]", "スキル書", "F1", "消音", "Muted", "Volume 100%"})
    EXPECT_TRUE(seen.count(s)) << s;
}

// Lays the strings out a page at a time, each in its own size and colour on
// the menus' backdrop, one line each, and checks every one left ink.
TEST(GameFonts, ProofPagesShowEveryString) {
  const std::set<DrawnText> texts = EveryDrawnText();
  ASSERT_GT(texts.size(), 40u);
  auto p = CreateHeadlessPlatform(HeadlessOptions{});
  int page = 0, y = 0, onPage = 0;
  auto finishPage = [&] {
    ++page;
    EXPECT_TRUE(p->SaveScreenshot("text-proof-" + std::to_string(page) + ".png"));
    y = 0;
    onPage = 0;
  };
  const Color backdrop = Platform::MakeColor(25, 25, 25);
  for (const DrawnText& t : texts) {
    const int line = t.size + 3;
    if (onPage > 0 && y + line > kScreenHeight) finishPage();
    if (onPage == 0) p->DrawBox(0, 0, kScreenWidth, kScreenHeight, backdrop, 1);
    p->DrawBox(0, y, kScreenWidth, y + line, backdrop, 1);
    p->SetFontSize(t.size);
    p->SetFontFace(t.mincho ? "ＭＳ 明朝" : "", -1);
    p->DrawText(2, y + 1, t.color, "%s", t.text.c_str());
    bool inked = false;
    for (int yy = y; yy < std::min(y + line, kScreenHeight) && !inked; ++yy)
      for (int x = 0; x < kScreenWidth && !inked; ++x) inked = !(PixelAt(*p, x, yy) == Rgb{25, 25, 25});
    EXPECT_TRUE(inked) << t.text << " at " << t.size;
    y += line;
    ++onPage;
  }
  if (onPage > 0) finishPage();
}

}  // namespace
}  // namespace gh
