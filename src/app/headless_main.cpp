// The game without a window: headless runs only, as the WebAssembly build
// runs under node for the golden replays.
#include "app/command_line.h"

int main(int argc, char** argv) { return gh::RunFromCommandLine(argc, argv, nullptr); }
