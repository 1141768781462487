/*
 * Reads, replaces and opens files, and prepares and locks folders, through Win32 calls; paths
 * arrive as UTF-8 and are widened before the system sees them. A replacement follows links to the
 * real file, fills a new file beside it and moves that over the old one. What an interrupted
 * replacement leaves behind is found later by the shape of its name. Many failures are worded from
 * the thread's last error, which the next system call may overwrite, so the order of the error
 * handling matters.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <io.h>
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
  // Hands the handle over to its new owner.
  HANDLE Release() {
    // Forgetting the handle here keeps the destructor from closing it under its new owner.
    const HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return h;
  }
  // Closes early so that the caller can see a failure, which the destructor has no way to report.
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

// Leaves the reason in the thread's last error when it answers false. Empty input succeeds without
// a write.
bool WriteFully(HANDLE h, std::string_view bytes) {
  std::size_t put = 0;
  while (put < bytes.size()) {
    // WriteFile counts in 32 bits, so a write asks for at most 1 GiB: 2.5 GiB takes at least
    // three.
    const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size() - put, 1u << 30));
    DWORD n = 0;
    if (!WriteFile(h, bytes.data() + put, chunk, &n, nullptr)) return false;
    // A write that succeeds but takes nothing would loop forever. It counts as a failure and gets
    // an error code, since the system set none.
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
  // For a whole file the limit is a refusal; otherwise reading simply stops there, and a longer
  // file gives its first `limit` bytes.
  const bool wholeOnly = kind == ReadLimit::WholeFile;
  out.clear();
  const std::wstring wide = WideFromUtf8(path);
  FileHandle f(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (f.get() == INVALID_HANDLE_VALUE) {
    // Kept at once, because the link and attribute checks below make system calls of their own.
    const DWORD why = GetLastError();
    std::error_code ignored;
    // Opening follows the link, so a link whose target is gone looks like a missing file.
    // symlink_status looks at the link itself and tells the two apart.
    if (why == ERROR_FILE_NOT_FOUND && fs::is_symlink(fs::symlink_status(fs::path(wide), ignored)))
      return FileRead::DanglingLink;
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
  // The size is only a first guess. The spare byte lets the read that finds the end happen without
  // growing the buffer: a 40-byte file under a limit of 100 gets 41 bytes, reads 40, then 0. It
  // also gives an empty file one byte, so doubling never starts from zero.
  out.resize(std::min<std::uint64_t>(std::uint64_t(size.QuadPart) + 1, most));
  std::size_t got = 0;
  for (;;) {
    if (got == out.size()) {
      // Full at the ceiling: for a whole file that means one byte past the limit was read, which
      // the check after the loop turns into TooLarge.
      if (out.size() == most) break;
      out.resize(std::min(out.size() * 2, most));
    }
    DWORD n = 0;
    const DWORD chunk = DWORD(std::min<std::size_t>(out.size() - got, 1u << 30));
    if (!ReadFile(f.get(), out.data() + got, chunk, &n, nullptr)) {
      error = LastErrorText();
      // A partly read file is not handed back.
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

fs::path PathFromUtf8(const std::string& utf8) { return fs::path(WideFromUtf8(utf8)); }

std::string Utf8FromPath(const fs::path& path) { return Utf8FromWide(path.native()); }

std::FILE* OpenFile(const std::string& path, const char* mode) {
  // The added "b" turns off newline translation: "r" becomes "rb".
  return _wfopen(WideFromUtf8(path).c_str(), WideFromUtf8(std::string(mode) + "b").c_str());
}

namespace {

// A name beside `target` that nothing has yet, made as a new file (never
// through a link or over a file that is there): "<name>.tmp." and six
// letters or digits, as on Linux.
HANDLE CreateTemporaryBeside(const std::wstring& target, std::wstring& temp) {
  constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  // The process id in the upper half makes two copies that start on the same tick try different
  // names.
  std::uint64_t mix = std::uint64_t(now.QuadPart) ^ (std::uint64_t(GetCurrentProcessId()) << 32);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = target + L".tmp.";
    for (int i = 0; i < 6; ++i) {
      mix = mix * 6364136223846793005ull + 1442695040888963407ull;
      // The upper bits are used because the low bits of such a multiply-and-add sequence repeat
      // quickly. 62 is the count of letters and digits, leaving out the string's closing zero.
      temp += kLetters[(mix >> 33) % 62];
    }
    const HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only a taken name is worth another try. Other errors, such as a missing folder, go straight
    // back with the last error still set for the caller.
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  return INVALID_HANDLE_VALUE;
}

// A name that is there and is no file on a disk: a folder, a device (NUL,
// COM1), a pipe.
bool IsThereButNotRegular(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // Devices have no attributes to give; a missing file is simply missing.
    const DWORD why = GetLastError();
    if (why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND) return false;
  } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    return true;
  }
  // Asking for no access rights is enough to learn the type. If even this open fails the answer is
  // false, and the caller's own open has to report the trouble.
  FileHandle f(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return f.get() != INVALID_HANDLE_VALUE && GetFileType(f.get()) != FILE_TYPE_DISK;
}

// Matches the ending CreateTemporaryBeside makes: "aB3xY9" passes, "old" and "ab-123" do not.
bool IsTemporarySuffix(const std::wstring& s) {
  if (s.size() != 6) return false;
  for (const wchar_t c : s)
    if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'))) return false;
  return true;
}

}  // namespace

// Finds the file a write should land on, so that replacing it leaves the links to it in place. An
// empty answer means failure, with `error` set; a path where nothing exists yet comes back
// unchanged.
std::string WriteTarget(const std::string& path, std::string& error) {
  fs::path at = PathFromUtf8(path);
  // The bound ends a loop such as a link to b and b back to a.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(at, ec);
    if (!fs::exists(status)) {
      if (hops > 0) {
        error = "a link to a file that is not there";
        return "";
      }
      return path;
    }
    if (!fs::is_symlink(status)) return Utf8FromPath(at);
    const fs::path next = fs::read_symlink(at, ec);
    if (ec) {
      error = ec.message();
      return "";
    }
    // A relative link counts from the folder that holds it: `saves\a` pointing to `b` leads to
    // `saves\b`.
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  error = "a chain of links that does not end";
  return "";
}

bool IsRegularOrMissing(const std::string& path) { return !IsThereButNotRegular(WideFromUtf8(path)); }

bool ReplaceWholeFile(const std::string& path, std::string_view bytes, Durability durability,
                 std::string& error) {
  const std::string resolved = WriteTarget(path, error);
  if (resolved.empty()) return false;
  const std::wstring target = WideFromUtf8(resolved);
  if (IsThereButNotRegular(target)) {
    error = "not a regular file";
    return false;
  }
  std::wstring temp;
  // In the target's own folder, so the later move is a rename within one volume; MoveFileExW is
  // not given the flag that lets it copy across volumes.
  FileHandle f(CreateTemporaryBeside(target, temp));
  if (f.get() == INVALID_HANDLE_VALUE) {
    error = LastErrorText();
    return false;
  }
  const bool flushed = durability == Durability::Flushed;
  // On the disk before the move makes it the file: otherwise a power cut can
  // leave the name pointing at an empty one.
  bool ok = WriteFully(f.get(), bytes) && (!flushed || FlushFileBuffers(f.get()) != 0);
  // Fetched before Close, which may replace the last error.
  if (!ok) error = LastErrorText();
  // Closes even after a failed write: the temporary was opened without sharing, so it could be
  // neither moved nor deleted while open. An earlier error text is kept.
  if (!f.Close() && ok) {
    error = LastErrorText();
    ok = false;
  }
  // Write-through: the move itself is on the disk when this returns.
  const auto move = [&] {
    return MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  };
  // Another program holding the target open without sharing deletion makes a single move fail,
  // hence the retries.
  if (ok && !RetriedWhileShared(kSharingTries, move, PauseBeforeTry)) {
    error = LastErrorText();
    ok = false;
  }
  if (!ok) DeleteFileW(temp.c_str());
  return ok;
}

void RemoveStaleTemporaries(const std::string& path) {
  std::string ignored;
  // Resolved as ReplaceWholeFile does it, so the search is in the folder where the temporaries
  // were made.
  const std::string resolved = WriteTarget(path, ignored);
  if (resolved.empty()) return;
  const fs::path target = PathFromUtf8(resolved);
  const std::wstring prefix = target.filename().native() + L".tmp.";
  // A bare file name has no parent path, and an empty path cannot be listed.
  const fs::path folder = target.parent_path().empty() ? fs::path(L".") : target.parent_path();
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::wstring name = it->path().filename().native();
    // For save.dat, "save.dat.tmp.aB3xY9" goes on to deletion, while "save.dat.tmp.old" is passed
    // over.
    if (name.rfind(prefix, 0) != 0 || !IsTemporarySuffix(name.substr(prefix.size()))) continue;
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(it->path(), ec))) DeleteFileW(it->path().c_str());
  }
}

std::FILE* OpenFileForWriting(const std::string& path, std::string& error) {
  const std::wstring wide = WideFromUtf8(path);
  if (IsThereButNotRegular(wide)) {
    error = "not a regular file";
    return nullptr;
  }
  // Opens without emptying, so the type can be checked on the handle itself before any content is
  // cut. Others may read the file meanwhile but not write to it.
  FileHandle f(CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (f.get() == INVALID_HANDLE_VALUE) {
    error = LastErrorText();
    return nullptr;
  }
  if (GetFileType(f.get()) != FILE_TYPE_DISK) {
    error = "not a regular file";
    return nullptr;
  }
  // The position is still at the start, so this cuts the file to nothing.
  if (!SetEndOfFile(f.get())) {
    error = LastErrorText();
    return nullptr;
  }
  const int fd = _open_osfhandle(intptr_t(f.get()), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    error = "no file descriptor for it";
    return nullptr;
  }
  // The descriptor owns the handle from here on, so a failure below closes the descriptor instead.
  f.Release();
  std::FILE* file = _fdopen(fd, "wb");
  if (file == nullptr) {
    error = "no stream for it";
    _close(fd);
  }
  return file;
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
  // The process id in the name keeps two running copies from meeting on one probe file.
  const HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    problem = LastErrorText();
    return false;
  }
  CloseHandle(h);
  return true;
}

FolderLock::~FolderLock() {
  // Closing the handle gives up the lock; the lock file itself stays in the folder.
  if (handle_ != kNone) CloseHandle(HANDLE(handle_));
}

FolderLock::Taken FolderLock::Take(const std::string& dir, std::string& error) {
  const fs::path file = (dir.empty() ? fs::path(L".") : PathFromUtf8(dir)) / kFolderLockName;
  FileHandle f(CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (f.get() == INVALID_HANDLE_VALUE) {
    error = LastErrorText();
    return Taken::Failed;
  }
  OVERLAPPED whole{};
  // Locks one byte at offset 0, which works on an empty file too, and answers at once instead of
  // waiting. The lock belongs to the handle, so a second Take on the same folder finds it held
  // even within this process.
  if (!LockFileEx(f.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
    if (GetLastError() == ERROR_LOCK_VIOLATION) return Taken::HeldByAnother;
    error = LastErrorText();
    return Taken::Failed;
  }
  // The earlier lock is let go only once the new one is held, so a failed Take leaves it in force.
  if (handle_ != kNone) CloseHandle(HANDLE(handle_));
  handle_ = std::intptr_t(f.Release());
  return Taken::Held;
}

}  // namespace gh
