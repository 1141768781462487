/*
 * Looks up item texts and paints the one tooltip that the input steps left in Interface. Item
 * tooltips get their words from the table here, and the other kinds from StatusTooltipText.
 * Position and size are taken as prepared, so whoever prepares a tooltip must make the box large
 * enough for its text.
 */
#include "ui/tooltips.h"

#include "app/game.h"
#include "battle/item_kinds.h"
#include "platform/platform.h"
#include "ui/screens.h"
#include "ui/status_window.h"

namespace gh {

namespace {

struct ItemText {
  int item;
  const char* name;
  const char* category;
};

// Searched by number from the top, so gaps and any order are fine, but a repeated number would
// never get past its first entry.
constexpr ItemText kItemTexts[] = {
    {1, "石", "素材"},
    {3, "デアール", "硬貨"},
    {10, "魔法石", "素材"},
    {100, "剣", "武器"},
    {101, "大剣", "武器"},
    {102, "短剣", "武器"},
    {103, "棍棒", "武器"},
    {200, "空瓶", "素材"},
    {201, "回復薬", "消耗品"},
    {202, "マナ回復薬", "消耗品"},
    {300, "皮の帽子", "防具:頭"},
    {301, "鉄の鎧", "防具:胴"},
    {302, "皮の手袋", "防具:腕"},
    {303, "皮の脚衣", "防具:腰"},
    {304, "鉄の長靴", "防具:足"},
    {305, "青玉の首飾り", "首飾り"},
    {306, "鉄の指輪", "装飾"},
    {800, "ゴーレム召喚の書", "スキル書"},
};

const ItemText* FindItemText(int item) {
  for (const ItemText& t : kItemTexts) {
    if (t.item == item) return &t;
  }
  return nullptr;
}

constexpr int kTooltipAlpha = 160;
const Color kTooltipFill = Platform::MakeColor(0, 0, 1);

}  // namespace

// Unlisted items get the large box. A height of 38 holds the two 14 pixel lines, which start 4 and
// 20 pixels down.
TooltipSize ItemTooltipSize(int item) {
  if (item == 1 || item == kStoneItem) return {100, 38};
  if (item == 3) return {140, 38};
  return {160, 100};
}

// Unknown items give an empty string instead of null, because DrawTooltip passes the result
// straight to a %s.
const char* ItemTooltipName(int item) {
  const ItemText* t = FindItemText(item);
  return t ? t->name : "";
}

const char* ItemTooltipCategory(int item) {
  const ItemText* t = FindItemText(item);
  return t ? t->category : "";
}

void DrawTooltip(Game& game, Platform& platform) {
  const Interface& ui = game.ui;
  if (ui.tooltipKind == kTooltipNone) return;
  const int x = int(ui.tooltipX), y = int(ui.tooltipY);
  const int w = int(ui.tooltipW), h = int(ui.tooltipH);
  platform.SetBlendMode(1, kTooltipAlpha);
  platform.DrawBox(x, y, x + w, y + h, kTooltipFill, 1);
  platform.DrawBox(x, y, x + w, y + h, kWhite, 0);
  // Blending ends before the text, so only the box is translucent.
  platform.SetBlendMode(0, 0);
  platform.SetFontSize(14);
  platform.SetFontFace("ＭＳ 明朝", 0);
  if (ui.tooltipKind == kTooltipItem) {
    const ItemEntry& item = ui.tooltipData;
    // Class 0 items carry a count, so five stones read "石[5]"; other classes show the name alone.
    if (item.itemClass == 0) {
      platform.DrawText(x + 4, y + 4, kWhite, "%s[%d]", ItemTooltipName(item.item), item.amount);
    } else {
      platform.DrawText(x + 4, y + 4, kWhite, "%s", ItemTooltipName(item.item));
    }
    platform.DrawText(x + 4, y + 20, kWhite, "%s", ItemTooltipCategory(item.item));
    return;
  }
  char text[64];
  StatusTooltipText(ui, text, sizeof text);
  if (ui.tooltipKind == kTooltipStat) platform.SetFontFace("ＭＳ ゴシック", 0);
  platform.DrawText(x + 4, y + 4, kWhite, "%s", text);
  platform.SetFontFace("ＭＳ 明朝", 0);
}

}  // namespace gh
