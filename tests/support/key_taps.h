// Keys played into a headless run as script lines, and the state file's
// fields looked for afterwards.
#pragma once

#include <sstream>
#include <string>

namespace gh::test {

// "Down Down Return" as script lines: a tap at frame `first`, then one every
// `every` frames.
inline std::string KeyTaps(const std::string& keys, int first, int every) {
  std::istringstream words(keys);
  std::string script, key;
  for (int frame = first; words >> key; frame += every)
    script += std::to_string(frame) + " tap " + key + "\n";
  return script;
}

inline int TapCount(const std::string& keys) {
  std::istringstream words(keys);
  int n = 0;
  for (std::string key; words >> key;) ++n;
  return n;
}

// A number field as the state file writes it: "key":value,
inline std::string Field(const std::string& key, int value) {
  return "\"" + key + "\":" + std::to_string(value) + ",";
}

}  // namespace gh::test
