#include "platform/VirtualBlock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace {
std::size_t RoundUp(std::size_t bytes, std::size_t page)
{
    return (bytes + page - 1) / page * page;
}
}

VirtualBlock::~VirtualBlock() { Release(); }

VirtualBlock::VirtualBlock(VirtualBlock&& other) noexcept
    : base_(std::exchange(other.base_, nullptr)),
      reserved_(std::exchange(other.reserved_, 0)),
      committed_(std::exchange(other.committed_, 0))
{
}

VirtualBlock& VirtualBlock::operator=(VirtualBlock&& other) noexcept
{
    if (this != &other) {
        Release();
        base_ = std::exchange(other.base_, nullptr);
        reserved_ = std::exchange(other.reserved_, 0);
        committed_ = std::exchange(other.committed_, 0);
    }
    return *this;
}

std::size_t VirtualBlock::PageSize()
{
    static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

bool VirtualBlock::Reserve(std::size_t bytes)
{
    if (base_ != nullptr || bytes == 0)
        return false;
    const std::size_t page = PageSize();
    if (bytes > SIZE_MAX - page)
        return false;
    const std::size_t size = RoundUp(bytes, page);
    void* p = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED)
        return false;
    base_ = p;
    reserved_ = size;
    committed_ = 0;
    return true;
}

bool VirtualBlock::Commit(std::size_t bytes)
{
    if (base_ == nullptr || bytes > reserved_)
        return false;
    const std::size_t size = RoundUp(bytes, PageSize());
    if (size <= committed_)
        return true;
    char* start = static_cast<char*>(base_) + committed_;
    if (mprotect(start, size - committed_, PROT_READ | PROT_WRITE) != 0)
        return false;
    committed_ = size;
    return true;
}

void VirtualBlock::Release()
{
    if (base_ != nullptr)
        munmap(base_, reserved_);
    base_ = nullptr;
    reserved_ = 0;
    committed_ = 0;
}
