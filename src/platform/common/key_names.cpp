/*
 * Looks keys up in one fixed table, from scan code to name and from name to scan code. Both
 * directions walk the same rows from the top, so a row added to the table is at once known to
 * both. The rows are not in order of code, so a binary search over them would miss keys.
 */
#include "platform/common/key_names.h"

namespace gh {

namespace {

constexpr KeyNameRow kKeyNames[] = {
    {0x01, "Escape"},      {0x02, "1"},           {0x03, "2"},          {0x04, "3"},
    {0x05, "4"},           {0x06, "5"},           {0x07, "6"},          {0x08, "7"},
    {0x09, "8"},           {0x0A, "9"},           {0x0B, "0"},          {0x0C, "-"},
    {0x0D, "="},           {0x0E, "Backspace"},   {0x0F, "Tab"},        {0x10, "Q"},
    {0x11, "W"},           {0x12, "E"},           {0x13, "R"},          {0x14, "T"},
    {0x15, "Y"},           {0x16, "U"},           {0x17, "I"},          {0x18, "O"},
    {0x19, "P"},           {0x1A, "["},           {0x1B, "]"},          {0x1C, "Return"},
    {0x1D, "Left Ctrl"},   {0x1E, "A"},           {0x1F, "S"},          {0x20, "D"},
    {0x21, "F"},           {0x22, "G"},           {0x23, "H"},          {0x24, "J"},
    {0x25, "K"},           {0x26, "L"},           {0x27, ";"},          {0x28, "'"},
    {0x29, "`"},           {0x2A, "Left Shift"},  {0x2B, "\\"},         {0x2C, "Z"},
    {0x2D, "X"},           {0x2E, "C"},           {0x2F, "V"},          {0x30, "B"},
    {0x31, "N"},           {0x32, "M"},           {0x33, ","},          {0x34, "."},
    {0x35, "/"},           {0x36, "Right Shift"}, {0x37, "Keypad *"},   {0x38, "Left Alt"},
    {0x39, "Space"},       {0x3A, "CapsLock"},    {0x3B, "F1"},         {0x3C, "F2"},
    {0x3D, "F3"},          {0x3E, "F4"},          {0x3F, "F5"},         {0x40, "F6"},
    {0x41, "F7"},          {0x42, "F8"},          {0x43, "F9"},         {0x44, "F10"},
    {0x57, "F11"},         {0x58, "F12"},         {0x9C, "Keypad Enter"}, {0x9D, "Right Ctrl"},
    {0xB8, "Right Alt"},   {0xC8, "Up"},          {0xCB, "Left"},       {0xCD, "Right"},
    {0xD0, "Down"},        {0xD2, "Insert"},      {0xD3, "Delete"},     {0xC7, "Home"},
    {0xCF, "End"},         {0xC9, "PageUp"},      {0xD1, "PageDown"},   {0x4A, "Keypad -"},
    {0x4E, "Keypad +"},
};

// Equal but for spaces.
bool SameName(std::string_view written, const char* name) {
  // i walks the written name and p the table's, each skipping its own spaces, so "LeftShift"
  // matches "Left Shift". Case counts: "leftshift" does not match.
  std::size_t i = 0;
  for (const char* p = name;; ++p) {
    while (*p == ' ') ++p;
    while (i < written.size() && written[i] == ' ') ++i;
    // Spaces at the end were skipped just above, so a match needs both names to run out together:
    // "F1" does not match "F11".
    if (*p == '\0') return i == written.size();
    if (i == written.size()) return false;
    if (written[i] != *p) return false;
    ++i;
  }
}

}  // namespace

std::span<const KeyNameRow> NamedKeys() { return kKeyNames; }

const char* KeyNameOfCode(int dik) {
  for (const KeyNameRow& k : kKeyNames)
    if (k.dik == dik) return k.name;
  return "";
}

int KeyCodeOfName(std::string_view name) {
  // An empty or blank name matches no row and gives -1. A digit is a key's name here, not a code:
  // "1" gives 0x02.
  for (const KeyNameRow& k : kKeyNames)
    if (SameName(name, k.name)) return k.dik;
  return -1;
}

}  // namespace gh
