#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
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
  // The close is where a network or full disk may report a lost write.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Opened without blocking, so a pipe with no reader fails at once instead of
// holding the game; then blocking again, so a slow reader still gets it all.
int OpenForWriting(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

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

// Makes a finished rename survive a power cut.
void SyncFolderOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  const fs::path folder = parent.empty() ? fs::path(".") : parent;
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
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

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  FileDescriptor f(OpenForWriting(path));
  if (f.get() < 0) {
    error = SystemError();
    return false;
  }
  bool ok = WriteFully(f.get(), bytes);
  if (!ok) error = SystemError();
  if (!f.Close() && ok) {
    error = SystemError();
    ok = false;
  }
  if (!ok) ::unlink(path.c_str());
  return ok;
}

bool ReplaceFileDurably(const std::string& path, std::string_view bytes, std::string& error) {
  // A temporary file left by a killed run is simply truncated and written again.
  const std::string temp = path + ".tmp";
  FileDescriptor f(OpenForWriting(temp));
  if (f.get() < 0) {
    error = SystemError();
    return false;
  }
  // On the disk before the rename makes it the file: otherwise a power cut
  // can leave the name pointing at an empty one.
  bool ok = WriteFully(f.get(), bytes) && ::fsync(f.get()) == 0;
  if (!ok) error = SystemError();
  if (!f.Close() && ok) {
    error = SystemError();
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    error = SystemError();
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolderOf(path);
  return true;
}

bool PrepareWritableFolder(const std::string& dir, std::string& problem) {
  const fs::path folder = dir.empty() ? fs::path(".") : fs::path(dir);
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
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    problem = SystemError();
    return false;
  }
  return true;
}

}  // namespace gh
