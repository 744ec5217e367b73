/*
 * Tests how TDataManager writes, reads back and imports the old LMD text format. The fixture works
 * in a scratch folder: Prepare gives a document its template and image link, and Fill adds adjust
 * points, widths and linked discontinuities on top. Some tests check the text that WriteOldFormat
 * produces, others import a file made by RLumDataOLD and check the resulting records, and a round
 * trip joins both directions. Dialogs are answered by ScriptedPrompts, so an expected message has
 * to be queued before the call that raises it.
 */
#include "core/DataManager.h"

#include "SampleFixture.h"
#include "files/ImageLinkInfo.h"
#include "files/LumDataOLD.h"
#include "model/AdjustManagers.h"
#include "model/CommentManager.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/InformationManager.h"
#include "model/LumTemplate.h"
#include "model/Orientation.h"
#include "model/WidthManager.h"
#include "tests/fixtures/FileSizeLimit.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// User items in template order: 0 SORT, 1 LENGTH, 2 ATTR, 3 STRING, 4 SORT.
constexpr int kSort = 0;
// These indexes follow the order of the AddItem calls in BuildTemplate, so a user item inserted
// there shifts them. Index 3 has no constant because no test stores a value in the string item.
constexpr int kLength = 1;
constexpr int kForm = 2;
constexpr int kFifth = 4;

void BuildTemplate(TLumTemplate& tpl)
{
    // Choices are filled from index 1, which leaves 0 in a record free to mean that no choice was
    // made.
    tagItemChoiceList choices {};
    for (int i = 1; i <= 12; ++i) {
        choices.Choices[i].LineWidth = 1;
        std::snprintf(choices.Choices[i].Name, sizeof choices.Choices[i].Name, "C%d", i);
    }
    choices.Count = 12;
    tpl.Reset();
    tpl.SetTitle("Old documents", 405);
    // The REC_ items are held in fields of their own in the records and do not count as user
    // values: ATR_SORT is the third item here but userValues[0].
    tpl.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
    tpl.AddItem(REC_DIR_DIP, "Dip direction/dip", ITEM_DIPDIR_DIP, nullptr);
    tpl.AddItem("ATR_SORT", "Sort", ITEM_SORT, &choices);
    tpl.AddItem("U_LEN", "Length", ITEM_LENGTH, nullptr);
    tpl.AddItem("ATR_FORM", "Form", ITEM_ATTR, &choices);
    tpl.AddItem("U_NOTE", "Note", ITEM_STRING, nullptr);
    tpl.AddItem("ATR_FIFTH", "Fifth", ITEM_SORT, &choices);
    tpl.AddItem(REC_WIDTH, "Width", ITEM_WIDTH, nullptr);
}

// Recorded and adjusted depths are set equal; no depth adjustment is applied here, even when the
// document has a depth point.
tagWidthRecord Width(double depth1, double depth2, double azimuth1, double azimuth2, double value)
{
    tagWidthRecord w {};
    w.recordedDepth1 = w.adjustedDepth1 = depth1;
    w.recordedDepth2 = w.adjustedDepth2 = depth2;
    w.azimuth1 = azimuth1;
    w.azimuth2 = azimuth2;
    w.widthValue = value;
    w.lineWidth = 1;
    return w;
}

// Zero-filled user values mean no choice, and width link 0 means no link, since widths are
// numbered from 1. The width value also stays 0 unless the caller sets it.
tagDiscontinuityRecord Discontinuity(double depth, int dipDirection, int dip, double mark, int widthLink = 0)
{
    tagDiscontinuityRecord d {};
    d.recordedDepth = d.adjustedDepth = depth;
    d.dipDirection = dipDirection;
    d.dip = dip;
    d.markAzimuth = mark;
    d.widthLink = widthLink;
    d.lineWidth = 1;
    return d;
}

// Compares whole degrees round the circle with a tolerance of one, because computed attitudes are
// cut to integers. 0 and 359 differ by 359 and count as near; 10 and 12 do not.
bool NearAngle(int a, int b)
{
    const int difference = std::abs(a - b) % 360;
    return difference <= 1 || difference >= 359;
}

class OldFormat : public ::testing::Test {
protected:
    void SetUp() override { prompts_ = std::make_unique<ScriptedPrompts>(); }

    // A fresh document of 10..20 m in a hole of 76 mm, linked to one Lum
    // image, with the template above.
    void Prepare(TDataManager& data)
    {
        TLumTemplate tpl;
        BuildTemplate(tpl);
        ASSERT_TRUE(data.ApplyTemplate(tpl, -1));
        // The zeroed Kind makes this a Lum link, whose first two values are its top and bottom
        // depth. The document takes its range from them.
        tagImageLinkInfo lum {};
        std::snprintf(lum.Folder, sizeof lum.Folder, "%s/", folder_.Path().c_str());
        std::snprintf(lum.FileName, sizeof lum.FileName, "%s", "HOLE.LUM");
        lum.Values[0] = 10.0;
        lum.Values[1] = 20.0;
        ASSERT_TRUE(data.SetImageLinks(1, &lum));
        data.SetBoreholeDiameter(76.0);
    }

    // The document of the writer tests: widths, discontinuities linked to
    // them (two to one), a depth point below 15 m and a straight hole.
    void Fill(TDataManager& data)
    {
        Prepare(data);
        tagDirectionPoint direction { 10.0, 10.0, 0, -90, 2, 0 };
        data.DirectionAdjust()->AddPoint(direction);
        data.DirectionAdjust()->Sort();
        // The depth point has to exist before the deep record below asks for its adjusted depth.
        // The three variables only receive results that the test does not use.
        int32_t position = 0;
        double start = 0, end = 0;
        ASSERT_EQ(data.DepthAdjust()->InsertPoint(position, start, end, 15.0, 15.2), 1);
        TWidthManager& widths = *data.Widths();
        // The returned numbers matter: the discontinuities below refer to widths 2 and 3 by them.
        ASSERT_EQ(widths.InsertRecord(Width(10.5, 10.6, -90, 45.7, 2.345)), 1);
        ASSERT_EQ(widths.InsertRecord(Width(11.4, 11.42, 100, 110, 4.0)), 2);
        ASSERT_EQ(widths.InsertRecord(Width(12.0, 12.2, 10, 20, 3.0)), 3);

        TDiscontinuityManager& discontinuities = *data.Discontinuities();
        tagDiscontinuityRecord vertical = Discontinuity(11.0, 120, 90, 220);
        vertical.userValues[kSort].integer = 3;
        vertical.userValues[kLength].real = 1.5;
        discontinuities.AddRecord(vertical);
        tagDiscontinuityRecord earlier = Discontinuity(11.39, 200, 30, 10, 2);
        earlier.widthValue = 4.0;
        discontinuities.AddRecord(earlier);
        tagDiscontinuityRecord later = Discontinuity(11.45, 210, 40, 350, 2);
        later.widthValue = 4.0;
        discontinuities.AddRecord(later);
        // The record's own width value is left at 0, yet its A line is expected to show 3, so the
        // writer has to take the value from the linked width.
        discontinuities.AddRecord(Discontinuity(12.3, 45, 60, 100.5, 3));
        tagDiscontinuityRecord deep = Discontinuity(16.0, 300, 20, 0);
        // Between the point 15.0 to 15.2 and the fixed end at 20.0 the depth is interpolated: 15.2
        // + (16 - 15) * 4.8 / 5 = 16.16.
        deep.adjustedDepth = data.DepthAdjust()->RecordedToAdjusted(16.0);
        // One more than the 12 choices of the template, to reach the case of a choice that the old
        // format cannot express.
        deep.userValues[kSort].integer = 13;
        deep.userValues[kForm].integer = 2;
        deep.userValues[kFifth].integer = 5;
        discontinuities.AddRecord(deep);
        ASSERT_EQ(discontinuities.GetCount(), 5);
    }

    // Kind 1 writes adjusted depths in the A lines, kind 2 recorded ones. Each call replaces
    // out.LMD, so only the last text stays on disk. The check is an EXPECT because a fatal ASSERT
    // is not allowed in a function that returns a value.
    std::string Written(TDataManager& data, int32_t kind)
    {
        std::string reason;
        EXPECT_TRUE(data.WriteOldFormat(NativePath(folder_.File("out.LMD")), kind, &reason)) << reason;
        return folder_.Read("out.LMD");
    }

    ScratchFolder folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
};

} // namespace

TEST_F(OldFormat, TheWriterKeepsDepthKindsPairsAndTheOldConventions)
{
    TDataManager data;
    Fill(data);
    const std::string recorded = Written(data, 2);
    // Angles on the wall are shifted by 180 and cut to whole degrees: 45.7 gives 225. An attitude
    // is written as strike, folded by 180 where needed, with the dip's sign telling the side:
    // direction 200 gives strike 110, folded to -70, and dip 30 becomes -30. Classes are the
    // choice number less one, with 12 for none. The four class fields take user items 0 to 3.
    const std::vector<std::string> lines = {
        // Azimuths 180 degrees round: -90 becomes 90.
        "W,10.500, 90,10.600,225,   2\r\n",
        // Dip 90 is written -90; class 2 for choice 3; the length item is
        // not a class; the mark at 220 becomes step 40.
        "A,11.000, 30,-90,2,   0,12,12,12\r\nD,11.000, 40,N 30E V\r\n",
        // The later of two discontinuities on one width makes the pair.
        "W,11.400,280,11.420,290,   4\r\nA,11.450,",
        // The earlier keeps its own width, unlinked.
        "A,11.390,-70,-30,12,   4,12,12,12\r\n",
        // The pair of width 3 comes at the width's middle depth, before
        // the discontinuity at 12.3 m would on its own.
        "W,12.000,190,12.200,200,   3\r\nA,12.300,-45, 60,12,   3,12,12,12\r\n",
        // A choice past 12 has no class; the fifth item is lost; the
        // attribute item keeps its class.
        "A,16.000, 30,-20,12,   0,12,1,12\r\n",
    };
    for (const std::string& line : lines)
        EXPECT_NE(recorded.find(line), std::string::npos) << line;
    // An A line directly after a W line is what marks a pair, so the earlier discontinuity must
    // not stand there, or it would take over the link.
    EXPECT_EQ(recorded.find("\r\nW,11.400,280,11.420,290,   4\r\nA,11.390"), std::string::npos);
    EXPECT_NE(
        recorded.find("@DEPTH@\r\nS, 10.000\r\nE, 20.000\r\nA, 15.000, 15.200\r\n@DEND@"), std::string::npos);

    const std::string adjusted = Written(data, 1);
    EXPECT_NE(adjusted.find("A,16.160, 30,-20,"), std::string::npos) << "adjusted depths in A lines";
    EXPECT_NE(adjusted.find("W,12.000,190,12.200,200,   3\r\n"), std::string::npos)
        << "W lines stay recorded";

    // Read back: the pairs and only they are linked.
    RLumDataOLD back;
    // The file on disk is now the one with adjusted depths, from the second call of Written.
    ASSERT_TRUE(back.ReadOldDataFile(NativePath(folder_.File("out.LMD"))));
    int linked = 0;
    for (int i = 0; i < back.GetDiscontinuityCount(); ++i) {
        tagLmdDiscontinuity a {};
        back.GetDiscontinuity(i, a);
        linked += a.LinkedWidth >= 0 ? 1 : 0;
        // The reader reports 359 when a discontinuity has no D line.
        EXPECT_NE(a.Mark, 359) << "every mark reaches the file " << i;
    }
    // Three discontinuities carry a link in the document, but widths 2 and 3 can each keep one
    // partner, which makes two.
    EXPECT_EQ(linked, 2);
}

TEST_F(OldFormat, AnImportBuildsTheDocumentFromTheFile)
{
    RLumDataOLD file;
    // Bytes outside ASCII show that the title passes through file and import unchanged. The copy
    // below includes the terminating zero.
    const char title1[] = "\x92\x6e\x93\x5f \x95\x5c";
    std::memcpy(file.Header.Title1, title1, sizeof title1);
    std::memcpy(file.Header.Title2, "B-12", 5);
    file.StartDepth = 10.0;
    file.EndDepth = 20.0;
    file.Diameter = 76.0;
    file.AddDirection({ 10.0, 0.0, -90.0 });
    // The fractions are there to be lost: 30.7 has to come back as 30, not 31, and -60.2 as -60.
    file.AddDirection({ 15.0, 30.7, -60.2 });
    file.AddDepthPair({ 12.0, 12.1 });
    file.AddWidth({ 10.5, 90, 10.6, 360, 2.0, -1 });
    // The class numbers are 0 for the sort item, then 11, 12 and 3 for the next three user items.
    // The 12 also settles the class convention, so this import asks no question and none is
    // scripted.
    tagLmdDiscontinuity a { 11.0, 30, 45, 0, 5.0, 11, 12, 3, 200, -1 };
    file.AddDiscontinuity(a);
    tagLmdDiscontinuity inclined { 16.05, -40, -60, 2, 3.0, 12, 12, 12, 0, -1 };
    // The -1 in both parts means no link yet; adding them as a pair is what joins them.
    file.AddLinkedPair(inclined, { 16.0, 190, 16.1, 200, 3.0, -1 });
    // A mark of 400 lies beyond the circle, so no D line is written for this discontinuity.
    tagLmdDiscontinuity vertical { 18.0, 0, 90, 12, 0.0, 12, 12, 12, 400, -1 };
    file.AddDiscontinuity(vertical);
    ASSERT_TRUE(file.WriteOldDataFile(NativePath(folder_.File("in.LMD")))) << file.GetError();

    TDataManager data;
    Prepare(data);
    std::string reason;
    ASSERT_TRUE(data.ImportOldFormat(NativePath(folder_.File("in.LMD")), &reason)) << reason;
    EXPECT_EQ(data.GetFileVersion(), 310);
    EXPECT_EQ(data.WidthDecimals, 2);
    double top = 0, bottom = 0;
    data.GetRange(top, bottom);
    EXPECT_EQ(top, 10.0);
    EXPECT_EQ(bottom, 20.0);
    EXPECT_EQ(data.BoreholeDiameter(), 76.0);
    tagGeometryInfo geometry {};
    data.Information()->GetGeometryInfo(geometry);
    // Header texts arrive padded with spaces to 128 characters: 7 bytes of title and 121 spaces
    // here.
    EXPECT_EQ(std::string(geometry.Locality), title1 + std::string(128 - std::strlen(title1), ' '));
    tagBoringInfo boring {};
    data.Information()->GetBoringInfo(boring);
    EXPECT_EQ(std::string(boring.Boring), "B-12" + std::string(124, ' '));
    EXPECT_EQ(boring.Diameter, 76.0);

    ASSERT_EQ(data.DirectionAdjust()->GetCount(), 2);
    tagDirectionPoint point {};
    data.DirectionAdjust()->GetPoint(2, point);
    EXPECT_EQ(point.azimuth, 30);
    EXPECT_EQ(point.inclination, -60);
    EXPECT_EQ(point.origin, 1);
    EXPECT_DOUBLE_EQ(point.adjustedDepth, data.DepthAdjust()->RecordedToAdjusted(15.0));
    EXPECT_EQ(data.DepthAdjust()->GetCount(), 1);

    ASSERT_EQ(data.Widths()->GetCount(), 2);
    tagWidthRecord w {};
    data.Widths()->GetRecord(1, w);
    // The shift by 180 degrees is undone on import: 90 gives 270, and 360 gives 540, which wraps
    // to 180.
    EXPECT_EQ(w.azimuth1, 270.0) << "90 in the file";
    EXPECT_EQ(w.azimuth2, 180.0);
    EXPECT_EQ(w.colour, 0xFFFFFF);
    EXPECT_DOUBLE_EQ(w.adjustedDepth1, data.DepthAdjust()->RecordedToAdjusted(10.5));

    ASSERT_EQ(data.Discontinuities()->GetCount(), 3);
    tagDiscontinuityRecord d {};
    data.Discontinuities()->GetRecord(1, d);
    // Strike 30 with a positive dip gives dip direction 30 + 90 = 120.
    EXPECT_EQ(d.dipDirection, 120);
    EXPECT_EQ(d.dip, 45);
    EXPECT_EQ(d.widthLink, 0) << "no width links it";
    EXPECT_EQ(d.widthValue, 5.0);
    EXPECT_EQ(d.markAzimuth, 20.0);
    EXPECT_EQ(d.userValues[kSort].integer, 1) << "class 0";
    EXPECT_EQ(d.userValues[kLength].real, 0.0) << "a length item takes no class";
    EXPECT_EQ(d.userValues[kForm].integer, 0) << "class 12: none";
    EXPECT_EQ(d.colour, 0xFFFFFF);
    TOrientationPair attitude {};
    // The file holds no trace, so the import has to compute phase and amplitude from the attitude.
    // Turning them back into an attitude checks that step, with one degree allowed for rounding.
    data.StrikeDipOfTrace(d.recordedDepth, attitude, d.tracePhase, d.traceAmplitude);
    EXPECT_TRUE(NearAngle(attitude.First, 120) && std::abs(attitude.Second - 45) <= 1)
        << attitude.First << "/" << attitude.Second;

    data.Discontinuities()->GetRecord(2, d);
    // The second width, added by AddLinkedPair. The link is the document's number, counted from 1.
    EXPECT_EQ(d.widthLink, 2);
    EXPECT_EQ(d.markAzimuth, 180.0);
    EXPECT_EQ(d.userValues[kSort].integer, 3);
    // The trace in the inclined hole maps back to the stored attitude.
    data.StrikeDipOfTrace(d.recordedDepth, attitude, d.tracePhase, d.traceAmplitude);
    EXPECT_TRUE(NearAngle(attitude.First, d.dipDirection) && std::abs(attitude.Second - d.dip) <= 1)
        << attitude.First << "/" << attitude.Second << " stored " << d.dipDirection << "/" << d.dip;

    data.Discontinuities()->GetRecord(3, d);
    // The amplitude -1 is a marker, not a height. The mark follows from the reader's 359 for a
    // missing D line: 359 + 180 - 360 = 179.
    EXPECT_EQ(d.traceAmplitude, -1.0) << "a vertical plane";
    EXPECT_EQ(d.markAzimuth, 179.0) << "no D line";
    EXPECT_EQ(data.Comments()->GetCount(), 0);
}

// Class 12 appears nowhere in these files, so the importer cannot tell whether 11 means no class
// or the twelfth choice, and has to ask. After Yes, 11 becomes 0; after No, it becomes choice 12.
// Class 10 is choice 11 either way.
TEST_F(OldFormat, FilesWithoutAnEmptyClassAskWhichConventionTheyFollow)
{
    const struct {
        PromptAnswer answer;
        int class11;
        int class10;
    } cases[] = { { PromptAnswer::Yes, 0, 11 }, { PromptAnswer::No, 12, 11 } };
    for (const auto& c : cases) {
        RLumDataOLD file;
        file.StartDepth = 10.0;
        file.EndDepth = 20.0;
        file.Diameter = 76.0;
        file.AddDiscontinuity({ 11.0, 30, 45, 11, 0.0, 0, 0, 0, 10, -1 });
        file.AddDiscontinuity({ 12.0, 30, 45, 10, 0.0, 0, 0, 0, 10, -1 });
        ASSERT_TRUE(file.WriteOldDataFile(NativePath(folder_.File("in.LMD"))));
        TDataManager data;
        Prepare(data);
        prompts_->ExpectMessage(c.answer, "Is This LMD saved by Orin before version 2.6?");
        ASSERT_TRUE(data.ImportOldFormat(NativePath(folder_.File("in.LMD"))));
        tagDiscontinuityRecord d {};
        data.Discontinuities()->GetRecord(1, d);
        EXPECT_EQ(d.userValues[kSort].integer, c.class11);
        data.Discontinuities()->GetRecord(2, d);
        EXPECT_EQ(d.userValues[kSort].integer, c.class10);
    }

    // A file without discontinuities asks too, in the document's language.
    RLumDataOLD empty;
    empty.StartDepth = 10.0;
    empty.EndDepth = 20.0;
    empty.Diameter = 76.0;
    ASSERT_TRUE(empty.WriteOldDataFile(NativePath(folder_.File("empty.LMD"))));
    TDataManager data;
    Prepare(data);
    data.SetLanguage(17);
    prompts_->ExpectMessage(PromptAnswer::No, "ORIN2.6");
    EXPECT_TRUE(data.ImportOldFormat(NativePath(folder_.File("empty.LMD"))));
    // Checks that each scripted question was really asked, including those of the loop above.
    EXPECT_EQ(prompts_->Remaining(), 0u);
}

// The first save drops what LMD cannot hold, and the second has nothing further to drop, so equal
// bytes show that reading and writing agree on everything the format keeps.
TEST_F(OldFormat, ASampleDocumentSavedAsLmdReopensAndSavesAgainToTheSameBytes)
{
    TDataManager sample;
    std::string message;
    ASSERT_EQ(sample.OpenDataFile(NativePath(WriteSampleDocument(folder_)), message), TDocumentRead::Complete)
        << message;
    sample.SetOldHeaderTexts("Sample site", "BH-1", "2026/12/31", "12:00");
    prompts_->ExpectMessage(PromptAnswer::Ok, "the fractions of the widths");
    ASSERT_TRUE(sample.SaveDataFile(NativePath(folder_.File("first.LMD")), message)) << message;
    EXPECT_TRUE(sample.LastSaveLostData());

    tagImageLinkInfo lum {};
    ASSERT_TRUE(sample.GetImageLink(1, lum));
    TDataManager reopened;
    ASSERT_TRUE(reopened.SetImageLinks(1, &lum));
    ASSERT_EQ(reopened.OpenDataFile(NativePath(folder_.File("first.LMD")), message), TDocumentRead::Complete)
        << message;
    // An opened LMD file brings no template of its own; the document is expected to have as many
    // items as standard template 9.
    TLumTemplate standard;
    ASSERT_TRUE(reopened.LoadStandardTemplate(9, standard));
    EXPECT_EQ(reopened.Template().ItemCount, standard.ItemCount);

    // What the old format keeps: depths to the millimetre, attitudes, whole
    // millimetre widths, the links, the classes and the marks.
    ASSERT_EQ(reopened.Discontinuities()->GetCount(), sample.Discontinuities()->GetCount());
    for (int32_t n = 1; n <= sample.Discontinuities()->GetCount(); ++n) {
        tagDiscontinuityRecord a {}, b {};
        sample.Discontinuities()->GetRecord(n, a);
        reopened.Discontinuities()->GetRecord(n, b);
        EXPECT_NEAR(a.recordedDepth, b.recordedDepth, 0.001) << n;
        EXPECT_EQ(a.dipDirection, b.dipDirection) << n;
        EXPECT_EQ(a.dip, b.dip) << n;
        EXPECT_EQ(a.widthLink, b.widthLink) << n;
        // Widths are cut, not rounded, on the way out: 2.345 is written as 2.
        EXPECT_EQ(std::trunc(a.widthValue), b.widthValue) << n;
        EXPECT_EQ(a.userValues[0].integer, b.userValues[0].integer) << n;
        EXPECT_EQ(a.userValues[1].integer, b.userValues[1].integer) << n;
        EXPECT_EQ(std::trunc(a.markAzimuth), b.markAzimuth) << n;
    }
    EXPECT_EQ(reopened.Widths()->GetCount(), sample.Widths()->GetCount());
    EXPECT_EQ(reopened.DepthAdjust()->GetCount(), sample.DepthAdjust()->GetCount());
    EXPECT_EQ(reopened.Comments()->GetCount(), 0);

    // The loss reported now is a different one: the widths are already whole after the first save.
    prompts_->ExpectMessage(PromptAnswer::Ok, "the attribute template");
    ASSERT_TRUE(reopened.SaveDataFile(NativePath(folder_.File("second.LMD")), message)) << message;
    EXPECT_EQ(folder_.Read("second.LMD"), folder_.Read("first.LMD"));
}

TEST_F(OldFormat, ASaveThatFailsHalfWayLeavesThePreviousLmdFile)
{
    TDataManager data;
    Fill(data);
    // Enough lines to pass the size limit below: 300 A lines of more than 30 bytes exceed 9000
    // bytes. The depths end at 19.99 m, still inside the range.
    for (int i = 0; i < 300; ++i)
        data.Discontinuities()->AddRecord(Discontinuity(17.0 + i * 0.01, 100, 30, 20));
    folder_.Write("site.LMD", "the old document\r\n");
    std::string message;
    bool saved = true;
    {
        // The limit lives only in this block, so it is gone before the checks below. For that
        // reason the result is kept in a variable declared outside.
        FileSizeLimit limit(2048);
        ASSERT_TRUE(limit.Active());
        prompts_->ExpectMessage(PromptAnswer::Ok);
        saved = data.SaveDataFile(NativePath(folder_.File("site.LMD")), message);
    }
    EXPECT_FALSE(saved);
    EXPECT_NE(message.find("could not be written"), std::string::npos) << message;
    EXPECT_EQ(folder_.Read("site.LMD"), "the old document\r\n");
    // The folder must hold nothing else, so a partly written temporary file may not stay behind
    // either.
    EXPECT_EQ(folder_.List(), "site.LMD");
    EXPECT_FALSE(data.LastSaveLostData());

    // Nothing to write: an empty range.
    TDataManager empty;
    std::string reason;
    EXPECT_FALSE(empty.WriteOldFormat(NativePath(folder_.File("empty.LMD")), 2, &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(folder_.Exists("empty.LMD"));
}
