#include "images/RevisionPage.h"
#include "images/LumImageFile.h"
#include "tests/images/TempDir.h"
#include "tools/make-lum/LumImageMaker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RevisionPageTest, ScrollPositionsAreQuarterPages)
{
    // 10000 lines 1 mm apart from 10 m, a 360-line page.
    const TRevisionScroll s = LayoutRevisionScroll(360, 100, 1000000, 1000000 + 9999 * 100);
    EXPECT_EQ(s.pageSpan, 36000);
    EXPECT_EQ(s.depthPerPosition, 9000); // 90 lines
    EXPECT_EQ(s.largeChange, 4);
    EXPECT_EQ(s.maximum, 111 + 1 - 4);
    EXPECT_EQ(RevisionScrollPosition(s, 1000000 + 9000 * 5 + 10, 1000000), 5);
    EXPECT_EQ(RevisionScrollPosition(s, 2000000000, 1000000), s.maximum);
    EXPECT_EQ(RevisionPageTop(s, 5, 1000000), 1045000);
    EXPECT_EQ(RevisionDepthLabel(1045000, s.pageSpan, 0), "10.450");
    EXPECT_EQ(RevisionDepthLabel(1045000, s.pageSpan, 4), "10.810");

    // Long images take half or whole pages a position.
    const TRevisionScroll longer = LayoutRevisionScroll(360, 100, 0, 100 * 90 * 40000);
    EXPECT_EQ(longer.depthPerPosition, 18000);
    EXPECT_EQ(longer.largeChange, 2);
    const TRevisionScroll longest = LayoutRevisionScroll(360, 100, 0, 2000000000);
    EXPECT_EQ(longest.depthPerPosition, 36000);
    // Shorter than a page, and a step of 0 that the header may carry.
    EXPECT_EQ(LayoutRevisionScroll(360, 100, 0, 100 * 50).maximum, 1);
    EXPECT_GT(LayoutRevisionScroll(360, 0, 0, 100).depthPerPosition, 0);
}

int RowMark(RDIBitmap& page, int row)
{
    return page.RowPointer(row)[0] | page.RowPointer(row)[1] << 8;
}

std::vector<int> PaddedRows(int linesRead)
{
    RDIBitmap page;
    int status = 0;
    page.Create(4, 360, 24, 400, status);
    page.FillRows(0, 360, 0xFF, 0xFF, 0xFF);
    for (int row = 0; row < linesRead; ++row) {
        page.RowPointer(row)[0] = static_cast<std::uint8_t>(row);
        page.RowPointer(row)[1] = static_cast<std::uint8_t>(row >> 8);
    }
    PadShortPage(page, linesRead);
    std::vector<int> marks;
    for (int row = 0; row < 360; ++row)
        marks.push_back(RowMark(page, row));
    return marks;
}

TEST(RevisionPageTest, AShortPageRepeatsItsLines)
{
    // 100 lines: two whole copies, then the 100 lines squeezed onto 60 rows.
    const std::vector<int> hundred = PaddedRows(100);
    for (int row = 0; row < 300; ++row)
        ASSERT_EQ(hundred[row], row % 100) << row;
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(hundred[300 + i], i * (100 * 1024 / 60) / 1024) << i;
    // 300 lines: the 60 missing rows take every fifth line.
    const std::vector<int> most = PaddedRows(300);
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(most[300 + i], i * 5) << i;
    // A full page and an empty one stay as they are.
    EXPECT_EQ(PaddedRows(0)[0], 0xFFFF);
    EXPECT_EQ(PaddedRows(360)[359], 359);
}

TEST(RevisionPageTest, LampProfileNeedsAThousandLinesFromTheTop)
{
    for (int lines : { 999, 1000, 1500 }) {
        SCOPED_TRACE(lines);
        TempDir dir;
        tagLumImageSpec spec;
        spec.width = 8;
        spec.lines = lines;
        spec.startDepth = 500000;
        ASSERT_EQ(WriteLumImage(dir.File("a.lum"), spec), "");
        RLumImageFile image;
        ASSERT_EQ(image.Open(NativePath(dir.File("a.lum")), 0), 8);
        TRevisionPage page;
        ASSERT_TRUE(page.Create(nullptr, 8, 360));
        EXPECT_EQ(page.BuildLampProfile(image, 0), std::min(lines, 1000));
        if (lines >= 1000) {
            // Column j of the coded image sums line & 255, j and a high nibble.
            long long sum = 0;
            for (int line = 0; line < 1000; ++line) {
                const tagRgb p = CodedPixel(line, 3);
                sum += p.r + p.g + p.b;
            }
            EXPECT_EQ(page.Optimizer().Profile()[3], sum / 1000);
        }
    }
}

TEST(RevisionPageTest, RevisingAddsTheOffsetsAndRevisesTheWholePage)
{
    TRevisionPage page;
    ASSERT_TRUE(page.Create(nullptr, 6, 360));
    page.Raw().FillRows(0, 10, 100, 100, 100);
    page.Raw().RowPointer(5)[9] = 250; // a bright speck, blue byte of column 3
    page.SetOffsets(10, -20, 0);
    page.Revise(10, false, rkMedian, 0);
    EXPECT_EQ(page.Revised().RowPointer(5)[9], 250) << "unrevised: offsets only";
    EXPECT_EQ(page.Revised().RowPointer(0)[1], 80);
    EXPECT_EQ(page.Revised().RowPointer(0)[2], 110);
    page.Revise(10, true, rkMedian, 0);
    EXPECT_EQ(page.Revised().RowPointer(5)[9], 100);
    EXPECT_EQ(page.Revised().RowPointer(200)[2], 110) << "padded from the lines read";
}

} // namespace
