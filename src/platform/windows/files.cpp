#include "platform/files.h"

#include <windows.h>

#include <algorithm>
#include <system_error>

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

bool WriteFully(HANDLE h, const std::uint8_t* data, std::size_t size) {
  std::size_t put = 0;
  while (put < size) {
    const DWORD chunk = DWORD(std::min<std::size_t>(size - put, 1u << 30));
    DWORD n = 0;
    if (!WriteFile(h, data + put, chunk, &n, nullptr) || n == 0) return false;
    put += n;
  }
  return true;
}

}  // namespace

fs::path PathFromUtf8(const std::string& utf8) { return fs::path(WideFromUtf8(utf8)); }

std::string Utf8FromPath(const fs::path& path) { return Utf8FromWide(path.native()); }

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return _wfopen(WideFromUtf8(path).c_str(), WideFromUtf8(std::string(mode) + "b").c_str());
}

SmallFileRead ReadSmallFile(const std::string& path, std::size_t maxBytes,
                            std::vector<std::uint8_t>& out) {
  const std::wstring wide = WideFromUtf8(path);
  FileHandle f(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (f.get() == INVALID_HANDLE_VALUE) {
    // A folder cannot be opened as a file: say what it is rather than "missing".
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    return folder ? SmallFileRead::NotAFile : SmallFileRead::Missing;
  }
  // Only a file on a disk: a named pipe or a device could block start-up.
  if (GetFileType(f.get()) != FILE_TYPE_DISK) return SmallFileRead::NotAFile;
  out.assign(maxBytes, 0);
  std::size_t got = 0;
  while (got < maxBytes) {
    DWORD n = 0;
    const DWORD chunk = DWORD(std::min<std::size_t>(maxBytes - got, 1u << 30));
    if (!ReadFile(f.get(), out.data() + got, chunk, &n, nullptr) || n == 0) break;
    got += n;
  }
  out.resize(got);
  return SmallFileRead::Read;
}

bool ReplaceFileDurably(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
  const std::wstring target = WideFromUtf8(path);
  // A temporary file left by a killed run is simply written again.
  const std::wstring temp = target + L".tmp";
  FileHandle f(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr));
  if (f.get() == INVALID_HANDLE_VALUE) return false;
  bool ok = WriteFully(f.get(), bytes, size);
  // On the disk before the move makes it the file: otherwise a power cut can
  // leave the name pointing at an empty one.
  ok = ok && FlushFileBuffers(f.get()) != 0;
  ok = f.Close() && ok;
  // Write-through: the move itself is on the disk when this returns.
  ok = ok && MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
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
