#include "platform/process.h"

namespace gh {

// A terminal or the desktop's journal already keeps standard error.
struct ProcessSetup::Messages {};

ProcessSetup::ProcessSetup(int argc, char** argv) : args_(argv, argv + argc) {
  for (std::string& a : args_) argv_.push_back(a.data());
  argv_.push_back(nullptr);
}

ProcessSetup::~ProcessSetup() = default;

}  // namespace gh
