// What the game's process needs from its system before the game starts and
// after it ends: the command line as UTF-8 words, and (on Windows, where the
// game is a window program with no console of its own) its messages for the
// player kept in a log file and shown in the console it was started from.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace gh {

// On Linux it also holds back the signals that ask a program to end
// (SIGTERM, SIGINT, SIGHUP) for the whole process, so they end the game
// between two frames, as a closed window does, and never in the middle of one.
class ProcessSetup {
 public:
  ProcessSetup(int argc, char** argv);
  ~ProcessSetup();
  ProcessSetup(const ProcessSetup&) = delete;
  ProcessSetup& operator=(const ProcessSetup&) = delete;

  int argc() const { return int(args_.size()); }
  char** argv() { return argv_.data(); }

 private:
  struct Messages;
  std::vector<std::string> args_;
  std::vector<char*> argv_;  // into args_, ending with a null
  std::unique_ptr<Messages> messages_;
};

// True once the system asked the process to end with a signal ProcessSetup
// holds back; the backends then end the game as if its window were closed.
// Always false on Windows, where a window is closed by its own message.
bool ProcessEndRequested();

}  // namespace gh
