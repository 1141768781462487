// Zeroed memory for the few large tables that live long: the game's state and
// the decoded sheets. A fresh block of a few megabytes costs a page fault for
// every 4 KiB page it is first written to, and a page fault costs
// microseconds (tens of them in a virtual machine): thousands of them were
// a good part of the wait for the first picture. Where the system offers it, a
// block comes in 2 MiB pages, a few faults for the whole table.
#pragma once

#include <cstddef>
#include <memory>

namespace gh {

// Zeroed, aligned for any type; throws std::bad_alloc when the system has no
// memory to give.
void* AllocateLargeBlock(std::size_t bytes);
// `bytes` is the size the block was allocated with.
void FreeLargeBlock(void* block, std::size_t bytes) noexcept;

struct LargeBlockFree {
  std::size_t bytes = 0;
  void operator()(void* block) const noexcept { FreeLargeBlock(block, bytes); }
};

// A block owned like any other value: freed with the object that holds it.
template <class T>
using LargeBlock = std::unique_ptr<T, LargeBlockFree>;

template <class T>
LargeBlock<T> MakeLargeBlock(std::size_t bytes) {
  return LargeBlock<T>(static_cast<T*>(AllocateLargeBlock(bytes)), LargeBlockFree{bytes});
}

}  // namespace gh
