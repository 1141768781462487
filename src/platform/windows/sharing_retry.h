// A file another program holds for a moment (a virus scanner or an indexer
// looking at a save just written) makes a move fail with a sharing
// violation; tried again a little later, it goes through.
#pragma once

#include <windows.h>

namespace gh {

constexpr int kSharingTries = 5;

// Calls `attempt` until it succeeds, fails for any other reason, or has failed
// `tries` times; `pause(n)` runs after the n-th failure, before the next try.
// GetLastError() tells why it failed.
template <class Attempt, class Pause>
bool RetriedWhileShared(int tries, Attempt attempt, Pause pause) {
  for (int n = 1;; ++n) {
    if (attempt()) return true;
    if (GetLastError() != ERROR_SHARING_VIOLATION || n >= tries) return false;
    pause(n);
    // The pause may have called the system: keep the failure's own reason.
    SetLastError(ERROR_SHARING_VIOLATION);
  }
}

// 50, 100, 200 and 400 ms: three quarters of a second in all before a save
// is reported as failed.
inline void PauseBeforeTry(int failures) { Sleep(DWORD(25) << failures); }

}  // namespace gh
