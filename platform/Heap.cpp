/*
 * Keeps a table from each live block's address to its size, beside a running total, and leaves the
 * memory work to the C allocator. ReAlloc and Free look a block up in the table before the
 * allocator sees it, which is how foreign pointers are refused.
 */
#include "platform/Heap.h"

#include <cstdlib>
#include <cstring>
#include <utility>

Heap::~Heap()
{
    Destroy();
}

Heap::Heap(Heap&& other) noexcept
    : blocks_(std::move(other.blocks_))
    , total_(std::exchange(other.total_, 0))
{
    // A moved-from map need not be empty; entries left here would be freed a second time by the
    // other heap.
    other.blocks_.clear();
}

Heap& Heap::operator=(Heap&& other) noexcept
{
    if (this != &other) {
        Destroy();
        blocks_ = std::move(other.blocks_);
        other.blocks_.clear();
        total_ = std::exchange(other.total_, 0);
    }
    return *this;
}

void* Heap::Alloc(std::size_t bytes, bool zero)
{
    if (bytes == 0 || bytes > kMaxBlockBytes)
        return nullptr;
    void* p = zero ? std::calloc(1, bytes) : std::malloc(bytes);
    if (p == nullptr)
        return nullptr;
    blocks_.emplace(p, bytes);
    total_ += bytes;
    return p;
}

void* Heap::ReAlloc(void* block, std::size_t bytes)
{
    if (block == nullptr)
        return Alloc(bytes);
    auto it = blocks_.find(block);
    if (it == blocks_.end() || bytes == 0 || bytes > kMaxBlockBytes)
        return nullptr;
    void* p = std::realloc(block, bytes);
    if (p == nullptr)
        return nullptr;
    // With a total of 300, growing a 100-byte block to 150 gives 350. The entry is replaced
    // because realloc may have moved the block.
    total_ = total_ - it->second + bytes;
    blocks_.erase(it);
    blocks_.emplace(p, bytes);
    return p;
}

void Heap::Free(void* block)
{
    auto it = blocks_.find(block);
    if (it == blocks_.end())
        return;
    total_ -= it->second;
    blocks_.erase(it);
    std::free(block);
}

void Heap::Destroy()
{
    for (auto& [p, size] : blocks_)
        std::free(const_cast<void*>(p));
    blocks_.clear();
    total_ = 0;
}

bool Heap::Owns(const void* block) const
{
    return blocks_.count(block) != 0;
}

std::size_t Heap::Size(const void* block) const
{
    auto it = blocks_.find(block);
    return it == blocks_.end() ? 0 : it->second;
}
