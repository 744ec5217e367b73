/*
 * Checks how RLmsData turns the packet stream of an LMS file into direction points. Reading and
 * Join build a stream byte by byte, and WriteLms puts it behind a 512-byte header that carries the
 * start depth and direction. ReadSensorRecords then fills a TStaticListSortDouble, which Points
 * copies out for comparison. SetFileName has to accept a path before a read can give points. The
 * remaining tests cover refused paths, a bad header and a list that runs full.
 */
#include "files/LmsData.h"

#include "model/DataRecords.h"
#include "model/LumImageHeader.h"
#include "model/RecordLists.h"
#include "tests/fixtures/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<unsigned char>;

// It has the layout of the other packets: type 0x10, length 6, then six bytes. The stream with
// only 0x10 0x06 repeated shows that these two bytes alone do not make a mark.
const Bytes kSyncMark = { 0x10, 0x06, 1, 2, 3, 4, 'C', 'Q' };

// Builds type 0x20, the length, a 32-bit counter and two signed 16-bit values, high byte first.
// Reading(1000, 30, -60) gives 20 0A 00 00 03 E8 00 1E FF C4 AA AA. A length below 8 cuts the
// values off; a longer one is filled up with 0xAA.
Bytes Reading(uint32_t counter, int16_t first, int16_t second, int length = 10)
{
    Bytes p = { 0x20, static_cast<unsigned char>(length) };
    // The signed values go through uint16_t before the shift, so their high byte does not depend
    // on how a negative number is shifted: -60 is 0xFFC4.
    const unsigned char full[] = { static_cast<unsigned char>(counter >> 24),
        static_cast<unsigned char>(counter >> 16), static_cast<unsigned char>(counter >> 8),
        static_cast<unsigned char>(counter), static_cast<unsigned char>(static_cast<uint16_t>(first) >> 8),
        static_cast<unsigned char>(first), static_cast<unsigned char>(static_cast<uint16_t>(second) >> 8),
        static_cast<unsigned char>(second) };
    for (int i = 0; i < length; ++i)
        p.push_back(i < 8 ? full[i] : 0xAA);
    return p;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// An LMS file: the header block, then the stream.
std::string WriteLms(const ScratchFolder& folder, const Bytes& stream, double start = 10.0, int direction = 1)
{
    // The zeros reserve the header's place. WriteLumImageHeader fills it in once the file exists,
    // and the stream starts at byte 512.
    std::string bytes(512, '\0');
    bytes.append(stream.begin(), stream.end());
    const std::string path = folder.Write("s.LMS", bytes);
    tagLumImageHeader header {};
    header.version = 4.0;
    header.topDepth = start;
    header.direction = direction;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(WriteLumImageHeader(NativePath(path), &header), 2);
    return path;
}

struct Point {
    double depth;
    int azimuth;
    int inclination;
};

// The list counts from 1, hence the loop bounds. Two fields that must be equal for every point are
// checked here, so the cases need not list them.
std::vector<Point> Points(TStaticListSortDouble& list)
{
    std::vector<Point> points;
    for (int i = 1; i <= list.Count(); ++i) {
        tagDirectionPoint p {};
        list.Get(i, &p);
        EXPECT_EQ(p.origin, 3);
        EXPECT_EQ(p.adjustedDepth, 0);
        points.push_back({ p.recordedDepth, p.azimuth, p.inclination });
    }
    return points;
}

TStaticListSortDouble MakeList()
{
    return TStaticListSortDouble(sizeof(tagDirectionPoint), 1000, 10, 10, 0);
}
}

TEST(LmsData, ReadingsBecomeDirectionPoints)
{
    // The expected result is 1 where at least one point comes out and 0 where none does.
    struct Case {
        const char* what;
        Bytes stream;
        double start;
        int direction;
        int result;
        std::vector<Point> expected;
    };
    // A depth is start + direction * counter * 0.00001: counter 1000 from 10.0 gives 10.01
    // downward and 9.99 upward. With counters 5, 5, 6, 9 the second reading is dropped because its
    // counter did not grow, and the third because its values equal those of the last point, which
    // leaves 0.00005 and 0.00009. The packet 0x31 carries 0x20, 4 inside, which would pass for a
    // reading if its length were not used to step over it.
    const std::vector<Case> cases = {
        { "first reading downward", Join({ kSyncMark, Reading(1000, 30, -60) }), 10.0, 1, 1,
            { { 10.01, 30, -60 } } },
        { "first reading upward", Join({ kSyncMark, Reading(1000, 30, -60) }), 10.0, -1, 1,
            { { 9.99, 30, -60 } } },
        { "counter not growing, then values unchanged",
            Join({ kSyncMark, Reading(5, 30, -60), Reading(5, 31, -60), Reading(6, 30, -60),
                Reading(9, 31, -61) }),
            0.0, 1, 1, { { 0.00005, 30, -60 }, { 0.00009, 31, -61 } } },
        { "negative values", Join({ kSyncMark, Reading(1, -2, -90) }), 0.0, 1, 1, { { 0.00001, -2, -90 } } },
        { "framing packet between readings",
            Join(
                { kSyncMark, Reading(1, 10, -80), Bytes { 0x10, 3, 0x20, 0x20, 0x20 }, Reading(2, 11, -80) }),
            0.0, 1, 1, { { 0.00001, 10, -80 }, { 0.00002, 11, -80 } } },
        { "other packets skipped by their length",
            Join({ kSyncMark, Bytes { 0x31, 2, 0x20, 4 }, Reading(1, 10, -80) }), 0.0, 1, 1,
            { { 0.00001, 10, -80 } } },
        { "readings of their own length",
            Join({ kSyncMark, Reading(1, 10, -80, 8), Reading(2, 11, -80, 14), Reading(3, 12, -80) }), 0.0, 1,
            1, { { 0.00001, 10, -80 }, { 0.00002, 11, -80 }, { 0.00003, 12, -80 } } },
        { "a short reading is skipped", Join({ kSyncMark, Reading(1, 10, -80, 4), Reading(2, 11, -80) }), 0.0,
            1, 1, { { 0.00002, 11, -80 } } },
        { "noise before the mark",
            Join({ Bytes { 0x20, 10, 0x10, 0x10, 0x06, 0, 0 }, kSyncMark, Reading(1, 5, -89) }), 0.0, 1, 1,
            { { 0.00001, 5, -89 } } },
        { "cut-off reading at the end", Join({ kSyncMark, Reading(1, 5, -89), Bytes { 0x20, 10, 0, 0 } }),
            0.0, 1, 1, { { 0.00001, 5, -89 } } },
        { "no mark", Join({ Reading(1, 5, -89), Reading(2, 6, -89) }), 0.0, 1, 0, {} },
        { "no reading", kSyncMark, 0.0, 1, 0, {} },
        { "repeated false marks",
            Join({ Bytes { 0x10, 0x06, 0x10, 0x06, 0x10, 0x06, 0x10, 0x06, 0x10, 0x06 } }), 0.0, 1, 0, {} },
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        const std::string path = WriteLms(folder, c.stream, c.start, c.direction);
        RLmsData reader;
        ASSERT_EQ(reader.SetFileName(NativePath(path)), 1);
        TStaticListSortDouble list = MakeList();
        EXPECT_EQ(reader.ReadSensorRecords(0, 0, 0, list), c.result) << c.what;
        const std::vector<Point> got = Points(list);
        // ASSERT, since the loop below indexes both vectors by the size of got.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].depth, c.expected[i].depth, 1e-9) << c.what << " point " << i;
            EXPECT_EQ(got[i].azimuth, c.expected[i].azimuth) << c.what << " point " << i;
            EXPECT_EQ(got[i].inclination, c.expected[i].inclination) << c.what << " point " << i;
        }
    }
}

// One reader goes through all the steps, so each call also shows what the previous one left
// behind.
TEST(LmsData, PathAndHeaderMustBeThere)
{
    ScratchFolder folder;
    RLmsData reader;
    TStaticListSortDouble list = MakeList();
    EXPECT_EQ(reader.ReadSensorRecords(0, 0, 0, list), 0) << "no path";
    EXPECT_EQ(reader.SetFileName(NativePath()), 0);
    EXPECT_EQ(reader.SetFileName(NativePath()), 0);
    EXPECT_EQ(reader.SetFileName(NativePath(folder.File("none.LMS"))), 0);

    const std::string path = WriteLms(folder, Join({ kSyncMark, Reading(1, 5, -89) }));
    ASSERT_EQ(reader.SetFileName(NativePath(path)), 1);
    EXPECT_EQ(reader.FileName().Text(), path);
    EXPECT_EQ(reader.SetFileName(NativePath(folder.File("none.LMS"))), 0);
    EXPECT_EQ(reader.FileName().Text(), "") << "a refused path drops the previous one";

    // With 600 bytes the file is longer than a header, so it is the content that fails.
    // SetFileName accepts it; only the read reports 0.
    const std::string noHeader = folder.Write("x.LMS", std::string(600, 'x'));
    ASSERT_EQ(reader.SetFileName(NativePath(noHeader)), 1);
    EXPECT_EQ(reader.ReadSensorRecords(0, 0, 0, list), 0);
    EXPECT_EQ(list.Count(), 0);
}

TEST(LmsData, AFullListStopsTheReadWithItsCode)
{
    ScratchFolder folder;
    const std::string path = WriteLms(folder, Join({ kSyncMark, Reading(1, 5, -89), Reading(2, 6, -89) }));
    RLmsData reader;
    ASSERT_EQ(reader.SetFileName(NativePath(path)), 1);
    // Made so small that the second of the two points no longer fits, where MakeList has ample
    // room.
    TStaticListSortDouble list(sizeof(tagDirectionPoint), 1, 1, 1, 0);
    // The full list is reported by an exception of type int, not by the return value, so a caller
    // has to catch it.
    EXPECT_THROW(reader.ReadSensorRecords(0, 0, 0, list), int);
    EXPECT_EQ(list.Count(), 1) << "points read before stay";
}
