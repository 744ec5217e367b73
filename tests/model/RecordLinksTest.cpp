// Comment and width links after long runs of random edits: every edit's
// links are worked out here as the stores' full scans always did (each
// rule applied to every record), and compared with what the stores hold.
#include "FakeRecordOwner.h"

#include "model/DataRecords.h"
#include "model/LumTemplate.h"
#include "model/RecordLists.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

// Links are record numbers counted from 1, with 0 for none. The defaulted comparison is what lets
// whole maps be compared in one assertion.
struct Links {
    int32_t comment = 0;
    int32_t width = 0;
    bool operator==(const Links&) const = default;
};

// Records are told apart by an identity no edit here changes: a
// discontinuity's mark azimuth, a width's colour.
struct Expected {
    std::map<int32_t, Links> discontinuities;
    // Widths link only to comments, so one number per width is enough.
    std::map<int32_t, int32_t> widths;

    // Reaches both kinds of record, since discontinuities and widths alike may point at a comment.
    template <class Rule> void CommentRule(Rule rule)
    {
        for (auto& [id, links] : discontinuities)
            links.comment = rule(links.comment);
        for (auto& [id, link] : widths)
            link = rule(link);
    }
    // Only discontinuities point at widths, so the widths themselves are left out.
    template <class Rule> void WidthRule(Rule rule)
    {
        for (auto& [id, links] : discontinuities)
            links.width = rule(links.width);
    }
    // The new comment takes number c and pushes the rest up: with c = 3, a link to 2 stays and a
    // link to 3 becomes 4. Apply it before storing the link to the new comment, or that link moves
    // too.
    void CommentInserted(int32_t c)
    {
        CommentRule([c](int32_t l) { return l == 0 || l < c ? l : l + 1; });
    }
    // Links to the deleted comment become unset and later ones close the gap: with c = 3, 3
    // becomes 0 and 4 becomes 3.
    void CommentDeleted(int32_t c)
    {
        CommentRule([c](int32_t l) { return l == c ? 0 : (l > c ? l - 1 : l); });
    }
    void CommentMoved(int32_t from, int32_t to)
    {
        if (from != to)
            CommentRule([from, to](int32_t l) { return MovedNumber(l, from, to); });
    }
};

// Makes the same random edit in the real stores and in the expected maps, then compares the two.
// The maps know links by identity but not the order of records, so the numbers that the stores
// return from their edits feed the shifting rules.
class LinkRun {
public:
    LinkRun()
    {
        TLumTemplate t;
        t.AddItem(REC_DEPTH, "depth", ITEM_LENGTH, nullptr);
        // This single attribute gives each discontinuity one value beside its fixed part, which
        // the direct list insertion and the row values below rely on.
        t.AddItem("ATR_A", "a", ITEM_ATTR, nullptr);
        store_.discontinuities->SetTemplate(t);
    }

    // Returns void because gtest's fatal assertions need it. A failed one leaves at once, skipping
    // the final comparison, so the caller must check for fatal failures after each step.
    void Step()
    {
        TDiscontinuityManager& cracks = *store_.discontinuities;
        TWidthManager& widths = *store_.widths;
        TCommentManager& comments = *store_.comments;
        const int32_t crackCount = cracks.GetCount();
        const int32_t widthCount = widths.GetCount();
        const int32_t commentCount = comments.GetCount();
        // Keeps the total hovering around 240: below it the deleting cases do nothing, from there
        // on the cases that add widths or discontinuities do nothing. Adding or attaching comments
        // goes on regardless.
        const bool grow = crackCount + widthCount + commentCount < 240;
        switch (random_() % 18) {
        case 0:
        case 1:
            // A result of 0 means nothing was added, so the model must not shift either.
            if (const int32_t c = comments.AddRecord(Comment()); c != 0)
                expected_.CommentInserted(c);
            break;
        case 2:
            if (!grow && commentCount > 0) {
                const int32_t c = Pick(commentCount);
                ASSERT_EQ(comments.DeleteRecord(c), c);
                expected_.CommentDeleted(c);
            }
            break;
        case 3:
            if (commentCount > 0) {
                const int32_t c = Pick(commentCount);
                // The new comment has a depth of its own, so it may sort to another place; the
                // number returned is where it ended up.
                const int32_t moved = comments.ModifyRecord(c, Comment());
                ASSERT_NE(moved, 0);
                expected_.CommentMoved(c, moved);
            }
            break;
        case 4:
            if (crackCount > 0) {
                const int32_t n = Pick(crackCount);
                const int32_t id = Id(cracks, n);
                if (const int32_t c = cracks.AttachComment(n, "attached"); c != 0) {
                    // Shift first, then link: the other way round, the fresh link to c would
                    // itself be raised to c + 1. An earlier link of this record is simply
                    // replaced.
                    expected_.CommentInserted(c);
                    expected_.discontinuities[id].comment = c;
                }
            }
            break;
        case 5:
            if (widthCount > 0) {
                const int32_t n = Pick(widthCount);
                const int32_t id = Id(widths, n);
                if (const int32_t c = widths.AttachComment(n, "attached"); c != 0) {
                    expected_.CommentInserted(c);
                    expected_.widths[id] = c;
                }
            }
            break;
        case 6:
            if (!grow && crackCount > 0) {
                const int32_t n = Pick(crackCount);
                // Read before the call, which is expected to unset this link.
                const int32_t c = expected_.discontinuities[Id(cracks, n)].comment;
                cracks.DeleteLinkedComment(n);
                // A link of 0 or one past the end names no comment, so nothing may be deleted and
                // the links must stay as they are. The count is the one taken before the edit.
                if (c >= 1 && c <= commentCount)
                    expected_.CommentDeleted(c);
            }
            break;
        case 7:
            if (!grow && widthCount > 0) {
                const int32_t n = Pick(widthCount);
                const int32_t c = expected_.widths[Id(widths, n)];
                widths.DeleteLinkedComment(n);
                if (c >= 1 && c <= commentCount)
                    expected_.CommentDeleted(c);
            }
            break;
        case 8:
            if (grow) {
                // As a width measured on the image is added.
                const tagWidthRecord w = Width(RandomLink(commentCount));
                if (const int32_t n = widths.InsertRecord(w); n != 0) {
                    // Inserting a width does not by itself move the discontinuities' links in this
                    // test; the caller follows up with the shift, using the number the width
                    // received.
                    cracks.ShiftWidthLinksUp(n);
                    expected_.WidthRule([n](int32_t l) { return l < n ? l : l + 1; });
                    expected_.widths[w.colour] = w.commentLink;
                }
            }
            break;
        case 9:
            if (!grow && widthCount > 0) {
                // As a width is deleted.
                const int32_t n = Pick(widthCount);
                // Has to be asked before the deletion, while n still means this width. When
                // several discontinuities share it, the lowest number is the answer.
                const int32_t linked = cracks.FindDiscontinuityOfWidth(n);
                ASSERT_EQ(linked, FirstLinkedTo(n));
                // Id reads the record at n from the store, so the model entry goes first; after
                // the deletion n would name the next width.
                expected_.widths.erase(Id(widths, n));
                ASSERT_EQ(widths.DeleteRecord(n), n);
                // Clearing must precede the shift down: with n = 3, a link to 4 becomes 3 in the
                // shift, and clearing afterwards would wipe it as well.
                if (linked != 0)
                    cracks.ClearWidthLinks(n);
                cracks.ShiftWidthLinksDown(n);
                expected_.WidthRule([n](int32_t l) { return l == n ? 0 : (l > n ? l - 1 : l); });
            }
            break;
        case 10:
            if (widthCount > 0) {
                const int32_t n = Pick(widthCount);
                tagWidthRecord w = Width(expected_.widths[Id(widths, n)]);
                // Width hands out a fresh identity; the old one is put back so that the model
                // still recognises the record after its depth changed.
                w.colour = Id(widths, n);
                const int32_t moved = widths.ModifyRecord(n, w);
                ASSERT_NE(moved, 0);
                // No shift is called here, in contrast to inserting and deleting: ModifyRecord has
                // to carry the discontinuities' links to the width's new number itself.
                if (moved != n)
                    expected_.WidthRule([n, moved](int32_t l) { return MovedNumber(l, n, moved); });
            }
            break;
        case 11:
            if (grow) {
                const tagDiscontinuityFixed f = Crack(RandomLink(commentCount), RandomLink(widthCount));
                ASSERT_NE(cracks.AddFixedRecord(f), 0);
                // No other links change, since neither comments nor widths are tracked as pointing
                // at a discontinuity.
                expected_.discontinuities[Id(f)] = { f.commentLink, f.widthLink };
            }
            break;
        case 12:
            if (!grow && crackCount > 0) {
                const int32_t n = Pick(crackCount);
                expected_.discontinuities.erase(Id(cracks, n));
                ASSERT_EQ(cracks.DeleteRecord(n), n);
            }
            break;
        case 13:
            if (crackCount > 0) {
                // A new depth and new links.
                const int32_t n = Pick(crackCount);
                tagDiscontinuityFixed f = Crack(RandomLink(commentCount), RandomLink(widthCount));
                f.markAzimuth = Id(cracks, n);
                ASSERT_NE(cracks.ModifyFixed(n, f), 0);
                expected_.discontinuities[Id(f)] = { f.commentLink, f.widthLink };
            }
            break;
        case 14:
            if (crackCount > 0) {
                const int32_t n = Pick(crackCount);
                tagDiscontinuityRecord r {};
                // Starts from the stored record so that depth and identity survive and only the
                // two links differ.
                ASSERT_NE(cracks.GetRecord(n, r), 0);
                r.commentLink = RandomLink(commentCount);
                r.widthLink = RandomLink(widthCount);
                ASSERT_NE(cracks.SetRecord(n, r), 0);
                expected_.discontinuities[static_cast<int32_t>(r.markAzimuth)]
                    = { r.commentLink, r.widthLink };
            }
            break;
        case 15:
            if (grow) {
                // Straight into the list, as the document reader fills it:
                // no link moves, but the widths' numbers do.
                const tagWidthRecord w = Width(RandomLink(commentCount));
                // The model applies no width rule here, so an existing link keeps its number even
                // if that number now belongs to a different width.
                widths.List().AddSorted(&w);
                expected_.widths[w.colour] = w.commentLink;
            }
            break;
        case 16:
            if (grow) {
                const tagDiscontinuityFixed f = Crack(RandomLink(commentCount), RandomLink(widthCount));
                const int32_t value = 0;
                // One pointer per column in template order: the fixed part, then the attribute's
                // value.
                const void* columns[2] = { &f, &value };
                cracks.List()->Add(columns);
                expected_.discontinuities[Id(f)] = { f.commentLink, f.widthLink };
            }
            break;
        default:
            if (crackCount > 0) {
                tagUserValue values[kUserValueSlots] {};
                values[0].integer = 1;
                // The model stays untouched: writing row values must leave all links as they were.
                ASSERT_NE(cracks.SetRowValues(Pick(crackCount), 2.5, values), 0);
            }
            break;
        }
        Check();
    }

    // Rebuilds both maps from the stores. Keyed by identity, they ignore the order of records,
    // while a lost or surplus record still shows as a difference.
    void Check()
    {
        std::map<int32_t, Links> cracks;
        for (int32_t n = 1; n <= store_.discontinuities->GetCount(); ++n) {
            tagDiscontinuityFixed f {};
            ASSERT_NE(store_.discontinuities->GetFixed(n, f), 0);
            cracks[Id(f)] = { f.commentLink, f.widthLink };
        }
        std::map<int32_t, int32_t> widths;
        for (int32_t n = 1; n <= store_.widths->GetCount(); ++n) {
            tagWidthRecord w {};
            ASSERT_NE(store_.widths->GetRecord(n, w), 0);
            widths[w.colour] = w.commentLink;
        }
        ASSERT_EQ(cracks, expected_.discontinuities);
        ASSERT_EQ(widths, expected_.widths);
    }

    int Records() const
    {
        return store_.discontinuities->GetCount() + store_.widths->GetCount() + store_.comments->GetCount();
    }

private:
    // Gives a number from 1 to count. The count must be above zero, as the remainder would
    // otherwise divide by zero; callers test for that first.
    int32_t Pick(int32_t count) { return 1 + static_cast<int32_t>(random_() % count); }
    // Mostly none, sometimes one past the end, as a damaged file may hold.
    int32_t RandomLink(int32_t count)
    {
        // With records present, a draw of 0 gives one past the end, 1 to 3 give none, and 4 to 9 a
        // real number. In an empty store, 0 gives link 1 and the rest give none.
        const uint32_t r = random_() % 10;
        if (r < 4 || count == 0)
            return r == 0 ? count + 1 : 0;
        return Pick(count);
    }
    // A few depths only, so that equal keys are common.
    double Depth() { return 10.0 + 0.5 * static_cast<double>(random_() % 20); }
    tagCommentRecord Comment()
    {
        tagCommentRecord c {};
        c.recordedDepth1 = c.recordedDepth2 = c.adjustedDepth1 = c.adjustedDepth2 = Depth();
        c.text[0] = 'c';
        return c;
    }
    tagWidthRecord Width(int32_t commentLink)
    {
        tagWidthRecord w {};
        w.recordedDepth1 = w.adjustedDepth1 = Depth();
        w.recordedDepth2 = w.adjustedDepth2 = w.recordedDepth1 + 0.01;
        w.commentLink = commentLink;
        w.colour = ++lastId_;
        return w;
    }
    tagDiscontinuityFixed Crack(int32_t commentLink, int32_t widthLink)
    {
        tagDiscontinuityFixed f {};
        f.recordedDepth = f.adjustedDepth = Depth();
        f.commentLink = commentLink;
        f.widthLink = widthLink;
        f.lineWidth = 1;
        f.markAzimuth = ++lastId_;
        return f;
    }
    static int32_t Id(const tagDiscontinuityFixed& f) { return static_cast<int32_t>(f.markAzimuth); }
    // Identity always comes from the store, because the model cannot tell which record currently
    // holds number n.
    static int32_t Id(TDiscontinuityManager& m, int32_t n)
    {
        tagDiscontinuityFixed f {};
        m.GetFixed(n, f);
        return Id(f);
    }
    static int32_t Id(TWidthManager& m, int32_t n)
    {
        tagWidthRecord w {};
        m.GetRecord(n, w);
        return w.colour;
    }
    // Plain scan in number order, used as the reference for FindDiscontinuityOfWidth; 0 means no
    // discontinuity links to w.
    int32_t FirstLinkedTo(int32_t w)
    {
        for (int32_t n = 1; n <= store_.discontinuities->GetCount(); ++n) {
            tagDiscontinuityFixed f {};
            store_.discontinuities->GetFixed(n, f);
            if (f.widthLink == w)
                return n;
        }
        return 0;
    }

    FakeRecordOwner store_;
    Expected expected_;
    // The fixed seed makes a run repeatable, so a failing step number leads back to the same edit.
    std::mt19937 random_ { 2024 };
    // Shared by widths and discontinuities and never turned back, so the identity of a deleted
    // record is not given out again.
    int32_t lastId_ = 0;
};

} // namespace

TEST(RecordLinks, LinksFollowTenThousandRandomEditsAsFullScansWouldShiftThem)
{
    LinkRun run;
    int most = 0;
    for (int step = 0; step < 10000; ++step) {
        ASSERT_NO_FATAL_FAILURE(run.Step()) << "step " << step;
        most = std::max(most, run.Records());
    }
    // The document grew and shrank through its whole run.
    EXPECT_GT(most, 200);
}

TEST(RecordLinks, ShiftsOfUnsetLinksStillReachEveryRecord)
{
    // Numbers at or below zero make a rule that moves unset links too.
    FakeRecordOwner store;
    TLumTemplate t;
    t.AddItem(REC_DEPTH, "depth", ITEM_LENGTH, nullptr);
    store.discontinuities->SetTemplate(t);
    for (int32_t link : { 0, 2, 0 }) {
        tagDiscontinuityFixed f {};
        // The depth rises with the link, so the record linked to 2 sorts last although it is added
        // second.
        f.recordedDepth = 10 + link;
        f.widthLink = link;
        store.discontinuities->AddFixedRecord(f);
    }
    // Starting from 0, 0, 2, the shift at 3 changes nothing, the one at 0 raises all to 1, 1, 3,
    // and the shift down at -1 brings them back to 0, 0, 2.
    store.discontinuities->ShiftWidthLinksUp(3);
    store.discontinuities->ShiftWidthLinksUp(0);
    store.discontinuities->ShiftWidthLinksDown(-1);
    std::vector<int32_t> links;
    for (int32_t n = 1; n <= 3; ++n) {
        tagDiscontinuityFixed f {};
        store.discontinuities->GetFixed(n, f);
        links.push_back(f.widthLink);
    }
    EXPECT_EQ(links, (std::vector<int32_t> { 0, 0, 2 }));
    // Asks again after the shifts, so the lookup has to follow the moved links and not answer from
    // an earlier state.
    EXPECT_EQ(store.discontinuities->FindDiscontinuityOfWidth(2), 3);
}
