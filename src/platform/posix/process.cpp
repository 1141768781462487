#include "platform/process.h"

#include <signal.h>

namespace gh {

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int s : kEndingSignals) sigaddset(&set, s);
  return set;
}

}  // namespace

// A terminal or the desktop's journal already keeps standard error.
struct ProcessSetup::Messages {};

// Held back before any thread starts, so every thread inherits it and the
// signals wait, pending, for the main loop to look.
ProcessSetup::ProcessSetup(int argc, char** argv) : args_(argv, argv + argc) {
  for (std::string& a : args_) argv_.push_back(a.data());
  argv_.push_back(nullptr);
  const sigset_t ending = EndingSignals();
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
}

ProcessSetup::~ProcessSetup() = default;

bool ProcessEndRequested() {
  sigset_t pending;
  if (sigpending(&pending) != 0) return false;
  for (const int s : kEndingSignals)
    if (sigismember(&pending, s) == 1) return true;
  return false;
}

}  // namespace gh
