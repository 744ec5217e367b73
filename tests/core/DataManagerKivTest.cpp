/*
 * Checks how the side data of a KIV picture is turned into width and comment records of an open
 * document. The fixture opens a fresh sample for each test; the tests then import, or first
 * replace or remove the side files, and compare the stores with the counts taken beforehand.
 */
#include "core/DataManager.h"

#include "SampleFixture.h"
#include "files/ImageLinkInfo.h"
#include "model/CommentManager.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/WidthManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

class KivSideData : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string message;
        ASSERT_EQ(
            data.OpenDataFile(NativePath(WriteSampleDocument(folder)), message), TDocumentRead::Complete)
            << message;
    }

    // The recorded depth of the width a discontinuity links, 0 for none.
    double LinkedWidthDepth(int32_t n)
    {
        // Follows the link by record number and gives the depth of the width it reaches. The depth
        // identifies the width even when its number has changed.
        tagDiscontinuityRecord d {};
        data.Discontinuities()->GetRecord(n, d);
        tagWidthRecord w {};
        return d.widthLink != 0 && data.Widths()->GetRecord(d.widthLink, w) != 0 ? w.recordedDepth1 : 0.0;
    }

    // Declared before the manager and so destroyed after it, which keeps the files in place for as
    // long as the manager lives.
    ScratchFolder folder;
    TDataManager data;
};

} // namespace

TEST_F(KivSideData, WidthsAndTheMemoArriveAtTheKivPicture)
{
    const int32_t widths = data.Widths()->GetCount();
    const int32_t comments = data.Comments()->GetCount();
    const double linkedDepth = LinkedWidthDepth(2);
    ASSERT_GT(linkedDepth, 0.0);
    tagImageLinkInfo kiv {};
    ASSERT_TRUE(data.GetImageLink(2, kiv));
    ASSERT_EQ(kiv.Kind, 1);

    ASSERT_TRUE(data.ImportKivData());
    ASSERT_EQ(data.Widths()->GetCount(), widths + 2);
    EXPECT_EQ(LinkedWidthDepth(2), linkedDepth) << "the link follows its width past the new ones";

    // W1=240,200,270,230 of a hole of 86 mm: the picture spans 43 mm and
    // 60 degrees over 512 pixels.
    const double metresPerPixel = 0.0215 / 256;
    const double degreesPerPixel = 30.0 / 256;
    bool found = false;
    for (int32_t n = 1; n <= data.Widths()->GetCount(); ++n) {
        tagWidthRecord w {};
        data.Widths()->GetRecord(n, w);
        if (w.widthValue != 1.25)
            continue;
        found = true;
        // Offsets count from pixel 255: 240 and 270 give -15 and 15 for the depths, 200 and 230
        // give -55 and -25 for the azimuths. Fifteen pixels are about 1.26 mm.
        EXPECT_NEAR(w.recordedDepth1, kiv.Values[0] - 15 * metresPerPixel, 1e-9);
        EXPECT_NEAR(w.recordedDepth2, kiv.Values[0] + 15 * metresPerPixel, 1e-9);
        EXPECT_NEAR(w.azimuth1, kiv.Values[2] - 55 * degreesPerPixel, 1e-9);
        EXPECT_NEAR(w.azimuth2, kiv.Values[2] - 25 * degreesPerPixel, 1e-9);
        EXPECT_EQ(w.colour, 0xFFFFFF);
    }
    // Without this the loop would pass even if no such width had arrived.
    EXPECT_TRUE(found);

    ASSERT_EQ(data.Comments()->GetCount(), comments + 1);
    bool memo = false;
    for (int32_t n = 1; n <= data.Comments()->GetCount(); ++n) {
        tagCommentRecord c {};
        data.Comments()->GetRecord(n, c);
        if (std::strcmp(c.text, "KIV picture of the sample near the top") != 0)
            continue;
        memo = true;
        EXPECT_EQ(c.recordedDepth1, kiv.Values[0]);
        EXPECT_EQ(c.recordedDepth2, kiv.Values[0]);
        EXPECT_EQ(c.azimuth1, kiv.Values[2]);
        EXPECT_EQ(c.colour, 0xFF);
        EXPECT_EQ(c.type, 0);
    }
    EXPECT_TRUE(memo);

    // Nothing looks for what came before: a second import adds it again.
    ASSERT_TRUE(data.ImportKivData());
    EXPECT_EQ(data.Widths()->GetCount(), widths + 4);
    EXPECT_EQ(data.Comments()->GetCount(), comments + 2);
    EXPECT_EQ(LinkedWidthDepth(2), linkedDepth);
}

TEST_F(KivSideData, ALongMemoIsCutAtACharacter)
{
    std::string lines = "[DataMemo]\r\n";
    // Gives 21 bytes in the first line and 20 in each of the other eight, 181 in all and more than
    // a comment keeps. The single x puts the two-byte characters at odd offsets, so that an even
    // cut would split one.
    for (int i = 1; i <= 9; ++i) {
        lines += "M" + std::to_string(i) + "=" + (i == 1 ? "x" : "");
        for (int k = 0; k < 10; ++k)
            lines += "\x95\x5c";
        lines += "\r\n";
    }
    // The document is already open, so the import must read the side file when it is called.
    folder.Write("SAMPLE.DAT", lines);
    const int32_t comments = data.Comments()->GetCount();
    ASSERT_TRUE(data.ImportKivData());
    ASSERT_EQ(data.Comments()->GetCount(), comments + 1);
    bool cut = false;
    for (int32_t n = 1; n <= data.Comments()->GetCount(); ++n) {
        tagCommentRecord c {};
        data.Comments()->GetRecord(n, c);
        if (c.text[0] != 'x')
            continue;
        cut = true;
        EXPECT_EQ(std::strlen(c.text), 127u) << "the 128th byte would split a character";
    }
    EXPECT_TRUE(cut);
}

TEST_F(KivSideData, LinksWithoutSideDataOrHeaderGiveNothing)
{
    const int32_t widths = data.Widths()->GetCount();
    // The header goes first while the data file still exists, so this failure is due to the header
    // alone.
    std::remove(folder.File("SAMPLE.HDR").c_str());
    EXPECT_FALSE(data.ImportKivData()) << "the KIV header cannot be read";
    std::remove(folder.File("SAMPLE.DAT").c_str());
    EXPECT_FALSE(data.ImportKivData());
    EXPECT_EQ(data.Widths()->GetCount(), widths);
}
