#include "platform/files.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "platform/windows/sharing_retry.h"
#include "platform/windows/wide_text.h"

namespace gh {

namespace fs = std::filesystem;

namespace {

// Closes the handle on every path out of a read or a write.
class FileHandle {
 public:
  explicit FileHandle(HANDLE h) : h_(h) {}
  ~FileHandle() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return h_; }
  bool Close() {
    const HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return CloseHandle(h) != 0;
  }

 private:
  HANDLE h_;
};

std::string LastErrorText() {
  return std::error_code(int(GetLastError()), std::system_category()).message();
}

bool WriteFully(HANDLE h, std::string_view bytes) {
  std::size_t put = 0;
  while (put < bytes.size()) {
    const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size() - put, 1u << 30));
    DWORD n = 0;
    if (!WriteFile(h, bytes.data() + put, chunk, &n, nullptr)) return false;
    if (n == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    put += n;
  }
  return true;
}

}  // namespace

// A regular file is one on a disk: not a folder, a pipe, a console or a device.
FileRead ReadRegularFileUpTo(const std::string& path, std::size_t limit, ReadLimit kind,
                             std::string& out, std::string& error) {
  const bool wholeOnly = kind == ReadLimit::WholeFile;
  out.clear();
  const std::wstring wide = WideFromUtf8(path);
  FileHandle f(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (f.get() == INVALID_HANDLE_VALUE) {
    const DWORD why = GetLastError();
    if (why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND) return FileRead::Missing;
    // A folder cannot be opened as a file: say what it is rather than "unreadable".
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      return FileRead::NotRegular;
    error = std::error_code(int(why), std::system_category()).message();
    return FileRead::Unreadable;
  }
  // Only a file on a disk: a named pipe or a device could block start-up.
  if (GetFileType(f.get()) != FILE_TYPE_DISK) return FileRead::NotRegular;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(f.get(), &size)) {
    error = LastErrorText();
    return FileRead::Unreadable;
  }
  if (wholeOnly && std::uint64_t(size.QuadPart) > limit) return FileRead::TooLarge;
  // One byte over the limit tells a file that grew since it was looked at.
  const std::size_t most = wholeOnly ? limit + 1 : limit;
  out.resize(std::min<std::uint64_t>(std::uint64_t(size.QuadPart) + 1, most));
  std::size_t got = 0;
  for (;;) {
    if (got == out.size()) {
      if (out.size() == most) break;
      out.resize(std::min(out.size() * 2, most));
    }
    DWORD n = 0;
    const DWORD chunk = DWORD(std::min<std::size_t>(out.size() - got, 1u << 30));
    if (!ReadFile(f.get(), out.data() + got, chunk, &n, nullptr)) {
      error = LastErrorText();
      out.clear();
      return FileRead::Unreadable;
    }
    if (n == 0) break;
    got += n;
  }
  out.resize(got);
  if (wholeOnly && got > limit) {
    out.clear();
    return FileRead::TooLarge;
  }
  return FileRead::Read;
}

HANDLE CreateForWriting(const std::wstring& path) {
  return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

fs::path PathFromUtf8(const std::string& utf8) { return fs::path(WideFromUtf8(utf8)); }

std::string Utf8FromPath(const fs::path& path) { return Utf8FromWide(path.native()); }

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return _wfopen(WideFromUtf8(path).c_str(), WideFromUtf8(std::string(mode) + "b").c_str());
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  const std::wstring target = WideFromUtf8(path);
  FileHandle f(CreateForWriting(target));
  if (f.get() == INVALID_HANDLE_VALUE) {
    error = LastErrorText();
    return false;
  }
  bool ok = WriteFully(f.get(), bytes);
  if (!ok) error = LastErrorText();
  if (!f.Close() && ok) {
    error = LastErrorText();
    ok = false;
  }
  if (!ok) DeleteFileW(target.c_str());
  return ok;
}

bool ReplaceFileDurably(const std::string& path, std::string_view bytes, std::string& error) {
  const std::wstring target = WideFromUtf8(path);
  // A temporary file left by a killed run is simply written again.
  const std::wstring temp = target + L".tmp";
  FileHandle f(CreateForWriting(temp));
  if (f.get() == INVALID_HANDLE_VALUE) {
    error = LastErrorText();
    return false;
  }
  // On the disk before the move makes it the file: otherwise a power cut can
  // leave the name pointing at an empty one.
  bool ok = WriteFully(f.get(), bytes) && FlushFileBuffers(f.get()) != 0;
  if (!ok) error = LastErrorText();
  if (!f.Close() && ok) {
    error = LastErrorText();
    ok = false;
  }
  // Write-through: the move itself is on the disk when this returns.
  const auto move = [&] {
    return MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  };
  if (ok && !RetriedWhileShared(kSharingTries, move, PauseBeforeTry)) {
    error = LastErrorText();
    ok = false;
  }
  if (!ok) DeleteFileW(temp.c_str());
  return ok;
}

bool PrepareWritableFolder(const std::string& dir, std::string& problem) {
  const fs::path folder = dir.empty() ? fs::path(L".") : PathFromUtf8(dir);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    problem = error.message();
    return false;
  }
  if (!fs::is_directory(folder, error)) {
    problem = "not a folder";
    return false;
  }
  // Windows has no cheap "may I write here" for a folder: make a file and let
  // it go when it closes.
  const std::wstring probe = (folder / (L".gloamhold-probe-" + std::to_wstring(GetCurrentProcessId()))).native();
  const HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    problem = LastErrorText();
    return false;
  }
  CloseHandle(h);
  return true;
}

}  // namespace gh
