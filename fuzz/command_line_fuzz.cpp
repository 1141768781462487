// The command line: arguments are the input split at zero bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back() += char(data[i]);
  }
  gh::CommandLine cl;
  std::string error;
  if (!gh::ParseCommandLine(args, cl, error)) {
    // A message names the bad argument, cut short and printable.
    if (error.size() > 400) __builtin_trap();
    for (char c : error)
      if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();
  }
  return 0;
}
