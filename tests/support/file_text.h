// The whole text of a file a run wrote, "" when there is none.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace gh::test {

inline std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace gh::test
