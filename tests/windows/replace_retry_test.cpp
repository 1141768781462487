// The durable replace under another program's grip (run under Wine): a move
// of a new file that another program holds without sharing (a virus scanner
// looking at it as soon as it is written) is tried again while the hold
// lasts, and goes through once it is let go; held too long, or failing for
// any other reason, the replace reports it and leaves the old file whole.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/windows/sharing_retry.h"

namespace {

int failures = 0;

void Expect(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "FAIL: %s\n", what);
  ++failures;
}

void Put(const std::wstring& path, const char* text) {
  const HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD n = 0;
  WriteFile(h, text, DWORD(std::strlen(text)), &n, nullptr);
  CloseHandle(h);
}

std::string Contents(const std::string& path) {
  std::string out, error;
  gh::ReadRegularFileUpTo(path, 1024, gh::ReadLimit::WholeFile, out, error);
  return out;
}

// Opened as a virus scanner might: nobody else may read, write or move it.
HANDLE HoldWithoutSharing(const std::wstring& path) {
  return CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

const auto kMove = [](const std::wstring& from, const std::wstring& to) {
  return [=] { return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0; };
};

void LetGoWhileRetrying() {
  Put(L"held.dat", "old");
  Put(L"held.dat.new", "new");
  HANDLE hold = HoldWithoutSharing(L"held.dat.new");
  Expect(hold != INVALID_HANDLE_VALUE, "the file could not be held");
  int pauses = 0;
  const bool moved = gh::RetriedWhileShared(gh::kSharingTries, kMove(L"held.dat.new", L"held.dat"), [&](int) {
    ++pauses;
    CloseHandle(hold);  // the scanner is done
  });
  Expect(moved, "the move failed although the file was let go");
  Expect(pauses == 1, "the move was not tried again exactly once after the hold ended");
  Expect(Contents("held.dat") == "new", "the file is not the new one");
}

void HeldThroughEveryTry() {
  Put(L"kept.dat", "old");
  Put(L"kept.dat.new", "new");
  const HANDLE hold = HoldWithoutSharing(L"kept.dat.new");
  int tries = 0;
  const auto move = [&] {
    ++tries;
    return kMove(L"kept.dat.new", L"kept.dat")();
  };
  const bool moved = gh::RetriedWhileShared(gh::kSharingTries, move, [](int) {});
  Expect(!moved, "a move onto a held file succeeded");
  Expect(GetLastError() == ERROR_SHARING_VIOLATION, "the failure does not say the file is in use");
  Expect(tries == gh::kSharingTries, "the move was not tried the full number of times");
  CloseHandle(hold);
  Expect(Contents("kept.dat") == "old", "the held file changed");
}

void OtherFailuresAreNotRetried() {
  int pauses = 0;
  const bool moved =
      gh::RetriedWhileShared(gh::kSharingTries, kMove(L"no-such.dat", L"target.dat"), [&](int) { ++pauses; });
  Expect(!moved && pauses == 0, "a move of a missing file was tried again");
}

// The old save held without sharing cannot be replaced (access is denied):
// no wait helps that.
void ReplaceReportsAFileItCannotReplace() {
  std::string error;
  Expect(gh::ReplaceFileDurably("save.dat", "old", error), "the first save failed");
  const HANDLE hold = HoldWithoutSharing(L"save.dat");
  error.clear();
  Expect(!gh::ReplaceFileDurably("save.dat", "new", error), "a save over a held file succeeded");
  Expect(!error.empty(), "the failed save says nothing");
  CloseHandle(hold);
  Expect(Contents("save.dat") == "old", "the failed save changed the old file");
  WIN32_FIND_DATAW found;
  const HANDLE left = FindFirstFileW(L"save.dat?*", &found);
  Expect(left == INVALID_HANDLE_VALUE, "the failed save left its temporary file");
  if (left != INVALID_HANDLE_VALUE) FindClose(left);
  Expect(gh::ReplaceFileDurably("save.dat", "new", error) && Contents("save.dat") == "new",
         "the save after the hold failed");
}

}  // namespace

int main() {
  LetGoWhileRetrying();
  HeldThroughEveryTry();
  OtherFailuresAreNotRetried();
  ReplaceReportsAFileItCannotReplace();
  return failures == 0 ? 0 : 1;
}
