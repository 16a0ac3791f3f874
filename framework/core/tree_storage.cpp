#include "framework/core/tree_storage.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace Tessarin::detail {

namespace {

// The largest block, the size of a huge page on x86-64 and arm64.
constexpr std::size_t kHugeBlock = std::size_t{2} << 20;

// A block of `size` bytes (a multiple of kHugeBlock) aligned to kHugeBlock so that the kernel
// can back it with huge pages; null where it cannot be mapped.
std::byte* MapHugeBlock(std::size_t size) {
#ifdef __linux__
  void* raw = mmap(nullptr, size + kHugeBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kHugeBlock - 1) & ~(kHugeBlock - 1);
  if (aligned > start) munmap(raw, aligned - start);
  const std::uintptr_t tail = start + size + kHugeBlock - (aligned + size);
  if (tail > 0) munmap(reinterpret_cast<void*>(aligned + size), tail);
  madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
  return reinterpret_cast<std::byte*>(aligned);
#else
  (void)size;
  return nullptr;
#endif
}

void UnmapHugeBlock(std::byte* data, std::size_t size) {
#ifdef __linux__
  munmap(data, size);
#else
  (void)data;
  (void)size;
#endif
}

}  // namespace

ByteArena::~ByteArena() {
  for (const Block& block : blocks_) {
    if (block.mapped) {
      UnmapHugeBlock(block.data, block.size);
    } else {
      ::operator delete(block.data);
    }
  }
}

void ByteArena::Grow(std::size_t atLeast) {
  blockSize_ = blockSize_ == 0 ? kFirstBlock : std::min(blockSize_ * 2, kHugeBlock);
  std::size_t size = std::max(blockSize_, atLeast);
  Block block{nullptr, size, false};
  if (size >= kHugeBlock) {
    size = (size + kHugeBlock - 1) & ~(kHugeBlock - 1);
    block = {MapHugeBlock(size), size, true};
  }
  if (!block.data) block = {static_cast<std::byte*>(::operator new(size)), size, false};
  blocks_.reserve(blocks_.size() + 1);
  blocks_.push_back(block);
  next_ = block.data;
  end_ = block.data + size;
}

}  // namespace Tessarin::detail
