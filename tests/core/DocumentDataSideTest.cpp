/*
 * Checks TDocumentDataSide on a sample document written afresh for each test into a scratch
 * folder, first by calling it directly and then through TOrinManager, which gets it from a
 * factory. The link dialog is replaced by an editor that answers with prepared links. The calls
 * build on one another: a document is opened or the link editor is run, then the links are loaded,
 * then a header is read, and only then are texts, diameter and direction taken from that header.
 */
#include "core/DocumentDataSide.h"

#include "ManagerFakes.h"
#include "core/DataManager.h"
#include "core/FileManager.h"
#include "core/OrinManager.h"
#include "files/ImageLinkInfo.h"
#include "model/AdjustManagers.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/InformationManager.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/ScriptedPrompts.h"
#include "tools/make-sample/SampleDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
class FakeLinkEditor : public IImageLinkEditor {
public:
    bool EditLinks(std::vector<tagImageLinkInfo>& chosen) override
    {
        // The run is counted before the refusal is looked at, so cancelled runs count too. A
        // refusal leaves the caller's vector as it was.
        ++runs;
        if (!ok)
            return false;
        chosen = links;
        return true;
    }
    bool ok = true;
    int runs = 0;
    std::vector<tagImageLinkInfo> links;
};

class DataSide : public ::testing::Test {
protected:
    void SetUp() override
    {
        tagSampleDocumentSpec spec;
        spec.folder = folder.Path();
        spec.step = 0.002;
        // MakeSampleDocument answers with an error text, so an empty string means success. The
        // assertion ends the setup before paths to files that were not made are used.
        ASSERT_EQ(MakeSampleDocument(spec), "");
        lmi = folder.File("SAMPLE.LMI");
        // The braces zero the record, so Kind is 0, the kind of a Lum image. Values[0] and
        // Values[1] are its top and bottom depth.
        tagImageLinkInfo lum {};
        std::snprintf(lum.Folder, sizeof lum.Folder, "%s", folder.Path().c_str());
        std::snprintf(lum.FileName, sizeof lum.FileName, "%s", "SAMPLE.LUM");
        lum.Values[0] = 10;
        lum.Values[1] = 11.998;
        editor.links = { lum };
    }
    ScratchFolder folder;
    std::string lmi;
    FakeLinkEditor editor;
};
}

TEST_F(DataSide, OpensTheDocumentAndItsFirstImage)
{
    TDocumentDataSide side({}, &editor, nullptr);
    std::string message;
    ASSERT_EQ(side.OpenDataFile(NativePath(lmi), 9, message), TDocumentRead::Complete) << message;
    EXPECT_EQ(side.GetFileVersion(), 405);
    // The result is the number of the first Lum link, not a count: the document also holds link 2,
    // which sits in the other table.
    ASSERT_EQ(side.LoadLinks(false), 1);
    EXPECT_EQ(side.LinkPath(1).Text(), folder.File("SAMPLE.LUM"));
    EXPECT_TRUE(side.Files().OtherTable().ContainsLink(2)) << "the KIV link";
    ASSERT_TRUE(side.ReadHeader(1));
    side.TakeHeaderTexts(false);
    // The titles are read back through a free function, so TakeHeaderTexts stores them outside the
    // side object.
    EXPECT_STREQ(OldHeaderTexts().Title1, "Sample site");
    EXPECT_STREQ(OldHeaderTexts().Title2, "BH-1");
    EXPECT_EQ(side.Data().BoreholeDiameter(), 86) << "an opened document keeps its diameter";
    side.TakeHeaderDirectionIfNone();
    EXPECT_EQ(side.Data().DirectionAdjust()->GetCount(), 1) << "the document has its point";
    EXPECT_EQ(side.TopDepth(), 10);
    EXPECT_FALSE(side.ReadHeader(3));

    side.SetWidthSettings(2, 50, 0);
    int decimals = 0, step = 0, method = 0;
    side.GetWidthSettings(decimals, step, method);
    EXPECT_EQ(decimals, 2);
    EXPECT_EQ(step, 50);
    EXPECT_EQ(method, 0);
    side.SetAzimuthEnabled(0);
    EXPECT_EQ(side.GetAzimuthEnabled(), 0);

    // The old format says in Japanese what it loses; Cancel writes nothing.
    ScriptedPrompts prompts;
    prompts.ExpectMessage(PromptAnswer::Cancel, "旧形式(LMD)");
    EXPECT_FALSE(side.SaveDataFile(NativePath(folder.File("a.LMD")), 17, message));
    // A cancelled save returns false with an empty message, which lets the caller tell the user's
    // refusal from a write error.
    EXPECT_TRUE(message.empty());
    EXPECT_FALSE(folder.Exists("a.LMD"));
    prompts.ExpectMessage(PromptAnswer::Ok, "コメント");
    EXPECT_TRUE(side.SaveDataFile(NativePath(folder.File("a.LMD")), 17, message)) << message;
    EXPECT_TRUE(folder.Exists("a.LMD"));
}

TEST_F(DataSide, NewDocumentTakesTheLinksAndTheFirstHeader)
{
    TDocumentDataSide side({}, &editor, nullptr);
    // For a new document the editor supplies the links, so it must run before LoadLinks(true) has
    // anything to load.
    ASSERT_TRUE(side.RunLinkEditor());
    ASSERT_EQ(side.LoadLinks(true), 1);
    ASSERT_TRUE(side.ReadHeader(1));
    side.TakeHeaderTexts(true);
    EXPECT_EQ(side.Data().BoreholeDiameter(), 86) << "from the header";
    EXPECT_FALSE(side.HeaderLacksDirection()) << "the sample header points down";
    side.TakeHeaderDirectionForNew();
    ASSERT_EQ(side.Data().DirectionAdjust()->GetCount(), 1);
    tagDirectionPoint point {};
    side.Data().DirectionAdjust()->GetPoint(1, point);
    // The one direction point starts at the image's top depth, 10, and its inclination of -90 is
    // straight down.
    EXPECT_EQ(point.recordedDepth, 10);
    EXPECT_EQ(point.inclination, -90);
    EXPECT_EQ(point.origin, 2);
    tagBoringInfo boring {};
    side.Data().Information()->GetBoringInfo(boring);
    EXPECT_STREQ(boring.Boring, "BH-1");
    EXPECT_EQ(boring.Diameter, 86);

    editor.ok = false;
    TDocumentDataSide cancelled({}, &editor, nullptr);
    EXPECT_FALSE(cancelled.RunLinkEditor());
    // Having no editor counts as a cancelled dialog: false comes back and no pointer is followed.
    TDocumentDataSide noDialog({}, nullptr, nullptr);
    EXPECT_FALSE(noDialog.RunLinkEditor());
}

TEST_F(DataSide, TheDocumentManagerOpensAndSavesThroughIt)
{
    // Locals are destroyed in reverse order, so the registry folder and the log outlive the
    // manager. The log must, because the window fakes write to it from their destructors.
    TempRegistry registry;
    CallLog log;
    FakeMainWindow main { log };
    FakeWindowFactory windows { log };
    TDocumentDataSideFactory factory({}, &editor, nullptr);
    ScriptedPrompts prompts;
    TOrinManager manager(main, factory, windows);
    ASSERT_TRUE(manager.OpenDocument(NativePath(lmi)));
    EXPECT_GE(Find(log, "lum open 0 " + folder.File("SAMPLE.LUM")), 0);
    EXPECT_GE(Find(log, "datawindow 5 " + lmi), 0);

    const std::string copy = folder.File("copy.LMI");
    EXPECT_TRUE(manager.SaveDocument(NativePath(copy)));
    EXPECT_FALSE(manager.IsModified());
    // A separate TDataManager reads the copy, so the count of 3 comes from the saved file and not
    // from the manager's memory.
    TDataManager reread;
    std::string message;
    ASSERT_EQ(reread.OpenDataFile(NativePath(copy), message), TDocumentRead::Complete) << message;
    EXPECT_EQ(reread.Discontinuities()->GetCount(), 3);

    prompts.ExpectMessage(PromptAnswer::Ok, "could not be read");
    EXPECT_FALSE(manager.OpenDocument(NativePath(folder.File("missing.LMI"))));
}

TEST_F(DataSide, NewLinksTheFilesTheLinkDialogAddsAndOpensTheFirstLumImage)
{
    // Only a path is given here. The folder, version and top depth checked below are filled in
    // while the link list adds the file.
    FileLinkEditor files;
    files.files = { folder.File("SAMPLE.LUM") };
    TempRegistry registry;
    CallLog log;
    FakeMainWindow main { log };
    FakeWindowFactory windows { log };
    TDocumentDataSideFactory factory({}, &files, nullptr);
    TOrinManager manager(main, factory, windows);
    EXPECT_TRUE(manager.NewDocument());
    EXPECT_GE(Find(log, "lum open 0 " + folder.File("SAMPLE.LUM")), 0);
    tagImageLinkInfo link {};
    ASSERT_TRUE(manager.GetImageLink(1, link));
    // The record keeps its folder in document form with the closing separator, so the expected
    // text goes through the same conversion.
    EXPECT_EQ(std::string(link.Folder), ToDocumentPath(NativePath(folder.Path() + "/"))->Bytes());
    EXPECT_STREQ(link.FileName, "SAMPLE.LUM");
    EXPECT_EQ(link.FileVersion, 400);
    EXPECT_EQ(link.Values[0], 10);
}
