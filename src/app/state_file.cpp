/*
 * Turns the running game into one JSON object, as text or as a file. StateJson opens the outer
 * object, passes the same Json writer to each Write function in turn and then closes it, so their
 * keys sit side by side in the order of the calls. The game is only read, while the frame number
 * and the sound and music logs come from the developer hooks. Commas depend on a single flag in
 * the writer, so each Open needs its Close and each Key needs exactly one value after it.
 */
#include "app/state_file.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "app/game.h"
#include "platform/developer_hooks.h"
#include "platform/files.h"

namespace gh {

namespace {

// A small writer for one JSON object; keys come out in the order written.
class Json {
 public:
  // An array or object is itself a value, so it may need a comma before it; its own first element
  // must not have one. No stack of brackets is kept, so the caller has to close with the matching
  // one.
  void Open(char bracket) {
    Comma();
    out_ += bracket;
    first_ = true;
  }
  // Clearing the flag makes whatever follows start with a comma, even after an empty pair of
  // brackets.
  void Close(char bracket) {
    out_ += bracket;
    first_ = false;
  }
  // The key is copied without escaping, so it must hold no quote, backslash or control character.
  void Key(const char* key) {
    Comma();
    out_ += '"';
    out_ += key;
    out_ += "\":";
    first_ = true;  // the value follows without a comma
  }
  void Int(long long v) {
    Comma();
    out_ += std::to_string(v);
  }
  void Double(double v) {
    Comma();
    char buf[40];
    // Ten significant digits, trailing zeros dropped: 240.0 comes out as 240 and a third as
    // 0.3333333333.
    std::snprintf(buf, sizeof buf, "%.10g", v);
    out_ += buf;
  }
  // A string with quotes, backslashes and control characters escaped.
  void String(const std::string& v) {
    Comma();
    out_ += '"';
    for (const char c : v) {
      if (c == '"' || c == '\\') {
        out_ += '\\';
        out_ += c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
        out_ += buf;
      } else {
        out_ += c;
      }
    }
    out_ += '"';
  }
  // The number's form is chosen at compile time: floating types go through Double and everything
  // else widens to long long, so a bool appears as 1 or 0, not true or false.
  template <typename T>
  void Field(const char* key, T v) {
    Key(key);
    if constexpr (std::is_floating_point_v<T>) Double(v);
    else Int(v);
  }
  // Takes anything a range-for can walk and converts each element to int; an empty range gives [].
  template <typename Array>
  void IntArray(const char* key, const Array& values) {
    Key(key);
    Open('[');
    for (int v : values) Int(v);
    Close(']');
  }
  // Moves the text out, so the writer is finished with after this call.
  std::string Take() { return std::move(out_); }

 private:
  // Runs before every key and value. In {"a":1,"b":2} the brace sets first_, so a gets no comma;
  // Key sets it again, so 1 gets none; writing 1 leaves it clear, so b gets one.
  void Comma() {
    if (!first_) out_ += ',';
    first_ = false;
  }
  std::string out_;
  bool first_ = true;
};

// Each event becomes a [frame, id] pair in the log's order, as in [[120,3],[125,7]]. An empty log
// still writes its key, with [].
void WriteEvents(Json& j, const char* key, const std::vector<SoundEvent>& events) {
  j.Key(key);
  j.Open('[');
  for (const SoundEvent& e : events) {
    j.Open('[');
    j.Int(e.frame);
    j.Int(e.id);
    j.Close(']');
  }
  j.Close(']');
}

// Writes into the object the caller has open, so these names share one level with the keys of the
// other Write functions and must not repeat them.
void WriteWorldValues(Json& j, const Game& game, const DeveloperHooks& hooks) {
  const World& w = game.world;
  j.Field("frame", hooks.CurrentFrame());
  j.Field("scene", game.ui.scene);
  j.Field("QID", w.QID);
  j.Field("missionReady", w.missionReady);
  j.Field("battleResult", w.battleResult);
  j.Field("resultTimer", w.resultTimer);
  j.Field("waveIndex", w.waveIndex);
  j.Field("waveCount", w.waveCount);
  j.Field("groupIndex", w.groupIndex);
  j.Field("waveActive", w.waveActive);
  j.Field("sumlag", w.sumlag);
  j.Field("actorCount", w.actorCount);
  j.Field("dropCount", w.dropCount);
  j.Field("mm", w.mm);
  j.Field("tt", w.tt);
  j.Field("floatCount", game.ui.texts.floatCount);
  j.Field("cameraX", w.cameraX);
  j.Field("cameraY", w.cameraY);
  j.Field("heldState", game.ui.heldState);
  j.Field("statusActor", game.ui.statusActor);
  j.IntArray("openBag", w.openBag);
  j.Field("curflag", game.input.curflag);
  j.Field("settingsDirty", game.ui.settingsDirty);
  j.Field("saveRequested", game.app.saveRequested);
  j.Field("mouseX", w.mouseX);
  j.Field("mouseY", w.mouseY);
  j.Field("heroineAiming", w.heroineAiming);
  j.Field("controlsCard", game.overlays.controlsCardOpen);
  j.Field("volume", game.settings.volume);
  j.Field("mute", game.settings.mute ? 1 : 0);
  j.Field("focused", game.appKeys.focused);
}

void WritePersisted(Json& j, const SaveValues& save) {
  j.Field("missionsCleared", save.missionsCleared);
  j.Field("stones", save.stones);
  j.IntArray("OptionSlots", save.OptionSlots);
  j.IntArray("UpgradeLevels", save.UpgradeLevels);
}

void WriteTables(Json& j, const World& w) {
  j.Key("actors");
  j.Open('[');
  for (int i = 0; i < w.actorCount; ++i) {
    const Actor& a = w.actors[i];
    j.Open('{');
    // A freed slot below actorCount is listed too: UpdateDead sets its kind to 0 without lowering
    // the count, so a reader has to check kind.
    j.Field("slot", i);
    j.Field("kind", a.kind);
    j.Field("hp", a.hp);
    j.Field("maxHp", a.maxHp);
    j.Field("status", a.status);
    j.Field("action", a.action);
    j.Field("Lx", a.Lx);
    j.Field("Ly", a.Ly);
    j.Field("facing", a.facing);
    j.Field("team", a.team);
    j.Field("level", a.level);
    j.Field("deathTimer", a.deathTimer);
    j.Close('}');
  }
  j.Close(']');

  j.Key("drops");
  j.Open('[');
  for (int i = 0; i < w.dropCount; ++i) {
    const Drop& d = w.drops[i];
    j.Open('{');
    j.Field("item", d.item);
    j.Field("amount", d.amount);
    j.Field("x", d.x);
    j.Field("y", d.y);
    j.Close('}');
  }
  j.Close(']');

  j.Key("props");
  j.Open('[');
  for (int i = 0; i < w.mm; ++i) {
    const Prop& p = w.props[i];
    j.Open('{');
    j.Field("kind", p.kind);
    j.Field("hp", p.hp);
    j.Field("maxHp", p.maxHp);
    j.Field("status", p.status);
    j.Close('}');
  }
  j.Close(']');

  j.Key("shots");
  j.Open('[');
  for (int i = 0; i < w.tt; ++i) {
    const Shot& s = w.shots[i];
    j.Open('{');
    j.Field("kind", s.kind);
    j.Field("x", s.x);
    j.Field("y", s.y);
    j.Field("life", s.life);
    j.Field("team", s.team);
    // CreateAttackShot stores the attacker's slot here, in the same numbering as slot in the
    // actors array.
    j.Field("owner", s.owner);
    j.Close('}');
  }
  j.Close(']');
}

void WriteSkillBarAndBag(Json& j, const World& w) {
  j.Key("skillBar");
  j.Open('[');
  for (int k = 0; k < kSkillSlots; ++k) {
    const SkillRecord& s = w.SkillSlot[k];
    j.Open('{');
    // No index is written: the position in the array is the slot on the bar.
    j.Field("slotType", w.slotType[k]);
    j.Field("skillId", s.skillId);
    j.Field("charges", s.charges);
    j.Field("maxCharges", s.maxCharges);
    j.Field("reloadTime", s.reloadTime);
    j.Field("rechargeTimer", s.rechargeTimer);
    j.Close('}');
  }
  j.Close(']');
  // Actor 0 is the heroine; CountDown pairs her cooldowns[i] with SkillSlot[i], so the two arrays
  // are read by the same position.
  j.IntArray("cooldowns", w.actors[0].cooldowns);

  j.Key("bag0");
  j.Open('[');
  const Bag& bag = w.bags[0];
  for (int e = 0; e < kBagEntries; ++e) {
    // Empty entries are skipped, which is why each object carries its entry number: items in
    // entries 0 and 7 give two objects, not eight.
    if (bag.entries[e].item == 0) continue;
    j.Open('{');
    j.Field("entry", e);
    j.Field("item", bag.entries[e].item);
    j.Field("amount", bag.entries[e].amount);
    j.Field("x", bag.bagItemX[e]);
    j.Field("y", bag.bagItemY[e]);
    j.Close('}');
  }
  j.Close(']');
}

// The held item and the tooltip are written whether or not anything is held or shown, so a reader
// can count on their keys.
void WriteWindows(Json& j, const Game& game) {
  const Interface& ui = game.ui;
  const World& w = game.world;
  j.Key("heldItem");
  j.Open('{');
  j.Field("item", ui.heldItem.item);
  j.Field("itemClass", ui.heldItem.itemClass);
  j.Field("amount", ui.heldItem.amount);
  j.Field("value", ui.heldItem.value);
  j.Close('}');
  j.Field("heldSourceBag", ui.heldSourceBag);
  j.Field("heldOffsetX", ui.heldOffsetX);
  j.Field("heldOffsetY", ui.heldOffsetY);
  j.Field("splitAmount", ui.splitAmount);
  j.Field("sliderPos", ui.sliderPos);
  j.Field("splitHover", ui.splitHover);
  j.Field("hoverWindow", ui.hoverWindow);
  j.Field("hoverEntry", ui.hoverEntry);
  j.Field("windowDragState", ui.windowDragState);
  j.Field("dragWindow", ui.dragWindow);
  j.Key("bagWindows");
  j.Open('[');
  // The index joins a window's position, kept in Interface, with the bag it shows, kept in World.
  for (int k = 0; k < 2; ++k) {
    j.Open('{');
    j.Field("x", ui.bagWindowX[k]);
    j.Field("y", ui.bagWindowY[k]);
    j.Field("bag", w.openBag[k]);
    j.Field("items", w.openBagItems[k]);
    j.Close('}');
  }
  j.Close(']');
  j.Field("statusTab", ui.statusTab);
  j.Field("statusX", ui.statusX);
  j.Field("statusY", ui.statusY);
  j.Field("statusHover", ui.statusHover);
  j.Field("pickedSlot", ui.pickedSlot);
  j.Key("tooltip");
  j.Open('{');
  j.Field("kind", ui.tooltipKind);
  j.Field("x", ui.tooltipX);
  j.Field("y", ui.tooltipY);
  j.Field("w", ui.tooltipW);
  j.Field("h", ui.tooltipH);
  j.Close('}');

  const FloatingTexts& t = ui.texts;
  j.Key("floats");
  j.Open('[');
  // The second bound keeps the index inside the capacity should the count run past it. The
  // top-level floatCount is the raw count, so it can exceed this array's length.
  for (int i = 0; i < t.floatCount && i < kFloatCapacity; ++i) {
    j.Open('{');
    j.Field("kind", t.floatKind[i]);
    j.Field("x", t.floatX[i]);
    j.Field("y", t.floatY[i]);
    j.Field("value", t.floatValue[i]);
    j.Field("item", t.floatItem[i]);
    j.Close('}');
  }
  j.Close(']');
}

// Every setting in force, as the settings file spells it.
void WriteSettings(Json& j, const Settings& settings) {
  j.Key("settings");
  j.Open('{');
  for (const SettingValue& v : SettingValues(settings)) {
    j.Key(v.name.c_str());
    long long n = 0;
    // A text marked as a number is written bare, so a volume of 80 gives 80 without quotes.
    // from_chars reports a bad or overflowing number through ec instead of throwing, and such a
    // text falls back to a quoted string.
    if (v.number && std::from_chars(v.text.data(), v.text.data() + v.text.size(), n).ec == std::errc())
      j.Int(n);
    else
      j.String(v.text);
  }
  j.Close('}');
}

// The clickable entries of the screen shown, as its hit test saw them.
void WriteMenu(Json& j, const Game& game) {
  j.Key("menu");
  j.Open('[');
  const MenuList& menu = game.input.menu;
  for (int i = 0; i < menu.count; ++i) {
    const MenuItem& item = menu.items[i];
    // Entries belonging to another scene are left out, so the array is empty when the list has
    // none for the scene shown.
    if (item.scene != game.ui.scene) continue;
    j.Open('{');
    j.Field("id", item.id);
    j.Key("label");
    j.String(item.label);
    const MenuRect& r = item.rect;
    // The last two are sizes, not the right and bottom edges.
    j.IntArray("box", std::array<int, 4>{r.left, r.top, r.width, r.height});
    j.Close('}');
  }
  j.Close(']');
}

}  // namespace

std::string StateJson(const Game& game, const DeveloperHooks& hooks) {
  Json j;
  j.Open('{');
  WriteWorldValues(j, game, hooks);
  WritePersisted(j, game.save);
  WriteTables(j, game.world);
  WriteSkillBarAndBag(j, game.world);
  WriteWindows(j, game);
  WriteEvents(j, "sounds", hooks.SoundLog());
  WriteEvents(j, "music", hooks.MusicLog());
  // Where the victory music will be read from: the data folder or the
  // installed copy.
  j.Key("victoryMusicFile");
  j.String(game.assets.victoryMusicFile);
  // This is the overload above that writes into the JSON; the one in app/settings.h takes a path
  // and writes the settings file.
  WriteSettings(j, game.settings);
  WriteMenu(j, game);
  j.Close('}');
  return j.Take() + "\n";
}

// On failure the reason goes to why, which may be null; on success why is left untouched.
bool WriteStateFile(const Game& game, const DeveloperHooks& hooks, const std::string& path,
                    std::string* why) {
  std::string error;
  const bool written = WriteWholeFile(path, StateJson(game, hooks), error);
  if (!written && why != nullptr) *why = error;
  return written;
}

}  // namespace gh
