// The game's id headers, written from the catalogue, and the check that every
// sheet of the catalogue is drawn.
#include <algorithm>
#include <string>
#include <vector>

#include "catalogue.h"

namespace assetgen {

namespace {

struct Named {
  const char* name;
  int id;
};

// The row macro turns each sheet entry into its name as text and its id; the `load` argument is
// dropped because the header needs only these two.
constexpr Named kSheetIds[] = {
#define GH_SHEET(name, id, load) {#name, id},
#include "app/asset_catalogue.inc"
};

constexpr Named kEffectIds[] = {
#define GH_EFFECT(name, id, level, synth, what) {#name, id},
#include "app/asset_catalogue.inc"
};

constexpr Named kMusicIds[] = {
#define GH_MUSIC(name, id, load, piece, what) {#name, id},
#include "app/asset_catalogue.inc"
};

// `rows` is taken as `const auto&` so the array keeps its length, which the range-for needs and a
// plain pointer would lose.
void AppendEnum(std::string& out, const char* type, const auto& rows) {
  out += "enum " + std::string(type) + " : int {\n";
  for (const Named& row : rows)
    out += "  " + std::string(row.name) + " = " + std::to_string(row.id) + ",\n";
  out += "};\n\n";
}

// Leaves `namespace gh` open, so the caller has to append the closing brace after its
// declarations.
std::string HeaderStart(const char* what) {
  return "// " + std::string(what) +
         ", written by the asset generator from app/asset_catalogue.inc:\n"
         "// edit the catalogue, not this file. Only the files that name one include it.\n"
         "#pragma once\n\nnamespace gh {\n\n";
}

}  // namespace

std::string SheetIdHeader() {
  std::string out = HeaderStart("The sheet ids");
  AppendEnum(out, "SheetId", kSheetIds);
  return out + "}  // namespace gh\n";
}

std::vector<IdHeader> SoundIdHeaders() {
  std::vector<IdHeader> headers;
  // A generic lambda, because the two tables are arrays of different lengths and so of different
  // types. The row's name serves as both file name and constant, so it must be unique across
  // effects and music.
  const auto add = [&](const auto& rows) {
    for (const Named& row : rows)
      headers.push_back({std::string(row.name) + ".h",
                         "// The id of " + std::string(row.name) +
                             ", written by the asset generator from\n"
                             "// app/asset_catalogue.inc (edit the catalogue, not this file): one header a\n"
                             "// sound, so a new sound rebuilds only the files that play it.\n"
                             "#pragma once\n\nnamespace gh {\n\nconstexpr int " +
                             row.name + " = " + std::to_string(row.id) + ";\n\n}  // namespace gh\n"});
  };
  add(kEffectIds);
  add(kMusicIds);
  return headers;
}

// Compares membership in both directions, not counts or order. With 1 and 2 listed and 2 and 3
// drawn, it returns " 1 (listed, not drawn) 3 (drawn, not listed)", leading space included.
std::string SheetsMissingFromEitherSide() {
  std::vector<int> listed, drawn;
  for (const Named& row : kSheetIds) listed.push_back(row.id);
  // Only the ids are read; no `draw` function is called here.
  for (const SheetSpec& spec : AllSheets()) drawn.push_back(spec.id);
  std::string missing;
  for (int id : listed)
    if (std::find(drawn.begin(), drawn.end(), id) == drawn.end())
      missing += " " + std::to_string(id) + " (listed, not drawn)";
  for (int id : drawn)
    if (std::find(listed.begin(), listed.end(), id) == listed.end())
      missing += " " + std::to_string(id) + " (drawn, not listed)";
  return missing;
}

}  // namespace assetgen
