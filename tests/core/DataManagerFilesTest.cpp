/*
 * Runs the data manager against real files: the tests open, alter, save and reopen documents and
 * compare what comes back. The fixture makes a sample document in a scratch folder of its own for
 * every test that uses it, so a test may overwrite or damage the sample. Models are compared as
 * raw bytes through small templates that walk the stores by record number. Fakes for the add-ons
 * and the dialogs log the calls they receive, which lets a test check both that a hook was called
 * and in what order. Scripted prompts stand in for message boxes and live only around the call
 * that should raise them.
 */
#include "core/DataManager.h"

#include "core/FileManager.h"
#include "files/DataLine.h"
#include "files/FileHandle.h"
#include "files/ImageLinkInfo.h"
#include "files/KivDatFile.h"
#include "images/LumImageFile.h"
#include "model/AdjustManagers.h"
#include "model/CommentManager.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/InformationManager.h"
#include "model/LumImageHeader.h"
#include "model/LumTemplate.h"
#include "model/Orientation.h"
#include "model/WidthManager.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/ScriptedPrompts.h"
#include "tests/fixtures/TextLines.h"
#include "tools/make-sample/SampleDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {
class SampleFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        tagSampleDocumentSpec spec;
        spec.folder = folder.Path();
        // Other tests rest on this line spacing: the image's last line at 11.998, and the offsets
        // of 0.002 and 0.02 used to look on and beside a trace.
        spec.step = 0.002;
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a
        // half-made sample.
        ASSERT_EQ(MakeSampleDocument(spec), "");
        lmi = folder.File("SAMPLE.LMI");
    }

    // The sample's text with one piece replaced.
    std::string Altered(const std::string& from, const std::string& to)
    {
        // Only the first occurrence is replaced, and only in the returned text; the sample on disk
        // stays as it was. If the piece is not found the test is marked as failed and the text
        // comes back unaltered.
        std::string text = folder.Read("SAMPLE.LMI");
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    }

    ScratchFolder folder;
    std::string lmi;
};

// Turns a store into one byte string per record, so that comparing two vectors checks the number
// of records and every field without an equality operator for each type. Record must be named by
// the caller, as it appears in no argument; Store is deduced. A pointer inside a record would be
// compared by its address.
template <typename Record, typename Store> std::vector<std::string> Bytes(Store& store)
{
    std::vector<std::string> all;
    // Records are numbered from 1, so the last valid number is the count itself.
    for (int32_t n = 1; n <= store.GetCount(); ++n) {
        // Cleared for each round, so a field that GetRecord leaves alone cannot carry over from
        // the record before.
        Record r {};
        EXPECT_NE(store.GetRecord(n, r), 0);
        all.emplace_back(reinterpret_cast<const char*>(&r), sizeof r);
    }
    return all;
}

// The counterpart for the adjustment stores, which hand out points through GetPoint. Its result is
// not looked at here, so a point that could not be read would show up as a zeroed entry.
template <typename Point, typename Store> std::vector<std::string> PointBytes(Store& store)
{
    std::vector<std::string> all;
    for (int32_t n = 1; n <= store.GetCount(); ++n) {
        Point p {};
        store.GetPoint(n, p);
        all.emplace_back(reinterpret_cast<const char*>(&p), sizeof p);
    }
    return all;
}

template <typename Block> std::string BlockBytes(const Block& block)
{
    return std::string(reinterpret_cast<const char*>(&block), sizeof block);
}

// Compares two managers part by part. The ASSERT macros need a void function and leave only this
// one when they fail, so the calling test carries on afterwards.
void ExpectSameModel(TDataManager& a, TDataManager& b)
{
    // The counts must agree first, because the loop uses the count of a to ask b for its links.
    ASSERT_EQ(a.GetImageLinkCount(), b.GetImageLinkCount());
    for (int32_t n = 1; n <= a.GetImageLinkCount(); ++n) {
        tagImageLinkInfo la {}, lb {};
        a.GetImageLink(n, la);
        b.GetImageLink(n, lb);
        EXPECT_EQ(BlockBytes(la), BlockBytes(lb)) << "link " << n;
    }
    EXPECT_EQ((Bytes<tagDiscontinuityRecord>(*a.Discontinuities())),
        (Bytes<tagDiscontinuityRecord>(*b.Discontinuities())));
    EXPECT_EQ((Bytes<tagWidthRecord>(*a.Widths())), (Bytes<tagWidthRecord>(*b.Widths())));
    EXPECT_EQ((Bytes<tagCommentRecord>(*a.Comments())), (Bytes<tagCommentRecord>(*b.Comments())));
    EXPECT_EQ((PointBytes<tagDepthAdjustPoint>(*a.DepthAdjust())),
        (PointBytes<tagDepthAdjustPoint>(*b.DepthAdjust())));
    EXPECT_EQ((PointBytes<tagDirectionPoint>(*a.DirectionAdjust())),
        (PointBytes<tagDirectionPoint>(*b.DirectionAdjust())));
    tagBoringInfo ba {}, bb {};
    a.Information()->GetBoringInfo(ba);
    b.Information()->GetBoringInfo(bb);
    EXPECT_EQ(BlockBytes(ba), BlockBytes(bb));
    tagGeometryInfo ga {}, gb {};
    a.Information()->GetGeometryInfo(ga);
    b.Information()->GetGeometryInfo(gb);
    EXPECT_EQ(BlockBytes(ga), BlockBytes(gb));
    ASSERT_EQ(a.Template().ItemCount, b.Template().ItemCount);
    // Items are numbered from 1 as well. Only their identifiers are compared, not the other
    // properties of an item.
    for (int i = 1; i <= a.Template().ItemCount; ++i)
        EXPECT_STREQ(a.Template().Identifiers[i], b.Template().Identifiers[i]);
    double ta = 0, tb = 0, ea = 0, eb = 0;
    a.GetRange(ta, ea);
    b.GetRange(tb, eb);
    // Compared exactly, without a tolerance: a depth must come through the text file as the very
    // same number.
    EXPECT_EQ(ta, tb);
    EXPECT_EQ(ea, eb);
    EXPECT_EQ(a.BoreholeDiameter(), b.BoreholeDiameter());
    EXPECT_EQ(a.WidthDecimals, b.WidthDecimals);
    EXPECT_EQ(a.CalcMethodOfWidth, b.CalcMethodOfWidth);
    EXPECT_EQ(a.EnableAzimuth, b.EnableAzimuth);
}

class FakeAddOns : public IDataAddOnHost {
public:
    bool Empty() const override { return false; }
    void FileRead(int32_t stage, FileHandle* file) override
    {
        // The suffix is added only for a handle that is present and open, so a plain "read 3" in
        // an expected list also states that this stage got no open file.
        events.push_back(
            "read " + std::to_string(stage) + (file != nullptr && file->IsOpen() ? " file" : ""));
    }
    void FileWrite(int32_t stage, FileHandle* file, int32_t) override
    {
        events.push_back("write " + std::to_string(stage));
        // Just stage 0 puts text into the document; for other stages the call is logged and
        // nothing is written.
        if (stage == 0 && file != nullptr) {
            WriteTextLine(*file, "@BEGIN_ADDON@");
            WriteTextLine(*file, "new block");
            WriteTextLine(*file, "@END_ADDON@");
        }
    }
    void HandBlockRegistration(TRegisterAddOnBlock callback) override
    {
        events.push_back("register");
        // Names the same pair of marker lines that FileWrite puts around its block. The saving
        // test relies on this match to have the old block replaced instead of kept next to the new
        // one.
        callback("@BEGIN_ADDON@", "@END_ADDON@");
    }
    std::vector<std::string> events;
};

// Answers the manager's questions from its two fields and logs each question, so a test can also
// prove that nothing was asked.
class FakeDialogs : public IDataDialogs {
public:
    std::string ChooseTemplate(int32_t) override
    {
        calls.push_back("choose");
        return templatePath;
    }
    bool AskRecordDepth() override
    {
        calls.push_back("ask depth");
        return recordDepth;
    }
    std::string templatePath;
    bool recordDepth = false;
    std::vector<std::string> calls;
};
}

TEST_F(SampleFolder, OpensWithAllItsRecords)
{
    TDataManager data;
    std::string message;
    ASSERT_EQ(data.OpenDataFile(NativePath(lmi), message), TDocumentRead::Complete) << message;
    EXPECT_EQ(data.GetFileVersion(), 405);
    EXPECT_EQ(data.GetImageLinkCount(), 2);
    tagImageLinkInfo lum {};
    ASSERT_TRUE(data.GetImageLink(1, lum));
    EXPECT_EQ(LinkNativePath(lum), folder.Native("SAMPLE.LUM"));
    // The search text begins with a line break so that it matches only at the start of a line. The
    // document stores the folder as a placeholder, while the link's native path above is already
    // resolved to the scratch folder.
    EXPECT_NE(folder.Read("SAMPLE.LMI").find("\r\nLum, %LMIDIR%\\SAMPLE.LUM, "), std::string::npos);
    EXPECT_STREQ(lum.FileName, "SAMPLE.LUM");
    EXPECT_EQ(data.Discontinuities()->GetCount(), 3);
    EXPECT_EQ(data.Widths()->GetCount(), 2);
    EXPECT_EQ(data.Comments()->GetCount(), 2);
    EXPECT_EQ(data.DepthAdjust()->GetCount(), 2);
    EXPECT_EQ(data.DirectionAdjust()->GetCount(), 1);
    EXPECT_EQ(data.BoreholeDiameter(), 86);
    EXPECT_EQ(data.Template().ItemCount, 9);
    double top = 0, bottom = 0;
    data.GetRange(top, bottom);
    EXPECT_EQ(top, 10);
    // The range runs from the first to the last image line: 999 steps of 0.002 below 10 give
    // 11.998. Such a sum is not exact in binary, hence the tolerance.
    EXPECT_NEAR(bottom, 11.998, 1e-9) << "the Lum image's last line";
    EXPECT_EQ(data.DepthAdjust()->Top(), 10) << "the range reaches the stores";
    EXPECT_TRUE(data.HasLinkedWidth(2));
    tagAnalysisInfo analysis {};
    data.Information()->GetAnalysisInfo(analysis);
    // The blank at the end is part of the stored text and has to survive reading.
    EXPECT_STREQ(analysis.TemplateText, "Sample template ");

    // The traces of the image give the stored attitudes.
    tagDiscontinuityRecord record {};
    ASSERT_NE(data.Discontinuities()->GetRecord(1, record), 0);
    TOrientationPair attitude {};
    // Works the attitude out again from the depth, phase and amplitude of the stored trace. First
    // is then held against the dip direction and Second against the dip, with no tolerance.
    data.StrikeDipOfTrace(record.recordedDepth, attitude, record.tracePhase, record.traceAmplitude);
    EXPECT_EQ(record.dipDirection, attitude.First);
    EXPECT_EQ(record.dip, attitude.Second);
}

// Passes the model through two generations of files: the copy is written from the sample, and the
// sample is then overwritten from the copy. The third manager is compared with the first, so a
// small change in each save would add up and show.
TEST_F(SampleFolder, SavingAndReopeningGivesAnEqualModel)
{
    TDataManager first;
    std::string message;
    ASSERT_EQ(first.OpenDataFile(NativePath(lmi), message), TDocumentRead::Complete) << message;
    const std::string copy = folder.File("copy.lmi");
    ASSERT_TRUE(first.SaveDataFile(NativePath(copy), message)) << message;
    TDataManager second;
    ASSERT_EQ(second.OpenDataFile(NativePath(copy), message), TDocumentRead::Complete) << message;
    ExpectSameModel(first, second);

    // Saving over the document keeps the previous file as the backup.
    ASSERT_TRUE(second.SaveDataFile(NativePath(lmi), message)) << message;
    EXPECT_TRUE(folder.Exists("SAMPLE.BAK"));
    TDataManager third;
    ASSERT_EQ(third.OpenDataFile(NativePath(lmi), message), TDocumentRead::Complete) << message;
    ExpectSameModel(first, third);
}

TEST_F(SampleFolder, AFailedSaveIsReportedAndLeavesThePreviousFile)
{
    TDataManager data;
    std::string message;
    ASSERT_EQ(data.OpenDataFile(NativePath(lmi), message), TDocumentRead::Complete);
    // Taken before the failing save, so the comparison below proves that the document kept its
    // exact content.
    const std::string before = folder.Read("SAMPLE.LMI");
    // The backup's place is taken by a folder that cannot be replaced.
    folder.Write("SAMPLE.BAK/keep", "x");
    // Emptied so that the text found below can come only from this save.
    message.clear();
    EXPECT_FALSE(data.SaveDataFile(NativePath(lmi), message));
    EXPECT_NE(message.find("could not be saved"), std::string::npos) << message;
    EXPECT_EQ(folder.Read("SAMPLE.LMI"), before);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().rfind("~VN", 0), std::string::npos)
            << "temporary file left";

    message.clear();
    // WriteDocument reports through a number, 0 for failure and 1 for success, where SaveDataFile
    // gives a bool. Here the parent folders do not exist, so no file can be created.
    EXPECT_EQ(data.WriteDocument(NativePath(folder.File("no/such/folder/a.LMI")), message), 0);
    EXPECT_FALSE(message.empty());
}

TEST_F(SampleFolder, AFailedReadIsReported)
{
    TDataManager missing;
    std::string message;
    EXPECT_EQ(missing.OpenDataFile(NativePath(folder.File("none.LMI")), message), TDocumentRead::Failed);
    EXPECT_NE(message.find("could not be read"), std::string::npos) << message;

    // Puts a letter inside the depth of a record, which makes the number unreadable while the
    // length of the line stays the same. Reading stops there: the three discontinuities and two
    // links are already in, the comments are not.
    folder.Write("cut.LMI", Altered("1,   10.49000", "1,   10.4x000"));
    TDataManager partial;
    message.clear();
    EXPECT_EQ(partial.OpenDataFile(NativePath(folder.File("cut.LMI")), message), TDocumentRead::Partial);
    EXPECT_NE(message.find("only in part"), std::string::npos) << message;
    EXPECT_EQ(partial.Discontinuities()->GetCount(), 3) << "sections before the bad one stay";
    EXPECT_EQ(partial.GetImageLinkCount(), 2);
    EXPECT_EQ(partial.Comments()->GetCount(), 0);
    // The depth range is handed to the stores after a partial read too, not only after a complete
    // one.
    EXPECT_EQ(partial.DepthAdjust()->Top(), 10);
    std::string reason;
    TDataManager again;
    // For the same file ReadDocument gives 0, the value for failure; the distinction between
    // partial and failed is made by OpenDataFile.
    EXPECT_EQ(again.ReadDocument(NativePath(folder.File("cut.LMI")), reason), 0);

    // An image line passed over leaves every record read but the read not complete.
    folder.Write("bad.LMI", Altered(", LUM, -LMS, ", ", BMP, -LMS, "));
    TDataManager passed;
    message.clear();
    EXPECT_EQ(passed.OpenDataFile(NativePath(folder.File("bad.LMI")), message), TDocumentRead::Partial);
    EXPECT_NE(message.find("only in part"), std::string::npos) << message;
    // The message quotes the line that was passed over, so the user can find it in the file.
    EXPECT_NE(message.find("SAMPLE.LUM, 0000, BMP"), std::string::npos) << message;
    EXPECT_EQ(passed.GetImageLinkCount(), 1);
    // Unlike the unreadable number above, a skipped image line does not end the reading: the
    // comments further on still arrive.
    EXPECT_EQ(passed.Comments()->GetCount(), 2);
}

TEST_F(SampleFolder, WidthLinksPastTheWidthsAreUndoneOnOpen)
{
    // Sets a link to width 7 although the sample has two widths. The first discontinuity must lose
    // that link, the second must keep its valid one, and the read still counts as complete.
    folder.Write("links.LMI", Altered("0.50, 0, 1,", "0.50, 7, 1,"));
    TDataManager data;
    std::string message;
    ASSERT_EQ(data.OpenDataFile(NativePath(folder.File("links.LMI")), message), TDocumentRead::Complete)
        << message;
    EXPECT_FALSE(data.HasLinkedWidth(1));
    EXPECT_TRUE(data.HasLinkedWidth(2));
}

TEST_F(SampleFolder, VersionWordOnSaving)
{
    struct Case {
        int32_t before;
        int32_t after;
    };
    // Saving moves 400 up to 401, keeps 401 and 405, and lifts 310 and 1 to 405. For example, a
    // document set to 310 is written as 405 and reads back as 405.
    for (const Case& c :
        std::vector<Case> { { 400, 401 }, { 401, 401 }, { 310, 405 }, { 405, 405 }, { 1, 405 } }) {
        // A new manager for each case, because writing changes the version held in memory as well
        // as the one in the file.
        TDataManager data;
        std::string message;
        ASSERT_EQ(data.OpenDataFile(NativePath(lmi), message), TDocumentRead::Complete);
        data.SetFileVersion(c.before);
        ASSERT_EQ(data.WriteDocument(NativePath(folder.File("v.LMI")), message), 1) << message;
        EXPECT_EQ(data.GetFileVersion(), c.after) << c.before;
        TDataManager reread;
        ASSERT_EQ(reread.OpenDataFile(NativePath(folder.File("v.LMI")), message), TDocumentRead::Complete);
        EXPECT_EQ(reread.GetFileVersion(), c.after) << c.before;
    }
}

TEST_F(SampleFolder, AddOnsReadAndWriteTheirBlocks)
{
    // Declared ahead of the manager, so it is destroyed after it; the hooks hold only a pointer to
    // this object.
    FakeAddOns addOns;
    TDataSideHooks hooks;
    hooks.addOns = &addOns;
    TDataManager data(hooks);
    std::string message;
    ASSERT_EQ(data.OpenDataFile(NativePath(lmi), message), TDocumentRead::Complete);
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    EXPECT_EQ((std::vector<std::string> { "read 3", "read 0 file", "read 1 file" }), addOns.events);

    // The previous file carries an old copy of the add-on's block and a
    // foreign block of someone else.
    std::string text = folder.Read("SAMPLE.LMI");
    // Appended on disk after the manager has read the document. The foreign block is therefore
    // unknown in memory, and the save can keep it only by reading the file it is about to replace.
    text += "@BEGIN_ADDON@\r\nold block\r\n@END_ADDON@\r\n@BEGIN_OTHER@\r\nkept\r\n@END_OTHER@\r\n";
    folder.Write("SAMPLE.LMI", text);
    addOns.events.clear();
    ASSERT_TRUE(data.SaveDataFile(NativePath(lmi), message)) << message;
    // The order matters: the add-on is called for both writing stages first, and names its markers
    // last.
    EXPECT_EQ((std::vector<std::string> { "write 1", "write 0", "register" }), addOns.events);
    const std::string saved = folder.Read("SAMPLE.LMI");
    EXPECT_NE(saved.find("new block"), std::string::npos);
    EXPECT_EQ(saved.find("old block"), std::string::npos);
    EXPECT_NE(saved.find("kept"), std::string::npos);

    RegisterAddOnBlock("@BEGIN_LATE@", "@END_LATE@");
}

TEST_F(SampleFolder, OldFormatFilesAreWrittenAndImported)
{
    FakeDialogs dialogs;
    TDataSideHooks hooks;
    hooks.dialogs = &dialogs;
    TDataManager sample(hooks);
    std::string message;
    ASSERT_EQ(sample.OpenDataFile(NativePath(lmi), message), TDocumentRead::Complete);
    {
        ScriptedPrompts prompts;
        // The message lists what the old format cannot hold. The same loss shows after the import
        // below, where the document has no comments.
        prompts.ExpectMessage(
            PromptAnswer::Ok, "- the comments\n- the attribute template\n- the image links\n");
        ASSERT_TRUE(sample.SaveDataFile(NativePath(folder.File("old.LMD")), message)) << message;
    }
    EXPECT_TRUE(sample.LastSaveLostData());
    EXPECT_EQ(dialogs.calls, std::vector<std::string> { "ask depth" }) << "the sample has depth points";
    ASSERT_TRUE(sample.SaveTemplateFile(NativePath(folder.File("t.tpl"))));

    // Without a Lum link the old file is refused; nothing is chosen.
    dialogs.calls.clear();
    TDataManager unlinked(hooks);
    // The old format needs a Lum image link set beforehand. The check comes before the template
    // question, which is why the dialog log stays empty.
    EXPECT_EQ(unlinked.OpenDataFile(NativePath(folder.File("old.LMD")), message), TDocumentRead::Failed);
    EXPECT_NE(message.find("LUM image"), std::string::npos) << message;
    EXPECT_TRUE(dialogs.calls.empty());

    int32_t count = 0;
    // GetImageLinks fills a plain array through the pointer, so there must be room for the largest
    // number of links.
    std::vector<tagImageLinkInfo> links(TDataManager::kMaxLinks);
    sample.GetImageLinks(count, links.data());
    TDataManager data(hooks);
    // Passes on only the first link, the Lum image; the KIV link in the second place is left out.
    ASSERT_TRUE(data.SetImageLinks(1, links.data()));
    dialogs.templatePath = folder.File("t.tpl");
    EXPECT_EQ(data.OpenDataFile(NativePath(folder.File("old.LMD")), message), TDocumentRead::Complete)
        << message;
    EXPECT_EQ(dialogs.calls, std::vector<std::string> { "choose" });
    // An imported document carries version 310 in memory; as the version test shows, writing it as
    // a new document would raise that to 405.
    EXPECT_EQ(data.GetFileVersion(), 310);
    EXPECT_EQ(data.Template().ItemCount, 9) << "the chosen template";
    EXPECT_EQ(data.Discontinuities()->GetCount(), 3);
    EXPECT_EQ(data.Widths()->GetCount(), 2);
    EXPECT_EQ(data.Comments()->GetCount(), 0);
    EXPECT_EQ(data.WidthDecimals, 2);

    // A chosen template that cannot be loaded gives way to the standard one.
    dialogs.templatePath = folder.File("missing.tpl");
    TDataManager fallback(hooks);
    ASSERT_TRUE(fallback.SetImageLinks(1, links.data()));
    {
        ScriptedPrompts prompts;
        prompts.ExpectMessage(PromptAnswer::Ok, "Failed to load Template.");
        EXPECT_EQ(fallback.OpenDataFile(NativePath(folder.File("old.LMD")), message), TDocumentRead::Complete)
            << message;
    }
    TLumTemplate standard;
    ASSERT_TRUE(fallback.LoadStandardTemplate(9, standard));
    // Only the number of items is compared, as a sign that the standard template took the place of
    // the missing one.
    EXPECT_EQ(fallback.Template().ItemCount, standard.ItemCount);
    EXPECT_EQ(fallback.Discontinuities()->GetCount(), 3);

    // A file that is no old data file is reported.
    folder.Write("bad.LMD", "Lumo Ver3.1 DATA FILE\r\n");
    TDataManager bad(hooks);
    // The link is set so that the failure comes from the content of the file and not from the
    // check for a missing image.
    ASSERT_TRUE(bad.SetImageLinks(1, links.data()));
    dialogs.templatePath.clear();
    EXPECT_EQ(bad.OpenDataFile(NativePath(folder.File("bad.LMD")), message), TDocumentRead::Failed);
    EXPECT_NE(message.find("could not be read"), std::string::npos) << message;
}

TEST_F(SampleFolder, TemplatesLoadAndApply)
{
    TDataManager data;
    std::string message;
    ASSERT_EQ(data.OpenDataFile(NativePath(lmi), message), TDocumentRead::Complete);
    ASSERT_TRUE(data.SaveTemplateFile(NativePath(folder.File("t.tpl"))));
    TLumTemplate loaded;
    ASSERT_TRUE(data.LoadTemplateFile(NativePath(folder.File("t.tpl")), loaded));
    EXPECT_EQ(loaded.ItemCount, 9);
    TLumTemplate none;
    EXPECT_FALSE(data.LoadTemplateFile(NativePath(folder.File("none.tpl")), none));
    EXPECT_FALSE(data.LoadTemplateFile(NativePath(folder.File("t.ATR")), none)) << "no such file";

    // FindItem gives the number that DeleteItem expects. Only the loaded copy shrinks, from 9
    // items to 8; the manager keeps its own template until ApplyTemplate is called.
    loaded.DeleteItem(loaded.FindItem("REMARK"));
    {
        ScriptedPrompts prompts;
        prompts.ExpectMessage(PromptAnswer::No, "All update line style?");
        // Answering No concerns the line styles alone: the template is still applied and the call
        // succeeds.
        EXPECT_TRUE(data.ApplyTemplate(loaded, 0));
    }
    EXPECT_EQ(data.Template().ItemCount, 8);
    EXPECT_EQ(data.Discontinuities()->GetCount(), 3);
    {
        ScriptedPrompts prompts;
        // With -1 the question about line styles is not raised, and no answer is prepared for it.
        EXPECT_TRUE(data.ApplyTemplate(loaded, -1)) << "asks nothing";
    }
    int32_t depthKind = 0;
    EXPECT_TRUE(data.PrepareExport(depthKind));
    EXPECT_EQ(depthKind, 2) << "no dialog: recorded depths";
}

TEST(DataManagerTemplates, StandardTemplatesLieBesideTheProgram)
{
    TDataManager data;
    for (int language : { 9, 17 }) {
        TLumTemplate tpl;
        ASSERT_TRUE(data.LoadStandardTemplate(language, tpl)) << language;
        EXPECT_GT(tpl.ItemCount, 0);
        // Items count from 1, so a number above 0 means that the item was found.
        EXPECT_GT(tpl.FindItem(REC_DEPTH), 0);
    }
}

// Ties the records to the picture: for every discontinuity the sine curve is worked out from its
// depth, phase and amplitude, and the pixels on it must be dark and those beside it light.
TEST_F(SampleFolder, DiscontinuitiesLieOnTheImagesTraces)
{
    TDataManager data;
    std::string message;
    ASSERT_EQ(data.OpenDataFile(NativePath(lmi), message), TDocumentRead::Complete);
    RLumImageFile image;
    ASSERT_EQ(image.Open(NativePath(folder.File("SAMPLE.LUM")), 0), 8);
    // The image must be opened first and its handle second, before a line can be read; the handle
    // is closed again at the end of the test.
    ASSERT_EQ(image.OpenHandle(), 8);
    std::vector<std::uint8_t> line(static_cast<std::size_t>(image.Width()) * 3);
    // Reads the whole line at a depth into the shared buffer and picks one pixel. A pixel has
    // three bytes with red as the last, so column 30 is found at byte 92. A failed read uses
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    auto red = [&](double depth, int column) {
        EXPECT_EQ(image.ReadLineAtDepth(line.data(), depth), 8) << depth;
        return line[static_cast<std::size_t>(column) * 3 + 2];
    };
    for (int32_t n = 1; n <= data.Discontinuities()->GetCount(); ++n) {
        tagDiscontinuityRecord r {};
        ASSERT_NE(data.Discontinuities()->GetRecord(n, r), 0);
        // Column 0 of the unrolled image is azimuth -180.
        for (int column = 0; column < 360; column += 30) {
            const double on
                = r.recordedDepth + r.traceAmplitude * std::sin((column - 180 - r.tracePhase) * M_PI / 180);
            // The trace is drawn a few lines thick; its darkest line is within one line.
            int darkest = 255;
            for (int k = -1; k <= 1; ++k)
                darkest = std::min<int>(darkest, red(on + k * 0.002, column));
            EXPECT_LT(darkest, 95) << "dark on the trace of " << n << " at " << column;
            // An offset of 0.02 is ten image lines deeper, well clear of the drawn thickness.
            EXPECT_GT(red(on + 0.02, column), 95) << "light beside the trace of " << n << " at " << column;
        }
    }
    image.CloseHandle();
}

TEST_F(SampleFolder, KivPairCarriesItsSideFile)
{
    TDataManager data;
    std::string message;
    ASSERT_EQ(data.OpenDataFile(NativePath(lmi), message), TDocumentRead::Complete);
    tagImageLinkInfo kiv {};
    ASSERT_TRUE(data.GetImageLink(2, kiv));
    ASSERT_EQ(kiv.Kind, 1);
    tagLumImageHeader header {};
    ASSERT_EQ(ReadLumImageHeader(LinkNativePath(kiv), &header), 8);
    int widths = 0, memos = 0;
    // ReadKivDatFile fills this fixed array and reports in widths how many entries are used; the
    // rest stay zero.
    tagKivWidthData width[kKivMaxWidths] {};
    std::string memo;
    ASSERT_EQ(ReadKivDatFile(LinkNativePath(kiv), widths, width, memos, memo), 1);
    EXPECT_EQ(widths, 2);
    EXPECT_EQ(width[0].Value[6], 1.25);
    EXPECT_EQ(memo, "KIV picture of the sample near the top");
    double top = 0, bottom = 0, left = 0, right = 0;
    // The first argument is the number of the link, the same 2 as in GetImageLink above. The frame
    // from 90 to 150 degrees is 60 degrees wide.
    EXPECT_EQ(data.GetKivFrame(2, top, bottom, left, right), 2);
    EXPECT_EQ(left, 90);
    EXPECT_EQ(right, 150);
}

TEST(DataManagerTemplates, AnEmptyDocumentSavesAndReopens)
{
    ScratchFolder folder;
    TDataManager empty;
    std::string message;
    ASSERT_TRUE(empty.SaveDataFile(NativePath(folder.File("e.LMI")), message)) << message;
    TDataManager reread;
    EXPECT_EQ(reread.OpenDataFile(NativePath(folder.File("e.LMI")), message), TDocumentRead::Complete)
        << message;
    EXPECT_EQ(reread.GetImageLinkCount(), 0);
    EXPECT_EQ(reread.Discontinuities()->GetCount(), 0);
}

// Saves a document that never came from a file, reopens it and saves it again. Any value that is
// filled in, rounded or ordered differently by reading would alter the second file.
TEST(DataManagerTemplates, ANewDocumentSavesTheSameBytesAgainAfterReopening)
{
    tagImageLinkInfo lum {};
    lum.Kind = 0;
    lum.FileVersion = 400;
    std::strcpy(lum.FileName, "A.LUM");
    lum.Values[0] = 10.0;
    lum.Values[1] = 12.5;
    for (const bool linked : { false, true }) {
        ScratchFolder folder;
        // The folder is stored with its closing slash, apart from the file name.
        std::strcpy(lum.Folder, (folder.Path() + "/").c_str());
        const std::string path = folder.File("new.LMI");
        std::string message;
        {
            // The inner scope ends the first manager before the file is opened again, so the
            // second one depends on the file alone.
            TDataManager fresh;
            if (linked) {
                TLumTemplate standard;
                ASSERT_TRUE(fresh.LoadStandardTemplate(9, standard));
                fresh.ApplyTemplate(standard, -1);
                ASSERT_TRUE(fresh.SetImageLinks(1, &lum));
                // As a new document takes them from the image's header.
                tagAnalysisInfo analysis {};
                // The same depths as in the link's first two values, so that link and analysis
                // block agree.
                analysis.RecordTop = 10.0;
                analysis.RecordBottom = 12.5;
                fresh.Information()->SetAnalysisInfo(analysis);
            }
            ASSERT_TRUE(fresh.SaveDataFile(NativePath(path), message)) << message;
        }
        const std::string first = folder.Read("new.LMI");
        TDataManager reopened;
        ASSERT_EQ(reopened.OpenDataFile(NativePath(path), message), TDocumentRead::Complete) << message;
        ASSERT_TRUE(reopened.SaveDataFile(NativePath(path), message)) << message;
        // The save stamp is taken out of both texts, as it may differ between two saves;
        // everything else must match byte for byte.
        EXPECT_EQ(WithoutSaveStamp(folder.Read("new.LMI")), WithoutSaveStamp(first))
            << (linked ? "linked" : "empty");
    }
}

TEST(DataManagerTemplates, ATemplateOfThirtyTwoUserItemsKeepsEveryValue)
{
    TLumTemplate tpl;
    tpl.Reset();
    tpl.SetTitle("Thirty-two", 405);
    // Fills the template to its limit of 32 items, with the identifiers U1 to U32.
    for (int k = 1; k <= kMaxTemplateItems; ++k) {
        const std::string id = "U" + std::to_string(k);
        tpl.AddItem(id.c_str(), ("Item " + std::to_string(k)).c_str(), ITEM_LENGTH, nullptr);
    }
    ASSERT_EQ(tpl.ItemCount, 32);
    TDataManager data;
    ASSERT_TRUE(data.ApplyTemplate(tpl, -1));
    ASSERT_EQ(data.Discontinuities()->UserItemCount(), 32);
    tagDiscontinuityRecord record {};
    record.recordedDepth = record.adjustedDepth = 10.5;
    for (int k = 0; k < kUserValueSlots; ++k)
        record.userValues[k].real = k + 0.25;
    // The result is the number of the new record, 1 in a store that was empty.
    ASSERT_EQ(data.Discontinuities()->AddRecord(record), 1);

    ScratchFolder folder;
    std::string message;
    ASSERT_EQ(data.WriteDocument(NativePath(folder.File("u.LMI")), message), 1) << message;
    TDataManager reread;
    ASSERT_EQ(reread.OpenDataFile(NativePath(folder.File("u.LMI")), message), TDocumentRead::Complete)
        << message;
    tagDiscontinuityRecord back {};
    ASSERT_NE(reread.Discontinuities()->GetRecord(1, back), 0);
    for (int k = 0; k < kUserValueSlots; ++k)
        EXPECT_EQ(back.userValues[k].real, k + 0.25) << "user item " << k + 1;
}
