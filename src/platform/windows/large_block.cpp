#include "platform/large_block.h"

#include <cstdlib>
#include <new>

namespace gh {

// Windows gives large pages only to accounts granted the right to lock pages
// in memory, which players' accounts are not: ordinary zeroed memory.
void* AllocateLargeBlock(std::size_t bytes) {
  void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void FreeLargeBlock(void* block, std::size_t /*bytes*/) noexcept { std::free(block); }

}  // namespace gh
