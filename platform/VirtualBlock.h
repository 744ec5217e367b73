#pragma once

#include <cstddef>

// A range of address space reserved once and made usable from its start in
// growing steps, so what lives in it never moves. Owned by value; the range
// is released by Release() or the destructor. Failures are return values:
// callers decide what a refusal means for them.
class VirtualBlock {
public:
    VirtualBlock() = default;
    ~VirtualBlock();
    VirtualBlock(const VirtualBlock&) = delete;
    VirtualBlock& operator=(const VirtualBlock&) = delete;
    VirtualBlock(VirtualBlock&& other) noexcept;
    VirtualBlock& operator=(VirtualBlock&& other) noexcept;

    // Reserves `bytes` of address space with no access. Fails when a range is
    // already held, for 0 bytes, or when the system refuses.
    bool Reserve(std::size_t bytes);
    // Makes the first `bytes` of the range readable and writable. Never
    // shrinks; fails beyond the reservation or when the system refuses.
    bool Commit(std::size_t bytes);
    void Release();

    void* Base() const { return base_; }
    std::size_t Reserved() const { return reserved_; }
    std::size_t Committed() const { return committed_; }
    static std::size_t PageSize();

private:
    void* base_ = nullptr;
    std::size_t reserved_ = 0;
    std::size_t committed_ = 0;
};
