#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>
#include <system_error>

namespace gh {

namespace fs = std::filesystem;

namespace {

std::string SystemError() { return std::error_code(errno, std::generic_category()).message(); }

// Closes `fd` on every path out of a read or a write.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Hands the descriptor over to its new owner.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // The close is where a network or full disk may report a lost write.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteFully(int fd, std::string_view bytes) {
  std::size_t put = 0;
  while (put < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    put += std::size_t(n);
  }
  return true;
}

// Flushes the folder `folder` itself, so a name made or renamed in it
// survives a power cut.
void SyncFolder(const fs::path& folder) {
  FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

bool IsDanglingLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

constexpr char kNameLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// A new file beside `target` with a name nothing has yet, "<name>.tmp." and
// six letters or digits: made only where nothing is (O_EXCL), never through
// a link (O_NOFOLLOW), with the permissions a plain open would give it.
int CreateTemporaryBeside(const std::string& target, std::string& temp) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::uint64_t mix = std::uint64_t(now.tv_nsec) ^ std::uint64_t(now.tv_sec) << 30 ^
                      std::uint64_t(::getpid()) << 40 ^ reinterpret_cast<std::uintptr_t>(&temp);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = target + ".tmp.";
    for (int i = 0; i < 6; ++i) {
      mix = mix * 6364136223846793005ull + 1442695040888963407ull;
      temp += kNameLetters[(mix >> 33) % 62];
    }
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// What CreateTemporaryBeside puts after "<name>.tmp.".
bool IsTemporarySuffix(std::string_view s) {
  if (s.size() != 6) return false;
  for (const char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

}  // namespace

FileRead ReadRegularFileUpTo(const std::string& path, std::size_t limit, ReadLimit kind,
                             std::string& out, std::string& error) {
  const bool wholeOnly = kind == ReadLimit::WholeFile;
  out.clear();
  // Opened without blocking, so a pipe under the name cannot hold start-up
  // waiting for a writer; only then is the kind of file looked at.
  FileDescriptor f(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (f.get() < 0) {
    if (errno == ENOENT && IsDanglingLink(path)) return FileRead::DanglingLink;
    if (errno == ENOENT || errno == ENOTDIR) return FileRead::Missing;
    error = SystemError();
    return FileRead::Unreadable;
  }
  struct stat info {};
  if (::fstat(f.get(), &info) != 0) {
    error = SystemError();
    return FileRead::Unreadable;
  }
  if (!S_ISREG(info.st_mode)) return FileRead::NotRegular;
  if (wholeOnly && std::uintmax_t(info.st_size) > limit) return FileRead::TooLarge;
  // One byte over the limit tells a file that grew since it was looked at.
  const std::size_t most = wholeOnly ? limit + 1 : limit;
  out.resize(std::min(std::size_t(info.st_size) + 1, most));
  std::size_t got = 0;
  for (;;) {
    if (got == out.size()) {
      if (out.size() == most) break;
      out.resize(std::min(out.size() * 2, most));
    }
    const ssize_t n = ::read(f.get(), out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = SystemError();
      out.clear();
      return FileRead::Unreadable;
    }
    if (n == 0) break;
    got += std::size_t(n);
  }
  out.resize(got);
  if (wholeOnly && got > limit) {
    out.clear();
    return FileRead::TooLarge;
  }
  return FileRead::Read;
}

fs::path PathFromUtf8(const std::string& utf8) { return fs::path(utf8); }

std::string Utf8FromPath(const fs::path& path) { return path.string(); }

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), (std::string(mode) + "b").c_str());
}

std::string WriteTarget(const std::string& path, std::string& error) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0) {
      if (hops > 0 && errno == ENOENT) {
        error = "a link to a file that is not there";
        return "";
      }
      return at;  // nothing there yet: the write makes it, or says why not
    }
    if (!S_ISLNK(info.st_mode)) return at;
    std::vector<char> named(std::size_t(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t n = ::readlink(at.c_str(), named.data(), named.size());
    if (n < 0 || std::size_t(n) >= named.size()) {
      error = n < 0 ? SystemError() : "a link that changed while it was read";
      return "";
    }
    const fs::path next(std::string(named.data(), std::size_t(n)));
    at = next.is_absolute() ? next.string() : (fs::path(at).parent_path() / next).string();
  }
  error = "a chain of links that does not end";
  return "";
}

bool IsRegularOrMissing(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT;
  return S_ISREG(info.st_mode);
}

bool ReplaceWholeFile(const std::string& path, std::string_view bytes, Durability durability,
                 std::string& error) {
  const std::string target = WriteTarget(path, error);
  if (target.empty()) return false;
  struct stat info {};
  const bool exists = ::stat(target.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    error = "not a regular file";
    return false;
  }
  // A name of its own, made only where nothing is (never through a link a
  // stranger put there), so two writers never share one.
  std::string temp;
  FileDescriptor f(CreateTemporaryBeside(target, temp));
  if (f.get() < 0) {
    error = SystemError();
    return false;
  }
  const bool flushed = durability == Durability::Flushed;
  // A file replaced keeps its permissions.
  bool ok = (!exists || ::fchmod(f.get(), info.st_mode & 07777) == 0) &&
            WriteFully(f.get(), bytes) && (!flushed || ::fsync(f.get()) == 0);
  if (!ok) error = SystemError();
  // The close is where a network or full disk may report a lost write.
  if (!f.Close() && ok) {
    error = SystemError();
    ok = false;
  }
  // On the disk before the rename makes it the file: otherwise a power cut
  // can leave the name pointing at an empty one.
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    error = SystemError();
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  if (flushed) SyncFolder(fs::path(target).parent_path());
  return true;
}

void RemoveStaleTemporaries(const std::string& path) {
  std::string ignored;
  const fs::path target(WriteTarget(path, ignored));
  if (target.empty()) return;
  const std::string prefix = target.filename().string() + ".tmp.";
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0 || !IsTemporarySuffix(std::string_view(name).substr(prefix.size())))
      continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(it->path().c_str());
  }
}

std::FILE* OpenFileForWriting(const std::string& path, std::string& error) {
  // Without blocking, so a pipe with no reader is refused at once instead of
  // holding the game; nothing is cut before the file is known to be one.
  FileDescriptor f(::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644));
  if (f.get() < 0) {
    error = errno == ENXIO ? "not a regular file" : SystemError();
    return nullptr;
  }
  struct stat info {};
  if (::fstat(f.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "not a regular file";
    return nullptr;
  }
  if (::ftruncate(f.get(), 0) != 0 || ::fcntl(f.get(), F_SETFL, O_WRONLY) != 0) {
    error = SystemError();
    return nullptr;
  }
  std::FILE* file = ::fdopen(f.get(), "wb");
  if (file == nullptr) {
    error = SystemError();
    return nullptr;
  }
  f.Release();
  return file;
}

bool PrepareWritableFolder(const std::string& dir, std::string& problem) {
  const fs::path folder = dir.empty() ? fs::path(".") : fs::path(dir);
  // Each folder made is flushed into its parent, from the outermost in.
  std::vector<fs::path> missing;
  std::error_code error;
  for (fs::path at = folder; !at.empty() && !fs::exists(fs::symlink_status(at, error)); at = at.parent_path()) {
    missing.push_back(at);
    if (at == at.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0755) != 0 && errno != EEXIST) {
      problem = SystemError();
      return false;
    }
    SyncFolder(it->parent_path());
  }
  if (!fs::is_directory(folder, error)) {
    problem = "not a folder";
    return false;
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    problem = SystemError();
    return false;
  }
  return true;
}

FolderLock::~FolderLock() {
  if (handle_ != kNone) ::close(int(handle_));
}

FolderLock::Taken FolderLock::Take(const std::string& dir, std::string& error) {
  const fs::path file = (dir.empty() ? fs::path(".") : fs::path(dir)) / kFolderLockName;
  FileDescriptor f(::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (f.get() < 0) {
    error = SystemError();
    return Taken::Failed;
  }
  if (::flock(f.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return Taken::HeldByAnother;
    error = SystemError();
    return Taken::Failed;
  }
  if (handle_ != kNone) ::close(int(handle_));
  handle_ = f.Release();
  return Taken::Held;
}

}  // namespace gh
