#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessarin::detail {

// Raw bytes handed out by bumping a pointer through growing blocks, all freed at once. The
// blocks double from a few hundred bytes, so a small document stays small; the largest are
// mapped on their own and, where the system offers it, on huge pages, so that a document of
// many megabytes costs a few page faults rather than one for every 4 KB.
class ByteArena {
 public:
  ByteArena() = default;
  ByteArena(const ByteArena&) = delete;
  ByteArena& operator=(const ByteArena&) = delete;
  ~ByteArena();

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

  struct Block {
    std::byte* data;
    std::size_t size;
    bool mapped;  // from MapHugeBlock, else from operator new
  };

  // Starts a block that holds at least `atLeast` bytes; the rest of the current one is left.
  void Grow(std::size_t atLeast);

  std::vector<Block> blocks_;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  std::size_t blockSize_ = 0;
};

// Objects of one type made in the chunks of an arena, never moved, and destroyed together, in
// the order they were made, when the pool goes (before the arena).
template <class T>
class ObjectPool {
 public:
  explicit ObjectPool(ByteArena& arena) : arena_(arena) {}
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  ~ObjectPool() {
    for (const Chunk& chunk : chunks_) {
      for (std::size_t i = 0; i < chunk.used; ++i) chunk.objects[i].~T();
    }
  }

  template <class... A>
  T* Make(A&&... arguments) {
    if (chunks_.empty() || chunks_.back().used == chunks_.back().capacity) Grow();
    Chunk& chunk = chunks_.back();
    T* object = new (chunk.objects + chunk.used) T(std::forward<A>(arguments)...);
    ++chunk.used;
    return object;
  }

 private:
  // Chunks double from a few objects up to 64 KB, which keeps the arena's blocks well filled.
  static constexpr std::size_t kFirstChunk = 4;
  static constexpr std::size_t kLargestChunk = std::max<std::size_t>(1, (64 * 1024) / sizeof(T));

  struct Chunk {
    T* objects;
    std::size_t used;
    std::size_t capacity;
  };

  // Kept out of line: the common path of Make is a bump and a construction.
  [[gnu::noinline]] void Grow() {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    const std::size_t capacity = chunks_.empty() ? kFirstChunk : std::min(chunks_.back().capacity * 2, kLargestChunk);
    chunks_.push_back({static_cast<T*>(arena_.Allocate(capacity * sizeof(T))), 0, capacity});
  }

  ByteArena& arena_;
  std::vector<Chunk> chunks_;
};

}  // namespace Tessarin::detail
