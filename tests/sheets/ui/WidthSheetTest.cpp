/*
 * Drives the width sheet with keys and clicks and checks the effect in three places: the sheet's
 * cells, the data manager's records and the marks on the Lum window. The fixture opens the sheet
 * over sample data with two widths, at mean depths 10.491 and 10.705 m, on which the row numbers
 * and scroll depths in the tests rest. Comments are Shift JIS in the records and QString in the
 * cells, so the tests convert before they compare.
 */
#include "SheetProgramFixture.h"
#include "images/DrawLines.h"
#include "model/DataRecords.h"
#include "platform/ui/SjisQt.h"
#include "sheets/ui/MesWidth.h"

#include <cmath>
#include <string>

namespace {

class WidthSheetTest : public SheetProgramFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because Open works on the program it starts. If the
        // assertion below fails, GoogleTest skips the test body, so the tests can use sheet
        // without a null check.
        SheetProgramFixture::SetUp();
        sheet = Open<TSheetMesWidth>("wmnWidthSheet");
        ASSERT_NE(sheet, nullptr);
    }
    std::string Comment(int width) const
    {
        double depth[2] = { 0, 0 };
        double value = 0;
        char text[kCommentTextSize] = "";
        // A failed read is reported here and still returns the empty text, so a test expecting an
        // empty comment fails as well instead of passing by accident.
        EXPECT_TRUE(Manager().GetWidthSummary(width, depth, value, text));
        return text;
    }
    int WidthLinkOf(int discontinuity) const
    {
        double depth[2] = { 0, 0 };
        int attitude[2] = { 0, 0 };
        // Starts at -1 so that a read that fills nothing in cannot be mistaken for 0, which means
        // no linked width.
        int link = -1;
        double value = 0;
        tagUserValue values[kUserValueSlots] {};
        char text[kCommentTextSize] = "";
        EXPECT_TRUE(Manager().GetDiscontinuity(discontinuity, depth, attitude, link, value, values, text));
        return link;
    }
    void At(int col, int row)
    {
        sheet->DataSheet().SetCursor(col, row);
        // Key presses go to the widget with the focus, so the grid needs it before a test sends
        // any.
        sheet->DataSheet().setFocus();
    }
    // The comment the Lum window shows attached to a width, empty when none.
    static std::string LumComment(TImageWndLUM& lum, int width)
    {
        // Rendering comes before the marks are read, so the lookup does not depend on an earlier
        // paint.
        lum.RenderClient();
        const TDrawLines& overlay = *lum.Overlay();
        // Mark slots count from 1, which leaves 0 free to mean "no attached comment" in
        // attachedComment.
        for (int slot = 1; slot <= overlay.MarkCount(); ++slot) {
            const TOverlayMark* mark = overlay.GetMark(slot);
            if (!mark || mark->kind != 2 || mark->recordNumber != width || mark->attachedComment == 0)
                continue;
            const TOverlayMark* comment = overlay.GetMark(mark->attachedComment);
            // get_if gives null when the mark holds another kind of record, so a wrong attachment
            // ends as an empty result and not as an exception.
            if (const auto* record = comment ? std::get_if<tagCommentRecord>(&comment->record) : nullptr)
                return record->text;
        }
        return {};
    }
    // The middle of the Lum window's view, in metres.
    static double ViewCentre(const TImageWndLUM& lum)
    {
        // Image depths are in 1e-5 m, hence the division by 100000.
        return (lum.TopDepth() + lum.DepthSpan() / 2.0) / 100000.0;
    }

    TSheetMesWidth* sheet = nullptr;
};

} // namespace

TEST_F(WidthSheetTest, ShowsEachWidthsMeanDepthsWidthAndComment)
{
    EXPECT_EQ(sheet->Grid().LastDataRow(), 2);
    EXPECT_EQ(sheet->DataSheet().RowCount(), 2 + 33);
    EXPECT_EQ(sheet->CellText(1, 1), "10.491");
    EXPECT_EQ(sheet->CellText(1, 2), "10.705");
    EXPECT_EQ(sheet->CellText(4, 1), "");
    // Only the comment column edits, only on a width's row.
    for (const int col : { 1, 2, 3 })
        EXPECT_TRUE(sheet->Grid().IsReadOnlyCell(col, 1)) << col;
    At(2, 1);
    Key(Qt::Key_Return);
    EXPECT_FALSE(sheet->TextEditEx().isVisible());
    EXPECT_FALSE(sheet->NumEditBox().isVisible());
    // Row 3 is the first one below the two data rows, so it has no width to edit.
    At(1, 3);
    Key(Qt::Key_Return);
    EXPECT_FALSE(sheet->TextEditEx().isVisible());
}

TEST_F(WidthSheetTest, ATypedCommentShowsOnTheLumWindowAndClearingDeletesIt)
{
    TImageWndLUM* lum = Lum();
    ASSERT_NE(lum, nullptr);
    // Width 1 lies at 10.491 m, so a view starting at 10.45 m brings its mark and comment into the
    // window.
    ScrollTopTo(*lum, 10.45);
    Child<TSheetMesWidth>();
    sheet->DataSheet().setFocus();
    At(4, 1);
    Key(Qt::Key_Return);
    ASSERT_TRUE(sheet->TextEditEx().isVisible());
    EXPECT_EQ(sheet->TextEditEx().MaxBytes(), 128);
    Enter(*sheet, QStringLiteral("開口部 open"));
    const std::string sjis = QStringToSjis(QStringLiteral("開口部 open"));
    EXPECT_EQ(Comment(1), sjis);
    EXPECT_EQ(sheet->CellText(4, 1), QStringLiteral("開口部 open"));
    EXPECT_EQ(LumComment(*lum, 1), sjis);
    EXPECT_TRUE(Manager().IsModified());

    At(4, 1);
    Key(Qt::Key_Return);
    ASSERT_TRUE(sheet->TextEditEx().isVisible());
    // An empty text confirmed with Return removes the comment from both the record and the image.
    sheet->TextEditEx().clear();
    Key(Qt::Key_Return);
    EXPECT_EQ(Comment(1), "");
    EXPECT_EQ(LumComment(*lum, 1), "");
}

TEST_F(WidthSheetTest, ALongCommentKeepsEveryByteItTook)
{
    At(4, 2);
    Key(Qt::Key_Return);
    // 70 double-byte characters are 140 bytes: the field takes 64 of them.
    Enter(*sheet, QString(70, QChar(0x6DF1)));
    const std::string stored = Comment(2);
    EXPECT_EQ(stored.size(), 128u);
    // The length alone would not notice damaged bytes, so the text is also converted back and
    // compared.
    EXPECT_EQ(SjisToQString(stored), QString(64, QChar(0x6DF1)));
}

TEST_F(WidthSheetTest, DeletingALinkedWidthUnlinksItsDiscontinuity)
{
    // Precondition of the test: without this link the 0 expected after the deletion would prove
    // nothing.
    ASSERT_EQ(WidthLinkOf(2), 1);
    At(1, 1);
    Key(Qt::Key_Space);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Manager().GetWidthCount(), 1);
    EXPECT_EQ(sheet->Grid().LastDataRow(), 1);
    EXPECT_EQ(WidthLinkOf(2), 0);
    // The remaining width moves up into row 1.
    EXPECT_EQ(sheet->CellText(1, 1), "10.705");
}

TEST_F(WidthSheetTest, LinkedToTheImageARowCentresTheLumWindowAndItsScrollingSelectsTheRow)
{
    TImageWndLUM* lum = Lum();
    ASSERT_NE(lum, nullptr);
    // Without the linkage a row choice leaves the image where it is.
    const std::int64_t top = lum->TopDepth();
    ClickCell(*sheet, 1, 2);
    Settle();
    EXPECT_EQ(lum->TopDepth(), top);

    main->Item("omLinkImageAndSheet")->trigger();
    ASSERT_TRUE(Manager().GetLinkImageAndSheet());
    // The cursor already stands on row 2 from the click above. Going through row 1 makes the
    // second click a real change of row.
    ClickCell(*sheet, 1, 1);
    ClickCell(*sheet, 1, 2);
    Settle();
    // Near the middle of the view, as the window's control centres it.
    EXPECT_NE(lum->TopDepth(), top);
    // A quarter of the visible depth is allowed on either side, as the centring need not be exact.
    EXPECT_NEAR(ViewCentre(*lum), 10.705, lum->DepthSpan() / 100000.0 / 4);
    EXPECT_EQ(main->MdiArea()->activeSubWindow()->widget(), sheet);

    // Scrolling the active Lum window to width 1 selects its row; the sheet
    // does not move the image back.
    Lum(true);
    ScrollTopTo(*lum, 10.47);
    const std::int64_t scrolled = lum->TopDepth();
    EXPECT_EQ(sheet->DataSheet().Row(), 1);
    EXPECT_EQ(main->MdiArea()->activeSubWindow()->widget(), lum);
    // Pending events are worked off first, so a late reaction of the sheet that moved the image
    // would show in the next check.
    Settle();
    EXPECT_EQ(lum->TopDepth(), scrolled);
}

TEST_F(WidthSheetTest, SaveAndReopenKeepTheComment)
{
    At(4, 2);
    Key(Qt::Key_Return);
    Enter(*sheet, QStringLiteral("幅コメント"));
    // The macro ends the test if the helper hits a fatal failure. Afterwards the comment is read
    // through Manager() and not through sheet, which was set before the close.
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen());
    EXPECT_EQ(Comment(2), QStringToSjis(QStringLiteral("幅コメント")));
}
