// Every option of the command line, with what `--help` and the manual page
// say about it. The parser accepts only the options listed here, so an option
// cannot exist without its documentation.
#pragma once

#include <span>
#include <string_view>

namespace gh {

struct OptionSpec {
  const char* name;       // "--window"
  const char* shortName;  // "-h", "" when there is none
  const char* argument;   // what follows it ("1|2", "FILE"), "" for a switch
  const char* help;       // lower case, no full stop
};

// The options in the order --help lists them.
std::span<const OptionSpec> CommandLineOptions();
// The option called `name` (long or short), or null when there is none.
const OptionSpec* FindOption(std::string_view name);

}  // namespace gh
