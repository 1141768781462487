// The game's state and the big sheets live in large blocks: each must be
// zeroed and wholly writable at every size around the page sizes where the
// block is laid out differently, and free cleanly (the sanitizers watch).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "platform/large_block.h"

namespace gh {
namespace {

constexpr std::size_t kMiB = std::size_t(1) << 20;

TEST(LargeBlock, EverySizeComesZeroedWritableAndAligned) {
  const std::size_t sizes[] = {
      0, 1, 4095, 4097, 2 * kMiB - 1, 2 * kMiB, 2 * kMiB + 1, 4 * kMiB, 6 * kMiB + 12345};
  for (std::size_t bytes : sizes) {
    SCOPED_TRACE(bytes);
    LargeBlock<unsigned char> block = MakeLargeBlock<unsigned char>(bytes);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.get()) % alignof(std::max_align_t), 0u);
    std::size_t nonZero = 0;
    for (std::size_t i = 0; i < bytes; ++i) nonZero += block.get()[i] != 0;
    EXPECT_EQ(nonZero, 0u);
    // Writing every byte, the last above all, shows no part of it was given back.
    for (std::size_t i = 0; i < bytes; ++i) block.get()[i] = static_cast<unsigned char>(i * 7 + 1);
  }
}

}  // namespace
}  // namespace gh
