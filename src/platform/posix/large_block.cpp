#include "platform/large_block.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace gh {

#if defined(__linux__)

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::uintptr_t RoundUp(std::uintptr_t n, std::uintptr_t step) { return (n + step - 1) / step * step; }

std::size_t MappedLength(std::size_t bytes) {
  return RoundUp(bytes, std::uintptr_t(sysconf(_SC_PAGESIZE)));
}

}  // namespace

// A block of at least one huge page is mapped on its own, starting on a huge
// page boundary, and the kernel is asked to back it with huge pages (which it
// does with transparent huge pages set to "always" or "madvise"). The part
// past the last whole huge page is ordinary pages; nothing is wasted.
void* AllocateLargeBlock(std::size_t bytes) {
  if (bytes < kHugePage) {
    void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
    if (block == nullptr) throw std::bad_alloc();
    return block;
  }
  const std::size_t length = MappedLength(bytes);
  void* mapped =
      mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto first = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t start = RoundUp(first, kHugePage);
  const std::uintptr_t end = start + length;
  if (start > first) munmap(mapped, start - first);
  if (first + length + kHugePage > end)
    munmap(reinterpret_cast<void*>(end), first + length + kHugePage - end);
  // Only advice: without it the block is the same memory in smaller pages.
  madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(start);
}

void FreeLargeBlock(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
  if (bytes < kHugePage)
    std::free(block);
  else
    munmap(block, MappedLength(bytes));
}

#else

void* AllocateLargeBlock(std::size_t bytes) {
  void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void FreeLargeBlock(void* block, std::size_t /*bytes*/) noexcept { std::free(block); }

#endif

}  // namespace gh
