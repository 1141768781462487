/*
 * Runs the game with the SDL platform, on the arguments as ProcessSetup gives them.
 */
#include "app/command_line.h"
#include "platform/backends.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  gh::ProcessSetup process(argc, argv);
  return gh::RunFromCommandLine(process.argc(), process.argv(), gh::CreateSdlPlatform);
}
