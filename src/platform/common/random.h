// The one seeded generator behind Random(max): xoshiro256** seeded through
// splitmix64, so a seed gives the same sequence on every machine and build.
#pragma once

#include <cstdint>

namespace gh {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint64_t Next();
  // 0..max inclusive, uniform (rejection, no modulo bias); 0 for max <= 0.
  int Below(int max);

 private:
  std::uint64_t s_[4] = {};
};

}  // namespace gh
