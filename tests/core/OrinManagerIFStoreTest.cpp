// The manager interface on the real data, file and window-control side.
#include "WindowManagerFixture.h"

#include "core/OrinManagerIF.h"
#include "model/DataRecords.h"
#include "model/WidthManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A host with no forms, no process handle and no add-on call in progress. Work handed to Defer
// therefore runs at once instead of waiting.
class NoCallHost final : public TAddOnInterfaceHost {
public:
    QWidget* WidgetOf(TChildFormSeam*) override { return nullptr; }
    TChildFormSeam* FormOf(QWidget*) override { return nullptr; }
    void* ProcessHandle() override { return nullptr; }
    std::vector<std::string> CommandLine() override { return {}; }
    bool InAddOnCall() const override { return false; }
    void Defer(std::function<void()> work) override { work(); }
};

class InterfaceStoreTest : public WindowManagerTest {
protected:
    void SetUp() override
    {
        // The link covers the depths 10 to 20, and the records these tests add at 11 to 13 lie
        // inside it.
        tagImageLinkInfo link {};
        link.Kind = kLumLink;
        std::strcpy(link.Folder, "/images/");
        std::strcpy(link.FileName, "A.LUM");
        link.Values[0] = 10;
        link.Values[1] = 20;
        Open({ link });
        // Has to follow Open, which sets up the manager that the interface is bound to.
        object.Bind(manager.get());
    }
    // The entries are plain functions, so each call passes Object() as its first argument.
    const OrinAddOn::TOrinManagerIFTable& T() { return *object.table; }
    OrinAddOn::TOrinManagerIF* Object() { return &object; }

    NoCallHost host;
    TOrinManagerIF object { host };
};

} // namespace

TEST_F(InterfaceStoreTest, EditDiscontinuityAnswersTheNumberMinusOneOrZero)
{
    OrinAddOn::tagDiscontinuityFixed fixed {};
    fixed.recordedDepth = fixed.adjustedDepth = 12.5;
    fixed.dip = 40;
    struct Case {
        int command;
        int number;
        int answer;
    };
    // The rows build on each other in one store. Command 2 adds number 1, the unknown 3 answers
    // -1, 4 updates number 1 but finds no 7, and 8 deletes number 1 once; the second delete finds
    // nothing and answers 0.
    const std::vector<Case> cases = {
        { 2, 0, 1 },
        { 3, 1, -1 },
        { 4, 1, 1 },
        { 4, 7, 0 },
        { 8, 1, 1 },
        { 8, 1, 0 },
    };
    for (const Case& c : cases) {
        // A copy, because the call takes the number by pointer and the table is const.
        int number = c.number;
        EXPECT_EQ(T().EditDiscontinuity(Object(), c.command, &number, &fixed), c.answer)
            << c.command << " " << c.number;
    }
    EXPECT_EQ(T().GetDiscontinuityCount(Object()), 0);
}

TEST_F(InterfaceStoreTest, PrintSheetPrintsAsManyRowsAsFit)
{
    for (int i = 1; i <= 3; ++i) {
        tagWidthRecord width {};
        width.recordedDepth1 = width.recordedDepth2 = 10 + i;
        ASSERT_GT(Store().Widths()->InsertRecord(width), 0);
    }
    T().PrintSheet(Object(), 4, "Title", nullptr, 1, 3, 2, 5, 1);
    // The log is searched for single lines, so further printing calls between them do not disturb
    // the test.
    EXPECT_NE(std::find(windows.log.begin(), windows.log.end(), "rows per page 0"), windows.log.end());
    EXPECT_NE(std::find(windows.log.begin(), windows.log.end(), "collate 1"), windows.log.end());
    EXPECT_NE(std::find(windows.log.begin(), windows.log.end(), "setup Title/ page 1 rows 1..3"),
        windows.log.end());
}

TEST_F(InterfaceStoreTest, LumWindowFileWithoutBufferAnswersOneAndStillGivesTheOffsets)
{
    int size = 33;
    // -100 marks the offsets as not yet written; a changed value proves that the call filled them
    // in even without a path buffer.
    int red = -100, green = -100, blue = -100;
    EXPECT_EQ(T().GetLumWindowFile(Object(), 33, 1, nullptr, &size, &red, &green, &blue), 1);
    EXPECT_EQ(size, 33);
    EXPECT_NE(red, -100);
    EXPECT_NE(blue, -100);
    char path[64] = {};
    size = sizeof path;
    // Null offsets are allowed too. The path is the link's folder and file name joined, "/images/"
    // and "A.LUM".
    EXPECT_EQ(T().GetLumWindowFile(Object(), 33, 1, path, &size, nullptr, nullptr, nullptr), 1);
    EXPECT_STREQ(path, "/images/A.LUM");
}
