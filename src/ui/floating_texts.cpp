/*
 * Draws the entries of game.ui.texts at their map positions less the camera's, then ages them. Age
 * moves an entry and, when its time is up, only marks it by setting its kind to 0. RemoveExpired
 * closes the gaps after the loop, so indices hold still while it runs. Drawing comes before
 * ageing, so the last age seen is 29.
 */
#include "ui/floating_texts.h"

#include <cstring>

#include "app/game.h"
#include "battle/floating_text_kinds.h"
#include "platform/blend_scope.h"
#include "platform/platform.h"

namespace gh {

namespace {

struct ItemName {
  int item;
  const char* name;
  int offset;
};

constexpr ItemName kItemNames[] = {
    {1, "石", -20},          {3, "デアール", -60},     {10, "魔法石", -20},
    {100, "剣", -20},        {101, "大剣", -20},       {102, "短剣", -20},
    {103, "棍棒", -20},      {200, "空瓶", -20},       {201, "回復薬", -20},
    {202, "マナ回復薬", -20}, {300, "皮帽子", -20},     {301, "鉄の鎧", -20},
    {302, "皮の手袋", -20},   {303, "皮の脚衣", -20},   {304, "鉄の長靴", -20},
    {305, "青玉の首飾り", -20}, {306, "鉄の指輪", -20}, {800, "ゴーレム召喚の書", -20},
};

const ItemName* FindItemName(int item) {
  for (const ItemName& n : kItemNames)
    if (n.item == item) return &n;
  return nullptr;
}

constexpr int kCoinItem = 3;

// Damage numbers fade over their last frames; item messages stay opaque.
int Opacity(int kind, int age) {
  if (kind != kFloatNumber && kind != kFloatRedNumber) return 255;
  // Full strength up to age 20, 170 for ages 21 to 25, then 100 until the number expires.
  return age > 25 ? 100 : age > 20 ? 170 : 255;
}

void DrawOne(const FloatingTexts& t, int i, const World& w, Platform& platform) {
  int kind = t.floatKind[i];
  int x = int(t.floatX[i] - w.cameraX);
  int y = int(t.floatY[i] - w.cameraY);
  if (kind == kFloatNumber || kind == kFloatRedNumber) {
    Color color = kind == kFloatNumber ? Platform::MakeColor(255, 255, 255)
                                       : Platform::MakeColor(255, 115, 115);
    // The value counts hundredths and the cast drops the remainder: 1250 shows as 12.
    platform.DrawText(x, y, color, "%d", int(t.floatValue[i] * 0.01));
    return;
  }
  if (kind != kFloatPickedUp && kind != kFloatPutDown) return;
  const ItemName* name = FindItemName(t.floatItem[i]);
  // An item missing from the table draws nothing, though its entry still ages and expires.
  if (!name) return;
  int tx = x + name->offset + (kind == kFloatPickedUp ? 10 : 0);
  int ty = y - 2;
  Color grey = Platform::MakeColor(200, 200, 200);
  const char* verb = kind == kFloatPickedUp ? "を入手" : "を置いた";
  if (t.floatItem[i] == kCoinItem)
    platform.DrawText(tx, ty, grey, "%d%s%s", t.floatValue[i], name->name, verb);
  else
    platform.DrawText(tx, ty, grey, "%s%s", name->name, verb);
}

void Age(FloatingTexts& t, int i) {
  int age = ++t.floatAge[i];
  if (t.floatKind[i] == kFloatNumber || t.floatKind[i] == kFloatRedNumber) {
    // A number climbs 15 pixels over ages 1 to 15, then falls 2 a frame, so at age 29 it is 13
    // pixels below its start.
    if (age < 16) t.floatY[i] -= 1;
    // Sideways steps of 2 pixels at ages 2, 6, 10 and so on: right for drift 0, left for drift 1.
    if (age % 4 == 2) {
      if (t.floatDrift[i] == 0) t.floatX[i] += 2;
      if (t.floatDrift[i] == 1) t.floatX[i] -= 2;
    }
    if (age > 15) t.floatY[i] += 2;
  } else if (age < 12) {
    t.floatY[i] -= 1;
  }
  if (age > 29) {
    t.floatAge[i] = 0;
    t.floatKind[i] = 0;
  }
}

void MoveDown(FloatingTexts& t, int to, int from) {
  t.floatKind[to] = t.floatKind[from];
  t.floatAge[to] = t.floatAge[from];
  t.floatDrift[to] = t.floatDrift[from];
  t.floatValue[to] = t.floatValue[from];
  t.floatItem[to] = t.floatItem[from];
  t.floatX[to] = t.floatX[from];
  t.floatY[to] = t.floatY[from];
}

void RemoveExpired(FloatingTexts& t) {
  if (t.floatCount == 1 && t.floatKind[0] == 0) {
    t.floatCount = 0;
    t.floatNext = 0;
    return;
  }
  // Expired entries are in practice at the front; shifting them out one at a
  // time keeps the creation order of the rest.
  for (int i = 0; i < t.floatCount;) {
    if (t.floatKind[i] != 0) {
      ++i;
      continue;
    }
    // i stays put after a removal, because the next entry has just moved into its place and must
    // be checked too.
    for (int j = i; j + 1 < t.floatCount; ++j) MoveDown(t, j, j + 1);
    // After the shift the last slot still holds its old entry, so its kind is cleared before the
    // count drops.
    t.floatKind[t.floatCount - 1] = 0;
    --t.floatCount;
    --t.floatNext;
  }
}

}  // namespace

void DrawFloatingTexts(Game& game, Platform& platform) {
  FloatingTexts& t = game.ui.texts;
  const World& w = game.world;
  bool paused = game.ui.scene == Paused;
  platform.SetFontSize(10);
  for (int i = 0; i < t.floatCount; ++i) {
    {
      const int opacity = Opacity(t.floatKind[i], t.floatAge[i]);
      BlendScope fade(platform, opacity < 255 ? 1 : 0, opacity < 255 ? opacity : 0);
      if (t.floatKind[i] > 0) DrawOne(t, i, w, platform);
    }
    if (!paused) Age(t, i);
  }
  RemoveExpired(t);
}

}  // namespace gh
