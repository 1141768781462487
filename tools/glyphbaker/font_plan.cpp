#include "font_plan.h"

namespace glyphbaker {

namespace {

constexpr const char* kMplus = "xfonts-mplus";
constexpr const char* kShinonome = "xfonts-shinonome";
constexpr FontSource kIpaGothic{"opentype/ipafont-gothic/ipag.ttf", "fonts-ipafont-gothic", Encoding::Unicode};
constexpr FontSource kIpaexMincho{"opentype/ipaexfont-mincho/ipaexm.ttf", "fonts-ipaexfont-mincho",
                                  Encoding::Unicode};

// M+'s proportional Latin at 10 pixels draws a capital I as a bare stroke,
// like its l, and a zero just like its O; its fixed-width font has an I with
// serifs and a slashed zero that set them apart.
constexpr FontSource kPlainApart10{"X11/misc/mplus_f10r.pcf.gz", kMplus, Encoding::Unicode, "I0"};

// The small sizes come from fonts drawn pixel by pixel for that size, which
// keep M apart from W, m from n and 1 from ]: M+ at 10 and 12 pixels (its
// 10-pixel faces also for the controls card's keys at 11) for the
// gothic face, Shinonome at 14 and 16 (and its mincho from 12 up). Outline
// fonts at those sizes smudge Latin letters together. From 24 pixels up the
// outline fonts (IPA Gothic, IPAex Mincho) read well and are the only ones
// drawn that large. A character a bitmap font lacks comes from the outline
// font of its face at the same size.
const std::vector<BakedFontPlan> kPlan = {
    {0, 10,
     {kPlainApart10,
      {"X11/misc/mplus_h10r.pcf.gz", kMplus, Encoding::Unicode},
      {"X11/misc/mplus_j10r.pcf.gz", kMplus, Encoding::JisX0208},
      kIpaGothic}},
    {0, 11,
     {kPlainApart10,
      {"X11/misc/mplus_h10r.pcf.gz", kMplus, Encoding::Unicode},
      {"X11/misc/mplus_j10r.pcf.gz", kMplus, Encoding::JisX0208},
      kIpaGothic}},
    {0, 12,
     {{"X11/misc/mplus_f12r.pcf.gz", kMplus, Encoding::Unicode},
      {"X11/misc/mplus_j12r.pcf.gz", kMplus, Encoding::JisX0208},
      kIpaGothic}},
    {0, 14,
     {{"X11/misc/shnm7x14r.pcf.gz", kShinonome, Encoding::JisX0201},
      {"X11/misc/shnmk14.pcf.gz", kShinonome, Encoding::JisX0208},
      kIpaGothic}},
    {0, 16,
     {{"X11/misc/shnm8x16r.pcf.gz", kShinonome, Encoding::JisX0201},
      {"X11/misc/shnmk16.pcf.gz", kShinonome, Encoding::JisX0208},
      kIpaGothic}},
    {0, 24, {kIpaGothic}},
    {0, 30, {kIpaGothic}},
    {0, 50, {kIpaGothic}},
    {1, 10,
     {kPlainApart10,
      {"X11/misc/mplus_h10r.pcf.gz", kMplus, Encoding::Unicode},
      {"X11/misc/mplus_j10r.pcf.gz", kMplus, Encoding::JisX0208},
      kIpaexMincho}},
    {1, 11,
     {kPlainApart10,
      {"X11/misc/mplus_h10r.pcf.gz", kMplus, Encoding::Unicode},
      {"X11/misc/mplus_j10r.pcf.gz", kMplus, Encoding::JisX0208},
      kIpaexMincho}},
    {1, 12,
     {{"X11/misc/shnm6x12r.pcf.gz", kShinonome, Encoding::JisX0201},
      {"X11/misc/shnmk12min.pcf.gz", kShinonome, Encoding::JisX0208},
      kIpaexMincho}},
    {1, 14,
     {{"X11/misc/shnm7x14r.pcf.gz", kShinonome, Encoding::JisX0201},
      {"X11/misc/shnmk14min.pcf.gz", kShinonome, Encoding::JisX0208},
      kIpaexMincho}},
    {1, 16,
     {{"X11/misc/shnm8x16r.pcf.gz", kShinonome, Encoding::JisX0201},
      {"X11/misc/shnmk16min.pcf.gz", kShinonome, Encoding::JisX0208},
      kIpaexMincho}},
    {1, 24, {kIpaexMincho}},
    {1, 30, {kIpaexMincho}},
    {1, 50, {kIpaexMincho}},
};

}  // namespace

std::span<const BakedFontPlan> FontPlan() { return kPlan; }

}  // namespace glyphbaker
