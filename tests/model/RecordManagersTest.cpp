/*
 * Checks the managers of widths, comments and discontinuities together, as they share one owner.
 * Widths and discontinuities refer to other records by 1-based position, with 0 for no link, so an
 * insert, delete or move in one manager has to renumber links held in the others. The tests change
 * one manager and then read the links back through the rest. Later tests change the depth
 * correction, scale or diameter and check which records are recomputed and which keep their old
 * values. Managers report a refusal by returning 0, where the lists beneath may throw.
 */
#include "FakeRecordOwner.h"

#include "model/DataRecords.h"
#include "model/InformationManager.h"
#include "model/LumTemplate.h"
#include "model/RecordLists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A negative second depth, the default, stands for 0.01 below the first. Adjusted depths start
// equal to the recorded ones, so a later difference comes from a recompute. The width value
// repeats the first depth to make the record recognisable, and does not follow from the two
// depths.
tagWidthRecord Width(double depth1, double depth2 = -1, int32_t comment = 0)
{
    tagWidthRecord w {};
    w.recordedDepth1 = depth1;
    w.recordedDepth2 = depth2 < 0 ? depth1 + 0.01 : depth2;
    w.adjustedDepth1 = w.recordedDepth1;
    w.adjustedDepth2 = w.recordedDepth2;
    w.widthValue = depth1;
    w.commentLink = comment;
    return w;
}

tagCommentRecord Comment(double depth, const char* text = "c")
{
    tagCommentRecord c {};
    c.recordedDepth1 = depth;
    c.recordedDepth2 = depth;
    c.adjustedDepth1 = depth;
    c.adjustedDepth2 = depth;
    // The record was zeroed, and at most size - 1 bytes are copied, so the text ends in a zero
    // even when it is cut.
    std::strncpy(c.text, text, sizeof c.text - 1);
    return c;
}

// Reads the depths in list order, to show where records stand after a move.
std::vector<double> WidthDepths(TWidthManager& m)
{
    std::vector<double> depths;
    for (int32_t i = 1; i <= m.GetCount(); ++i) {
        tagWidthRecord w;
        m.GetRecord(i, w);
        depths.push_back(w.recordedDepth1);
    }
    return depths;
}

std::vector<int32_t> WidthCommentLinks(TWidthManager& m)
{
    std::vector<int32_t> links;
    for (int32_t i = 1; i <= m.GetCount(); ++i) {
        tagWidthRecord w;
        m.GetRecord(i, w);
        links.push_back(w.commentLink);
    }
    return links;
}

// The buffer is read only when GetText reports success, as it holds nothing defined otherwise.
std::string CommentText(TCommentManager& m, int32_t n)
{
    char text[kCommentTextSize];
    return m.GetText(n, text) != 0 ? std::string(text) : std::string("<none>");
}

// A document with a template of one user item, discontinuities at 10..40
// and widths at 10..50.
struct Document : FakeRecordOwner {
    // Sets up just the template, with the depth and one attribute; each test adds the records and
    // links it needs.
    Document()
    {
        TLumTemplate t;
        t.AddItem(REC_DEPTH, "depth", ITEM_LENGTH, nullptr);
        t.AddItem("ATR_A", "a", ITEM_ATTR, nullptr);
        discontinuities->SetTemplate(t);
    }

    // Links are stored as plain numbers, so a test must pass positions that hold at that moment.
    void AddDiscontinuity(double depth, int32_t widthLink, int32_t commentLink)
    {
        tagDiscontinuityRecord r {};
        r.recordedDepth = depth;
        r.adjustedDepth = depth;
        r.widthLink = widthLink;
        r.commentLink = commentLink;
        discontinuities->AddRecord(r);
    }

    std::vector<int32_t> DiscontinuityCommentLinks()
    {
        std::vector<int32_t> links;
        for (int32_t i = 1; i <= discontinuities->GetCount(); ++i) {
            tagDiscontinuityRecord r;
            discontinuities->GetRecord(i, r);
            links.push_back(r.commentLink);
        }
        return links;
    }

    std::vector<int32_t> DiscontinuityWidthLinks()
    {
        std::vector<int32_t> links;
        for (int32_t i = 1; i <= discontinuities->GetCount(); ++i) {
            tagDiscontinuityRecord r;
            discontinuities->GetRecord(i, r);
            links.push_back(r.widthLink);
        }
        return links;
    }
};

} // namespace

TEST(WidthManager, InsertPlacesByFirstDepth)
{
    struct Case {
        std::vector<double> existing;
        double depth;
        int32_t expected;
    };
    // Equal depths do not all go to the same side. A depth equal to the last of several goes
    // before it (20 into 10, 20 gives 2), one equal to a middle record goes after it (20 into 10,
    // 20, 30 gives 3), and one equal to a lone record goes after that.
    const Case cases[] = {
        { { 10, 20 }, 15, 2 },
        { { 10, 20 }, 5, 1 },
        { { 10, 20 }, 25, 3 },
        { { 10, 20 }, 20, 2 },
        { { 10 }, 10, 2 },
        { {}, 10, 1 },
        { { 10, 20, 30 }, 20, 3 },
    };
    for (const Case& c : cases) {
        FakeRecordOwner owner;
        for (double d : c.existing)
            owner.widths->InsertRecord(Width(d));
        EXPECT_EQ(owner.widths->InsertRecord(Width(c.depth)), c.expected) << c.depth;
    }
}

TEST(WidthManager, ReadsAndRefusalsOutsideTheList)
{
    FakeRecordOwner owner;
    TWidthManager& m = *owner.widths;
    m.InsertRecord(Width(10, 12));
    // A value no depth here can give, so that a refused read is seen to leave it alone.
    double value = -1;
    EXPECT_EQ(m.GetWidthValue(2, value), 0);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(m.GetWidthValue(1, value), 1);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(m.GetMeanDepth(1), 11);
    EXPECT_EQ(m.GetMeanDepth(0), 0);
    EXPECT_EQ(m.DeleteRecord(0), 0);
    EXPECT_EQ(m.ModifyRecord(2, Width(1)), 0);
    bool flag = false;
    int32_t count = 0;
    EXPECT_TRUE(m.HasRecords(flag, count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(m.DeleteRecord(1), 1);
    EXPECT_FALSE(m.HasRecords(flag, count));
}

TEST(WidthManager, FullStoreRefusesTheNextRecordAndIsUnchanged)
{
    FakeRecordOwner owner;
    // Depths rise by 0.01, so each record lands at the end and its number equals the count.
    for (int32_t i = 1; i <= 32000; ++i)
        ASSERT_EQ(owner.widths->InsertRecord(Width(i * 0.01)), i);
    // This depth would go first, so an unchanged first record shows that nothing moved before the
    // refusal.
    EXPECT_EQ(owner.widths->InsertRecord(Width(0.001)), 0);
    EXPECT_EQ(owner.widths->GetCount(), 32000);
    tagWidthRecord first;
    owner.widths->GetRecord(1, first);
    EXPECT_EQ(first.recordedDepth1, 0.01);
}

TEST(WidthManager, ModifiedWidthMovesAndItsLinksFollow)
{
    Document doc;
    for (double d : { 10, 20, 30, 40 })
        doc.widths->InsertRecord(Width(d));
    // Discontinuity n links to width n, so the list of links reads directly as where each old
    // width went.
    for (int32_t w = 1; w <= 4; ++w)
        doc.AddDiscontinuity(w * 10, w, 0);
    // Width 1 goes to 3 while 2 and 3 each move up one place: the links 1, 2, 3, 4 become 3, 1, 2,
    // 4. ModifyRecord returns the new number.
    EXPECT_EQ(doc.widths->ModifyRecord(1, Width(35)), 3);
    EXPECT_EQ(WidthDepths(*doc.widths), (std::vector<double> { 20, 30, 35, 40 }));
    EXPECT_EQ(doc.DiscontinuityWidthLinks(), (std::vector<int32_t> { 3, 1, 2, 4 }));
    // The reverse move: width 4 goes to 1 and the others shift by one, turning the links 3, 1, 2,
    // 4 into 4, 2, 3, 1.
    EXPECT_EQ(doc.widths->ModifyRecord(4, Width(5)), 1);
    EXPECT_EQ(WidthDepths(*doc.widths), (std::vector<double> { 5, 20, 30, 35 }));
    EXPECT_EQ(doc.DiscontinuityWidthLinks(), (std::vector<int32_t> { 4, 2, 3, 1 }));
    // A change that keeps the order keeps the number.
    EXPECT_EQ(doc.widths->ModifyRecord(2, Width(25)), 2);
    EXPECT_EQ(doc.DiscontinuityWidthLinks(), (std::vector<int32_t> { 4, 2, 3, 1 }));
    // The position search stays usable after the moves.
    EXPECT_EQ(doc.widths->InsertRecord(Width(32)), 4);
}

TEST(WidthManager, RangeIndexes)
{
    FakeRecordOwner owner;
    int32_t first = -1;
    int32_t last = -1;
    EXPECT_EQ(owner.widths->GetRangeIndexes(0, 100, first, last), 0);
    for (double d : { 10, 20, 20, 30 })
        owner.widths->InsertRecord(Width(d));
    struct Case {
        double top, bottom;
        int32_t result, first, last;
    };
    // The range may begin with the record above the top: 15 to 25 starts at the width at 10. Both
    // widths at 20 belong to the range 20 to 20. A top below the last width returns 0 and leaves
    // the outputs at -1.
    const Case cases[] = { { 0, 100, 1, 1, 4 }, { 20, 20, 1, 2, 3 }, { 15, 25, 1, 1, 3 },
        { 31, 40, 0, -1, -1 }, { 10, 30, 1, 1, 4 } };
    for (const Case& c : cases) {
        first = last = -1;
        EXPECT_EQ(owner.widths->GetRangeIndexes(c.top, c.bottom, first, last), c.result) << c.top;
        EXPECT_EQ(first, c.first) << c.top;
        EXPECT_EQ(last, c.last) << c.top;
    }
}

TEST(CommentManager, AddPlacesBeforeEqualDepthsAndCutsTheText)
{
    struct Case {
        double depth;
        int32_t expected;
    };
    // At an equal depth the new comment goes in front, both at the start and at the end of the
    // list.
    for (const Case& c : { Case { 15, 2 }, Case { 10, 1 }, Case { 20, 2 }, Case { 25, 3 }, Case { 1, 1 } }) {
        FakeRecordOwner owner;
        owner.comments->AddRecord(Comment(10));
        owner.comments->AddRecord(Comment(20));
        EXPECT_EQ(owner.comments->AddRecord(Comment(c.depth)), c.expected) << c.depth;
    }

    FakeRecordOwner owner;
    tagCommentRecord c = Comment(5);
    // Fills the whole field and leaves no terminating zero, so the manager has to end the text
    // itself. The lead byte in the last usable place is dropped whole, not kept as half a
    // character, which leaves 127 bytes.
    std::memset(c.text, 'a', sizeof c.text);
    c.text[127] = static_cast<char>(0x82); // a lead byte whose trail would not fit
    EXPECT_EQ(owner.comments->AddRecord(c), 1);
    EXPECT_EQ(CommentText(*owner.comments, 1), std::string(127, 'a'));
    // Here the two-byte character takes bytes 126 and 127 and just fits the 128 allowed, so only
    // the tail is cut.
    const std::string longText = std::string(126, 'b') + "\x82\xa0" + "tail";
    EXPECT_EQ(owner.comments->SetText(1, longText.c_str()), 1);
    EXPECT_EQ(CommentText(*owner.comments, 1), longText.substr(0, 128));
    EXPECT_EQ(owner.comments->SetText(2, "x"), 0);
    EXPECT_EQ(CommentText(*owner.comments, 0), "<none>");
}

TEST(CommentManager, AttachedCommentsComeFirst)
{
    FakeRecordOwner owner;
    // A kind that is neither of the two owners is refused.
    EXPECT_EQ(owner.comments->CreateAttached(3, 1, "no"), 0);
    EXPECT_EQ(owner.comments->CreateAttached(CommentOfWidth, 1, "w"), 1);
    owner.comments->AddRecord(Comment(10, "free"));
    // A new attached comment goes to position 1, ahead of earlier attached ones too, so the order
    // is now d, w, free.
    EXPECT_EQ(owner.comments->CreateAttached(CommentOfDiscontinuity, 2, "d"), 1);
    tagCommentRecord c;
    owner.comments->GetRecord(1, c);
    EXPECT_EQ(c.type, CommentOfDiscontinuity);
    EXPECT_EQ(c.owner, 2);
    EXPECT_EQ(c.recordedDepth1, 0);
    EXPECT_EQ(CommentText(*owner.comments, 3), "free");
}

TEST(CommentLinks, AttachingToWidthThreeShiftsEveryLinkOnce)
{
    Document doc;
    doc.comments->AddRecord(Comment(12, "one"));
    doc.comments->AddRecord(Comment(22, "two"));
    doc.comments->AddRecord(Comment(32, "three"));
    // Width 1 links to comment 1 and width 5 to comment 3; the others have none.
    for (int32_t w = 1; w <= 5; ++w)
        doc.widths->InsertRecord(Width(w * 10, -1, w == 1 ? 1 : (w == 5 ? 3 : 0)));
    doc.AddDiscontinuity(10, 0, 2);
    doc.AddDiscontinuity(20, 0, 0);
    doc.AddDiscontinuity(30, 0, 3);

    // The new comment takes position 1, so existing links rise by one: 1 to 2 and 3 to 4, while 0
    // stays 0. Width 3 must get its link of 1 after that shift, or it would be counted up to 2.
    EXPECT_EQ(doc.widths->AttachComment(3, "on width 3"), 1);
    EXPECT_EQ(WidthCommentLinks(*doc.widths), (std::vector<int32_t> { 2, 0, 1, 0, 4 }));
    EXPECT_EQ(doc.DiscontinuityCommentLinks(), (std::vector<int32_t> { 3, 0, 4 }));
    EXPECT_EQ(CommentText(*doc.comments, 1), "on width 3");
    EXPECT_EQ(CommentText(*doc.comments, 2), "one");
    tagCommentRecord attached;
    doc.comments->GetRecord(1, attached);
    EXPECT_EQ(attached.type, CommentOfWidth);
    EXPECT_EQ(attached.owner, 3);

    // The same through the other manager: the link of width 3 goes from 1 to 2, which shows that
    // widths follow an insert made by a discontinuity.
    EXPECT_EQ(doc.discontinuities->AttachComment(2, "on discontinuity 2"), 1);
    EXPECT_EQ(WidthCommentLinks(*doc.widths), (std::vector<int32_t> { 3, 0, 2, 0, 5 }));
    EXPECT_EQ(doc.DiscontinuityCommentLinks(), (std::vector<int32_t> { 4, 1, 5 }));

    // Deleting through the owner: its link is cleared, the ones behind shrink.
    EXPECT_EQ(doc.widths->DeleteLinkedComment(3), 2);
    EXPECT_EQ(WidthCommentLinks(*doc.widths), (std::vector<int32_t> { 2, 0, 0, 0, 4 }));
    EXPECT_EQ(doc.DiscontinuityCommentLinks(), (std::vector<int32_t> { 3, 1, 4 }));
    // The link is already 0, so there is nothing to delete and the other links must not move
    // again.
    EXPECT_EQ(doc.widths->DeleteLinkedComment(3), 0);
    EXPECT_EQ(doc.discontinuities->DeleteLinkedComment(2), 1);
    EXPECT_EQ(doc.DiscontinuityCommentLinks(), (std::vector<int32_t> { 2, 0, 3 }));
    EXPECT_EQ(WidthCommentLinks(*doc.widths), (std::vector<int32_t> { 1, 0, 0, 0, 3 }));
    EXPECT_EQ(doc.discontinuities->DeleteLinkedComment(2), 0);

    // A free comment inserted or deleted anywhere moves the links too.
    EXPECT_EQ(doc.comments->AddRecord(Comment(15, "new")), 2);
    EXPECT_EQ(WidthCommentLinks(*doc.widths), (std::vector<int32_t> { 1, 0, 0, 0, 4 }));
    EXPECT_EQ(doc.DiscontinuityCommentLinks(), (std::vector<int32_t> { 3, 0, 4 }));
    // Width 1 was linked to the deleted comment, so its link becomes 0, while links to later
    // comments drop by one.
    EXPECT_EQ(doc.comments->DeleteRecord(1), 1);
    EXPECT_EQ(WidthCommentLinks(*doc.widths), (std::vector<int32_t> { 0, 0, 0, 0, 3 }));
    EXPECT_EQ(doc.DiscontinuityCommentLinks(), (std::vector<int32_t> { 2, 0, 3 }));
    EXPECT_EQ(doc.comments->DeleteRecord(0), 0);
}

TEST(CommentLinks, ModifiedCommentMovesAndLinksFollow)
{
    Document doc;
    for (double d : { 10, 20, 30 })
        doc.comments->AddRecord(Comment(d, std::to_string(static_cast<int>(d)).c_str()));
    doc.widths->InsertRecord(Width(10, -1, 1));
    doc.widths->InsertRecord(Width(20, -1, 3));
    doc.AddDiscontinuity(10, 0, 2);
    // Comment 1 goes to 3, so 2 becomes 1 and 3 becomes 2. The links 1 and 3 of the widths turn
    // into 3 and 2, and the discontinuity's 2 into 1.
    EXPECT_EQ(doc.comments->ModifyRecord(1, Comment(35, "moved")), 3);
    EXPECT_EQ(CommentText(*doc.comments, 3), "moved");
    EXPECT_EQ(WidthCommentLinks(*doc.widths), (std::vector<int32_t> { 3, 2 }));
    EXPECT_EQ(doc.DiscontinuityCommentLinks(), (std::vector<int32_t> { 1 }));
    // Depth 25 still lies between 20 and 35, so the number and the links stay while the record
    // changes.
    EXPECT_EQ(doc.comments->ModifyRecord(2, Comment(25, "kept")), 2);
    EXPECT_EQ(WidthCommentLinks(*doc.widths), (std::vector<int32_t> { 3, 2 }));
    EXPECT_EQ(doc.comments->ModifyRecord(4, Comment(1)), 0);
}

TEST(CommentManager, FullStoreRefusesTheNextRecordAndIsUnchanged)
{
    FakeRecordOwner owner;
    for (int32_t i = 1; i <= 32000; ++i)
        ASSERT_EQ(owner.comments->AddRecord(Comment(i)), i);
    EXPECT_EQ(owner.comments->AddRecord(Comment(0.5)), 0);
    // An attached comment would go in at the front, and on a full store it is refused like a free
    // one.
    EXPECT_EQ(owner.comments->CreateAttached(CommentOfWidth, 1, "x"), 0);
    EXPECT_EQ(owner.comments->GetCount(), 32000);
    EXPECT_EQ(CommentText(*owner.comments, 1), "c");
}

TEST(Recompute, WidthsAndCommentsFollowADepthCorrection)
{
    FakeRecordOwner owner;
    owner.depth->SetRange(0, 100);
    owner.widths->InsertRecord(Width(10, 12));
    int32_t first = 0;
    int32_t last = 0;
    int32_t position = 0;
    double start = 0;
    double end = 0;
    // Recorded depth 50 now corrects to 55, a factor of 1.1 above it: 10 becomes 11 and 12 becomes
    // 13.2. The call also fills in the span that the recompute below works on.
    owner.depth->InsertPoint(position, start, end, 50, 55);
    EXPECT_EQ(owner.widths->RecomputeAfterAdjust(DepthAdjustChanged, first, last, end, start), 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
    tagWidthRecord w;
    owner.widths->GetRecord(1, w);
    EXPECT_DOUBLE_EQ(w.adjustedDepth1, 11);
    EXPECT_DOUBLE_EQ(w.adjustedDepth2, 13.2);

    owner.widths->InsertRecord(Width(60, 58));
    owner.widths->InsertRecord(Width(90, 91));
    // The span is passed bottom first, here 80 up to 59. The width from 60 to 58 has its depths in
    // reverse and only partly lies inside, yet it is taken; the one at 90 is not.
    EXPECT_EQ(owner.widths->RecomputeAfterAdjust(DepthAdjustChanged, first, last, 80, 59), 1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(owner.widths->RecomputeAfterAdjust(DepthAdjustChanged, first, last, 100, 95), 0);
    first = last = -7;
    // A direction change selects no range by depth: it reports 1 as the first record and leaves
    // last as it was, hence the -7.
    EXPECT_EQ(owner.widths->RecomputeAfterAdjust(DirectionAdjustChanged, first, last, 100, 0), 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, -7);

    owner.comments->AddRecord(Comment(20));
    owner.comments->AddRecord(Comment(70));
    // Comments take a single depth here. The one at 20 becomes 22, and the one at 70 lies beyond
    // 50 and keeps its old value until it is recomputed.
    EXPECT_EQ(owner.comments->RecomputeAfterAdjust(DepthAdjustChanged, first, last, 50), 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
    tagCommentRecord c;
    owner.comments->GetRecord(1, c);
    EXPECT_DOUBLE_EQ(c.adjustedDepth1, 22);
    owner.comments->GetRecord(2, c);
    EXPECT_EQ(c.adjustedDepth1, 70);

    owner.scale = 2;
    // The result is one more than the three widths recomputed.
    EXPECT_EQ(owner.widths->RecomputeAll(), 4);
    owner.widths->GetRecord(3, w);
    // Depths of 90 and 91 are one apart, which gives 1000 times the scale of 2.
    EXPECT_DOUBLE_EQ(w.widthValue, 2000);
    EXPECT_DOUBLE_EQ(w.adjustedDepth1, owner.depth->RecordedToAdjusted(90));
}

TEST(InformationManager, DiameterChangeRecomputesEverything)
{
    Document doc;
    doc.widths->InsertRecord(Width(10, 11));
    doc.AddDiscontinuity(10, 0, 0);
    TInformationManager info(&doc);
    tagBoringInfo block {};
    block.Diameter = 70;
    std::strcpy(block.Title, "hole");
    // The block is stored, as the title shows, but with this diameter nothing is recomputed.
    info.SetBoringInfo(&block);
    EXPECT_EQ(doc.recomputedCalls, 0);
    tagBoringInfo out;
    info.GetBoringInfo(out);
    EXPECT_STREQ(out.Title, "hole");

    block.Diameter = 86;
    // Changed before the second call so that the dip direction can only read 100 if the
    // discontinuity really was recomputed.
    doc.epoch = 100;
    info.SetBoringInfo(&block);
    EXPECT_EQ(doc.diameter, 86);
    EXPECT_EQ(doc.recomputedCalls, 1);
    tagDiscontinuityRecord r;
    doc.discontinuities->GetRecord(1, r);
    EXPECT_EQ(r.dipDirection, 100);
    tagWidthRecord w;
    doc.widths->GetRecord(1, w);
    // The depths 10 and 11 give 1000, in place of the 10 that Width had put there.
    EXPECT_DOUBLE_EQ(w.widthValue, 1000);

    // A null block is accepted and sets off another recompute.
    info.SetBoringInfo(nullptr);
    EXPECT_EQ(doc.recomputedCalls, 2);
}

TEST(InformationManager, RangeAndTemplateText)
{
    // No owner is needed for range, text and geometry, as these are only stored and read back.
    TInformationManager info(nullptr);
    tagAnalysisInfo a;
    info.GetAnalysisInfo(a);
    EXPECT_EQ(a.RecordTop, 0);
    info.SetRange(5, 25);
    // The two-byte character after 258 bytes does not fit in full, so both of its bytes go.
    const std::string longText = std::string(258, 'p') + "\x88\x9f";
    info.SetTemplateText(longText.c_str());
    info.GetAnalysisInfo(a);
    EXPECT_EQ(a.RecordTop, 5);
    EXPECT_EQ(a.RecordBottom, 25);
    EXPECT_EQ(std::string(a.TemplateText), std::string(258, 'p'));
    info.SetTemplateText("short");
    info.GetAnalysisInfo(a);
    EXPECT_STREQ(a.TemplateText, "short");
    // Byte 100 held a p from the longer text; reading 0 shows that the rest of the field is
    // cleared, not just ended after the new text.
    EXPECT_EQ(a.TemplateText[100], 0);
    tagGeometryInfo g {};
    g.Height = 123.5;
    info.SetGeometryInfo(g);
    EXPECT_EQ(info.GetHeight(), 123.5);
}
