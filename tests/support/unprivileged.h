// Runs part of a test as an ordinary user. Root reads every file whatever its
// permissions, so a file "nobody may read" is only unreadable to someone
// else: when the tests run as root, `body` runs in a child process as the
// user nobody; otherwise in a child as ourselves. The working folder is
// opened to everyone first, so the child can work in it.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace gh::test {

constexpr int kCouldNotDropRoot = 125;

// The child's exit status: what `body` returned, or -1 when it did not exit.
inline int RunAsOrdinaryUser(const std::function<int()>& body) {
  std::filesystem::permissions(".", std::filesystem::perms::all);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(kCouldNotDropRoot);
    const int status = body();
    std::fflush(nullptr);
    ::_exit(status);  // no leak check or exit handlers of the parent's test run
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace gh::test
