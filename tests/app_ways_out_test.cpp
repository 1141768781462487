// Every way out of the game writes what the player did last: enhancements
// bought on a screen that is still open are saved when the system asks the
// game to end (SIGTERM from a session's end, SIGINT from Ctrl+C, SIGHUP from
// a closed terminal), as when its window is closed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/save_record.h"
#include "support/temp_dir.h"

namespace gh {
namespace {

using WaysOut = test::InTempDir;

// From the title to the enhancement screen; Damage+ and MaxEnergy+ bought
// (1 and 30 stones); then a line on stderr says the purchases are made, and
// the game stays on that screen until it is told to end.
constexpr const char* kBuyAndStay =
    "5 mouse 150 139\n10 tap left\n20 mouse 40 58\n25 tap left\n"
    "35 mouse 60 53\n40 tap left\n50 mouse 60 71\n55 tap left\n"
    "70 state no-such-folder/bought.json\n";

// Starts the game and reads its standard error until the purchases are
// said to be made, then sends `signal`; answers how the process ended.
int EndWhileOnTheEnhancementScreen(int signal) {
  int err[2];
  if (::pipe(err) != 0) return -1;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(err[1], 2);
    ::close(err[0]);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::execl(GH_GAME_EXE, GH_GAME_EXE, "--headless", "--frames", "100000000", "--script", "s.txt",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(err[1]);
  std::string said;
  char buffer[256];
  for (ssize_t n; said.find("bought.json") == std::string::npos &&
                  (n = ::read(err[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, std::size_t(n));
  ::kill(child, signal);
  ::close(err[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

TEST_F(WaysOut, ASignalOnTheEnhancementScreenSavesThePurchases) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    SaveValues start;
    start.missionsCleared = 2;
    start.stones = 5000;
    ASSERT_TRUE(WriteSaveRecord(kSaveFileName, start));
    std::ofstream("s.txt") << kBuyAndStay;
    const int status = EndWhileOnTheEnhancementScreen(signal);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal itself: " << status;
    SaveValues saved;
    ASSERT_EQ(ReadSaveRecord(kSaveFileName, saved), SaveRead::Read);
    EXPECT_EQ(saved.stones, 5000 - 1 - 30);
    EXPECT_EQ(saved.UpgradeLevels[0], 1);
    EXPECT_EQ(saved.UpgradeLevels[1], 1);
  }
}

}  // namespace
}  // namespace gh
