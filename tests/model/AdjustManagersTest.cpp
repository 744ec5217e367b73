/*
 * Exercises the managers that map recorded depths to adjusted depths and hold the borehole's
 * direction by depth. Points are kept in order, positions count from 1, and an edit reports both
 * whether it was accepted and the span of depths it affects. That span is what a dependent manager
 * is later given to refresh its own adjusted depths, which the last test plays through with a
 * small owner. Elsewhere the managers run without an owner.
 */
#include "model/AdjustManagers.h"

#include "model/DataModelInterfaces.h"
#include "model/DataRecords.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Only the depth adjustment is reached by these managers.
class DepthOnlyOwner : public IRecordStoreOwner {
public:
    TDepthAdjustManager* DepthAdjust() override { return &depth; }
    TDiscontinuityManager* Discontinuities() override { return nullptr; }
    TWidthManager* Widths() override { return nullptr; }
    TCommentManager* Comments() override { return nullptr; }
    void StrikeDipOfTrace(double, int32_t&, int32_t&, double, double) override { }
    double WallDistance(double, double, double, double) override { return 0; }
    double BoreholeDiameter() const override { return 70; }
    void SetBoreholeDiameter(double) override { }
    void RecordsRecomputed() override { }

    // Gets this object as its owner, while the direction manager under test reaches it through
    // DepthAdjust().
    TDepthAdjustManager depth { this };
};

// Collects what an edit writes through its reference parameters. For ModifyPoint the position is
// also an input: the point to change goes in and its new place comes out. The -1 defaults make an
// unwritten span stand out from real depths.
struct Edit {
    int32_t result = 0;
    int32_t position = 0;
    double start = -1;
    double end = -1;
};

Edit Insert(TDepthAdjustManager& m, double recorded, double adjusted)
{
    Edit e;
    e.result = m.InsertPoint(e.position, e.start, e.end, recorded, adjusted);
    return e;
}

// GetPoint counts from 1, the vector from 0.
std::vector<tagDepthAdjustPoint> Points(const TDepthAdjustManager& m)
{
    std::vector<tagDepthAdjustPoint> points(m.GetCount());
    for (int32_t i = 0; i < m.GetCount(); ++i)
        m.GetPoint(i + 1, points[i]);
    return points;
}

// A negative adjusted depth means "same as recorded", so a negative adjusted depth of its own
// can't be asked for. The azimuth often serves as a tag that tells the points apart.
tagDirectionPoint Dir(double recorded, int32_t azimuth, int32_t inclination = -60, double adjusted = -1)
{
    return tagDirectionPoint { recorded, adjusted < 0 ? recorded : adjusted, azimuth, inclination, 0, 0 };
}

Edit InsertDir(TDirectionAdjustManager& m, const tagDirectionPoint& p)
{
    Edit e;
    e.result = m.InsertPoint(e.position, e.start, e.end, p);
    return e;
}

} // namespace

TEST(DepthAdjust, ConvertsBetweenAndBeyondThePoints)
{
    TDepthAdjustManager m(nullptr);
    // Without points, depths convert to themselves. With points, the range ends act as fixed
    // points (0, 0) and (30, 30), and values between neighbours are interpolated: 15 lies halfway
    // from 10 to 20 and gives (10.5 + 20.2) / 2 = 15.35.
    m.SetRange(0, 30);
    EXPECT_EQ(m.RecordedToAdjusted(12.5), 12.5);
    EXPECT_EQ(m.AdjustedToRecorded(12.5), 12.5);
    ASSERT_EQ(Insert(m, 10, 10.5).result, 1);
    ASSERT_EQ(Insert(m, 20, 20.2).result, 1);
    struct Case {
        double recorded;
        double adjusted;
    };
    for (const Case& c : { Case { 15, 15.35 }, Case { 5, 5.25 }, Case { 25, 25.1 }, Case { 10, 10.5 },
             Case { 20, 20.2 }, Case { 0, 0 }, Case { 30, 30 } }) {
        EXPECT_NEAR(m.RecordedToAdjusted(c.recorded), c.adjusted, 1e-12) << c.recorded;
        EXPECT_NEAR(m.AdjustedToRecorded(c.adjusted), c.recorded, 1e-12) << c.adjusted;
    }
}

TEST(DepthAdjust, InverseHoldsForPointsAdjustedOutsideTheRange)
{
    struct Case {
        double top, bottom, recorded, adjusted, x, expected;
    };
    // A point adjusted past the end of the range can't be joined to that end without reversing the
    // order, so the stretch beyond it moves by the point's own offset: 12 to 9 is -3, hence 11
    // gives 8. On its other side interpolation goes on to the far end: 20 gives 9 + 8 x 21 / 18 =
    // 330 / 18. The inverse has to pick the same branch.
    const Case cases[] = {
        { 10, 30, 12, 9, 11, 8 }, // above the top: shifted
        { 10, 30, 28, 31, 29, 32 }, // below the bottom: shifted
        { 10, 30, 28, 31, 27, 537.0 / 18 },
        { 10, 30, 12, 9, 20, 330.0 / 18 },
    };
    for (const Case& c : cases) {
        TDepthAdjustManager m(nullptr);
        m.SetRange(c.top, c.bottom);
        ASSERT_EQ(Insert(m, c.recorded, c.adjusted).result, 1);
        const double y = m.RecordedToAdjusted(c.x);
        EXPECT_NEAR(y, c.expected, 1e-12) << c.x;
        EXPECT_NEAR(m.AdjustedToRecorded(y), c.x, 1e-12) << c.x;
    }
}

TEST(DepthAdjust, RoundTripOverRandomHoles)
{
    // The fixed seed repeats the same random sequence on each run, so a failing hole can be
    // reproduced.
    std::mt19937 random(20261231);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int hole = 0; hole < 300; ++hole) {
        TDepthAdjustManager m(nullptr);
        const double top = unit(random) * 500;
        const double bottom = top + 1 + unit(random) * 300;
        m.SetRange(top, bottom);
        const int points = static_cast<int>(unit(random) * 8);
        double recorded = top;
        double adjusted = top + (unit(random) - 0.5) * 5;
        for (int i = 0; i < points; ++i) {
            // Both depths grow by a positive amount at each step, as the ordering rule demands,
            // but at different rates, so the adjusted depths may drift outside the range.
            recorded += (bottom - top) / (points + 1) * (0.5 + unit(random));
            adjusted += (bottom - top) / (points + 1) * (0.2 + unit(random));
            if (recorded >= bottom)
                break;
            Insert(m, recorded, adjusted);
        }
        // Uniform mode needs more than one point here: a lone point on the top would give slope 0,
        // which can't be inverted.
        m.SetUniform(hole % 7 == 0 && m.GetCount() > 1);
        for (int probe = 0; probe < 50; ++probe) {
            // Probes reach up to 1 beyond either end of the range.
            const double x = top - 1 + unit(random) * (bottom - top + 2);
            const double y = m.RecordedToAdjusted(x);
            ASSERT_NEAR(m.AdjustedToRecorded(y), x, 1e-6) << "hole " << hole << " x " << x;
        }
    }
}

TEST(DepthAdjust, UniformWithOnePointOnTheTop)
{
    TDepthAdjustManager m(nullptr);
    m.SetRange(10, 30);
    ASSERT_EQ(Insert(m, 10, 11).result, 1);
    m.SetUniform(true);
    // The point has no recorded distance from the top, so no slope can be taken from it. Every
    // recorded depth then maps to the point's adjusted 11, and the inverse returns its input
    // unchanged instead of dividing by zero.
    EXPECT_EQ(m.Slope(), 0);
    EXPECT_TRUE(m.OnTop());
    EXPECT_EQ(m.RecordedToAdjusted(25), 11);
    EXPECT_EQ(m.AdjustedToRecorded(25), 25);
}

TEST(DepthAdjust, SlopeThroughTheMeanOfThePoints)
{
    TDepthAdjustManager m(nullptr);
    m.SetRange(0, 100);
    Insert(m, 10, 11);
    Insert(m, 30, 33);
    // The mean point is (20, 22), which gives 22 / 20 = 1.1 from the top at 0; the bottom at 100
    // therefore lands on 110.
    EXPECT_NEAR(m.Slope(), 44.0 / 40, 1e-12);
    EXPECT_NEAR(m.AdjustedBottom(), 110, 1e-9);
    m.SetUniform(true);
    EXPECT_NEAR(m.RecordedToAdjusted(50), 55, 1e-9);
    EXPECT_NEAR(m.AdjustedToRecorded(55), 50, 1e-9);
}

TEST(DepthAdjust, InsertRefusalsKeepThePoints)
{
    struct Case {
        double recorded, adjusted;
        int32_t result, position;
    };
    // Around points (10, 10.5) and (20, 20.2) in 0..30.
    const Case cases[] = {
        { 10, 11, 0, 0 }, // repeated recorded depth
        { 20, 21, 0, 0 },
        { 15, 10.5, 0, 0 }, // adjusted not above the previous
        { 15, 20.2, 0, 0 }, // nor below the next
        { 5, 10.5, 0, 0 },
        { 25, 20.2, 0, 0 },
        // Within the lists' key tolerance of a point: the same depth, on
        // either side of it.
        { 10 + 5e-9, 15, 0, 0 },
        { 10 - 5e-9, 5, 0, 0 },
        { 20 - 5e-9, 25, 0, 0 },
        { 20 + 5e-9, 25, 0, 0 },
        { 15, 10.5 + 5e-9, 0, 0 },
        { 15, 15, 1, 2 },
        { 5, 6, 1, 1 },
        { 25, 26, 1, 3 },
        { 40, 41, 1, 3 }, // outside the range, order holds
        { -5, -4, 1, 1 },
    };
    for (const Case& c : cases) {
        // Rebuilt for each case, so an accepted point can't influence the cases after it.
        TDepthAdjustManager m(nullptr);
        m.SetRange(0, 30);
        Insert(m, 10, 10.5);
        Insert(m, 20, 20.2);
        const Edit e = Insert(m, c.recorded, c.adjusted);
        EXPECT_EQ(e.result, c.result) << c.recorded << " " << c.adjusted;
        EXPECT_EQ(m.GetCount(), 2 + c.result);
        if (c.result == 1) {
            EXPECT_EQ(e.position, c.position) << c.recorded;
            const auto p = Points(m);
            for (size_t i = 1; i < p.size(); ++i) {
                EXPECT_LT(p[i - 1].recordedDepth, p[i].recordedDepth);
                EXPECT_LT(p[i - 1].adjustedDepth, p[i].adjustedDepth);
            }
        }
    }
    // The first point is held to the range, unlike later ones: 31 is refused here, while 40 was
    // accepted above once other points existed. Only the recorded depth counts, so 30 adjusted to
    // 29 is fine.
    TDepthAdjustManager empty(nullptr);
    empty.SetRange(0, 30);
    EXPECT_EQ(Insert(empty, 31, 31).result, 0);
    EXPECT_EQ(Insert(empty, -1, 0).result, 0);
    EXPECT_EQ(Insert(empty, 30, 29).result, 1);
    EXPECT_TRUE(empty.OnBottom());
}

TEST(DepthAdjust, EditRangesReachTheNeighbouringPoints)
{
    TDepthAdjustManager m(nullptr);
    m.SetRange(0, 100);
    Edit e = Insert(m, 50, 51);
    // The span runs from the nearest point above to the nearest below, or to the end of the range
    // where there is none.
    EXPECT_EQ(e.start, 0);
    EXPECT_EQ(e.end, 100);
    Insert(m, 20, 21);
    Insert(m, 80, 81);
    e = Insert(m, 60, 62);
    EXPECT_EQ(e.position, 3);
    EXPECT_EQ(e.start, 50);
    EXPECT_EQ(e.end, 80);

    // Moving 60 to 30: both the old (50..80) and new (20..50) spans change.
    Edit moved;
    moved.position = 3;
    tagDepthAdjustPoint p { 30, 31 };
    EXPECT_EQ(m.ModifyPoint(moved.position, moved.start, moved.end, p), 1);
    // With 60 taken out, 30 falls between 20 and 50 and becomes the second point. The reported
    // span joins both places, 20 to 80.
    EXPECT_EQ(moved.position, 2);
    EXPECT_EQ(moved.start, 20);
    EXPECT_EQ(moved.end, 80);

    Edit changed;
    changed.position = 2;
    p = { 30, 32 };
    EXPECT_EQ(m.ModifyPoint(changed.position, changed.start, changed.end, p), 1);
    // The recorded depth stays, so only the stretch between the neighbours 20 and 50 changes.
    EXPECT_EQ(changed.start, 20);
    EXPECT_EQ(changed.end, 50);

    Edit deleted;
    EXPECT_EQ(m.DeletePoint(4, deleted.start, deleted.end), 1);
    EXPECT_EQ(deleted.start, 50);
    EXPECT_EQ(deleted.end, 100);
    // Three points remain, so position 4 no longer exists; 0 is refused because counting starts at
    // 1.
    EXPECT_EQ(m.DeletePoint(4, deleted.start, deleted.end), 0);
    EXPECT_EQ(m.DeletePoint(0, deleted.start, deleted.end), 0);

    // In uniform mode each point bears on the common slope, so an edit affects the whole range.
    m.SetUniform(true);
    e = Insert(m, 70, 75);
    EXPECT_EQ(e.start, 0);
    EXPECT_EQ(e.end, 100);
}

TEST(DepthAdjust, RefusedModificationKeepsTheOldPoint)
{
    struct Case {
        int32_t position;
        tagDepthAdjustPoint point;
    };
    const Case cases[] = {
        { 2, { 20, 10.4 } }, // adjusted below the previous point's
        { 2, { 20, 30.1 } }, // above the next
        { 2, { 25, 31 } }, // moved: adjusted breaks the order there
        { 2, { 10, 12 } }, // moved onto another point
        { 0, { 5, 5 } },
        { 4, { 5, 5 } },
    };
    for (const Case& c : cases) {
        TDepthAdjustManager m(nullptr);
        m.SetRange(0, 50);
        Insert(m, 10, 10.5);
        Insert(m, 20, 20.2);
        Insert(m, 30, 30.1);
        // Compared exactly afterwards: a refused change must not leave the slope recomputed from a
        // half-made edit.
        const double slope = m.Slope();
        Edit e;
        e.position = c.position;
        EXPECT_EQ(m.ModifyPoint(e.position, e.start, e.end, c.point), 0);
        const auto p = Points(m);
        ASSERT_EQ(p.size(), 3u);
        EXPECT_EQ(p[1].recordedDepth, 20);
        EXPECT_EQ(p[1].adjustedDepth, 20.2);
        EXPECT_EQ(m.Slope(), slope);
    }
}

TEST(DirectionAdjust, SnapsToTheTopAndKeepsOrder)
{
    TDirectionAdjustManager m(nullptr);
    m.SetRange(10, 50);
    EXPECT_EQ(InsertDir(m, Dir(9, 0)).result, 0);
    EXPECT_EQ(InsertDir(m, Dir(51, 0)).result, 0);
    Edit e = InsertDir(m, Dir(20, 1));
    EXPECT_EQ(e.result, 1);
    EXPECT_EQ(e.start, 10);
    EXPECT_EQ(e.end, 50);
    // Close enough to the top to be stored as exactly 10, which the check on the first point
    // confirms below.
    e = InsertDir(m, Dir(10.0005, 2));
    EXPECT_EQ(e.position, 1);
    EXPECT_TRUE(m.OnTop());
    e = InsertDir(m, Dir(40, 3));
    EXPECT_EQ(e.position, 3);
    e = InsertDir(m, Dir(30, 4));
    EXPECT_EQ(e.position, 3);
    EXPECT_EQ(e.start, 20);
    EXPECT_EQ(e.end, 40);
    EXPECT_EQ(InsertDir(m, Dir(30, 5)).result, 0);
    // Recorded 35 is free, but its adjusted 29 lies below the 30 of the point before it.
    EXPECT_EQ(InsertDir(m, Dir(35, 5, -60, 29)).result, 0);
    // A depth within the lists' key tolerance of a point is that point's depth.
    EXPECT_EQ(InsertDir(m, Dir(30 + 5e-9, 6, -60, 31)).result, 0);
    EXPECT_EQ(InsertDir(m, Dir(30 - 5e-9, 6, -60, 31)).result, 0);
    EXPECT_EQ(InsertDir(m, Dir(40 + 5e-9, 6, -60, 41)).result, 0);
    std::vector<int32_t> azimuths;
    for (int32_t i = 1; i <= m.GetCount(); ++i) {
        tagDirectionPoint p;
        m.GetPoint(i, p);
        azimuths.push_back(p.azimuth);
    }
    // The tags show depth order, not insertion order: 10, 20, 30, 40 were added as 2, 1, 4, 3.
    EXPECT_EQ(azimuths, (std::vector<int32_t> { 2, 1, 4, 3 }));
    tagDirectionPoint first;
    m.GetPoint(1, first);
    EXPECT_EQ(first.recordedDepth, 10);
    EXPECT_EQ(m.GetPoint(5, first), 0);
}

TEST(DirectionAdjust, DirectionAtDepth)
{
    TDirectionAdjustManager m(nullptr);
    m.SetRange(0, 100);
    // Start values that differ from the expected 0 and -90, so the result must have been written.
    int32_t az = -1;
    int32_t inc = 0;
    m.DirectionAtDepth(5, az, inc);
    EXPECT_EQ(az, 0);
    EXPECT_EQ(inc, -90);
    InsertDir(m, Dir(10, 11, -80));
    InsertDir(m, Dir(20, 22, -70));
    struct Case {
        double depth;
        int32_t azimuth, inclination;
    };
    // Directions are not interpolated: a point's values hold until the next point, and above the
    // first the hole counts as vertical. The first point reaches slightly further up than later
    // ones: 5e-8 above 10 already takes its direction, while 5e-8 above 20 still has the previous
    // one and only 5e-9 is near enough.
    const Case cases[] = { { 5, 0, -90 }, { 10 - 5e-8, 11, -80 }, { 10 - 2e-7, 0, -90 }, { 15, 11, -80 },
        { 20 - 5e-8, 11, -80 }, { 20 - 5e-9, 22, -70 }, { 20, 22, -70 }, { 90, 22, -70 } };
    for (const Case& c : cases) {
        m.DirectionAtDepth(c.depth, az, inc);
        EXPECT_EQ(az, c.azimuth) << c.depth;
        EXPECT_EQ(inc, c.inclination) << c.depth;
    }
}

TEST(DirectionAdjust, AddSortModifyAndDelete)
{
    TDirectionAdjustManager m(nullptr);
    m.SetRange(0, 100);
    EXPECT_EQ(m.AddPoint(Dir(-1, 0)), 0);
    EXPECT_NE(m.AddPoint(Dir(50, 5)), 0);
    EXPECT_NE(m.AddPoint(Dir(20, 2)), 0);
    EXPECT_NE(m.AddPoint(Dir(0.0002, 1)), 0);
    // AddPoint took the depths in the order 50, 20, 0.0002, so sorting has to come before the
    // checks that rely on order.
    m.Sort();
    EXPECT_EQ(m.AddPoint(Dir(20, 9)), 0);
    m.MarkEnds();
    EXPECT_TRUE(m.OnTop());
    tagDirectionPoint p;
    m.GetPoint(1, p);
    EXPECT_EQ(p.recordedDepth, 0);
    m.GetPoint(3, p);
    EXPECT_EQ(p.azimuth, 5);

    Edit e;
    e.position = 2;
    // Depth 50 is taken by the third point, so the move is refused and the second point stays at
    // 20.
    EXPECT_EQ(m.ModifyPoint(e.position, e.start, e.end, Dir(50, 7)), 0);
    m.GetPoint(2, p);
    EXPECT_EQ(p.azimuth, 2);
    EXPECT_EQ(m.GetCount(), 3);
    // The position is not set again, so this also relies on the refusal having left it at 2.
    EXPECT_EQ(m.ModifyPoint(e.position, e.start, e.end, Dir(70, 7)), 1);
    EXPECT_EQ(e.position, 3);
    EXPECT_EQ(e.start, 0);
    EXPECT_EQ(e.end, 100);
    // After the move the points are 0, 50 and 70, so position 2 now means the one at 50.
    e.position = 2;
    EXPECT_EQ(m.ModifyPoint(e.position, e.start, e.end, Dir(50, 8)), 1);
    m.GetPoint(2, p);
    EXPECT_EQ(p.azimuth, 8);
    EXPECT_EQ(m.DeletePoint(1, e.start, e.end), 1);
    // With the top point gone, the span runs from the top of the range to the next point.
    EXPECT_EQ(e.start, 0);
    EXPECT_EQ(e.end, 50);
    EXPECT_EQ(m.DeletePoint(3, e.start, e.end), 0);
}

TEST(DirectionAdjust, UpdateAdjustedDepthsFollowsTheDepthPoints)
{
    DepthOnlyOwner owner;
    owner.depth.SetRange(0, 100);
    TDirectionAdjustManager m(&owner);
    m.SetRange(0, 100);
    int32_t first = 0;
    int32_t last = 0;
    // The depths are passed end first, then start. Without direction points there is nothing to
    // update, and the result is 0.
    EXPECT_EQ(m.UpdateAdjustedDepths(DepthAdjustChanged, first, last, 100, 0), 0);
    for (double d : { 10.0, 20.0, 30.0, 40.0 })
        InsertDir(m, Dir(d, 0));
    // The first depth point affects the whole hole, so the span it returns covers the four
    // direction points.
    Edit e = Insert(owner.depth, 25, 27);
    EXPECT_EQ(m.UpdateAdjustedDepths(DepthAdjustChanged, first, last, e.end, e.start), 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 4);
    for (int32_t i = 1; i <= 4; ++i) {
        tagDirectionPoint p;
        m.GetPoint(i, p);
        // Recorded 10, for example, moves to 10 x 27 / 25 = 10.8.
        EXPECT_DOUBLE_EQ(p.adjustedDepth, owner.depth.RecordedToAdjusted(p.recordedDepth));
    }
    // The span 20 to 35 includes the point exactly at 20 and the one at 30, hence positions 2 to
    // 3.
    EXPECT_EQ(m.UpdateAdjustedDepths(DepthAdjustChanged, first, last, 35, 20), 1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 3);
    // No direction point lies at 45 or deeper.
    EXPECT_EQ(m.UpdateAdjustedDepths(DepthAdjustChanged, first, last, 100, 45), 0);
}
