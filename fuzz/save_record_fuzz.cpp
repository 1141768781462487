// The save record as a hand-edited or damaged file would give it, then a short
// session in a menu or a battle that uses its values. Nothing read from the
// file may reach undefined behaviour.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/save_record.h"
#include "fuzz_session.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The game reads and writes its record in the working directory: give the
  // fuzzer a directory of its own.
  std::string dir = (std::filesystem::temp_directory_path() / "gloamhold-fuzz-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) std::abort();
  std::filesystem::current_path(dir);
  // One session first, so what is set up once and kept for the life of the
  // process is not taken for a leak of the first input.
  const std::uint8_t warmUp[gh::kSaveRecordBytes + 4] = {};
  gh::fuzz::PlaySession(warmUp, sizeof warmUp);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gh::fuzz::PlaySession(data, size);
  return 0;
}
