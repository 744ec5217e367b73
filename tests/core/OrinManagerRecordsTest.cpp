/*
 * Tests the manager's edits of discontinuities, widths, comments and adjust points on a document
 * with real stores. The views and add-ons are fakes that write one line per notification into a
 * shared log, so a test can compare both the stored result and the order in which others were
 * told. A test usually adds records, calls Saved to clear the flag and the log, makes one edit and
 * compares the log. The later tests cover conversions, texts, templates, export, sensor import and
 * a manager without a document.
 */
#include "ManagerFakes.h"

#include "core/DataManager.h"
#include "core/FileManager.h"
#include "files/ImageLinkInfo.h"
#include "model/AdjustManagers.h"
#include "model/CommentManager.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/LumImageHeader.h"
#include "model/LumTemplate.h"
#include "model/Orientation.h"
#include "model/WidthManager.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// %g drops trailing zeros and keeps six significant digits, so 1.0 becomes "1" and 12.005 stays as
// it is. The expected log lines rely on this.
std::string D(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Joins the numbers with single blanks: 1, 2, 0, 2 gives "1 2 0 2".
std::string N(std::initializer_list<double> values)
{
    std::string text;
    for (double v : values)
        text += (text.empty() ? "" : " ") + D(v);
    return text;
}

// A document whose stores are real: one Lum link over 0..100 m and a template
// of depth and attitude.
class RecordsDocument : public FakeDocument {
public:
    RecordsDocument(CallLog& log, FakeDocumentScript& s)
        : FakeDocument(log, s)
    {
        tagImageLinkInfo link {};
        std::strcpy(link.FileName, "x.LUM");
        // The range comes back in the log when a change concerns the whole link, as in "lum others
        // 32 0 100".
        link.Values[0] = 0;
        link.Values[1] = 100;
        data.SetImageLinks(1, &link);
        TLumTemplate source;
        source.AddItem(REC_DEPTH, REC_DEPTH, ITEM_LENGTH, nullptr);
        source.AddItem(REC_DIR_DIP, REC_DIR_DIP, ITEM_DIPDIR_DIP, nullptr);
        data.ApplyTemplate(source, -1);
    }
    // Both stores belong to this document, so the pointers are good for as long as it lives.
    TDataManager* DataStore() override { return &data; }
    TFileManager* FileStore() override { return &files; }
    TDataManager data;
    TFileManager files;
};

// The answers of the data windows. The windows hold a reference to this, so a test can change an
// answer after they have been created.
struct ViewScript {
    bool refreshSheet = true;
    bool templateTaken = true;
};

class LoggingDataWindows : public FakeDataWindows {
public:
    LoggingDataWindows(CallLog& log, ViewScript& s)
        : FakeDataWindows(log)
        , log_(log)
        , s_(s)
    {
    }
    void NotifyRecordChanged(
        int kind, int command, int before, int after, const void* record, const char* text) override
    {
        std::string line = "dw record " + N({ double(kind), double(command), double(before), double(after) });
        // The record comes as an untyped pointer, so kind decides the cast: 1 is a discontinuity
        // and 2 a width. Other kinds, such as comments with 4, get no depth here.
        if (record && kind == 1)
            line += " at " + D(static_cast<const tagDiscontinuityRecord*>(record)->recordedDepth) + " width "
                + D(static_cast<const tagDiscontinuityRecord*>(record)->widthValue);
        if (record && kind == 2)
            line += " at " + D(static_cast<const tagWidthRecord*>(record)->recordedDepth1);
        // Empty texts are left out, so a deleted comment ends in its numbers while a new one ends
        // in its quoted text.
        if (text && *text)
            line += " '" + std::string(text) + "'";
        log_.push_back(line);
    }
    void NotifyAdjustmentChanged(int member, int reason, int first, int last) override
    {
        log_.push_back("dw adjust " + N({ double(member), double(reason), double(first), double(last) }));
    }
    bool RefreshDiscontinuitySheet(int n) override
    {
        // Written before the answer is given, so a refused refresh appears in the log too.
        log_.push_back("dw refresh " + D(n));
        return s_.refreshSheet;
    }
    bool NotifyWidthLinked(int d, int w, double value) override
    {
        log_.push_back("dw linked " + N({ double(d), double(w), value }));
        return true;
    }
    bool NotifyTemplateChanged(const TLumTemplate&) override
    {
        log_.push_back("dw template");
        return s_.templateTaken;
    }

private:
    CallLog& log_;
    ViewScript& s_;
};

class LoggingLumControl : public FakeImageControl {
public:
    explicit LoggingLumControl(CallLog& log)
        : FakeImageControl(log, "lum")
        , log_(log)
    {
    }
    bool NotifyRecordChange(
        int kind, int command, int before, int after, double oldDepth, double newDepth) override
    {
        // The last two numbers are the old and the new depth. An added record has the same depth
        // in both, such as "15 15".
        log_.push_back("lum record "
            + N({ double(kind), double(command), double(before), double(after), oldDepth, newDepth }));
        return true;
    }
    bool NotifyLink(int d, int w, double value, int skip) override
    {
        // skip comes last in the line. The tests see the tag of the active Lum window there, or -1
        // when a sheet is active.
        log_.push_back("lum link " + N({ double(d), double(w), value, double(skip) }));
        return true;
    }
    bool NotifyUnlink(int d, int skip) override
    {
        log_.push_back("lum unlink " + N({ double(d), double(skip) }));
        return true;
    }
    bool NotifyAdjustChangeToOthers(int reason, double from, double to) override
    {
        log_.push_back("lum others " + N({ double(reason), from, to }));
        return true;
    }
    bool NotifyAdjustChange(int reason) override
    {
        log_.push_back("lum redraw " + D(reason));
        return true;
    }

private:
    CallLog& log_;
};

class LoggingWindowFactory : public FakeWindowFactory {
public:
    LoggingWindowFactory(CallLog& log, ViewScript& s)
        : FakeWindowFactory(log)
        , log_(log)
        , s_(s)
    {
    }
    std::unique_ptr<TLumDataWindowControlSeam> CreateDataWindowControl() override
    {
        return std::make_unique<LoggingDataWindows>(log_, s_);
    }
    std::unique_ptr<TLumImageWindowControlSeam> CreateLumControl() override
    {
        return std::make_unique<LoggingLumControl>(log_);
    }

private:
    CallLog& log_;
    ViewScript& s_;
};

class LoggingAddOns : public FakeAddOns {
public:
    explicit LoggingAddOns(CallLog& log)
        : FakeAddOns(log)
        , log_(log)
    {
    }
    void DiscontinuityChanged(int command, int n) override
    {
        // Sheet row edits are recognised by the absence of these lines.
        log_.push_back("addons disc " + N({ double(command), double(n) }));
    }
    void WidthChanged(int command, int n) override
    {
        log_.push_back("addons width " + N({ double(command), double(n) }));
    }
    void CommentChanged(int command, int n) override
    {
        log_.push_back("addons comment " + N({ double(command), double(n) }));
    }

private:
    CallLog& log_;
};

// A child form of one class with its tag.
class FakeForm final : public TChildFormSeam {
public:
    // Compares one exact name and knows no base classes, so className must be the very name the
    // manager asks for.
    bool InheritsFrom(const std::string& name) const override { return name == className; }
    int Tag() const override { return tag; }
    int ClientWidth() const override { return 100; }
    int ClientHeight() const override { return 100; }
    std::string className;
    int tag = 0;
};

class ActiveChildMain : public FakeMainWindow {
public:
    using FakeMainWindow::FakeMainWindow;
    // An empty class name means that no child window is active.
    TChildFormSeam* ActiveMdiChild() override { return active.className.empty() ? nullptr : &active; }
    FakeForm active;
};

class FakeExchange : public TDataExchangeSeam {
public:
    int ExportData(TDataManager& data, const NativePath&, int, std::string&) override
    {
        // Notes the setting at the moment of the export, since it can differ from what the
        // document holds at other times.
        exportedDecimals = data.WidthDecimals;
        // An arbitrary number that a test can recognise when it is passed on as the manager's
        // answer.
        return 7;
    }
    int ReadPolnetData(TDataManager&, const NativePath&, int, TPolnetImport&, std::string&) override
    {
        return 1;
    }
    // -1 until an export has run.
    int exportedDecimals = -1;
};

tagDiscontinuityFixed Disc(double depth)
{
    tagDiscontinuityFixed fixed {};
    // Recorded and adjusted depth start out equal, as if there were no depth correction.
    fixed.recordedDepth = fixed.adjustedDepth = depth;
    fixed.dip = 30;
    return fixed;
}

tagWidthRecord Width(double depth1, double depth2, double azimuth1 = 90, double azimuth2 = 90)
{
    tagWidthRecord width {};
    width.recordedDepth1 = width.adjustedDepth1 = depth1;
    width.recordedDepth2 = width.adjustedDepth2 = depth2;
    width.azimuth1 = azimuth1;
    width.azimuth2 = azimuth2;
    // A placeholder: the update test compares the value after an edit with the computed wall
    // distance.
    width.widthValue = 1;
    return width;
}

tagCommentRecord Comment(double depth, const char* text)
{
    tagCommentRecord comment {};
    comment.recordedDepth1 = comment.adjustedDepth1 = depth;
    comment.recordedDepth2 = comment.adjustedDepth2 = depth;
    // Copied without a length check, so the text must be shorter than the record's field.
    std::strcpy(comment.text, text);
    return comment;
}

class RecordsTest : public testing::Test {
protected:
    TempRegistry registry;
    CallLog log;
    ViewScript views;
    FakeDocumentScript script;
    ActiveChildMain main { log };
    FakeDataFactory<RecordsDocument> dataFactory { log, script };
    LoggingWindowFactory windowFactory { log, views };
    LoggingAddOns addOns { log };
    ScriptedPrompts prompts;
    // Declared last, so it is destroyed before the log, windows and factories it works with.
    std::unique_ptr<TOrinManager> m;

    // Also called in the middle of a test to start again with an empty document, so it must not
    // rely on running just once.
    void SetUp() override
    {
        m = std::make_unique<TOrinManager>(main, dataFactory, windowFactory);
        m->AttachAddOns(&addOns);
        ASSERT_TRUE(m->NewDocument());
        Saved();
    }
    // Goes to the store behind the manager, so a test can check what was kept and not just what
    // was told. Ask again after SetUp, which replaces the document.
    TDataManager& Data() { return dataFactory.last->data; }
    // Marks the document saved and forgets what was told so far.
    void Saved()
    {
        // Clearing the modified flag matters for the logs: "main 20114=1" comes when the flag
        // changes, not with every edit, so without the save it would be missing from later lists.
        m->SaveDocument(NativePath("/d/a.LMI"));
        log.clear();
    }
    tagDiscontinuityFixed Fixed(int n)
    {
        tagDiscontinuityFixed fixed {};
        EXPECT_NE(Data().Discontinuities()->GetFixed(n, fixed), 0) << n;
        return fixed;
    }
    tagWidthRecord WidthAt(int n)
    {
        tagWidthRecord width {};
        EXPECT_NE(Data().Widths()->GetRecord(n, width), 0) << n;
        return width;
    }
    int AddDisc(double depth)
    {
        // Goes in as 0 for a new record and comes back as its number. Numbers follow depth, so a
        // later insert higher up shifts them.
        int n = 0;
        EXPECT_GT(m->EditDiscontinuity(2, n, Disc(depth)), 0);
        return n;
    }
    int AddWidth(double depth)
    {
        int n = 0;
        // The two depths are 0.01 apart, which puts the middle at 12.005 for a width at 12. Some
        // Lum notifications carry that middle.
        tagWidthRecord width = Width(depth, depth + 0.01);
        EXPECT_GT(m->EditWidth(2, n, width), 0);
        return n;
    }
};

TEST_F(RecordsTest, EveryEditTellsTheViewsInItsOrder)
{
    struct Case {
        const char* what;
        std::function<int(TOrinManager&)> edit;
        int result;
        CallLog told;
    };
    const std::vector<Case> cases = {
        { "discontinuity added from a Lum window",
            [](TOrinManager& m) {
                // 15 falls between the existing 10 and 20, so the new record becomes number 2.
                int n = 0;
                return m.EditDiscontinuity(2, n, Disc(15));
            },
            2,
            { "dw record 1 2 0 2 at 15 width 0", "lum record 1 2 0 2 15 15", "addons disc 2 2",
                "main 20114=1" } },
        { "discontinuity moved by an update: the old place goes to the Lum windows",
            [](TOrinManager& m) {
                // Going from 10 to 25 passes the record at 20, so number 1 becomes 2. The views
                // get both numbers and the Lum windows both depths, while the add-ons are told the
                // old number.
                int n = 1;
                return m.EditDiscontinuity(4, n, Disc(25));
            },
            2,
            { "dw record 1 4 1 2 at 25 width 0", "lum record 1 4 1 2 10 25", "addons disc 4 1",
                "main 20114=1" } },
        { "discontinuity deleted",
            [](TOrinManager& m) {
                // The depth passed in plays no part; the Lum windows get 20 from the store as the
                // old depth and 0 as the new one.
                int n = 2;
                return m.EditDiscontinuity(8, n, Disc(0));
            },
            2, { "dw record 1 8 2 2", "lum record 1 8 2 2 20 0", "addons disc 8 2", "main 20114=1" } },
        { "width added",
            [](TOrinManager& m) {
                int n = 0;
                // An insert reports the first depth, 30, to the Lum windows and not the middle
                // 30.005.
                tagWidthRecord w = Width(30, 30.01);
                return m.EditWidth(2, n, w);
            },
            2,
            { "dw record 2 2 0 2 at 30", "lum record 2 2 0 2 30 30", "addons width 2 2", "main 20114=1" } },
        { "width deleted",
            [](TOrinManager& m) {
                int n = 1;
                // The record can be empty. The deleted depth comes from the store, here the middle
                // of 12 and 12.01.
                tagWidthRecord w {};
                return m.EditWidth(8, n, w);
            },
            1,
            { "dw record 2 8 1 1 at 12", "lum record 2 8 1 1 12.005 0", "addons width 8 1",
                "main 20114=1" } },
        { "free comment added",
            [](TOrinManager& m) {
                int n = 0;
                // 40 lies below the free comment at 30, so this one is number 2.
                return m.EditComment(2, n, Comment(40, "loose"));
            },
            2, { "dw record 4 2 0 2", "lum record 4 2 0 2 40 40", "addons comment 2 2", "main 20114=1" } },
        { "free comment moved by an update",
            [](TOrinManager& m) {
                int n = 1;
                return m.EditComment(4, n, Comment(50, "moved"));
            },
            1, { "dw record 4 4 1 1", "lum record 4 4 1 1 30 50", "addons comment 4 1", "main 20114=1" } },
        { "free comment emptied by an update is deleted and told as an update",
            [](TOrinManager& m) {
                // The comment goes away, yet the command told is 4 and not 8, with 30 as both old
                // and new depth.
                int n = 1;
                return m.EditComment(4, n, Comment(30, ""));
            },
            1, { "dw record 4 4 1 1", "lum record 4 4 1 1 30 30", "addons comment 4 1", "main 20114=1" } },
        { "free comment deleted",
            [](TOrinManager& m) {
                int n = 1;
                return m.EditComment(8, n, Comment(0, ""));
            },
            1, { "dw record 4 8 1 1", "lum record 4 8 1 1 30 0", "addons comment 8 1", "main 20114=1" } },
        { "sheet row update tells only the Lum windows",
            [](TOrinManager& m) {
                int n = 1;
                tagUserValue values[kUserValueSlots] {};
                return m.EditDiscontinuityRow(4, n, 2.5, values);
            },
            1, { "lum record 1 4 1 1 10 10", "main 20114=1" } },
        { "sheet row delete tells only the Lum windows",
            [](TOrinManager& m) {
                int n = 1;
                // Unlike a deletion through EditDiscontinuity, which gives 0 as the new depth,
                // this one repeats 10. No values are needed, so null is passed.
                return m.EditDiscontinuityRow(8, n, 0, nullptr);
            },
            1, { "lum record 1 8 1 1 10 10", "main 20114=1" } },
        { "width sheet row delete tells only the Lum windows",
            [](TOrinManager& m) {
                int n = 1;
                return m.EditWidthRow(8, n);
            },
            1, { "lum record 2 8 1 1 12.005 12.005", "main 20114=1" } },
    };
    for (const Case& c : cases) {
        // Starts each case on a fresh document with discontinuities at 10 and 20, a width at 12
        // and a comment at 30; the numbers in the table depend on these.
        SetUp();
        AddDisc(10);
        AddDisc(20);
        AddWidth(12);
        int n = 0;
        ASSERT_EQ(m->EditComment(2, n, Comment(30, "free")), 1);
        Saved();
        EXPECT_EQ(c.edit(*m), c.result) << c.what;
        // Compares the complete log, so a missing, extra or reordered notification fails the case.
        EXPECT_EQ(log, c.told) << c.what;
    }
}

TEST_F(RecordsTest, RefusalsAndUnknownCommandsChangeNothing)
{
    AddDisc(10);
    AddWidth(12);
    Saved();
    struct Case {
        const char* what;
        std::function<int(TOrinManager&)> edit;
        int result;
    };
    // Kept outside the table because the row cases capture it by reference.
    tagUserValue values[kUserValueSlots] {};
    // With one discontinuity and one width, number 2 is already past the end. An unknown command
    // answers -1 and a missing record 0, but for comments a missing record is -1 as well.
    const std::vector<Case> cases = {
        { "discontinuity, command 3",
            [](TOrinManager& m) {
                int n = 1;
                return m.EditDiscontinuity(3, n, Disc(10));
            },
            -1 },
        { "discontinuity update past the end",
            [](TOrinManager& m) {
                int n = 2;
                return m.EditDiscontinuity(4, n, Disc(10));
            },
            0 },
        { "discontinuity past the end",
            [](TOrinManager& m) {
                int n = 5;
                return m.EditDiscontinuity(8, n, Disc(10));
            },
            0 },
        { "width, command 1",
            [](TOrinManager& m) {
                int n = 1;
                tagWidthRecord w = Width(12, 13);
                return m.EditWidth(1, n, w);
            },
            -1 },
        { "width past the end",
            [](TOrinManager& m) {
                int n = 4;
                tagWidthRecord w {};
                return m.EditWidth(8, n, w);
            },
            0 },
        { "comment, command 16",
            [](TOrinManager& m) {
                int n = 1;
                return m.EditComment(16, n, Comment(5, "x"));
            },
            -1 },
        { "comment refused is -1",
            [](TOrinManager& m) {
                int n = 3;
                return m.EditComment(8, n, Comment(5, ""));
            },
            -1 },
        { "row, command 2",
            [&values](TOrinManager& m) {
                int n = 0;
                return m.EditDiscontinuityRow(2, n, 0, values);
            },
            -1 },
        { "row past the end",
            [&values](TOrinManager& m) {
                int n = 2;
                return m.EditDiscontinuityRow(4, n, 0, values);
            },
            0 },
        { "width row, command 4",
            [](TOrinManager& m) {
                int n = 1;
                return m.EditWidthRow(4, n);
            },
            -1 },
        { "attached comment of another owner kind",
            [](TOrinManager& m) {
                int n = 1;
                // 3 is no valid owner kind; the other tests use 4 for a width and 5 for a
                // discontinuity.
                return m.EditAttachedComment(2, 3, n, "x");
            },
            0 },
        { "attached comment update without one",
            [](TOrinManager& m) {
                int n = 1;
                // Discontinuity 1 has no comment yet, and an update does not create one.
                return m.EditAttachedComment(4, 5, n, "x");
            },
            0 },
    };
    // One document serves for all cases, since none of them may change it; the counts are checked
    // once at the end.
    for (const Case& c : cases) {
        EXPECT_EQ(c.edit(*m), c.result) << c.what;
        EXPECT_EQ(log, CallLog {}) << c.what;
        EXPECT_FALSE(m->IsModified()) << c.what;
    }
    EXPECT_EQ(Data().Discontinuities()->GetCount(), 1);
    EXPECT_EQ(Data().Widths()->GetCount(), 1);
}

TEST_F(RecordsTest, WidthInsertsAndDeletesRepairTheLinks)
{
    for (double depth : { 10, 20, 30, 40 })
        AddDisc(depth);
    for (double depth : { 11, 21, 31 })
        AddWidth(depth);
    ASSERT_TRUE(m->LinkWidth(1, 1));
    ASSERT_TRUE(m->LinkWidth(3, 2));
    ASSERT_TRUE(m->LinkWidth(4, 3));
    // Attached comments have no depth: the newest goes first.
    int owner = 4;
    ASSERT_EQ(m->EditAttachedComment(2, 5, owner, "of disc 4"), 1);
    owner = 2;
    // This comment becomes number 1 and pushes the one of discontinuity 4 to number 2, so that
    // link must be corrected too.
    ASSERT_EQ(m->EditAttachedComment(2, 4, owner, "of width 2"), 1);
    EXPECT_EQ(Fixed(4).commentLink, 2);

    // A width above every other pushes every width link up.
    int n = 0;
    tagWidthRecord first = Width(5, 5.01);
    // The width at 5 becomes number 1, so the links 1, 2 and 3 turn into 2, 3 and 4.
    ASSERT_EQ(m->EditWidth(2, n, first), 1);
    EXPECT_EQ(Fixed(1).widthLink, 2);
    EXPECT_EQ(Fixed(3).widthLink, 3);
    EXPECT_EQ(Fixed(4).widthLink, 4);
    Saved();

    // Deleting width 3 (its comment first, then the width, then discontinuity
    // 3 loses its link and the links behind move down).
    n = 3;
    tagWidthRecord none {};
    // Number 3 is now the width at 21, which carries a comment and is linked to discontinuity 3,
    // so one call has to repair both kinds of links.
    ASSERT_EQ(m->EditWidth(8, n, none), 3);
    EXPECT_EQ(Data().Comments()->GetCount(), 1);
    EXPECT_EQ(Fixed(4).commentLink, 1) << "shifted once, by the comment store";
    EXPECT_EQ(Fixed(1).widthLink, 2);
    EXPECT_EQ(Fixed(3).widthLink, 0);
    // Was 4; the deleted number 3 lay in front of it. The link to width 2 stays, because it lies
    // before the gap.
    EXPECT_EQ(Fixed(4).widthLink, 3);
    EXPECT_EQ(Data().Widths()->GetCount(), 3);
    // The flag is reported first, because removing the comment is already a change, and it is not
    // repeated at the end. In "dw record 4 8 3 3" the 3 is the owning width, while "dw refresh 3"
    // means discontinuity 3.
    const CallLog expected = { "main 20114=1", "dw record 4 8 3 3", "lum redraw -1", "dw refresh 3",
        "dw record 2 8 3 3 at 21", "lum record 2 8 3 3 21.005 0", "addons width 8 3" };
    EXPECT_EQ(log, expected);
}

TEST_F(RecordsTest, WidthUpdateGivesTheLinkedDiscontinuityItsNewValueFirst)
{
    AddDisc(10);
    AddDisc(20);
    AddWidth(11);
    AddWidth(21);
    ASSERT_TRUE(m->LinkWidth(2, 1));
    Saved();
    int n = 1;
    // Moves below width 2: the link follows the width to number 2.
    tagWidthRecord moved = Width(30, 30.02);
    // The record is passed by reference and comes back with its value computed anew; the answer is
    // the new number.
    ASSERT_EQ(m->EditWidth(4, n, moved), 2);
    const double expected = Data().WallDistance(30, 30.02, 90, 90);
    EXPECT_DOUBLE_EQ(moved.widthValue, expected);
    EXPECT_DOUBLE_EQ(Fixed(2).widthValue, expected);
    EXPECT_EQ(Fixed(2).widthLink, 2);
    // The discontinuity's line comes before the width's own, so the sheet has the new value when
    // the width moves. The Lum windows get the first depths, 11 and 30, and not the middles.
    const CallLog told = { "dw record 1 4 2 2 at 20 width " + D(expected), "dw record 2 4 1 2 at 30",
        "lum record 2 4 1 2 11 30", "addons width 4 1", "main 20114=1" };
    EXPECT_EQ(log, told);
}

TEST_F(RecordsTest, SheetRowDeleteTakesDownLinkAndCommentWithoutAddOns)
{
    AddDisc(10);
    AddDisc(20);
    AddWidth(21);
    ASSERT_TRUE(m->LinkWidth(2, 1));
    int owner = 2;
    ASSERT_EQ(m->EditAttachedComment(2, 5, owner, "gone"), 1);
    // A sheet, not a Lum window, is active, so no Lum window is left out and the unlink line ends
    // in -1.
    main.active.className = "TSheetMesCrack";
    Saved();
    int n = 2;
    ASSERT_EQ(m->EditDiscontinuityRow(8, n, 0, nullptr), 2);
    EXPECT_EQ(Data().Discontinuities()->GetCount(), 1);
    EXPECT_EQ(Data().Comments()->GetCount(), 0);
    // The link is taken down first, then the comment, then the row itself. There is no "dw record"
    // and no add-on line.
    const CallLog told
        = { "dw refresh 2", "lum unlink 2 -1", "main 20114=1", "lum redraw -1", "lum record 1 8 2 2 20 20" };
    EXPECT_EQ(log, told);
}

TEST_F(RecordsTest, AttachedCommentsFollowTheirOwners)
{
    AddDisc(10);
    AddWidth(11);
    int free = 0;
    ASSERT_EQ(m->EditComment(2, free, Comment(50, "free")), 1);
    Saved();
    int owner = 1;
    // Attached comments go in front, so this one is number 1 and the free comment moves to 2.
    ASSERT_EQ(m->EditAttachedComment(2, 4, owner, "w"), 1);
    EXPECT_EQ(WidthAt(1).commentLink, 1);
    // The new comment takes number 1 in turn, and the link of the width must follow its own
    // comment to 2.
    ASSERT_EQ(m->EditAttachedComment(2, 5, owner, "d"), 1);
    EXPECT_EQ(Fixed(1).commentLink, 1);
    EXPECT_EQ(WidthAt(1).commentLink, 2);
    ASSERT_EQ(m->EditAttachedComment(4, 5, owner, "d2"), 1);
    char text[kCommentTextSize];
    double depth[2];
    int attitude[2];
    int link = 0;
    double value = 0;
    tagUserValue values[kUserValueSlots];
    ASSERT_TRUE(m->GetDiscontinuity(1, depth, attitude, link, value, values, text));
    EXPECT_STREQ(text, "d2");
    // An empty update deletes; the width's link moves down exactly once.
    ASSERT_EQ(m->EditAttachedComment(4, 5, owner, ""), 1);
    EXPECT_EQ(Fixed(1).commentLink, 0);
    EXPECT_EQ(WidthAt(1).commentLink, 1);
    // The width's comment and the free one remain.
    EXPECT_EQ(Data().Comments()->GetCount(), 2);
    // The flag is told once for four edits. The numbers after kind and command are those of the
    // owner, here 1 in both cases, so they do not change when the comments shift.
    const CallLog told = { "main 20114=1", "dw record 4 2 1 1 'w'", "lum redraw -1", "dw record 4 2 1 1 'd'",
        "lum redraw -1", "dw record 4 4 1 1 'd2'", "lum redraw -1", "dw record 4 8 1 1", "lum redraw -1" };
    EXPECT_EQ(log, told);
}

TEST_F(RecordsTest, LinkingAndUnlinkingWidths)
{
    AddDisc(10);
    AddWidth(11);
    AddWidth(21);
    main.active.className = "TImageWndLUM";
    // The tag of the active Lum window appears as the last number of the link and unlink lines.
    main.active.tag = 2;
    Saved();
    ASSERT_TRUE(m->LinkWidth(1, 1));
    // Discontinuity 1 is still linked to width 1, so the old link is undone first: the log shows a
    // refresh and an unlink before the second link.
    ASSERT_TRUE(m->LinkWidth(1, 2));
    EXPECT_EQ(Fixed(1).widthLink, 2);
    // Linking passes on the width's stored value, so the expected text is built from the store and
    // not written out.
    const std::string v1 = D(WidthAt(1).widthValue);
    const std::string v2 = D(WidthAt(2).widthValue);
    EXPECT_EQ(log,
        (CallLog { "dw linked 1 1 " + v1, "lum link 1 1 " + v1 + " 2", "main 20114=1", "dw refresh 1",
            "lum unlink 1 2", "dw linked 1 2 " + v2, "lum link 1 2 " + v2 + " 2" }));

    // The sheet keeps the link: reported, not hidden.
    Saved();
    views.refreshSheet = false;
    // The sheet is asked before the store is changed. A refusal leaves the link and the flag
    // alone, and the Lum windows hear nothing.
    EXPECT_FALSE(m->UnlinkWidth(1));
    EXPECT_EQ(Fixed(1).widthLink, 2);
    EXPECT_FALSE(m->IsModified());
    views.refreshSheet = true;
    EXPECT_TRUE(m->UnlinkWidth(1));
    EXPECT_EQ(Fixed(1).widthLink, 0);
    // Adds no line to the log below: the width is looked for before anyone is told. The two
    // refresh lines come from the refused and the successful unlink.
    EXPECT_FALSE(m->LinkWidth(1, 9)) << "no such width";
    EXPECT_EQ(log, (CallLog { "dw refresh 1", "dw refresh 1", "lum unlink 1 2", "main 20114=1" }));
}

TEST_F(RecordsTest, DepthPointEditRecomputesEveryStoreInOrder)
{
    AddDisc(30);
    AddWidth(31);
    int c = 0;
    m->EditComment(2, c, Comment(32, "c"));
    tagDirectionPoint direction {};
    direction.recordedDepth = 20;
    direction.inclination = -90;
    int d = 0;
    ASSERT_TRUE(m->EditDirectionAdjustPoint(2, d, direction));
    Saved();
    int n = 0;
    // Recorded depth 50 is to become 55. One point is enough to shift the record at 30 as well, as
    // the last checks on it show.
    ASSERT_TRUE(m->EditDepthAdjustPoint(2, n, tagDepthAdjustPoint { 50, 55 }));
    EXPECT_EQ(n, 1);
    ASSERT_EQ(log.size(), 5u) << testing::PrintToString(log);
    // rfind from position 0 matches at the start of the line only. The order is members 1, 2 and 3
    // of the data windows, then the Lum windows, then the flag.
    EXPECT_EQ(log[0].rfind("dw adjust 1 31 1 1", 0), 0u);
    EXPECT_EQ(log[1].rfind("dw adjust 2 31 1 1", 0), 0u);
    EXPECT_EQ(log[2].rfind("dw adjust 3 31 1 1", 0), 0u);
    EXPECT_EQ(log[3].rfind("lum others 31", 0), 0u);
    EXPECT_EQ(log[4], "main 20114=1");
    EXPECT_DOUBLE_EQ(Fixed(1).adjustedDepth, Data().DepthAdjust()->RecordedToAdjusted(30));
    EXPECT_NE(Fixed(1).adjustedDepth, 30);

    Saved();
    EXPECT_FALSE(m->EditDepthAdjustPoint(3, n, tagDepthAdjustPoint { 60, 65 }));
    // 60 lies below 50 but its adjusted 50 lies above 55, so the two points would cross.
    EXPECT_FALSE(m->EditDepthAdjustPoint(2, n, tagDepthAdjustPoint { 60, 50 })) << "out of order";
    // The setting is already off, so nothing is told and the document stays unmodified.
    m->SetDepthEqualize(false);
    EXPECT_EQ(log, CallLog {});
    EXPECT_FALSE(m->IsModified());
    m->SetDepthEqualize(true);
    EXPECT_TRUE(m->IsDepthEqualized());
    EXPECT_EQ(log.back(), "main 20114=1");
    // The file keeps the data manager's flag, the store converts by its own: both change.
    EXPECT_EQ(Data().GetInterpolation(), 1);
    EXPECT_TRUE(Data().DepthAdjust()->IsUniform());
    m->SetDepthEqualize(false);
    EXPECT_EQ(Data().GetInterpolation(), 0);
    EXPECT_FALSE(Data().DepthAdjust()->IsUniform());
}

TEST_F(RecordsTest, DirectionPointEditRecomputesDiscontinuitiesOnly)
{
    AddDisc(30);
    Saved();
    tagDirectionPoint point {};
    point.recordedDepth = 10;
    point.inclination = 90;
    int n = 0;
    // An inclination of 90 means upward and -90 downward. The message must be scripted before the
    // edit, in the spelling the program uses.
    prompts.ExpectMessage(PromptAnswer::Ok, "Borehole waas set as vertical upward.Reopen all image window.");
    ASSERT_TRUE(m->EditDirectionAdjustPoint(2, n, point));
    EXPECT_EQ(n, 1);
    ASSERT_EQ(log.size(), 3u) << testing::PrintToString(log);
    // A direction point concerns one member, reported with reason 32, while a depth point goes to
    // three members with reason 31.
    EXPECT_EQ(log[0], "dw adjust 2 32 1 1");
    EXPECT_EQ(log[1].rfind("lum others 32", 0), 0u);
    EXPECT_EQ(log[2], "main 20114=1");

    // The notice comes also when the store refuses.
    Saved();
    n = 1;
    point.recordedDepth = 500;
    // Part of the message is enough for the script to match it.
    prompts.ExpectMessage(PromptAnswer::Ok, "vertical upward");
    EXPECT_FALSE(m->EditDirectionAdjustPoint(4, n, point));
    EXPECT_EQ(log, CallLog {});
}

TEST_F(RecordsTest, ReadsAndConversions)
{
    AddDisc(10);
    AddWidth(11);
    int n = 0;
    ASSERT_TRUE(m->EditDepthAdjustPoint(2, n, tagDepthAdjustPoint { 50, 60 }));
    double pair[2] = { 50, 0 };
    // Modes 1 and 3 read the recorded depth from the first place and write the adjusted one to the
    // second; mode 2 goes the other way. With the point from 50 to 60, the pair ends as 50 and 60.
    for (int mode : { 1, 3 }) {
        pair[1] = 0;
        EXPECT_TRUE(m->ConvertDepth(mode, pair));
        EXPECT_DOUBLE_EQ(pair[1], 60) << mode;
    }
    pair[0] = 0;
    EXPECT_TRUE(m->ConvertDepth(2, pair));
    EXPECT_DOUBLE_EQ(pair[0], 50);
    tagDepthAdjustPoint point {};
    EXPECT_TRUE(m->GetDepthAdjustPoint(1, point));
    // Points count from 1 to their number, so both 0 and 2 are refused when there is one.
    EXPECT_FALSE(m->GetDepthAdjustPoint(0, point));
    EXPECT_FALSE(m->GetDepthAdjustPoint(2, point));
    // Started at 1 so that the results must have been written. Without direction points the
    // borehole counts as straight down: azimuth 0, inclination -90.
    int azimuth = 1, inclination = 1;
    m->GetDirectionAtDepth(20, azimuth, inclination);
    EXPECT_EQ(azimuth, 0);
    EXPECT_EQ(inclination, -90);
    double mean[2];
    double value = 0;
    // Old content must be cleared when the width has no comment.
    char text[kCommentTextSize] = "stale";
    EXPECT_TRUE(m->GetWidthSummary(1, mean, value, text));
    // The middle of 11 and 11.01. The depth point above does not move it, as it is a recorded
    // depth.
    EXPECT_DOUBLE_EQ(mean[0], 11.005);
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(m->GetWidthSummary(2, mean, value, text));
    EXPECT_EQ(m->FindDiscontinuityOfWidth(1), 0);
    TLumTemplate* copy = nullptr;
    ASSERT_TRUE(m->CreateTemplateCopy(copy));
    EXPECT_EQ(copy->ItemCount, 2);
    // The copy belongs to the caller and goes back to the manager to be freed.
    EXPECT_TRUE(m->FreeTemplate(copy));
}

TEST(RecordsText, StrikeAndDipTexts)
{
    struct Case {
        int direction, dip;
        const char* strike;
        const char* dipText;
    };
    // The strike is the dip direction less 90 degrees: 30 gives -60, so N60W; 200 gives 110, the
    // same line as N70W; 300 gives 210, the same as N30E. Single digits are padded with a blank,
    // as in "N 5E". A dip of 0 has no strike and reads LEVEL, 90 reads V. The side changes from N
    // to NE between 30 and 31.
    const std::vector<Case> cases = {
        { 30, 45, "N60W", "45N" },
        { 31, 45, "N59W", "45NE" },
        { 0, 0, "", "LEVEL" },
        { -90, 90, "NS", "V" },
        { 95, 5, "N 5E", " 5E" },
        { 180, 20, "WE", "20S" },
        { 0, 20, "EW", "20N" },
        { 200, 20, "N70W", "20S" },
        { 300, 20, "N30E", "20W" },
        { 331, 20, "N61E", "20N" },
    };
    for (const Case& c : cases) {
        // Not empty at first, so the LEVEL row shows that an old strike is cleared.
        std::string strike = "x";
        std::string dip;
        TOrinManager::FormatStrikeDip(c.direction, c.dip, strike, dip);
        EXPECT_EQ(strike, c.strike) << c.direction << " " << c.dip;
        EXPECT_EQ(dip, c.dipText) << c.direction << " " << c.dip;
    }
}

TEST_F(RecordsTest, TemplateInformationAndExchange)
{
    TLumTemplate source;
    ASSERT_TRUE(m->GetTemplate(source));
    EXPECT_TRUE(m->ApplyTemplate(source, -1));
    EXPECT_EQ(log, (CallLog { "dw template", "lum redraw 99", "main 20114=1" }));
    Saved();
    views.templateTaken = false;
    // The data windows refuse the template, so the call answers false and the document stays
    // unmodified.
    EXPECT_FALSE(m->ApplyTemplate(source, -1));
    EXPECT_FALSE(m->IsModified());

    prompts.ExpectMessage(PromptAnswer::Ok, "Failed to load template.");
    EXPECT_EQ(m->LoadTemplateFile(NativePath("/nonexistent/x.TPL"), source), 0);

    tagGeometryInfo geometry {};
    geometry.Height = 123;
    // The 2 selects the geometry part. The reading call below takes null for the parts that are
    // not wanted.
    m->SetInformation(2, &geometry);
    tagGeometryInfo back {};
    m->GetInformation(nullptr, &back, nullptr);
    EXPECT_EQ(back.Height, 123);
    EXPECT_TRUE(m->IsModified());

    FakeExchange exchange;
    EXPECT_EQ(m->ExportData(NativePath("/d/x.STR")), 0) << "no exporter";
    m->AttachExchange(&exchange);
    tagOrinOptions options;
    m->GetOptions(options);
    options.WidthDecimals = 3;
    // The answer No does not keep the new setting from the export: the exporter still finds 3
    // decimals in the data.
    prompts.ExpectMessage(PromptAnswer::No, "Will you change current document option?");
    m->ApplyOptions(options);
    EXPECT_EQ(m->ExportData(NativePath("/d/x.STR")), 7);
    EXPECT_EQ(exchange.exportedDecimals, 3);
    EXPECT_EQ(m->ImportPolnetData(NativePath("/d/x.DSD")), 1);
}

// A sensor file of one direction packet at 10 m (azimuth 30).
std::string WriteSensorFile(ScratchFolder& folder)
{
    // Leaves 512 bytes in front of the packets for the header, which is written into the finished
    // file further down.
    std::string stream = std::string(512, '\0');
    const unsigned char packets[]
        = { 0x10, 0x06, 0, 0, 0, 0, 'C', 'Q', 0x20, 8, 0, 0, 0x03, 0xE8, 0, 30, 0xFF, 0xC4 };
    stream.append(reinterpret_cast<const char*>(packets), sizeof packets);
    const std::string path = folder.Write("b.LMS", stream);
    tagLumImageHeader header {};
    header.topDepth = 10.0;
    header.direction = 1;
    EXPECT_EQ(WriteLumImageHeader(NativePath(path), &header), 2);
    return path;
}

TEST_F(RecordsTest, SensorImportReportsWhetherTheFileWasRead)
{
    EXPECT_EQ(m->ImportSensorData(NativePath("/nonexistent/x.LMS")), 0);
    EXPECT_FALSE(m->IsModified());
    EXPECT_EQ(log, CallLog {});

    ScratchFolder folder;
    const std::string path = WriteSensorFile(folder);
    EXPECT_EQ(m->ImportSensorData(NativePath(path)), 1);
    ASSERT_EQ(m->GetDirectionAdjustCount(), 1);
    tagDirectionPoint point {};
    ASSERT_TRUE(m->GetDirectionAdjustPoint(1, point));
    EXPECT_EQ(point.azimuth, 30);
    // An import tells the Lum windows the same reason, 32, as a direction point entered by hand,
    // here over the full 0 to 100 of the link. With no discontinuity stored, no sheet line comes.
    EXPECT_EQ(log, (CallLog { "lum others 32 0 100", "main 20114=1" }));
}

TEST_F(RecordsTest, SensorImportRecomputesTheAttitudesOfTheTraces)
{
    tagDiscontinuityFixed trace = Disc(50.0);
    // Phase and amplitude describe the trace on the image; the attitude is worked out from them
    // and the borehole direction, so a new direction must change it.
    trace.tracePhase = 90;
    trace.traceAmplitude = 0.02;
    int n = 0;
    ASSERT_GT(m->EditDiscontinuity(2, n, trace), 0);
    ScratchFolder folder;
    ASSERT_EQ(m->ImportSensorData(NativePath(WriteSensorFile(folder))), 1);
    double depth[2] = {};
    int stored[2] = {};
    int link = 0;
    double value = 0;
    tagUserValue values[32] = {};
    char text[129] = {};
    ASSERT_TRUE(m->GetDiscontinuity(n, depth, stored, link, value, values, text));
    int expected[2] = {};
    // Asked after the import, so the expected attitude uses the imported direction. Asking earlier
    // would compare with the old one.
    m->StrikeDipOfTrace(depth, 90, 0.02, expected);
    EXPECT_EQ(stored[0], expected[0]);
    EXPECT_EQ(stored[1], expected[1]);
}

TEST_F(RecordsTest, OrientationTextFollowsTheDocumentSettings)
{
    const int pair[2] = { 120, 5 };
    std::string text;
    m->FormatOrientationText(text, kNotationDipDirection, pair, kNotationDipDirection, 1);
    // With the azimuth in use the dip is padded to two digits; with it switched off the dip stands
    // alone and without padding.
    EXPECT_EQ(text, "120/05");
    Data().EnableAzimuth = 0;
    m->FormatOrientationText(text, kNotationDipDirection, pair, kNotationDipDirection, 1);
    EXPECT_EQ(text, "5");
}

TEST(RecordsWithoutDocument, AnswerNothing)
{
    TempRegistry registry;
    CallLog log;
    FakeDocumentScript script;
    FakeMainWindow main { log };
    FakeDataFactory<> dataFactory { log, script };
    FakeWindowFactory windowFactory { log };
    TOrinManager m(main, dataFactory, windowFactory);
    int n = 0;
    TLumTemplate source;
    tagWidthRecord width {};
    EXPECT_EQ(m.EditDiscontinuity(2, n, Disc(10)), 0);
    EXPECT_EQ(m.EditWidth(2, n, width), 0);
    // -1 as for a refused comment, where the other two edits answer 0.
    EXPECT_EQ(m.EditComment(2, n, Comment(10, "x")), -1);
    EXPECT_FALSE(m.GetTemplate(source));
    EXPECT_FALSE(m.ApplyTemplate(source, -1));
    EXPECT_EQ(m.LoadTemplateFile(NativePath("/x.TPL"), source), 0);
    EXPECT_EQ(m.ExportData(NativePath("/x.STR")), 0);
    EXPECT_EQ(m.ImportKivSideData(), 0);
    EXPECT_EQ(m.GetDiscontinuityCount(), 0);
    EXPECT_FALSE(m.IsModified());
}

} // namespace
