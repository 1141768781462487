// The save record as a hand-edited or damaged file would give it, then a short
// session in a menu or a battle that uses its values. Nothing read from the
// file may reach undefined behaviour.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/save_record.h"
#include "fuzz_session.h"

namespace {

// The record lives in a folder of the fuzzer's own, made once and removed
// when the run ends. The working directory stays where the fuzzer was
// started, so the corpus and artifact paths it was given keep their meaning.
class RecordFolder {
 public:
  RecordFolder() {
    std::string dir = (std::filesystem::temp_directory_path() / "gloamhold-fuzz-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) std::abort();
    dir_ = dir;
  }
  ~RecordFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  RecordFolder(const RecordFolder&) = delete;
  RecordFolder& operator=(const RecordFolder&) = delete;
  std::string record() const { return (dir_ / gh::kSaveFileName).string(); }

 private:
  std::filesystem::path dir_;
};

const gh::fuzz::SessionGround& Ground() {
  static const RecordFolder folder;  // removed by the exit that ends the run
  static const gh::fuzz::SessionGround ground{folder.record(), gh::MakeDecodedSheets()};
  return ground;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // One session first, so what is set up once for the life of the process
  // (the font library's state, the decoded sheets) is not taken for a leak
  // of the first input.
  const std::uint8_t warmUp[gh::kSaveRecordBytes + 4] = {};
  gh::fuzz::PlaySession(Ground(), warmUp, sizeof warmUp);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gh::fuzz::PlaySession(Ground(), data, size);
  return 0;
}
