#pragma once

#include <cstddef>
#include <unordered_map>

// A private heap: every block allocated from it is freed when the heap is
// destroyed, so an owner of large pixel buffers releases them all at once.
// Owned by value by the object whose buffers it holds; not thread-safe.
class Heap {
public:
    Heap() = default;
    ~Heap();
    Heap(const Heap&) = delete;
    Heap& operator=(const Heap&) = delete;
    Heap(Heap&& other) noexcept;
    Heap& operator=(Heap&& other) noexcept;

    // The most one block may hold. A larger request can only come from a
    // damaged size, so it is refused without asking the system.
    static constexpr std::size_t kMaxBlockBytes = std::size_t(1) << 40;

    // nullptr when the system refuses, for 0 bytes and above kMaxBlockBytes.
    void* Alloc(std::size_t bytes, bool zero = false);
    // Keeps the block and returns nullptr when the system refuses or the size
    // is above kMaxBlockBytes; a null block is a plain Alloc. Blocks of
    // another heap are refused.
    void* ReAlloc(void* block, std::size_t bytes);
    // Blocks of another heap, and null, are ignored.
    void Free(void* block);
    void Destroy();

    bool Owns(const void* block) const;
    std::size_t Size(const void* block) const;
    std::size_t BlockCount() const { return blocks_.size(); }
    std::size_t TotalBytes() const { return total_; }

private:
    std::unordered_map<const void*, std::size_t> blocks_;
    std::size_t total_ = 0;
};
