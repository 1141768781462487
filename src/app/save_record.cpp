#include "app/save_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace gh {

namespace {

constexpr int kIntCount = kSaveRecordBytes / 4;

// The record as 32 ints: progress, stones, the ten option slots, and the first
// ten upgrade levels. The last ten ints are always written as 0, so upgrade
// levels 10..19 (which nothing uses) do not survive a save.
std::array<std::int32_t, kIntCount> ToInts(const SaveValues& v) {
  std::array<std::int32_t, kIntCount> ints{};
  ints[0] = v.missionsCleared;
  ints[1] = v.stones;
  for (int i = 0; i < 10; ++i) ints[2 + i] = v.OptionSlots[i];
  for (int i = 0; i < 10; ++i) ints[12 + i] = v.UpgradeLevels[i];
  return ints;
}

void FromInt(SaveValues& v, int index, std::int32_t value) {
  if (index == 0) v.missionsCleared = value;
  else if (index == 1) v.stones = value;
  else if (index < 12) v.OptionSlots[index - 2] = value;
  else v.UpgradeLevels[index - 12] = value;
}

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
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  const std::filesystem::path folder = parent.empty() ? std::filesystem::path(".") : parent;
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

std::array<std::uint8_t, kSaveRecordBytes> EncodeSaveRecord(const SaveValues& values) {
  std::array<std::uint8_t, kSaveRecordBytes> bytes{};
  const auto ints = ToInts(values);
  for (int i = 0; i < kIntCount; ++i) {
    const auto u = static_cast<std::uint32_t>(ints[i]);
    for (int b = 0; b < 4; ++b) bytes[4 * i + b] = std::uint8_t(u >> (8 * b));
  }
  return bytes;
}

void DecodeSaveRecord(const std::uint8_t* bytes, std::size_t size, SaveValues& values) {
  // Only whole ints count: a short file supplies what it holds.
  const std::size_t ints = std::min<std::size_t>(size, kSaveRecordBytes) / 4;
  for (std::size_t i = 0; i < ints; ++i) {
    std::uint32_t u = 0;
    for (int b = 0; b < 4; ++b) u |= std::uint32_t(bytes[4 * i + b]) << (8 * b);
    FromInt(values, int(i), static_cast<std::int32_t>(u));
  }
}

bool ReadSaveRecord(const std::string& path, SaveValues& values) {
  // Opened without blocking, so a pipe under the record's name cannot hold
  // start-up waiting for a writer; only then is the kind of file looked at.
  FileDescriptor f(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (f.get() < 0) return false;
  struct stat info {};
  if (::fstat(f.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fprintf(stderr, "gloamhold: %s is not a regular file; starting without a save record\n",
                 path.c_str());
    return false;
  }
  std::array<std::uint8_t, kSaveRecordBytes> bytes{};
  const std::size_t got = ReadFully(f.get(), bytes.data(), bytes.size());
  DecodeSaveRecord(bytes.data(), got, values);
  return true;
}

bool WriteSaveRecord(const std::string& path, const SaveValues& values) {
  // Written beside the record and renamed over it, so a write that fails half
  // way (a full disk) never leaves a truncated record behind. A temporary
  // file left by a killed run is simply truncated and written again.
  const std::string temp = path + ".tmp";
  FileDescriptor f(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (f.get() < 0) return false;
  const auto bytes = EncodeSaveRecord(values);
  bool ok = WriteFully(f.get(), bytes.data(), bytes.size());
  // On the disk before the rename makes it the record: otherwise a power cut
  // can leave the new name pointing at an empty file.
  ok = ok && ::fsync(f.get()) == 0;
  ok = f.Close() && ok;
  std::error_code error;
  if (ok) std::filesystem::rename(temp, path, error);
  if (!ok || error) {
    std::filesystem::remove(temp, error);
    return false;
  }
  SyncFolderOf(path);
  return true;
}

}  // namespace gh
