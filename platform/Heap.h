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

    // nullptr when the system refuses or for 0 bytes.
    void* Alloc(std::size_t bytes, bool zero = false);
    // Keeps the block and returns nullptr when the system refuses; a null
    // block is a plain Alloc. Blocks of another heap are refused.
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
