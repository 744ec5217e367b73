// The sorted list's search against the interpolated walk it replaced, kept
// here as it was: the same answer on every sorted list, for even, random,
// clustered and repeated keys and for probes at, near and between them.
// AddSorted puts a key before those it equals within the tolerance, so keys
// less than the tolerance apart may stand out of order; there the walk's
// answer hangs on where it started, and both name a record of the same key
// within the tolerance.
#include "model/RecordLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr double kTolerance = 1e-8;

// Scales the key linearly onto 0 to count. With bounds 10 and 30 and three records, key 25 gives
// 15 / 20 * 3 = 2.25, hence 2. It is only a starting point, which WalkFindPosition then corrects
// step by step.
int32_t WalkIndex(double key, double smallest, double largest, uint32_t count)
{
    // Equal bounds would make the division below 0 / 0 or worse.
    if (smallest == largest)
        return 0;
    const double guess = (key - smallest) / (largest - smallest) * count;
    // Written as a negated comparison so that a NaN guess also ends here; converting NaN to an
    // integer is undefined.
    if (!(guess > 0))
        return 0;
    // Caught before the cast, because a guess beyond the int32_t range could not be converted.
    if (guess >= count)
        return static_cast<int32_t>(count);
    return static_cast<int32_t>(std::trunc(guess));
}

// Answers with a 1-based position: the first record within the tolerance of the key, or else the
// last record below it. In 10, 20, 30 both 20 and 25 give 2. Zero means an empty list or a key
// above the largest, and a key at or below the smallest gives 1. NaN fails each comparison and
// also ends at 1.
int32_t WalkFindPosition(const TStaticListSortDouble& list, double key)
{
    const int32_t count = list.Count();
    if (count == 0 || key > list.Largest())
        return 0;
    if (key <= list.Smallest())
        return 1;
    // From here i is zero-based while KeyAt counts from 1, so record i is read as KeyAt(i + 1).
    // The clamp keeps the start on a real record when the interpolation gives 0.
    int32_t i = std::clamp(WalkIndex(key, list.Smallest(), list.Largest(), count) - 1, 0, count - 1);
    // A key exactly equal to the largest names the last of its repeats, unlike repeats further up.
    // In 10, 20, 20 the key 20 interpolates to 3 and is answered with 3, not 2.
    if (i == count - 1 && list.KeyAt(count) == key)
        return count;
    // Steps back past records above the key and past those equal to it within the tolerance, so
    // that the walk forward meets a run of repeats at its first record.
    while (key - list.KeyAt(i + 1) <= kTolerance) {
        if (i == 0)
            return 1;
        --i;
    }
    // The count is tested first, so KeyAt(i + 2) is not read past the last record.
    while (i + 1 < count && key - list.KeyAt(i + 2) > kTolerance)
        ++i;
    if (i + 1 < count && std::fabs(list.KeyAt(i + 2) - key) < kTolerance)
        return i + 2;
    return i + 1;
}

// The first position comes from top and the last from bottom. As the search falls back to the
// record below a key, the range can start before top: 15 to 25 in 10, 20, 20, 30 gives 1 to 3.
// When 0 is returned, first and last are left as they were.
int32_t WalkRangeIndexes(
    const TStaticListSortDouble& list, double top, double bottom, int32_t& first, int32_t& last)
{
    const int32_t count = list.Count();
    if (count == 0 || top > list.Largest())
        return 0;
    first = WalkFindPosition(list, top);
    if (bottom > list.Largest()) {
        last = count;
        return 1;
    }
    last = WalkFindPosition(list, bottom);
    // The search names the first of a run of repeats, while the range must take in all of them:
    // bottom 20 in 10, 20, 20, 30 moves from 2 to 3.
    while (last < count && std::fabs(list.KeyAt(last + 1) - bottom) < kTolerance)
        ++last;
    return 1;
}

struct Point {
    double key;
    double value;
};

// Builds the same keys in one of two ways: one AddSorted for each key, or plain adds followed by
// one Sort. Only the first way can leave near-equal keys out of order.
std::unique_ptr<TStaticListSortDouble> ListOf(std::vector<double> keys, bool sortedAdds)
{
    auto list = std::make_unique<TStaticListSortDouble>(sizeof(Point), 32000, 128, 128, 0);
    if (sortedAdds) {
        for (double k : keys) {
            const Point p { k, 0 };
            list->AddSorted(&p);
        }
        return list;
    }
    for (double k : keys) {
        const Point p { k, 0 };
        list->Add(&p);
    }
    list->Sort();
    return list;
}

// Keys of every shape a hole's records take.
std::vector<std::vector<double>> KeySets(std::mt19937& random)
{
    std::uniform_real_distribution<double> hole(0, 1000);
    std::uniform_real_distribution<double> cluster(500, 510);
    std::vector<std::vector<double>> sets;
    for (int count : { 1, 2, 3, 17, 1000, 32000 }) {
        std::vector<double> even, uniform, clustered, repeated, mixed;
        for (int i = 0; i < count; ++i) {
            even.push_back(10.0 + i * 0.01);
            uniform.push_back(hole(random));
            clustered.push_back(cluster(random));
            repeated.push_back(std::round(hole(random) / 100) * 100);
            // Mostly in 10 m, a few far out, some repeats and near repeats.
            const double c = i % 50 == 0 ? hole(random) : cluster(random);
            // About one key in seven repeats an earlier one, shifted by 0, 5e-9 or 1e-8, which is
            // within or right at the tolerance. The empty test protects the modulo at i = 0.
            mixed.push_back(
                i % 7 == 0 && !mixed.empty() ? mixed[random() % mixed.size()] + (random() % 3) * 5e-9 : c);
        }
        for (auto* set : { &even, &uniform, &clustered, &repeated, &mixed })
            sets.push_back(*set);
    }
    sets.push_back({ 5, 5, 5, 5 });
    // The far keys stretch the bounds so much that interpolation starts at the wrong end: 7.5
    // gives 10.5 / 2000003 * 9, which truncates to 0, though it stands at 6.
    sets.push_back({ -3, 0, 0, 0, 0, 7.5, 7.5, 1e6, 2e6 });
    return sets;
}

// Needs a list with at least one record, since it takes a random number modulo the count.
std::vector<double> Probes(const TStaticListSortDouble& list, std::mt19937& random)
{
    std::vector<double> probes { -1e300, 1e300, 0.0, -0.0, std::numeric_limits<double>::quiet_NaN(),
        list.Smallest(), list.Largest() };
    std::uniform_real_distribution<double> hole(-10, 1010);
    for (int i = 0; i < 400; ++i) {
        probes.push_back(hole(random));
        const double k = list.KeyAt(1 + static_cast<int32_t>(random() % list.Count()));
        // The offsets fall inside, on and just outside the tolerance on both sides, where a
        // changed comparison such as < for <= would show.
        for (double d : { 0.0, 1e-9, -1e-9, 1e-8, -1e-8, 1.0000001e-8, -1.0000001e-8, 5e-9, -5e-9, 1e-3 })
            probes.push_back(k + d);
        probes.push_back(std::nextafter(k, 1e300));
        probes.push_back(std::nextafter(k, -1e300));
    }
    return probes;
}

// Equal neighbours count as ordered, and so do lists of no or one record.
bool InOrder(const TStaticListSortDouble& list)
{
    for (int32_t p = 2; p <= list.Count(); ++p)
        if (list.KeyAt(p) < list.KeyAt(p - 1))
            return false;
    return true;
}

// Compares keys instead of positions, for lists where position depends on the starting point. A
// failed ASSERT leaves only this helper, so the calling test carries on.
void ExpectSameKeyAsTheWalk(const TStaticListSortDouble& list, const std::vector<double>& probes)
{
    for (double key : probes) {
        const int32_t found = list.FindPosition(key);
        const int32_t walked = WalkFindPosition(list, key);
        ASSERT_EQ(found == 0, walked == 0) << key;
        if (found != 0) {
            ASSERT_LE(std::fabs(list.KeyAt(found) - list.KeyAt(walked)), 2 * kTolerance) << key;
        }
    }
}

} // namespace

TEST(RecordListsSearch, FindPositionAndRangeAnswerAsTheWalkOnEverySortedList)
{
    std::mt19937 random(21);
    int disordered = 0;
    for (const std::vector<double>& keys : KeySets(random)) {
        for (bool sortedAdds : { true, false }) {
            auto list = ListOf(keys, sortedAdds);
            if (!InOrder(*list)) {
                // Sort must leave strict order, so a disordered list is accepted only from
                // AddSorted.
                ASSERT_TRUE(sortedAdds);
                ++disordered;
                ExpectSameKeyAsTheWalk(*list, Probes(*list, random));
                continue;
            }
            const std::vector<double> probes = Probes(*list, random);
            for (std::size_t i = 0; i < probes.size(); ++i) {
                const double key = probes[i];
                ASSERT_EQ(list->FindPosition(key), WalkFindPosition(*list, key))
                    << "key " << key << " of " << keys.size();
                // The stride pairs a probe with a distant one. There are 7 + 400 * 13 = 5207
                // probes, so probe 1 meets probe 2712.
                const double other = probes[(i * 7919) % probes.size()];
                // Starting both pairs at -1 also checks that a refused range leaves its outputs
                // alone.
                int32_t first = -1, last = -1, walkFirst = -1, walkLast = -1;
                // fmin and fmax put the ends in order and, given one NaN, both return the other
                // number, so a NaN probe becomes a range of a single depth.
                const double top = std::fmin(key, other);
                const double bottom = std::fmax(key, other);
                ASSERT_EQ(RangeIndexes(*list, top, bottom, first, last),
                    WalkRangeIndexes(*list, top, bottom, walkFirst, walkLast));
                ASSERT_EQ(first, walkFirst) << top << " " << bottom;
                ASSERT_EQ(last, walkLast) << top << " " << bottom;
            }
        }
    }
    // The near repeats made some.
    EXPECT_GT(disordered, 0);
}

TEST(RecordListsSearch, FindPositionAnswersAsTheWalkAfterEditsInPlace)
{
    // Bounds that follow deletes and in-place changes, not only adds.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> cluster(100, 101);
    auto list = ListOf({}, true);
    for (int step = 0; step < 4000; ++step) {
        const int32_t count = list->Count();
        // A delete takes a third of the steps, a change in place about a sixth and an add the
        // rest, so the list grows by about one record in six steps while still shrinking often.
        if (count > 0 && random() % 3 == 0) {
            list->Delete(1 + static_cast<int32_t>(random() % count));
        } else if (count > 2 && random() % 4 == 0) {
            // A new key between the neighbours keeps the order.
            const int32_t p = 2 + static_cast<int32_t>(random() % (count - 2));
            // The position runs from 2 to count - 1, so both neighbours exist; this is why the
            // branch asks for more than two records.
            const Point changed { (list->KeyAt(p - 1) + list->KeyAt(p + 1)) / 2, 1 };
            list->Set(p, &changed);
        } else {
            const Point added { random() % 5 == 0 && count > 0
                    ? list->KeyAt(1 + static_cast<int32_t>(random() % count))
                    : cluster(random),
                0 };
            list->AddSorted(&added);
        }
        // The probes below need a record to read and a count to divide by.
        if (list->Count() == 0)
            continue;
        const std::vector<double> probes { cluster(random), list->Smallest(), list->Largest(),
            list->KeyAt(1 + static_cast<int32_t>(random() % list->Count())) };
        if (!InOrder(*list)) {
            ExpectSameKeyAsTheWalk(*list, probes);
            continue;
        }
        for (double key : probes)
            ASSERT_EQ(list->FindPosition(key), WalkFindPosition(*list, key)) << step;
    }
}
