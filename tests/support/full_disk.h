// A disk that fills up: while this lives, a regular file this process writes
// cannot grow past `bytes` (the write fails with EFBIG, as a full disk's does
// with ENOSPC); /dev/full cannot stand in for one, as the game writes only
// regular files. What is said on stderr meanwhile goes to a pipe, which no
// file limit cuts, and said() gives it.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace gh::test {

class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    std::fflush(stderr);
    int ends[2];
    if (::pipe(ends) == 0) {
      read_ = ends[0];
      ::fcntl(read_, F_SETFL, O_NONBLOCK);
      stderr_ = ::dup(2);
      ::dup2(ends[1], 2);
      ::close(ends[1]);
    }
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the test
    const rlimit limit{bytes, old_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
    said();
    if (stderr_ >= 0) ::dup2(stderr_, 2), ::close(stderr_);
    if (read_ >= 0) ::close(read_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // Everything said on stderr so far.
  const std::string& said() {
    std::fflush(stderr);
    char buffer[4096];
    for (ssize_t n; read_ >= 0 && (n = ::read(read_, buffer, sizeof buffer)) > 0;) said_.append(buffer, std::size_t(n));
    return said_;
  }

 private:
  rlimit old_{};
  void (*oldSignal_)(int) = nullptr;
  int read_ = -1, stderr_ = -1;
  std::string said_;
};

}  // namespace gh::test
