/*
 * Two fixed tables and a linear search over each turn a browser's key name into a scan code and
 * tell which names the page withholds from the browser. For a key event the backend asks for the
 * code first and drops the event on 0, so the second question is reached just for names in the
 * first table. Nothing here changes at run time, so the order of calls is the caller's affair.
 */
#include "platform/web/dom_keys.h"

namespace gh {

namespace {

struct DomKey {
  std::string_view code;
  // Stays within 1..255: 0 means no match, and the backend's key latch uses 256 and 257 for the
  // mouse buttons.
  int dik;
};

// The same keys the window backend knows, by the names browsers give them.
constexpr DomKey kDomKeys[] = {
    {"Escape", 0x01},       {"Digit1", 0x02},         {"Digit2", 0x03},      {"Digit3", 0x04},
    {"Digit4", 0x05},       {"Digit5", 0x06},         {"Digit6", 0x07},      {"Digit7", 0x08},
    {"Digit8", 0x09},       {"Digit9", 0x0A},         {"Digit0", 0x0B},      {"Minus", 0x0C},
    {"Equal", 0x0D},        {"Backspace", 0x0E},      {"Tab", 0x0F},         {"KeyQ", 0x10},
    {"KeyW", 0x11},         {"KeyE", 0x12},           {"KeyR", 0x13},        {"KeyT", 0x14},
    {"KeyY", 0x15},         {"KeyU", 0x16},           {"KeyI", 0x17},        {"KeyO", 0x18},
    {"KeyP", 0x19},         {"BracketLeft", 0x1A},    {"BracketRight", 0x1B}, {"Enter", 0x1C},
    {"ControlLeft", 0x1D},  {"KeyA", 0x1E},           {"KeyS", 0x1F},        {"KeyD", 0x20},
    {"KeyF", 0x21},         {"KeyG", 0x22},           {"KeyH", 0x23},        {"KeyJ", 0x24},
    {"KeyK", 0x25},         {"KeyL", 0x26},           {"Semicolon", 0x27},   {"Quote", 0x28},
    {"Backquote", 0x29},    {"ShiftLeft", 0x2A},      {"Backslash", 0x2B},   {"KeyZ", 0x2C},
    {"KeyX", 0x2D},         {"KeyC", 0x2E},           {"KeyV", 0x2F},        {"KeyB", 0x30},
    {"KeyN", 0x31},         {"KeyM", 0x32},           {"Comma", 0x33},       {"Period", 0x34},
    {"Slash", 0x35},        {"ShiftRight", 0x36},     {"NumpadMultiply", 0x37}, {"AltLeft", 0x38},
    {"Space", 0x39},        {"CapsLock", 0x3A},       {"F1", 0x3B},          {"F2", 0x3C},
    {"F3", 0x3D},           {"F4", 0x3E},             {"F5", 0x3F},          {"F6", 0x40},
    {"F7", 0x41},           {"F8", 0x42},             {"F9", 0x43},          {"F10", 0x44},
    {"NumpadSubtract", 0x4A}, {"NumpadAdd", 0x4E},    {"F11", 0x57},         {"F12", 0x58},
    {"NumpadEnter", 0x9C},  {"ControlRight", 0x9D},   {"AltRight", 0xB8},    {"Home", 0xC7},
    {"ArrowUp", 0xC8},      {"PageUp", 0xC9},         {"ArrowLeft", 0xCB},   {"ArrowRight", 0xCD},
    {"End", 0xCF},          {"ArrowDown", 0xD0},      {"PageDown", 0xD1},    {"Insert", 0xD2},
    {"Delete", 0xD3},
};

// A name added here needs a row in kDomKeys too, or KeyEvent returns before looking at this list.
constexpr std::string_view kKeysTheGameReads[] = {
    "KeyW", "KeyA",  "KeyS",   "KeyD",   "Space",          "KeyI",      "KeyT",
    "ShiftLeft", "Escape", "F1", "F11",  "Enter",          "NumpadEnter", "AltLeft",
    "AltRight",  "Minus",  "Equal", "NumpadSubtract", "NumpadAdd", "KeyM",
    "ArrowUp",   "ArrowDown", "ArrowLeft", "ArrowRight",
};

}  // namespace

// F5 has a code (0x3F) but is not listed, so its press is latched and this still answers false.
bool GameReadsDomCode(std::string_view code) {
  for (std::string_view k : kKeysTheGameReads)
    if (k == code) return true;
  // Not the last word: KeyEvent also keeps a key whose scan code is in boundKeys_.
  return false;
}

// The match is exact, case included: "KeyW" gives 0x11, "keyw" gives 0. Left and right keys stay
// apart, as "Enter" 0x1C and "NumpadEnter" 0x9C do.
int DirectInputForDomCode(std::string_view code) {
  for (const DomKey& k : kDomKeys)
    if (k.code == code) return k.dik;
  return 0;
}

}  // namespace gh
