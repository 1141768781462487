#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace gh {

namespace fs = std::filesystem;

namespace {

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
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Reads up to `size` bytes, going on after a short read or an interrupt.
std::size_t ReadFully(int fd, std::uint8_t* data, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, data + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += std::size_t(n);
  }
  return got;
}

bool WriteFully(int fd, const std::uint8_t* data, std::size_t size) {
  std::size_t put = 0;
  while (put < size) {
    const ssize_t n = ::write(fd, data + put, size - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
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

fs::path PathFromUtf8(const std::string& utf8) { return fs::path(utf8); }

std::string Utf8FromPath(const fs::path& path) { return path.string(); }

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), (std::string(mode) + "b").c_str());
}

SmallFileRead ReadSmallFile(const std::string& path, std::size_t maxBytes,
                            std::vector<std::uint8_t>& out) {
  // Opened without blocking, so a pipe under the name cannot hold start-up
  // waiting for a writer; only then is the kind of file looked at.
  FileDescriptor f(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (f.get() < 0) return SmallFileRead::Missing;
  struct stat info {};
  if (::fstat(f.get(), &info) != 0 || !S_ISREG(info.st_mode)) return SmallFileRead::NotAFile;
  out.assign(maxBytes, 0);
  out.resize(ReadFully(f.get(), out.data(), maxBytes));
  return SmallFileRead::Read;
}

bool ReplaceFileDurably(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
  // A temporary file left by a killed run is simply truncated and written again.
  const std::string temp = path + ".tmp";
  FileDescriptor f(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (f.get() < 0) return false;
  bool ok = WriteFully(f.get(), bytes, size);
  // On the disk before the rename makes it the file: otherwise a power cut can
  // leave the name pointing at an empty one.
  ok = ok && ::fsync(f.get()) == 0;
  ok = f.Close() && ok;
  std::error_code error;
  if (ok) fs::rename(temp, path, error);
  if (!ok || error) {
    fs::remove(temp, error);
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
    problem = std::error_code(errno, std::generic_category()).message();
    return false;
  }
  return true;
}

}  // namespace gh
