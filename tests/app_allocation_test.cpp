// A battle in play runs on memory set aside before it: once its first second
// is drawn, no frame takes anything from the heap (a stall the player would
// feel, and a leak in the making).
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "app/autopilot.h"
#include "app/command_line.h"
#include "app/game.h"
#include "app/main_loop.h"
#include "platform/backends.h"
#include "support/temp_dir.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (GCC installs no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*allocated)(const volatile void*, std::size_t), void (*freed)(const volatile void*));
#endif

namespace {

// The hooks below see every allocation of the process; they count only while
// a test has switched them on.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void Count() {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator serves malloc and new alike, SDL's included; its
// hook sees them all.
void OnAllocate(const volatile void*, std::size_t) { Count(); }
void OnFree(const volatile void*) {}
const bool hooked = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree) != 0;
#else
const bool hooked = true;
#endif

}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
// Without the sanitizer only what C++ allocates is counted.
void* operator new(std::size_t size) {
  Count();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace gh {
namespace {

struct AllocationsInPlay : test::InTempDir {
  static constexpr int kWarmUp = 60;  // the battle's first second
  static constexpr int kPlayed = 3000;
};

TEST_F(AllocationsInPlay, NoFrameAfterABattlesFirstSecondAllocates) {
  ASSERT_TRUE(hooked);
  auto game = NewGame();
  auto platform =
      CreateHeadlessPlatform({.frames = kWarmUp + kPlayed + 1, .seed = 3, .sheets = nullptr});
  auto pilot = MakeAutopilot(*game);
  platform->SetInputSource(pilot.get());
  CommandLine cl;
  cl.headless = true;
  cl.mission = 2;
  ASSERT_EQ(StartSession(*game, *platform, cl), 0);
  auto pass = [&] { return platform->PumpMessages() == 0 && RunMainLoopPass(*game, *platform); };
  for (int frame = 0; frame < kWarmUp; ++frame) ASSERT_TRUE(pass());
  ASSERT_EQ(game->ui.scene, Battle);

  counting = true;
  int played = 0;
  while (played < kPlayed && pass()) ++played;
  counting = false;

  EXPECT_EQ(played, kPlayed);
  EXPECT_EQ(allocations.load(), 0) << "allocations in " << kPlayed << " frames of play";
}

}  // namespace
}  // namespace gh
