#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessarin::detail {

// Objects of one type made in chunks that never move and are destroyed together, in the
// order they were made, when the pool goes.
template <class T>
class ObjectPool {
 public:
  ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  ~ObjectPool() {
    for (Chunk& chunk : chunks_) {
      T* objects = chunk.objects();
      for (std::size_t i = 0; i < chunk.used; ++i) objects[i].~T();
    }
  }

  template <class... A>
  T* Make(A&&... arguments) {
    if (chunks_.empty() || chunks_.back().used == chunks_.back().capacity) Grow();
    Chunk& chunk = chunks_.back();
    T* object = new (chunk.objects() + chunk.used) T(std::forward<A>(arguments)...);
    ++chunk.used;
    return object;
  }

 private:
  // Chunks double from a few objects (small documents stay small) up to a size that keeps the
  // waste of a last, partly used chunk low.
  static constexpr std::size_t kFirstChunk = 4;
  static constexpr std::size_t kLargestChunk = 8192;

  struct Chunk {
    std::unique_ptr<std::byte[]> memory;
    std::size_t used = 0;
    std::size_t capacity = 0;
    T* objects() { return std::launder(reinterpret_cast<T*>(memory.get())); }
  };

  void Grow() {
    const std::size_t capacity = chunks_.empty() ? kFirstChunk : std::min(chunks_.back().capacity * 2, kLargestChunk);
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    chunks_.push_back({std::make_unique_for_overwrite<std::byte[]>(capacity * sizeof(T)), 0, capacity});
  }

  std::vector<Chunk> chunks_;
};

// Raw bytes handed out by bumping a pointer through growing blocks, all freed at once.
class ByteArena {
 public:
  ByteArena() = default;
  ByteArena(const ByteArena&) = delete;
  ByteArena& operator=(const ByteArena&) = delete;

  // `size` bytes aligned for any object.
  void* Allocate(std::size_t size) {
    std::size_t skip = static_cast<std::size_t>(-reinterpret_cast<std::uintptr_t>(next_) & (kAlign - 1));
    if (static_cast<std::size_t>(end_ - next_) < skip + size) {
      Grow(size);
      skip = 0;
    }
    void* at = next_ + skip;
    next_ += skip + size;
    return at;
  }

  // A copy of `text` that lives as long as the arena.
  std::string_view Copy(std::string_view text) {
    if (text.empty()) return {};
    if (static_cast<std::size_t>(end_ - next_) < text.size()) Grow(text.size());
    char* at = reinterpret_cast<char*>(next_);
    next_ += text.size();
    std::memcpy(at, text.data(), text.size());
    return {at, text.size()};
  }

 private:
  static constexpr std::size_t kAlign = alignof(std::max_align_t);
  static constexpr std::size_t kFirstBlock = 256;
  static constexpr std::size_t kLargestBlock = 256 * 1024;

  void Grow(std::size_t atLeast) {
    blockSize_ = blockSize_ == 0 ? kFirstBlock : std::min(blockSize_ * 2, kLargestBlock);
    const std::size_t size = std::max(blockSize_, atLeast);
    blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
    next_ = blocks_.back().get();
    end_ = next_ + size;
  }

  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  std::size_t blockSize_ = 0;
};

}  // namespace Tessarin::detail
