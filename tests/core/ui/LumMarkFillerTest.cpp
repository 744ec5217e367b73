// The overlay filled through the stores' range search against the walk over
// every record it replaced, kept here as it was: the same marks in the same
// slots on random documents and views, after random edits, with traces,
// widths and comments that reach into the view from far outside it.
#include "core/ui/LumMarkFiller.h"

#include "core/DataManager.h"
#include "images/DrawLines.h"
#include "model/CommentManager.h"
#include "model/DiscontinuityManager.h"
#include "model/LumTemplate.h"
#include "model/RecordLists.h"
#include "model/WidthManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Joins a mark just added to the comment its record links to. Without a slot above 0, a link above
// 0 and a comment that can be read, the overlay is left as it is, so callers may pass the result
// of an Add call and a raw link unchecked.
void AttachComment(TDrawLines& overlay, TCommentManager& comments, int slot, int commentLink)
{
    tagCommentRecord comment {};
    if (slot > 0 && commentLink > 0 && comments.GetRecord(commentLink, comment) != 0)
        overlay.AddAttachedComment(slot, commentLink, comment);
}

// Every record looked at, in store order.
void FillByWalk(TDrawLines& overlay, TDataManager& store)
{
    // A reversed view may give its top as the greater depth, so the two ends are put in order
    // before any record is tested.
    const double top = std::min(overlay.TopDepth(), overlay.BottomDepth());
    const double bottom = std::max(overlay.TopDepth(), overlay.BottomDepth());
    TCommentManager& comments = *store.Comments();
    // The ends of a record may come in either order. The view is half open: with a view from 50 to
    // 52, a span from 49 to 50 is in, and one from 52 to 53 is out.
    auto inView = [top, bottom](double from, double to) {
        return std::min(from, to) < bottom && std::max(from, to) >= top;
    };
    // Widths go first, then cracks, then comments. The order settles the slot numbers that
    // Described prints, and it has the width marks in place before a crack is linked to one.
    TWidthManager& widths = *store.Widths();
    for (int32_t n = 1, count = widths.GetCount(); n <= count; ++n) {
        tagWidthRecord record {};
        if (widths.GetRecord(n, record) != 0 && inView(record.recordedDepth1, record.recordedDepth2))
            AttachComment(overlay, comments, overlay.AddWidthMark(n, record), record.commentLink);
    }
    TDiscontinuityManager& cracks = *store.Discontinuities();
    for (int32_t n = 1, count = cracks.GetCount(); n <= count; ++n) {
        // The fixed part is enough to test the depth; the whole record is read only for a crack
        // that is in view.
        tagDiscontinuityFixed fixed {};
        if (cracks.GetFixed(n, fixed) == 0)
            continue;
        // A negative amplitude counts as no reach, so the crack is tested as a point at its own
        // depth. A crack at 20 with amplitude 31 covers -11 to 51 and so shows in a view that
        // starts at 50.4.
        const double reach = std::max(fixed.traceAmplitude, 0.0);
        if (!(fixed.recordedDepth + reach >= top && fixed.recordedDepth - reach < bottom))
            continue;
        tagDiscontinuityRecord record {};
        if (cracks.GetRecord(n, record) == 0)
            continue;
        AttachComment(overlay, comments, overlay.AddCrackMark(n, record), record.commentLink);
        // Both numbers are record numbers, not slots, and the call is made whatever slot
        // AddCrackMark returned.
        if (record.widthLink > 0)
            overlay.LinkWidthMark(n, record.widthLink);
    }
    for (int32_t n = 1, count = comments.GetCount(); n <= count; ++n) {
        // Comments that belong to a width or a crack get no mark of their own here; they come in
        // through AttachComment with their owner. Comments with an empty text are left out as
        // well.
        tagCommentRecord record {};
        if (comments.GetRecord(n, record) != 0 && record.type != CommentOfWidth
            && record.type != CommentOfDiscontinuity && record.text[0] != '\0'
            && inView(record.recordedDepth1, record.recordedDepth2))
            overlay.AddCommentMark(n, record);
    }
}

// Turns an overlay into one line of text per slot, counted from 1, so that two overlays can be
// compared as strings and a failure shows which marks differ.
std::string Described(const TDrawLines& overlay)
{
    std::ostringstream out;
    // With 17 significant digits two different doubles never print alike, so even a difference in
    // the last bit of a depth shows.
    out.precision(17);
    for (int slot = 1; slot <= overlay.MarkCount(); ++slot) {
        const TOverlayMark& m = *overlay.GetMark(slot);
        out << slot << ": kind " << m.kind << " n " << m.recordNumber << " partner " << m.partner
            << " comment " << m.attachedComment << " rows " << m.labelRows << " at " << m.anchorDepth << "/"
            << m.anchorAzimuth;
        if (const auto* d = std::get_if<tagDiscontinuityRecord>(&m.record))
            out << " trace " << d->recordedDepth << " " << d->traceAmplitude;
        else if (const auto* w = std::get_if<tagWidthRecord>(&m.record))
            out << " width " << w->recordedDepth1 << " " << w->recordedDepth2;
        else if (const auto* c = std::get_if<tagCommentRecord>(&m.record))
            out << " comment " << c->type << " " << c->recordedDepth1 << " " << c->recordedDepth2 << " "
                << c->text;
        out << "\n";
    }
    return out.str();
}

// A document that random edits keep changing, together with the views to look at it. The generator
// has a fixed seed and all draws come from it, so adding or moving a draw changes everything after
// it.
class RandomDocument {
public:
    RandomDocument()
    {
        TLumTemplate pattern;
        pattern.AddItem(REC_DEPTH, REC_DEPTH, ITEM_LENGTH, nullptr);
        pattern.AddItem(REC_DIR_DIP, REC_DIR_DIP, ITEM_DIPDIR_DIP, nullptr);
        // The template goes in before the first edit. This is an EXPECT because the fatal ASSERT
        // macros can't be used in a constructor.
        EXPECT_TRUE(data.ApplyTemplate(pattern, -1));
        for (int i = 0; i < 400; ++i)
            Edit();
    }

    void Edit()
    {
        // Six of the nine cases add a record, two change one and the last deletes up to three.
        // While no store is empty that is 2/3 added against 1/6 deleted per edit, so the document
        // grows by about one record every two edits.
        switch (random_() % 9) {
        case 0:
        case 1: {
            tagDiscontinuityFixed crack {};
            crack.recordedDepth = crack.adjustedDepth = Depth();
            crack.traceAmplitude = Reach();
            crack.tracePhase = static_cast<double>(random_() % 360);
            crack.lineWidth = 1;
            // One crack in four gets a link, to a record picked from those present, so several
            // cracks may share a width or a comment. From an empty store Pick gives 0, which means
            // no link.
            crack.widthLink = random_() % 4 == 0 ? Pick(data.Widths()->GetCount()) : 0;
            crack.commentLink = random_() % 4 == 0 ? Pick(data.Comments()->GetCount()) : 0;
            data.Discontinuities()->AddFixedRecord(crack);
            break;
        }
        case 2:
        case 3: {
            tagWidthRecord width {};
            width.recordedDepth1 = width.adjustedDepth1 = Depth();
            width.recordedDepth2 = width.adjustedDepth2 = width.recordedDepth1 + Span();
            width.azimuth2 = 40;
            // Half of the widths go straight into the list and not through InsertRecord, so the
            // search has to find records that came in either way.
            if (random_() % 2 == 0)
                data.Widths()->InsertRecord(width);
            else
                data.Widths()->List().AddSorted(&width);
            break;
        }
        case 4:
        case 5: {
            tagCommentRecord comment {};
            comment.type = static_cast<int32_t>(random_() % 6);
            comment.recordedDepth1 = comment.adjustedDepth1 = Depth();
            comment.recordedDepth2 = comment.adjustedDepth2 = comment.recordedDepth1 + Span();
            std::strcpy(comment.text, random_() % 8 == 0 ? "" : "note");
            data.Comments()->AddRecord(comment);
            break;
        }
        case 6:
            if (const int32_t count = data.Discontinuities()->GetCount(); count > 0) {
                const int32_t n = Pick(count);
                if (random_() % 2 == 0) {
                    data.Discontinuities()->AttachComment(n, "attached");
                } else {
                    tagDiscontinuityFixed crack {};
                    // The record is read first so that the fields not drawn anew go back
                    // unchanged.
                    data.Discontinuities()->GetFixed(n, crack);
                    crack.recordedDepth = Depth();
                    crack.traceAmplitude = Reach();
                    data.Discontinuities()->ModifyFixed(n, crack);
                }
            }
            break;
        case 7:
            if (const int32_t count = data.Widths()->GetCount(); count > 0) {
                const int32_t n = Pick(count);
                if (random_() % 2 == 0) {
                    data.Widths()->AttachComment(n, "attached");
                } else {
                    tagWidthRecord width {};
                    data.Widths()->GetRecord(n, width);
                    width.recordedDepth2 = width.recordedDepth1 + Span();
                    data.Widths()->ModifyRecord(n, width);
                }
            }
            break;
        default:
            // Deletes, so that the widest reach may shrink.
            if (random_() % 2 == 0 && data.Discontinuities()->GetCount() > 0)
                data.Discontinuities()->DeleteRecord(Pick(data.Discontinuities()->GetCount()));
            // Each store has its own toss, and the count is tested first so that Pick can't return
            // 0 as the record to delete.
            if (random_() % 2 == 0 && data.Widths()->GetCount() > 0)
                data.Widths()->DeleteRecord(Pick(data.Widths()->GetCount()));
            if (random_() % 2 == 0 && data.Comments()->GetCount() > 0)
                data.Comments()->DeleteRecord(Pick(data.Comments()->GetCount()));
            break;
        }
    }

    void View(TDrawLines& one, TDrawLines& other)
    {
        // Top, scale and direction are drawn once, before the loop; drawn inside it, the two
        // overlays would get different views and could not be compared.
        const double top = std::uniform_real_distribution<double>(0, 120)(random_);
        const double scaleY = std::uniform_real_distribution<double>(20, 4000)(random_);
        const bool reverse = random_() % 4 == 0;
        for (TDrawLines* overlay : { &one, &other }) {
            overlay->SetFontHeight(12);
            overlay->SetViewGeometry(80, 30, 360, 600, 90, 20, top, scaleY, 1.0);
            overlay->SetFlips(false, reverse);
        }
    }

private:
    // Record numbers run from 1 to count: with a count of 5, a draw of 7 gives 3. The test for 0
    // also keeps the remainder from dividing by zero.
    int32_t Pick(int32_t count) { return count == 0 ? 0 : 1 + static_cast<int32_t>(random_() % count); }
    // Clustered, repeated and spread depths.
    double Depth()
    {
        switch (random_() % 3) {
        case 0:
            // Only eight depths, 50.00 to 51.75 in steps of 0.25, all exact in binary, so equal
            // keys turn up often and the order among them is tested too.
            return 50.0 + 0.25 * static_cast<double>(random_() % 8);
        case 1:
            return std::uniform_real_distribution<double>(49, 52)(random_);
        default:
            return std::uniform_real_distribution<double>(0, 120)(random_);
        }
    }
    // Mostly short, sometimes longer than any before, upward or downward:
    // a store that kept an old widest reach would miss it.
    double Span()
    {
        if (random_() % 10 != 0)
            return std::uniform_real_distribution<double>(-0.05, 0.05)(random_);
        // Grows with each long span and never shrinks: the first is 0.3, the tenth about 3, and
        // deleting records doesn't reset it.
        longest_ += 0.3;
        return random_() % 2 == 0 ? longest_ : -longest_;
    }
    double Reach()
    {
        switch (random_() % 10) {
        case 0:
            return -1.0;
        case 1:
            // Returns the amplitude after the increase, so each of these is wider than all drawn
            // before it.
            return widest_ += 0.3;
        default:
            return std::uniform_real_distribution<double>(0, 0.1)(random_);
        }
    }

public:
    TDataManager data;

private:
    std::mt19937 random_ { 11 };
    double longest_ = 0;
    double widest_ = 0;
};

} // namespace

TEST(LumMarkFiller, RangeSearchFillsTheMarksTheWalkOverEveryRecordFilled)
{
    RandomDocument document;
    // Two empty overlays would compare equal as well. Over 300 rounds, the limit of 3000 asks for
    // more than ten marks a round on average.
    int shown = 0;
    for (int round = 0; round < 300; ++round) {
        TDrawLines searched;
        TDrawLines walked;
        document.View(searched, walked);
        // The same document is filled from again and again with five edits in between, so anything
        // the stores keep for the search has to follow those edits.
        FillLumMarksFrom(searched, document.data);
        FillByWalk(walked, document.data);
        ASSERT_EQ(Described(searched), Described(walked)) << "round " << round;
        shown += searched.MarkCount();
        for (int edits = 0; edits < 5; ++edits)
            document.Edit();
    }
    // The views held marks, full overlays too.
    EXPECT_GT(shown, 3000);
}

TEST(LumMarkFiller, ARecordReachingFurtherThanAnyBeforeShowsAfterEveryKindOfEdit)
{
    // Each edit puts in a record whose key lies 30 m above a view that its
    // span or trace crosses, after a fill of short records only.
    const auto crack = [](double depth, double amplitude) {
        tagDiscontinuityFixed f {};
        f.recordedDepth = f.adjustedDepth = depth;
        f.traceAmplitude = amplitude;
        f.lineWidth = 1;
        return f;
    };
    const auto width = [](double depth1, double depth2) {
        tagWidthRecord w {};
        w.recordedDepth1 = w.adjustedDepth1 = depth1;
        w.recordedDepth2 = w.adjustedDepth2 = depth2;
        return w;
    };
    const auto comment = [](double depth1, double depth2) {
        tagCommentRecord c {};
        // The type has to be one that gets its own mark, and the text must not be empty, or the
        // walk would pass the comment over.
        c.type = 1;
        c.recordedDepth1 = c.adjustedDepth1 = depth1;
        c.recordedDepth2 = c.adjustedDepth2 = depth2;
        std::strcpy(c.text, "long");
        return c;
    };
    using Edit = std::function<void(TDataManager&)>;
    const std::vector<std::pair<const char*, Edit>> edits {
        { "discontinuity added",
            [&](TDataManager& d) { d.Discontinuities()->AddFixedRecord(crack(20, 31)); } },
        { "discontinuity modified",
            [&](TDataManager& d) { d.Discontinuities()->ModifyFixed(1, crack(20, 31)); } },
        { "discontinuity put in the list",
            [&](TDataManager& d) {
                const tagDiscontinuityFixed f = crack(20, 31);
                const tagUserValue values[2] {};
                // One pointer for each column: the fixed part, then two zeroed user values.
                const void* columns[3] = { &f, &values[0], &values[1] };
                d.Discontinuities()->List()->Add(columns);
            } },
        { "width added", [&](TDataManager& d) { d.Widths()->InsertRecord(width(20, 51)); } },
        { "width modified", [&](TDataManager& d) { d.Widths()->ModifyRecord(1, width(20, 51)); } },
        { "width put in the list",
            [&](TDataManager& d) {
                const tagWidthRecord w = width(20, 51);
                d.Widths()->List().AddSorted(&w);
            } },
        { "comment added", [&](TDataManager& d) { d.Comments()->AddRecord(comment(20, 51)); } },
        { "comment modified", [&](TDataManager& d) { d.Comments()->ModifyRecord(1, comment(20, 51)); } },
        { "comment put in the list",
            [&](TDataManager& d) {
                const tagCommentRecord c = comment(20, 51);
                d.Comments()->List().AddSorted(&c);
            } },
    };
    for (const auto& [name, edit] : edits) {
        // Each edit gets a fresh document, so a long record from one case can't hide a miss in the
        // next.
        TDataManager data;
        TLumTemplate pattern;
        pattern.AddItem(REC_DEPTH, REC_DEPTH, ITEM_LENGTH, nullptr);
        pattern.AddItem(REC_DIR_DIP, REC_DIR_DIP, ITEM_DIPDIR_DIP, nullptr);
        ASSERT_TRUE(data.ApplyTemplate(pattern, -1));
        for (int i = 0; i < 40; ++i) {
            // Depths run from 10 to 49, so the deepest short record ends at 49.01, above the
            // view's top at 50.4.
            const double depth = 10.0 + i;
            data.Discontinuities()->AddFixedRecord(crack(depth, 0.01));
            data.Widths()->InsertRecord(width(depth, depth + 0.01));
            data.Comments()->AddRecord(comment(depth, depth + 0.01));
        }
        TDrawLines before;
        TDrawLines after;
        TDrawLines walked;
        for (TDrawLines* overlay : { &before, &after, &walked }) {
            overlay->SetFontHeight(12);
            overlay->SetViewGeometry(80, 30, 360, 600, 90, 20, 50.4, 2000.0, 1.0);
        }
        // This fill has to come before the edit: it lets the stores search while all records are
        // short, so a reach kept from then would miss the long one. Its count of 0 shows that the
        // mark found later comes from the edit.
        FillLumMarksFrom(before, data);
        ASSERT_EQ(before.MarkCount(), 0) << name;
        edit(data);
        FillLumMarksFrom(after, data);
        FillByWalk(walked, data);
        // The count is checked apart from the comparison, which would also hold if both overlays
        // had missed the record.
        EXPECT_EQ(after.MarkCount(), 1) << name;
        EXPECT_EQ(Described(after), Described(walked)) << name;
    }
}
