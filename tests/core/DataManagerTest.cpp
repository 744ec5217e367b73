/*
 * Tests the calculations and record handling of TDataManager on small documents built in memory.
 * The helpers at the top supply image links, a template, records and direction points, and the
 * tests combine them before they query the document. Links come first wherever direction points
 * are used, because the links set the depth range and points outside it are refused. Many tests
 * run a table of cases with a new document for each, so that no state passes from one case to the
 * next.
 */
#include "core/DataManager.h"

#include "files/ImageLinkInfo.h"
#include "model/AdjustManagers.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/InformationManager.h"
#include "model/LumTemplate.h"
#include "model/Orientation.h"
#include "model/RecordLists.h"
#include "model/WidthManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {
// What the values mean depends on the kind. For kind 0 they are top and bottom depth; for kind 1,
// a KIV frame, the first is the centre depth and the third the centre azimuth.
tagImageLinkInfo Link(int kind, double v0, double v1, double v2 = 0)
{
    tagImageLinkInfo link {};
    link.Kind = kind;
    std::strcpy(link.FileName, "x.LUM");
    link.Values[0] = v0;
    link.Values[1] = v1;
    link.Values[2] = v2;
    return link;
}

void SetLinks(TDataManager& data, const std::vector<tagImageLinkInfo>& links)
{
    ASSERT_TRUE(data.SetImageLinks(static_cast<int32_t>(links.size()), links.data()));
}

// Only REC_DIR_DIP gets its proper item kind; other identifiers are added as lengths. That is
// enough here, since the tests depend on the identifiers and not on the kinds.
void UseTemplate(TDataManager& data, const std::vector<const char*>& identifiers)
{
    TLumTemplate tpl;
    for (const char* id : identifiers)
        tpl.AddItem(id, id, std::strcmp(id, REC_DIR_DIP) == 0 ? ITEM_DIPDIR_DIP : ITEM_LENGTH, nullptr);
    ASSERT_TRUE(data.ApplyTemplate(tpl, -1));
}

// Returns the number of the new record, counted from 1. Both depths are equal, as these documents
// have no depth points.
int32_t AddDiscontinuity(TDataManager& data, double depth)
{
    tagDiscontinuityFixed fixed {};
    fixed.recordedDepth = depth;
    fixed.adjustedDepth = depth;
    return data.Discontinuities()->AddFixedRecord(fixed);
}

// Upper and lower edge lie at the same depth, so a single number decides whether the width falls
// into a window.
int32_t AddWidth(TDataManager& data, double depth)
{
    tagWidthRecord width {};
    width.recordedDepth1 = width.recordedDepth2 = depth;
    width.adjustedDepth1 = width.adjustedDepth2 = depth;
    width.widthValue = 1.5;
    return data.Widths()->InsertRecord(width);
}

// Goes through the sensor import, which drops a point outside the document's range. The result is
// not checked here, so a caller that depends on the point should compare the count afterwards.
void AddDirection(TDataManager& data, double depth, int azimuth, int inclination)
{
    tagDirectionPoint point {};
    point.recordedDepth = depth;
    point.azimuth = azimuth;
    point.inclination = inclination;
    TStaticListSortDouble list(sizeof point, 10, 10, 10, 0);
    list.Add(&point);
    data.AddSensorDirectionPoints(list);
}
}

// Depths are in metres and the distance in millimetres. Method 1 measures along the arc, 0 along
// the chord. The expected values rest on the default hole diameter of 70 mm: 20 degrees give an
// arc of 35 * 0.34907 = 12.217 and a chord of 70 * sin(10) = 12.155.
TEST(DataManager, WallDistanceAlongArcOrChordRoundedToTheStep)
{
    struct Case {
        const char* what;
        double depth1, depth2, azimuth1, azimuth2;
        int method, step;
        double expected;
    };
    // The step counts hundredths of a millimetre and rounds down: 12.345 with step 50 gives 24
    // whole halves, 12.00, and with step 25 gives 49 quarters, 12.25. Step 0 leaves the value as
    // it is.
    const std::vector<Case> cases = {
        { "arc across north", 10, 10, 10, 350, 1, 0, 12.217 },
        { "chord across north", 10, 10, 10, 350, 0, 0, 12.155 },
        { "across the 180 seam the short way", 10, 10, 175, 185, 1, 0, 6.109 },
        { "seam, chord", 10, 10, 185, 175, 0, 0, 6.101 },
        { "same point", 10, 10, 40, 40, 1, 50, 0 },
        { "depth only", 10, 10.012345, 90, 90, 1, 0, 12.345 },
        { "depth only, step 50", 10, 10.012345, 90, 90, 1, 50, 12.00 },
        { "depth only, step 25", 10, 10.012345, 90, 90, 1, 25, 12.25 },
        { "depth and arc", 10, 10.01, 0, 20, 1, 0, std::hypot(10.0, 12.2173) },
    };
    for (const Case& c : cases) {
        TDataManager data;
        data.CalcMethodOfWidth = c.method;
        data.WidthStep = c.step;
        EXPECT_NEAR(data.WallDistance(c.depth1, c.depth2, c.azimuth1, c.azimuth2), c.expected, 1e-3)
            << c.what;
    }
}

// The slope of a point holds from its depth to the next point, without interpolation, and the
// first point also covers everything above it. Depth 30 with both points is 20 m at 60 degrees and
// 10 m at 80: 100 - 17.321 - 9.848 = 72.831.
TEST(DataManager, ElevationFollowsTheDirectionPoints)
{
    const double s60 = std::sin(60 * 0.01745329252);
    const double s80 = std::sin(80 * 0.01745329252);
    struct Case {
        const char* what;
        std::vector<std::pair<double, int>> points; // depth, inclination
        double depth;
        double expected;
    };
    const std::vector<Case> cases = {
        { "no points: straight down", {}, 12.5, 100 - 12.5 },
        { "one point, below it", { { 10, -60 } }, 20, 100 - 20 * s60 },
        { "one point, at it", { { 10, -60 } }, 10, 100 - 10 * s60 },
        { "one point, above it the same slope", { { 10, -60 } }, 8, 100 - 8 * s60 },
        { "two points", { { 10, -60 }, { 20, -80 } }, 30, 100 - 20 * s60 - 10 * s80 },
        { "two points, between them", { { 10, -60 }, { 20, -80 } }, 15, 100 - 15 * s60 },
    };
    for (const Case& c : cases) {
        TDataManager data;
        // The range of 5 to 40 m has to contain the points at 10 and 20 m. The elevation still
        // counts from depth 0, not from the top at 5 m.
        SetLinks(data, { Link(0, 5, 40) });
        tagGeometryInfo geometry {};
        geometry.Height = 100;
        data.Information()->SetGeometryInfo(geometry);
        for (const auto& [depth, inclination] : c.points)
            AddDirection(data, depth, 0, inclination);
        // Catches a refused point, which would otherwise show up only as a wrong elevation.
        ASSERT_EQ(data.DirectionAdjust()->GetCount(), static_cast<int32_t>(c.points.size())) << c.what;
        EXPECT_NEAR(data.ElevationAtDepth(c.depth), c.expected, 1e-9) << c.what;
    }
}

TEST(DataManager, StrikeDipOfTraceTakesTheHoleDirectionAtItsDepth)
{
    struct Case {
        const char* what;
        int oriented;
        int azimuth, inclination; // hole direction point at 10 m; none when inclination is 0
        double phase, amplitude;
        int dipDirection, dip;
    };
    // In a vertical hole the dip direction is the phase plus 90. The amplitude is slightly more
    // than the 35 mm radius, so that atan(36 / 35) = 45.8 degrees is safely cut to 45.
    const std::vector<Case> cases = {
        { "no direction point: vertical", 0, 0, 0, 0, 0.036, 90, 45 },
        { "vertical hole ignores its azimuth", 0, 45, -90, 30, 0.036, 120, 45 },
        { "level ring", 0, 0, -90, 0, 0, 180, 0 },
    };
    for (const Case& c : cases) {
        TDataManager data;
        SetLinks(data, { Link(0, 5, 40) });
        data.SetOrientedFlag(c.oriented);
        if (c.inclination != 0)
            AddDirection(data, 10, c.azimuth, c.inclination);
        TOrientationPair attitude {};
        ASSERT_TRUE(data.StrikeDipOfTrace(12, attitude, c.phase, c.amplitude));
        EXPECT_EQ(attitude.First, c.dipDirection) << c.what;
        EXPECT_EQ(attitude.Second, c.dip) << c.what;
    }

    // An inclined hole: the phase is turned by the hole azimuth, except for
    // an oriented image.
    for (int oriented : { 0, 1 }) {
        // With hole azimuth 30, the phase 50 enters the calculation as 50 - 30 = 20, but stays 50
        // for an oriented image. The reference call takes the amplitude in millimetres, hence 20
        // for 0.02 m, and its result is cut to whole degrees like the one tested.
        TDataManager data;
        SetLinks(data, { Link(0, 5, 40) });
        data.SetOrientedFlag(oriented);
        AddDirection(data, 10, 30, -60);
        int32_t dipDirection = 0;
        int32_t dip = 0;
        data.StrikeDipOfTrace(12, dipDirection, dip, 50, 0.02);
        double t = 0;
        double p = 0;
        TraceToTrueAttitude(t, p, oriented ? 50 : 20, 20, -60, 30, 70);
        EXPECT_EQ(dipDirection, static_cast<int32_t>(t)) << oriented;
        EXPECT_EQ(dip, static_cast<int32_t>(p)) << oriented;
    }
}

TEST(DataManager, KivFramesAroundTheLinkCentre)
{
    double halfHeight = 0;
    double halfAngle = 0;
    KivHalfExtent(0, halfHeight, halfAngle);
    EXPECT_NEAR(halfHeight, 0.0175, 1e-9);
    EXPECT_NEAR(halfAngle, 30, 1e-6);

    struct Case {
        double azimuth;
        double left, right;
    };
    // The edges lie 30 degrees to each side, without fractions, and are brought back when they
    // leave the circle: 350 + 30 = 380 becomes 20, and -170 - 30 = -200 becomes 160. A left edge
    // of -20 stays negative.
    const std::vector<Case> cases = {
        { 350, 320, 20 },
        { 10, -20, 40 },
        { 200.5, 170, 230 },
        { -170, 160, -140 },
    };
    for (const Case& c : cases) {
        TDataManager data;
        SetLinks(data, { Link(0, 5, 40), Link(1, 10, 0, c.azimuth) });
        double top = 0, bottom = 0, left = 0, right = 0;
        // A found frame returns its own link number, and 0 means there is none.
        ASSERT_EQ(data.GetKivFrame(2, top, bottom, left, right), 2);
        EXPECT_NEAR(top, 9.9825, 1e-9);
        EXPECT_NEAR(bottom, 10.0175, 1e-9);
        EXPECT_EQ(left, c.left) << c.azimuth;
        EXPECT_EQ(right, c.right) << c.azimuth;
    }

    TDataManager data;
    // The Lum link in the middle makes sure that link numbers count all links, not just the KIV
    // ones: the frames are 1 and 3.
    SetLinks(data, { Link(1, 10, 0, 90), Link(0, 5, 40), Link(1, 20, 0, 180) });
    double top = 0, bottom = 0, left = 0, right = 0;
    EXPECT_EQ(data.GetKivFrame(2, top, bottom, left, right), 0) << "not a KIV link";
    EXPECT_EQ(data.GetKivFrame(4, top, bottom, left, right), 0);
    EXPECT_EQ(data.GetKivFrame(0, top, bottom, left, right), 0);
    EXPECT_EQ(data.SetKivFrame(2, 1, 2, 3, 4), 0);

    // The walk needs its window set first. It then gives frame 1, skips link 2, gives frame 3 and
    // ends with 0.
    data.BeginIteration(40, 5);
    EXPECT_EQ(data.GetNextKivFrame(top, bottom, left, right), 1);
    EXPECT_EQ(left, 60);
    EXPECT_EQ(data.GetNextKivFrame(top, bottom, left, right), 3);
    EXPECT_NEAR(top, 19.9825, 1e-9);
    EXPECT_EQ(data.GetNextKivFrame(top, bottom, left, right), 0);

    // The link stores the centre of the given edges: (30 + 31) / 2 = 30.5 and (100 + 140) / 2 =
    // 120.
    EXPECT_EQ(data.SetKivFrame(3, 30, 31, 100, 140), 3);
    tagImageLinkInfo link {};
    ASSERT_TRUE(data.GetImageLink(3, link));
    EXPECT_EQ(link.Values[0], 30.5);
    EXPECT_EQ(link.Values[2], 120);
}

TEST(DataManager, WalkGivesTheRecordsInsideTheWindow)
{
    TDataManager data;
    SetLinks(data, { Link(0, 5, 40) });
    UseTemplate(data, { REC_DEPTH, REC_DIR_DIP });
    for (double depth : { 10.0, 11.0, 12.0, 13.0 })
        ASSERT_GT(AddDiscontinuity(data, depth), 0);
    ASSERT_GT(AddWidth(data, 11.2), 0);

    // The window is given bottom first on purpose; the order of its two depths must not matter.
    ASSERT_TRUE(data.BeginIteration(12.5, 10.5));
    std::vector<int32_t> got;
    // Any value but 0 starts the loop. The closing 0 is stored too, which is why the expected list
    // ends with it.
    for (int32_t n = -1; n != 0;) {
        data.NextRecordIndex(1, n);
        got.push_back(n);
    }
    EXPECT_EQ((std::vector<int32_t> { 2, 3, 0 }), got);
    int32_t n = -1;
    data.NextRecordIndex(1, n);
    EXPECT_EQ(n, 0) << "the walk stays done";
    // Each kind keeps its own position, so the finished walk over discontinuities (1) does not
    // affect the one over widths (2). The number passed in does not steer the walk.
    data.NextRecordIndex(2, n);
    EXPECT_EQ(n, 1);
    data.NextRecordIndex(2, n);
    EXPECT_EQ(n, 0);
    data.NextRecordIndex(4, n);
    EXPECT_EQ(n, 0) << "no comments";
    n = 77;
    data.NextRecordIndex(3, n);
    EXPECT_EQ(n, 77) << "another kind leaves the output";

    ASSERT_TRUE(data.BeginIteration(30, 20));
    data.NextRecordIndex(1, n);
    EXPECT_EQ(n, 0) << "an empty window";
}

TEST(DataManager, LinksRangeAndWidthLinks)
{
    TDataManager data;
    double top = 0, bottom = 0;
    data.GetRange(top, bottom);
    EXPECT_GT(top, bottom) << "empty at first";
    double pairTop[2] {}, pairBottom[2] {};
    EXPECT_FALSE(data.GetAdjustedRange(pairTop, pairBottom));

    // Only the Lum links form the range: the smallest top is 8 and the largest bottom 20. The KIV
    // frame at 3 m does not extend it.
    SetLinks(data, { Link(1, 3, 0), Link(0, 10, 20), Link(0, 8, 15) });
    data.GetRange(top, bottom);
    EXPECT_EQ(top, 8);
    EXPECT_EQ(bottom, 20);
    EXPECT_EQ(data.GetTopDepth(), 8);
    ASSERT_TRUE(data.GetAdjustedRange(pairTop, pairBottom));
    EXPECT_EQ(pairTop[0], 8);
    EXPECT_EQ(pairBottom[1], 20);
    EXPECT_EQ(data.DepthAdjust()->Top(), 8);

    tagImageLinkInfo link {};
    EXPECT_FALSE(data.GetImageLink(0, link));
    EXPECT_FALSE(data.GetImageLink(4, link));
    EXPECT_TRUE(data.GetImageLink(3, link));
    // A refused call must leave the old links in place, which the count of 3 below confirms.
    std::vector<tagImageLinkInfo> tooMany(129, Link(0, 1, 2));
    EXPECT_FALSE(data.SetImageLinks(129, tooMany.data()));
    EXPECT_FALSE(data.SetImageLinks(-1, tooMany.data()));
    EXPECT_EQ(data.GetImageLinkCount(), 3);

    UseTemplate(data, { REC_DEPTH });
    ASSERT_EQ(AddDiscontinuity(data, 12), 1);
    ASSERT_EQ(AddWidth(data, 12), 1);
    EXPECT_FALSE(data.HasLinkedWidth(1));
    // The arguments are the discontinuity, the width and the width value, in that order. The link
    // can be looked up from either side until it is cleared.
    EXPECT_TRUE(data.SetWidthLink(1, 1, 1.5));
    EXPECT_TRUE(data.HasLinkedWidth(1));
    EXPECT_EQ(data.FindDiscontinuityOfWidth(1), 1);
    EXPECT_TRUE(data.ClearWidthLink(1));
    EXPECT_FALSE(data.HasLinkedWidth(1));
    EXPECT_FALSE(data.SetWidthLink(2, 1, 1.5)) << "no such discontinuity";
}

// The identifier decides: REC_DIR_DIP gives 6, REC_STR_RIGHT 7 and REC_STR_DIP 5, which is also
// the default without an orientation item. Where several are present, the earliest in the template
// wins.
TEST(DataManager, RecorderConventionIsTheFirstOrientationItem)
{
    struct Case {
        std::vector<const char*> items;
        int expected;
    };
    const std::vector<Case> cases = {
        { {}, 5 },
        { { REC_DEPTH }, 5 },
        { { REC_DEPTH, REC_DIR_DIP, REC_STR_DIP }, 6 },
        { { REC_STR_RIGHT, REC_DIR_DIP }, 7 },
        { { REC_STR_DIP }, 5 },
    };
    for (const Case& c : cases) {
        TDataManager data;
        UseTemplate(data, c.items);
        EXPECT_EQ(data.RecorderConvention(), c.expected) << c.items.size();
    }
}

TEST(DataManager, SensorPointsAreAddedInDepthOrder)
{
    TDataManager data;
    SetLinks(data, { Link(0, 5, 40) });
    TStaticListSortDouble list(sizeof(tagDirectionPoint), 10, 10, 10, 0);
    // Added deepest first, so that the order has to come from the sorting list. The point at 50 m
    // lies below the range, which ends at 40 m.
    for (double depth : { 50.0, 20.0, 10.0 }) {
        tagDirectionPoint p {};
        p.recordedDepth = depth;
        p.inclination = -80;
        p.origin = 3;
        list.Add(&p);
    }
    // A refused point does not make the whole call fail.
    EXPECT_TRUE(data.AddSensorDirectionPoints(list));
    ASSERT_EQ(data.DirectionAdjust()->GetCount(), 2) << "the first point outside the range is refused";
    tagDirectionPoint first {};
    data.DirectionAdjust()->GetPoint(1, first);
    EXPECT_EQ(first.recordedDepth, 10);
}

// Each text keeps room for its terminating zero: a title holds 127 characters, and the first short
// text 9, so "9AB" is cut off. The result is read through a free function, not through the
// document that set it.
TEST(DataManager, OldHeaderTextsAreCutToTheirFields)
{
    TDataManager data;
    const std::string longTitle(300, 'a');
    data.SetOldHeaderTexts(longTitle.c_str(), "second", "0123456789AB", "t");
    EXPECT_EQ(std::strlen(OldHeaderTexts().Title1), 127u);
    EXPECT_STREQ(OldHeaderTexts().Title2, "second");
    EXPECT_STREQ(OldHeaderTexts().Text1, "012345678");
    EXPECT_STREQ(OldHeaderTexts().Text2, "t");
}
