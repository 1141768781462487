// The interface sheet: swatches and slot frames, skill icons, the status
// window's parchment with its tabs, stat icons and empty equipment slots, the
// bag windows, and (from items.cpp) every item icon.
#include <cmath>

#include "art/palette.h"
#include "art/raster.h"
#include "sheets/items.h"
#include "sheets/sheets.h"

namespace assetgen::sheets {

namespace {

using namespace art;

// A 16 x 16 picture drawn alone, outlined, then placed.
template <class F>
void Cell16(IndexedImage& sheet, int x, int y, F paint, std::uint8_t ink = 0) {
  IndexedImage c(16, 16);
  paint(c);
  if (ink != 0) Outline(c, ink);
  Blit(sheet, c, x, y);
}

// A bevelled square frame, its centre left black.
void Frame(IndexedImage& c, std::uint8_t light, std::uint8_t dark, std::uint8_t edge) {
  FrameRect(c, 0, 0, 16, 16, edge);
  for (int k = 1; k < 15; ++k) {
    c.set(k, 1, light);
    c.set(1, k, light);
    c.set(k, 14, dark);
    c.set(14, k, dark);
  }
}

// ---- row 0: swatches and frames ----

void Swatches(IndexedImage& s) {
  // Dark slot ground: inset so the frame under it stays visible.
  Cell16(s, 0, 0, [](IndexedImage& c) {
    FillRect(c, 2, 2, 12, 12, C(R::Night, 0));
    FillRect(c, 2, 2, 12, 1, C(R::Ink, 1));
    FillRect(c, 2, 2, 1, 12, C(R::Ink, 1));
  });
  // Skill-bar slot frame.
  Cell16(s, 16, 0, [](IndexedImage& c) {
    Frame(c, C(R::Slate, 4), C(R::Slate, 1), C(R::Ink, 0));
    for (auto [x, y] : {std::pair{1, 1}, {14, 1}, {1, 14}, {14, 14}}) c.set(x, y, C(R::Amber, 1));
  });
  // Reload glow (added over a reloading slot): a bright cyan wash.
  Cell16(s, 32, 0, [](IndexedImage& c) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const double d = std::fabs(x - 7.5) + std::fabs(y - 7.5);
        c.at(x, y) = d < 7 ? C(R::Magic, 2) : C(R::Magic, 1);
      }
  });
  // Reload shade: one even dark colour, shown from the top down.
  Cell16(s, 48, 0, [](IndexedImage& c) { FillRect(c, 0, 0, 16, 16, C(R::Shadow, 1)); });
  // The picked multi-slot: a warm glow round the edge.
  Cell16(s, 80, 0, [](IndexedImage& c) {
    FrameRect(c, 0, 0, 16, 16, C(R::Amber, 1));
    FrameRect(c, 1, 1, 14, 14, C(R::Cloak, 2));
    for (int y = 2; y < 14; ++y)
      for (int x = 2; x < 14; ++x)
        if ((x + y) % 4 == 0) c.at(x, y) = C(R::Cloak, 1);
  });
}

// ---- skill icons ----

void SkillIcons(IndexedImage& s) {
  // The magic bolt: an icy orb streaking up and to the right.
  Cell16(s, 0, 16, [](IndexedImage& c) {
    FillEllipse(c, 8, 8, 7, 7, C(R::Night, 1));
    FillEllipse(c, 8, 8, 6, 6, C(R::Night, 2));
    ThickLine(c, 3.5, 12.5, 8.5, 7.5, 1.2, C(R::Magic, 1));
    ThickLine(c, 5.5, 10.5, 9.5, 6.5, 0.9, C(R::Magic, 2));
    FillEllipse(c, 10.5, 5.5, 2.6, 2.6, C(R::Magic, 3));
    c.set(10, 5, C(R::White, 0));
    c.set(11, 5, C(R::Magic, 4));
    c.set(13, 3, C(R::Magic, 3));
    c.set(7, 3, C(R::Magic, 2));
  }, C(R::Ink, 0));
  // The slide: a low, fast figure with dust behind.
  Cell16(s, 16, 48, [](IndexedImage& c) {
    FillEllipse(c, 8, 8, 7, 7, C(R::Night, 1));
    FillEllipse(c, 8, 8, 6, 6, C(R::Night, 2));
    Grid(c, 3, 4,
         {"......oo..",
          ".....oOOo.",
          "....oooOo.",
          "..ooooo...",
          ".oooo.k...",
          "ooo...kk..",
          "......bbb."},
         {{'o', C(R::Cloak, 2)}, {'O', C(R::Skin, 2)}, {'k', C(R::Dress, 2)}, {'b', C(R::Wood, 1)}});
    Line(c, 2, 6, 4, 6, C(R::Amber, 2));
    Line(c, 2, 9, 3, 9, C(R::Amber, 1));
    c.set(2, 12, C(R::Stone, 3));
    c.set(4, 12, C(R::Stone, 2));
  }, C(R::Ink, 0));
}

// ---- the status window ----

void Parchment(IndexedImage& s) {
  const int x0 = 320, y0 = 0, w = 112, h = 160;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Darker toward the edges, with soft stains, dithered between tones.
      const double ex = std::min(x, w - 1 - x), ey = std::min(y, h - 1 - y);
      const double edge = std::min(ex, ey);
      const double stain = Noise(x, y, 14.0, 21) * 0.7 + Noise(x, y, 5.0, 22) * 0.3;
      const double v = std::min(1.0, edge / 16.0) * 1.7 + stain * 0.8 + 0.05;
      const double t = std::clamp(v + (Bayer4(x, y) - 7.5) / 16.0 * 0.5, 0.0, 2.99);
      s.set(x0 + x, y0 + y, C(R::Parch, int(t)));
    }
  }
  // A wooden border with a gold thread.
  FrameRect(s, x0, y0, w, h, C(R::Ink, 0));
  FrameRect(s, x0 + 1, y0 + 1, w - 2, h - 2, C(R::Wood, 1));
  FrameRect(s, x0 + 2, y0 + 2, w - 4, h - 4, C(R::Gold, 0));
  // Divider under the tabs and above the equipment rows.
  for (int x = 6; x < w - 6; ++x) {
    s.set(x0 + x, y0 + 28, C(R::Parch, 0));
    s.set(x0 + x, y0 + 29, C(R::Parch, 3));
    s.set(x0 + x, y0 + 107, C(R::Parch, 0));
    s.set(x0 + x, y0 + 108, C(R::Parch, 3));
  }
  // The close box in the top right corner.
  FillRect(s, x0 + 97, y0 + 1, 14, 14, C(R::Red, 0));
  FrameRect(s, x0 + 97, y0 + 1, 14, 14, C(R::Red, 1));
  ThickLine(s, x0 + 100.5, y0 + 4.5, x0 + 107.5, y0 + 11.5, 0.8, C(R::White, 0));
  ThickLine(s, x0 + 107.5, y0 + 4.5, x0 + 100.5, y0 + 11.5, 0.8, C(R::White, 0));
}

void Tab(IndexedImage& s, int x, int y, bool active, bool grid) {
  Cell16(s, x, y, [active, grid](IndexedImage& c) {
    const R ramp = active ? R::Cloak : R::Parch;
    FillRect(c, 1, 1, 14, 14, C(ramp, active ? 2 : 1));
    FillRect(c, 1, 1, 14, 1, C(ramp, 3));
    FillRect(c, 1, 1, 1, 14, C(ramp, 3));
    FillRect(c, 1, 14, 14, 1, C(ramp, 0));
    const std::uint8_t ink = active ? C(R::Amber, 2) : C(R::Parch, 3);
    if (grid) {
      for (int k = 0; k < 4; ++k) FillRect(c, 4 + (k % 2) * 5, 4 + (k / 2) * 5, 3, 3, ink);
    } else {
      FillEllipse(c, 8, 6, 2.4, 2.4, ink);
      FillPolygon(c, {{3.5, 13}, {5, 9.5}, {11, 9.5}, {12.5, 13}}, ink);
    }
  }, C(R::Ink, 0));
}

void StatIcons(IndexedImage& s) {
  // Hit points: a red heart.
  Cell16(s, 304, 16, [](IndexedImage& c) {
    Grid(c, 2, 3,
         {".rr..rr.",
          "rWrrrrrr",
          "rrrrrrrd",
          "rrrrrrdd",
          ".rrrrdd.",
          "..rrdd..",
          "...dd..."},
         {{'r', C(R::Red, 2)}, {'d', C(R::Red, 1)}, {'W', C(R::Red, 3)}});
  }, C(R::Ink, 0));
  // Mana: a blue drop.
  Cell16(s, 304, 32, [](IndexedImage& c) {
    Grid(c, 4, 2,
         {"...b...",
          "...b...",
          "..bbb..",
          ".bWbbb.",
          "bWbbbbd",
          "bbbbbbd",
          "bbbbbdd",
          ".bbbdd.",
          "..ddd.."},
         {{'b', C(R::Blue, 2)}, {'d', C(R::Blue, 1)}, {'W', C(R::Blue, 3)}});
  }, C(R::Ink, 0));
  // Attack: a sword.
  Cell16(s, 304, 48, [](IndexedImage& c) {
    ThickLine(c, 5.5, 10.5, 12.5, 3.5, 0.9, C(R::Iron, 3));
    Line(c, 7, 10, 12, 5, C(R::Iron, 1));
    ThickLine(c, 3.5, 8.5, 7.5, 12.5, 0.8, C(R::Gold, 2));
    ThickLine(c, 5, 11, 3, 13, 0.7, C(R::Wood, 1));
  }, C(R::Ink, 0));
}

void SlotFrames(IndexedImage& s) {
  // The status window's slot frame.
  Cell16(s, 288, 32, [](IndexedImage& c) { Frame(c, C(R::Parch, 3), C(R::Parch, 0), C(R::Wood, 0)); });
  // The same, lit as a place to link a held stack.
  Cell16(s, 256, 32, [](IndexedImage& c) {
    Frame(c, C(R::Green, 1), C(R::Green, 0), C(R::Green, 0));
    for (auto [x, y] : {std::pair{2, 2}, {13, 2}, {2, 13}, {13, 13}}) c.set(x, y, C(R::Green, 1));
  });
  // The backing of a skill slot, under its icon.
  Cell16(s, 256, 16, [](IndexedImage& c) {
    FillRect(c, 1, 1, 14, 14, C(R::Night, 1));
    FillRect(c, 2, 2, 12, 12, C(R::Night, 0));
  });
  // The bin.
  Cell16(s, 288, 80, [](IndexedImage& c) {
    FillPolygon(c, {{4, 6}, {12, 6}, {11, 14}, {5, 14}}, C(R::Iron, 2));
    FillPolygon(c, {{8, 6}, {12, 6}, {11, 14}, {8, 14}}, C(R::Iron, 1));
    for (int x = 6; x <= 10; x += 2) Line(c, x, 8, x, 12, C(R::Iron, 0));
    FillRect(c, 3, 4, 10, 2, C(R::Iron, 3));
    FillRect(c, 7, 2, 3, 2, C(R::Iron, 2));
  }, C(R::Ink, 0));
}

// Empty equipment slots: dim outlines of what goes there.
void EquipmentSlots(IndexedImage& s) {
  const std::uint8_t fill = C(R::Parch, 0), edge = C(R::Parch, 2);
  auto slot = [&](int x, int y, std::initializer_list<const char*> rows) {
    Cell16(s, x, y, [&](IndexedImage& c) {
      Grid(c, 2, 2, rows, {{'#', fill}, {'+', edge}});
    });
  };
  // Hand (slot 1 shows it mirrored): an open glove.
  slot(288, 48,
       {"............",
        "....+.+.+...",
        "...+#+#+#+..",
        "...+#+#+#+..",
        "...+#+#+#+..",
        "+..+######+.",
        "+#.+######+.",
        ".+#+######+.",
        "..+#######+.",
        "...+######+.",
        "....+####+..",
        ".....++++..."});
  // Head: a helmet.
  slot(288, 64,
       {"............",
        "....++++....",
        "..++####++..",
        ".+########+.",
        ".+########+.",
        "+##########+",
        "+##++++++##+",
        "+#+......+#+",
        "+#+......+#+",
        ".++......++.",
        "............",
        "............"});
  // Body: a tunic.
  slot(272, 48,
       {"............",
        "..++....++..",
        ".+##+..+##+.",
        "+####++####+",
        "+##########+",
        ".+########+.",
        "..+######+..",
        "..+######+..",
        "..+######+..",
        "..+######+..",
        "..++++++++..",
        "............"});
  // Arm: a bracer.
  slot(272, 64,
       {"............",
        "....++++....",
        "...+####+...",
        "...+####+...",
        "...++++++...",
        "...+####+...",
        "...+####+...",
        "...++++++...",
        "...+####+...",
        "...+####+...",
        "....++++....",
        "............"});
  // Waist: a belt and buckle.
  slot(256, 48,
       {"............",
        "............",
        "............",
        "++++++++++++",
        "#####++#####",
        "####+##+####",
        "####+##+####",
        "#####++#####",
        "++++++++++++",
        "............",
        "............",
        "............"});
  // Necklace: a chain with a pendant.
  slot(240, 48,
       {"............",
        ".++......++.",
        ".+#+....+#+.",
        "..+#+..+#+..",
        "...+#++#+...",
        "....+##+....",
        "....+##+....",
        "...+####+...",
        "...+####+...",
        "....+##+....",
        ".....++.....",
        "............"});
  // Ornament: a ring.
  slot(240, 64,
       {"............",
        ".....++.....",
        "....+##+....",
        ".....++.....",
        "...++++++...",
        "..+#+..+#+..",
        ".+#+....+#+.",
        ".+#+....+#+.",
        ".+#+....+#+.",
        "..+#+..+#+..",
        "...++++++...",
        "............"});
  // Feet: a boot.
  slot(256, 64,
       {"............",
        "...++++.....",
        "...+##+.....",
        "...+##+.....",
        "...+##+.....",
        "...+##+.....",
        "...+##++....",
        "...+###++...",
        "...+#####++.",
        "...+#######+",
        "...+++++++++",
        "............"});
}

// ---- the skill-discard dialog ----

// Its buttons, 16 x 24 beside the tabs' parchment: a ring for yes, a cross
// for no, as the Japanese marks read.
void DialogButton(IndexedImage& s, int x0, bool yes) {
  IndexedImage c(16, 24);
  FillRect(c, 1, 1, 14, 22, C(R::Parch, 2));
  FillRect(c, 1, 1, 14, 1, C(R::Parch, 3));
  FillRect(c, 1, 1, 1, 22, C(R::Parch, 3));
  FillRect(c, 1, 22, 14, 1, C(R::Parch, 0));
  FillRect(c, 14, 1, 1, 22, C(R::Parch, 0));
  FrameRect(c, 0, 0, 16, 24, C(R::Wood, 0));
  for (auto [x, y] : {std::pair{1, 1}, {14, 1}, {1, 22}, {14, 22}}) c.set(x, y, C(R::Gold, 1));
  if (yes) {
    FillEllipse(c, 8, 12, 5.6, 5.6, C(R::Green, 0));
    FillEllipse(c, 8, 12, 3.4, 3.4, C(R::Parch, 2));
    c.set(6, 8, C(R::Green, 1));
    c.set(5, 9, C(R::Green, 1));
  } else {
    ThickLine(c, 4.5, 8.5, 11.5, 15.5, 1.1, C(R::Red, 2));
    ThickLine(c, 11.5, 8.5, 4.5, 15.5, 1.1, C(R::Red, 2));
    c.set(5, 8, C(R::Red, 3));
    c.set(10, 8, C(R::Red, 3));
  }
  Blit(s, c, x0, 0);
}

// ---- bag windows ----

void BagFrame(IndexedImage& s, int x0, int y0, R frameRamp, R clothRamp) {
  const int w = 80, h = 80;
  // The frame: lit on the top and left.
  FillRect(s, x0, y0, w, h, C(frameRamp, 1));
  for (int k = 1; k < w - 1; ++k) {
    s.set(x0 + k, y0 + 1, C(frameRamp, 2));
    s.set(x0 + k, y0 + h - 2, C(frameRamp, 0));
  }
  for (int k = 1; k < h - 1; ++k) {
    s.set(x0 + 1, y0 + k, C(frameRamp, 2));
    s.set(x0 + w - 2, y0 + k, C(frameRamp, 0));
  }
  FrameRect(s, x0, y0, w, h, C(R::Ink, 0));
  // The header, kept dark under the count.
  FillRect(s, x0 + 2, y0 + 2, w - 4, 10, C(R::Ink, 1));
  // The cloth inside, woven.
  for (int y = 14; y < h - 4; ++y)
    for (int x = 4; x < w - 4; ++x)
      s.set(x0 + x, y0 + y, ((x + y) % 4 == 0 || (x - y + 400) % 4 == 0) ? C(clothRamp, 1) : C(clothRamp, 0));
  FrameRect(s, x0 + 3, y0 + 13, w - 6, h - 16, C(R::Ink, 1));
  // Stitching round the cloth.
  for (int x = 6; x < w - 6; x += 3) {
    s.set(x0 + x, y0 + 15, C(frameRamp, 3));
    s.set(x0 + x, y0 + h - 6, C(frameRamp, 3));
  }
  // The close mark in the top right 10 x 10.
  FillRect(s, x0 + 70, y0 + 1, 9, 9, C(R::Red, 1));
  FrameRect(s, x0 + 70, y0 + 1, 9, 9, C(R::Red, 0));
  Line(s, x0 + 72, y0 + 3, x0 + 76, y0 + 7, C(R::White, 0));
  Line(s, x0 + 76, y0 + 3, x0 + 72, y0 + 7, C(R::White, 0));
}

}  // namespace

void DrawUiSheet(IndexedImage& sheet) {
  Swatches(sheet);
  SkillIcons(sheet);
  Parchment(sheet);
  Tab(sheet, 288, 0, false, false);
  Tab(sheet, 288, 16, true, false);
  Tab(sheet, 272, 0, false, true);
  Tab(sheet, 272, 16, true, true);
  StatIcons(sheet);
  SlotFrames(sheet);
  EquipmentSlots(sheet);
  DialogButton(sheet, 432, true);
  DialogButton(sheet, 448, false);
  // The heroine's bag is a leather satchel; the others a chest, a stone
  // coffer and an iron box.
  BagFrame(sheet, 0, 96, R::Cloak, R::Night);
  BagFrame(sheet, 80, 96, R::Wood, R::Slate);
  BagFrame(sheet, 160, 96, R::Stone, R::Night);
  BagFrame(sheet, 240, 96, R::Iron, R::Slate);
  DrawItemIcons(sheet);
}

}  // namespace assetgen::sheets
