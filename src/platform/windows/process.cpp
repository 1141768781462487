#include "platform/process.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files.h"
#include "platform/user_folders.h"
#include "platform/windows/wide_text.h"

namespace gh {

namespace {

// gloamhold.log is the latest run's; gloamhold.1.log the one before, and so
// on up to gloamhold.4.log.
constexpr int kEarlierLogs = 4;

std::wstring LogFileName(int age) {
  return age == 0 ? L"gloamhold.log" : L"gloamhold." + std::to_wstring(age) + L".log";
}

// Each log moves one place down the line, the oldest dropping off its end.
// A copy of the game still running writes on into its log under its new name.
void KeepEarlierLogs(const std::filesystem::path& dir) {
  for (int age = kEarlierLogs; age >= 1; --age)
    MoveFileExW((dir / LogFileName(age - 1)).c_str(), (dir / LogFileName(age)).c_str(),
                MOVEFILE_REPLACE_EXISTING);
}

// The words of the command line as the system holds them (UTF-16), in UTF-8:
// the narrow argv would have lost what the code page cannot spell.
std::vector<std::string> WideArguments() {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 0; i < count; ++i) args.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  return args;
}

bool Usable(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN; }

bool WriteAll(HANDLE h, const char* data, DWORD size) {
  while (size > 0) {
    DWORD n = 0;
    if (!WriteFile(h, data, size, &n, nullptr) || n == 0) return false;
    data += n;
    size -= n;
  }
  return true;
}

}  // namespace

// Standard error becomes a pipe; a thread copies what comes through it to the
// log file (made when the first message comes, so a quiet run leaves the
// earlier ones as they are) and to where standard error went before: the
// console the game was started from, or the file or pipe it was handed.
struct ProcessSetup::Messages {
  HANDLE shown = INVALID_HANDLE_VALUE;  // the console or the inherited standard error (owned)
  UINT oldCodePage = 0;
  HANDLE pipeRead = INVALID_HANDLE_VALUE;
  HANDLE copier = nullptr;  // the thread that copies

  void Copy() {
    HANDLE log = INVALID_HANDLE_VALUE;
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(pipeRead, buffer, sizeof buffer, &n, nullptr) && n > 0) {
      if (shown != INVALID_HANDLE_VALUE) WriteAll(shown, buffer, n);
      if (log == INVALID_HANDLE_VALUE) log = OpenLog();
      if (log != INVALID_HANDLE_VALUE) WriteAll(log, buffer, n);
    }
    if (log != INVALID_HANDLE_VALUE) CloseHandle(log);
  }

  static HANDLE OpenLog() {
    const std::string folder = UserDataFolder();
    if (folder.empty()) return INVALID_HANDLE_VALUE;
    std::error_code ignored;
    const std::filesystem::path dir = PathFromUtf8(folder);
    std::filesystem::create_directories(dir, ignored);
    KeepEarlierLogs(dir);
    // Shared every way, so a second copy of the game can move this log aside
    // and a viewer can read it while it grows; appended to, so two copies that
    // meet in one file (the move failed, or both made it at once) both keep
    // what they wrote.
    return CreateFileW((dir / LogFileName(0)).c_str(), FILE_APPEND_DATA,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  }
};

ProcessSetup::ProcessSetup(int argc, char** argv) : args_(WideArguments()), messages_(new Messages) {
  if (args_.empty()) args_.assign(argv, argv + argc);
  for (std::string& a : args_) argv_.push_back(a.data());
  argv_.push_back(nullptr);

  // A window program has no console of its own: borrow the one it was started
  // from, if any, for what it prints (--help, --version, messages). Handles it
  // was given (a redirection, a pipe) are kept as they are.
  Messages& m = *messages_;
  const bool hasOut = Usable(GetStdHandle(STD_OUTPUT_HANDLE));
  const bool hasErr = Usable(GetStdHandle(STD_ERROR_HANDLE));
  if ((!hasOut || !hasErr) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    m.oldCodePage = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
    if (!hasOut && std::freopen("CONOUT$", "w", stdout) != nullptr) setvbuf(stdout, nullptr, _IONBF, 0);
    if (!hasErr) {
      m.shown = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
    }
  }
  // A handle of its own: standard error's file is closed below, and with it
  // the handle the program was given.
  if (hasErr && !DuplicateHandle(GetCurrentProcess(), GetStdHandle(STD_ERROR_HANDLE), GetCurrentProcess(),
                                 &m.shown, 0, FALSE, DUPLICATE_SAME_ACCESS))
    m.shown = INVALID_HANDLE_VALUE;

  HANDLE pipeWrite = INVALID_HANDLE_VALUE;
  if (!CreatePipe(&m.pipeRead, &pipeWrite, nullptr, 0)) return;
  // Bound to file 2 whether or not the program started with one, then aimed
  // at the pipe: every fprintf(stderr) and every direct write to the handle.
  std::fflush(stderr);
  if (std::freopen("NUL", "w", stderr) == nullptr) {
    CloseHandle(pipeWrite);
    return;
  }
  const int fd = _open_osfhandle(intptr_t(pipeWrite), _O_WRONLY | _O_BINARY);
  if (fd < 0 || _dup2(fd, _fileno(stderr)) != 0) {
    if (fd >= 0) _close(fd);
    else CloseHandle(pipeWrite);
    return;
  }
  _close(fd);
  _setmode(_fileno(stderr), _O_BINARY);
  setvbuf(stderr, nullptr, _IONBF, 0);
  SetStdHandle(STD_ERROR_HANDLE, HANDLE(_get_osfhandle(_fileno(stderr))));
  // The pipe's write end stays in this process: a child that inherited it
  // (under Wine, the desktop's explorer.exe) would keep the copier waiting
  // for an end of file that never comes.
  SetHandleInformation(GetStdHandle(STD_ERROR_HANDLE), HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(m.pipeRead, HANDLE_FLAG_INHERIT, 0);
  m.copier = CreateThread(
      nullptr, 0,
      [](void* messages) -> DWORD {
        static_cast<Messages*>(messages)->Copy();
        return 0;
      },
      &m, 0, nullptr);
}

ProcessSetup::~ProcessSetup() {
  Messages& m = *messages_;
  if (m.copier != nullptr) {
    // Closing the pipe's last writer ends the copy once the copier has read
    // everything before it. A writer kept open elsewhere must not keep the
    // game from ending: the wait is bounded, then the copier's read is
    // cancelled, and a copier that still does not end is left to the end of
    // the process (with what it uses).
    std::fflush(stderr);
    std::freopen("NUL", "w", stderr);
    constexpr DWORD kCopyEndsWithinMs = 2000;
    if (WaitForSingleObject(m.copier, kCopyEndsWithinMs) != WAIT_OBJECT_0) {
      CancelSynchronousIo(m.copier);
      if (WaitForSingleObject(m.copier, kCopyEndsWithinMs) != WAIT_OBJECT_0) {
        (void)messages_.release();
        return;
      }
    }
    CloseHandle(m.copier);
  }
  if (m.pipeRead != INVALID_HANDLE_VALUE) CloseHandle(m.pipeRead);
  if (m.oldCodePage != 0) SetConsoleOutputCP(m.oldCodePage);
  if (m.shown != INVALID_HANDLE_VALUE) CloseHandle(m.shown);
}

// A window is closed by its own message here; the console's Ctrl+C reaches
// SDL as a quit.
bool ProcessEndRequested() { return false; }

}  // namespace gh
