#include "app/command_line.h"
#include "platform/backends.h"

int main(int argc, char** argv) { return gh::RunFromCommandLine(argc, argv, gh::CreateSdlPlatform); }
