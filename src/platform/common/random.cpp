/*
 * Expands a 64-bit seed into four state words and steps them on every draw; Below maps a draw to a
 * small range and may use up several.
 */
#include "platform/common/random.h"

#include <limits>

namespace gh {

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
  std::uint64_t x = seed;
  for (std::uint64_t& s : s_) s = SplitMix(x);
}

std::uint64_t RandomGenerator::Next() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  // Taken before s_[1] changes below; the order of these updates decides the sequence.
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int RandomGenerator::Below(int max) {
  if (max <= 0) return 0;
  // Widened before adding 1, so the largest int does not overflow.
  const std::uint64_t range = std::uint64_t(max) + 1;
  // Largest multiple of `range` that fits, so every value is equally likely.
  const std::uint64_t limit =
      std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % range;
  // For max = 9 the range is 10, and the six highest 64-bit values are drawn again.
  std::uint64_t r;
  do {
    r = Next();
  } while (r >= limit);
  return int(r % range);
}

}  // namespace gh
