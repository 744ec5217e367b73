#include "sheets/DepthGraphLayout.h"
#include "model/ValueText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Every character 7 pixels wide, every text 12 high.
void Extent(const std::string& text, int& width, int& height)
{
    width = static_cast<int>(text.size()) * 7;
    height = 12;
}

tagDepthGraphInput Input(std::vector<tagDepthPair> points = {})
{
    tagDepthGraphInput in;
    in.top = { 10, 10 };
    in.bottom = { 12, 12.02 };
    in.topEnd = in.top;
    in.bottomEnd = in.bottom;
    in.points = std::move(points);
    in.horizontalTitle = "Recorded Depth (m)";
    in.verticalTitle = "Adjusted Depth (m)";
    return in;
}

bool HasText(const tagDepthGraph& g, const std::string& text)
{
    return std::any_of(g.texts.begin(), g.texts.end(), [&](const tagGraphText& t) { return t.text == text; });
}

int Count(const tagDepthGraph& g, TGraphPen pen)
{
    return static_cast<int>(
        std::count_if(g.lines.begin(), g.lines.end(), [&](const tagGraphLine& l) { return l.pen == pen; }));
}

bool HasLine(const tagDepthGraph& g, TGraphPen pen, int x1, int y1, int x2, int y2)
{
    return std::any_of(g.lines.begin(), g.lines.end(), [&](const tagGraphLine& l) {
        return l.pen == pen && l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2;
    });
}

struct MetresUnit {
    MetresUnit()
        : previous(SetLengthUnit(0))
    {
        SetLengthUnit(1);
    }
    ~MetresUnit() { SetLengthUnit(previous); }
    int previous;
};

} // namespace

TEST(DepthGraphLayout, AxesFollowTheMillimetreLayoutOfThePaintBox)
{
    MetresUnit metres;
    const tagDepthGraph g = LayoutDepthGraph(Input(), Extent);
    // At 96 pixels per inch: tick 5, margin 11, mark 7; "-88888.888" is 70 x 12.
    EXPECT_EQ(g.x0, 86);
    EXPECT_EQ(g.y0, 299);
    EXPECT_EQ(g.xEnd, 501);
    EXPECT_EQ(g.plotWidth, 345);
    EXPECT_EQ(g.y1, 28);
    EXPECT_EQ(g.plotHeight, 260);
    EXPECT_TRUE(HasLine(g, TGraphPen::Axis, 86, 299, 501, 299));
    EXPECT_TRUE(HasLine(g, TGraphPen::Axis, 86, 299, 86, 28));
    // Titles: centred under the plot, and over the vertical axis.
    const tagGraphText& h = g.texts[0];
    EXPECT_EQ(h.left, 86 + 345 / 2 - 18 * 7 / 2);
    EXPECT_EQ(h.top, 299 + 12 + 11);
    const tagGraphText& v = g.texts[1];
    EXPECT_EQ(v.left, 86 - 18 * 7 / 2);
    EXPECT_EQ(v.top, 28 - 12 - 5);
}

TEST(DepthGraphLayout, MarksSitAtTheMappedPixels)
{
    MetresUnit metres;
    const tagDepthGraph g = LayoutDepthGraph(Input({ { 11, 11.01 } }), Extent);
    ASSERT_TRUE(g.mapped);
    // x = 86 + trunc(345 * 1 / 2), y = 299 - trunc(260 * 1.01 / 2.02).
    EXPECT_TRUE(HasLine(g, TGraphPen::Mark, 258, 169 - 3, 258, 169 + 4));
    EXPECT_TRUE(HasLine(g, TGraphPen::Mark, 258 - 3, 169, 258 + 4, 169));
    // The document's ends: top at the origin, bottom at the plot's far corner.
    EXPECT_TRUE(HasLine(g, TGraphPen::Mark, 86, 299 - 3, 86, 299 + 4));
    EXPECT_TRUE(HasLine(g, TGraphPen::Mark, 431, 39 - 3, 431, 39 + 4));
    EXPECT_TRUE(HasLine(g, TGraphPen::Adjustment, 86, 299, 431, 39));
    EXPECT_EQ(Count(g, TGraphPen::Mark), 6);
    EXPECT_EQ(Count(g, TGraphPen::Additional), 0);
    for (const char* text : { "10.000", "12.000", "11.000", "11.010", "12.020" })
        EXPECT_TRUE(HasText(g, text)) << text;

    tagDepthGraphInput lines = Input({ { 11, 11.01 } });
    lines.additionalLines = true;
    const tagDepthGraph withLines = LayoutDepthGraph(lines, Extent);
    EXPECT_EQ(Count(withLines, TGraphPen::Additional), 6);
    EXPECT_TRUE(HasLine(withLines, TGraphPen::Additional, 258, 299, 258, 169));
    EXPECT_TRUE(HasLine(withLines, TGraphPen::Additional, 86, 169, 258, 169));
}

TEST(DepthGraphLayout, LabelsThatWouldOverlapAreLeftOut)
{
    MetresUnit metres;
    // 11.000 and 11.010 lie 1 pixel apart on the recorded axis, far closer
    // than a label is wide; their adjusted depths lie well apart.
    const tagDepthGraph g = LayoutDepthGraph(Input({ { 11.0, 10.5 }, { 11.01, 11.5 } }), Extent);
    EXPECT_TRUE(HasText(g, "11.000"));
    EXPECT_FALSE(HasText(g, "11.010"));
    EXPECT_TRUE(HasText(g, "10.500"));
    EXPECT_TRUE(HasText(g, "11.500"));
    // A point next to the top loses its labels, the top keeps its own.
    const tagDepthGraph nearTop = LayoutDepthGraph(Input({ { 10.01, 10.011 } }), Extent);
    EXPECT_TRUE(HasText(nearTop, "10.000"));
    EXPECT_FALSE(HasText(nearTop, "10.010"));
    EXPECT_FALSE(HasText(nearTop, "10.011"));
    // In a small box the bottom's recorded label would cover the top's and
    // goes; its adjusted label, well above, stays.
    tagDepthGraphInput small = Input();
    small.width = 200;
    small.height = 120;
    small.bottom = { 10.002, 10.5 };
    small.bottomEnd = small.bottom;
    const tagDepthGraph g2 = LayoutDepthGraph(small, Extent);
    EXPECT_TRUE(HasText(g2, "10.000"));
    EXPECT_FALSE(HasText(g2, "10.002"));
    // Once beside the vertical axis, once over the adjustment line's end.
    EXPECT_EQ(std::count_if(
                  g2.texts.begin(), g2.texts.end(), [](const tagGraphText& t) { return t.text == "10.500"; }),
        2);
}

TEST(DepthGraphLayout, VerticalLabelNearTheOriginPushesTheHorizontalOneDown)
{
    MetresUnit metres;
    const tagDepthGraph g = LayoutDepthGraph(Input(), Extent);
    // The top's vertical label is centred on y0 and reaches 6 pixels below
    // it, past the tick labels' line at y0 + 5.
    const auto top = std::find_if(
        g.texts.begin() + 2, g.texts.end(), [](const tagGraphText& t) { return t.text == "10.000"; });
    ASSERT_NE(top, g.texts.end());
    EXPECT_EQ(top->top, 299 - 6 + 12);
}

TEST(DepthGraphLayout, ZeroOrBrokenSpansDrawAxesTitlesAndEndLabelsOnly)
{
    MetresUnit metres;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        tagDepthPair top;
        tagDepthPair bottom;
    };
    for (const Case& c : { Case { "no recorded span", { 10, 10 }, { 10, 12 } },
             Case { "no adjusted span", { 10, 11 }, { 12, 11 } },
             Case { "not a number", { 10, nan }, { 12, 12 } },
             Case { "infinite", { 10, 10 }, { std::numeric_limits<double>::infinity(), 12 } } }) {
        SCOPED_TRACE(c.name);
        tagDepthGraphInput in = Input({ { 11, 11 } });
        in.top = in.topEnd = c.top;
        in.bottom = in.bottomEnd = c.bottom;
        const tagDepthGraph g = LayoutDepthGraph(in, Extent);
        EXPECT_FALSE(g.mapped);
        EXPECT_EQ(Count(g, TGraphPen::Axis), 2);
        EXPECT_EQ(Count(g, TGraphPen::Mark), 0);
        EXPECT_EQ(Count(g, TGraphPen::Adjustment), 0);
        EXPECT_LE(g.texts.size(), 6u);
        EXPECT_GE(g.texts.size(), 3u);
        for (const tagGraphText& t : g.texts) {
            EXPECT_GE(t.left, -1000);
            EXPECT_LE(t.left, 1000);
        }
    }
}

TEST(DepthGraphLayout, AdditionalLinesStartCheckedUpToSixPoints)
{
    EXPECT_TRUE(AdditionalLinesAtStart(0));
    EXPECT_TRUE(AdditionalLinesAtStart(6));
    EXPECT_FALSE(AdditionalLinesAtStart(7));
}
