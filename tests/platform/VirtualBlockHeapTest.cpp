/*
 * Holds a reserved address range and a block-tracking heap to their contracts with real memory,
 * not fakes. A block reserves a range once, then commits it from the base upwards while the base
 * address stays put. The heap keeps a block count and a byte total that follow its allocations,
 * resizes and frees. Refused requests show as false or null and leave the earlier state as it was.
 */
#include "platform/Heap.h"
#include "platform/VirtualBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

TEST(VirtualBlock, CommittedBytesAreUsableAndStayInPlace)
{
    VirtualBlock block;
    ASSERT_TRUE(block.Reserve(64 * VirtualBlock::PageSize()));
    void* base = block.Base();
    ASSERT_TRUE(block.Commit(100));
    // Commits are rounded up to whole pages, so asking for 100 bytes makes one page usable.
    EXPECT_EQ(block.Committed(), VirtualBlock::PageSize());
    std::memset(base, 0x5a, 100);
    // The size is a total counted from the base, not an addition: after one page this gives 10
    // pages, not 11.
    ASSERT_TRUE(block.Commit(10 * VirtualBlock::PageSize()));
    EXPECT_EQ(block.Base(), base);
    EXPECT_EQ(static_cast<unsigned char*>(base)[99], 0x5a);
    static_cast<char*>(base)[10 * VirtualBlock::PageSize() - 1] = 1;
    EXPECT_TRUE(block.Commit(50)); // never shrinks
    EXPECT_EQ(block.Committed(), 10 * VirtualBlock::PageSize());
}

TEST(VirtualBlock, RefusalsAreReturnedNotThrown)
{
    VirtualBlock block;
    EXPECT_FALSE(block.Commit(1)); // nothing reserved
    EXPECT_FALSE(block.Reserve(0));
    // SIZE_MAX cannot be rounded up to a page multiple without wrapping around to 0.
    EXPECT_FALSE(block.Reserve(SIZE_MAX));
    EXPECT_FALSE(block.Reserve(std::size_t(1) << 62)); // more address space than exists
    ASSERT_TRUE(block.Reserve(4 * VirtualBlock::PageSize()));
    EXPECT_FALSE(block.Reserve(VirtualBlock::PageSize())); // already holds a range
    EXPECT_FALSE(block.Commit(5 * VirtualBlock::PageSize())); // beyond the reservation
    EXPECT_EQ(block.Committed(), 0u);
    block.Release();
    EXPECT_EQ(block.Base(), nullptr);
    EXPECT_TRUE(block.Reserve(VirtualBlock::PageSize()));
}

TEST(VirtualBlock, MoveHandsOverTheRange)
{
    VirtualBlock a;
    ASSERT_TRUE(a.Reserve(VirtualBlock::PageSize()));
    void* base = a.Base();
    VirtualBlock b(std::move(a));
    EXPECT_EQ(a.Base(), nullptr);
    EXPECT_EQ(b.Base(), base);
    EXPECT_TRUE(b.Commit(1));
}

TEST(Heap, BlocksAreTrackedAndFreedWithTheHeap)
{
    Heap heap;
    void* a = heap.Alloc(100, true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(static_cast<unsigned char*>(a)[99], 0);
    void* b = heap.Alloc(50);
    EXPECT_EQ(heap.BlockCount(), 2u);
    EXPECT_EQ(heap.TotalBytes(), 150u);
    b = heap.ReAlloc(b, 500);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(heap.Size(b), 500u);
    // The resize replaces the second block's 50 bytes: 100 + 500 = 600, while the first block
    // still counts.
    EXPECT_EQ(heap.TotalBytes(), 600u);
    heap.Free(a);
    EXPECT_FALSE(heap.Owns(a));
    EXPECT_EQ(heap.BlockCount(), 1u);
    heap.Destroy();
    EXPECT_EQ(heap.BlockCount(), 0u);
    EXPECT_EQ(heap.TotalBytes(), 0u);
}

TEST(Heap, ForeignAndEmptyRequestsAreRefused)
{
    Heap heap, other;
    void* mine = other.Alloc(8);
    EXPECT_EQ(heap.Alloc(0), nullptr);
    EXPECT_EQ(heap.ReAlloc(mine, 16), nullptr);
    heap.Free(mine); // not ours: ignored
    EXPECT_TRUE(other.Owns(mine));
    heap.Free(nullptr);
    EXPECT_EQ(heap.Alloc(SIZE_MAX / 2), nullptr);
}
