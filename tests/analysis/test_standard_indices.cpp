/*
 * Checks the standard SpO2 indices, computed from a series of one value per second in which 50 to
 * 100 is valid. A drop is a stretch of at least 10 seconds that lies 3 or 4 points or more below a
 * baseline, the mean of the valid values in the 120 seconds before it, of which there must be at
 * least 60. Built series fix the drop rules and the figures, and a session shows that artifact
 * ranges are left out. DropsByDefinition then judges the computation on random series.
 */
#include "analysis/standard_indices.h"
#include "tests/analysis/sample_sequences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

namespace {

// First second and length of each counted drop.
using Spans = std::vector<std::pair<int32_t, int32_t>>;

// Drops the baseline and sums, so that a table row need only state where a drop lies.
Spans SpansOf(const std::vector<BaselineDrop>& drops)
{
    Spans spans;
    for (const BaselineDrop& d : drops)
        spans.emplace_back(d.first, d.length);
    return spans;
}

// A minute at 95: the least a baseline needs, so a drop may start at second 60.
const Values kMinute = Repeat(95, 60);

// The tolerance is relative, so expected has to be above 0. The assertion returns from this helper
// before an empty optional can be read.
void ExpectNear(const std::optional<double>& actual, double expected)
{
    ASSERT_TRUE(actual.has_value());
    EXPECT_NEAR(*actual, expected, 1e-6 * expected);
}

} // namespace

TEST(StandardIndices, DropScan)
{
    struct Case
    {
        const char* why;
        Values spo2;
        Spans drops3;
        Spans drops4;
    };
    // In the exact comparison the baseline sum is 59 * 95 + 94 = 5699 over 60 seconds, and (92 +
    // 3) * 60 = 5700 is larger, so 92 is not 3 points below. For the reach of the baseline, second
    // 120 looks back on seconds 0 to 119 with 60 valid ones; at second 121 the window starts at 1
    // and holds only 59.
    const Case cases[] = {
        {"a minute of baseline, then 4 points below it for 10 s: a drop of both kinds",
         Cat({kMinute, Repeat(91, 10), Repeat(95, 5)}),
         {{60, 10}},
         {{60, 10}}},
        {"exactly 3 points below: a 3-point drop, not a 4-point one",
         Cat({kMinute, Repeat(92, 10), Repeat(95, 5)}),
         {{60, 10}},
         {}},
        {"2 points below is no drop", Cat({kMinute, Repeat(93, 10), Repeat(95, 5)}), {}, {}},
        {"9 seconds below is too short", Cat({kMinute, Repeat(91, 9), Repeat(95, 5)}), {}, {}},
        {"a drop still open when the recording ends is judged by its length",
         Cat({kMinute, Repeat(91, 10)}),
         {{60, 10}},
         {{60, 10}}},
        {"59 valid seconds are no baseline: the fall at 59 cannot start a drop, the one that "
         "starts at 60 lasts 9 s",
         Cat({Repeat(95, 59), Repeat(90, 10), Repeat(95, 5)}),
         {},
         {}},
        {"only valid seconds make the baseline: 30 invalid seconds at the start delay the first "
         "drop",
         Cat({Repeat(0, 30), kMinute, Repeat(90, 10), Repeat(95, 5)}),
         {{90, 10}},
         {{90, 10}}},
        {"the baseline reaches exactly 120 s back: a minute of baseline and a minute of "
         "invalid values still let a drop start",
         Cat({kMinute, Repeat(0, 60), Repeat(90, 10), Repeat(95, 5)}),
         {{120, 10}},
         {{120, 10}}},
        {"one invalid second more and the first valid second has left the baseline",
         Cat({kMinute, Repeat(0, 61), Repeat(90, 10), Repeat(95, 5)}),
         {},
         {}},
        {"a drop keeps the baseline of its first second: a deeper fall goes on in the same drop",
         Cat({kMinute, Repeat(91, 5), Repeat(85, 10), Repeat(95, 5)}),
         {{60, 15}},
         {{60, 15}}},
        {"an invalid second ends a drop: two halves of 6 s, neither counted",
         Cat({kMinute, Repeat(91, 6), {0}, Repeat(91, 6), Repeat(95, 5)}),
         {},
         {}},
        {"a value below 50 is invalid and ends a drop as a 0 does",
         Cat({kMinute, Repeat(91, 6), {49}, Repeat(91, 6), Repeat(95, 5)}),
         {},
         {}},
        {"a value above 100 is invalid too",
         Cat({kMinute, Repeat(91, 6), {101}, Repeat(91, 6), Repeat(95, 5)}),
         {},
         {}},
        {"values below 50 are not in the baseline: 60 of them are no minute of baseline",
         Cat({Repeat(40, 60), Repeat(90, 10)}),
         {},
         {}},
        {"50 is valid: a minute at 50 is a baseline",
         Cat({Repeat(50, 60), Repeat(46, 10)}),
         {},
         {}},
        {"the comparison is exact: 92 is 2.98 points below a baseline of 94.98, no 3-point drop",
         Cat({Repeat(95, 59), {94}, Repeat(92, 10), Repeat(95, 5)}),
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const StandardIndices s = ComputeStandardIndices(c.spo2);
        EXPECT_EQ(SpansOf(s.drops3), c.drops3);
        EXPECT_EQ(SpansOf(s.drops4), c.drops4);
    }
}

TEST(StandardIndices, FiguresOfAnHourOfValidTime)
{
    // One hour of valid time with a 10-second fall from 95 to 88; half an hour of
    // invalid values (0, below 50, above 100) does not count in any figure.
    const Values spo2 = Cat({kMinute, Repeat(88, 10), Repeat(95, 1800), Repeat(0, 600),
                             Repeat(30, 600), Repeat(127, 600), Repeat(95, 1730)});
    const StandardIndices s = ComputeStandardIndices(spo2);
    // 60 + 10 + 1800 + 1730 seconds are valid; the three blocks of 600 between them are not.
    EXPECT_EQ(s.validSeconds, 3600);
    EXPECT_EQ(s.secondsBelow90, 10);
    ExpectNear(s.meanSpO2, (3590 * 95 + 10 * 88) / 3600.0);
    EXPECT_EQ(s.nadir, 88);
    ExpectNear(s.t90Percent, 100.0 * 10 / 3600);
    ExpectNear(s.ct90Minutes, 10 / 60.0);
    // The rate is per hour of valid time: one drop in 3600 valid seconds is 1.0, where the 5400
    // seconds recorded would give 0.67.
    ExpectNear(s.odi3, 1.0);
    ExpectNear(s.odi4, 1.0);
    // 7 points below a baseline of 95 for 10 s: 70 %·s in one hour.
    ExpectNear(s.desaturationArea, 70 / 60.0);
    ASSERT_EQ(s.drops3.size(), 1u);
    // In order: first second, length, sum and count of the baseline values, and the sum of the
    // drop's own values, 10 * 88 = 880. Together they give the area without rounding: 10 * 5700 /
    // 60 - 880 = 70.
    EXPECT_EQ(s.drops3[0], (BaselineDrop{60, 10, 60 * 95, 60, 880}));
}

TEST(StandardIndices, AreaTakesEachDropsOwnBaselineUnrounded)
{
    // The baseline of the second drop is the mean of 60 × 95 and 60 × 94: 94.5.
    const Values spo2 = Cat({kMinute, Repeat(94, 60), Repeat(91, 10), Repeat(95, 3470)});
    const StandardIndices s = ComputeStandardIndices(spo2);
    // At second 120 the window holds both minutes, 11340 / 120 = 94.5, so 91 lies 3.5 points
    // below. The step from 95 to 94 at second 60 is only 1 point and starts no drop.
    ASSERT_EQ(SpansOf(s.drops3), (Spans{{120, 10}}));
    EXPECT_EQ(s.validSeconds, 3600);
    // 10 seconds at 3.5 points make 35 %·s; a baseline rounded to 94 or 95 would make 30 or 40.
    ExpectNear(s.desaturationArea, 10 * 3.5 / 60);
}

TEST(StandardIndices, WithoutValidSecondsEveryFigureIsEmpty)
{
    // One series for each way to have no valid second: no samples, zeros, values below 50 and
    // values above 100. The figures must then be absent, not 0.
    for (const Values& spo2 : {Values{}, Repeat(0, 4000), Repeat(45, 4000), Repeat(110, 10)}) {
        const StandardIndices s = ComputeStandardIndices(spo2);
        EXPECT_EQ(s.validSeconds, 0);
        EXPECT_FALSE(s.meanSpO2 || s.nadir || s.t90Percent || s.ct90Minutes || s.odi3 || s.odi4 ||
                     s.desaturationArea);
        EXPECT_TRUE(s.drops3.empty() && s.drops4.empty());
    }
}

TEST(StandardIndices, ArtifactRangesAreLeftOut)
{
    // The analysed series blanks the marked seconds; a drop marked as artifact is
    // gone, and so are its seconds from the valid time.
    CSessionData record;
    FillRecord(record, Cat({kMinute, Repeat(88, 10), Repeat(95, 60)}), Repeat(70, 130));
    record.RunAnalysis(AnalysisCriteria());
    EXPECT_EQ(ComputeStandardIndices(record.Analysis().m_spo2Series).drops3.size(), 1u);

    // Seconds 55 to 74 cover the whole drop, 60 to 69, and some baseline on either side.
    record.ReplaceArtifacts({{55, 20}});
    record.RunAnalysis(AnalysisCriteria());
    const StandardIndices s = ComputeStandardIndices(record.Analysis().m_spo2Series);
    EXPECT_TRUE(s.drops3.empty());
    // 130 recorded seconds less the 20 marked. The 88s were all among those, so the lowest value
    // left is 95.
    EXPECT_EQ(s.validSeconds, 110);
    EXPECT_EQ(s.nadir, 95);
}

namespace {

// The drops by the definition read literally: the baseline of every second summed
// afresh over the 120 seconds before it.
std::vector<BaselineDrop> DropsByDefinition(const Values& v, int32_t points)
{
    auto valid = [&](size_t k) { return v[k] >= 50 && v[k] <= 100; };
    std::vector<BaselineDrop> drops;
    size_t i = 0;
    while (i < v.size()) {
        int64_t s = 0;
        int32_t c = 0;
        // Takes the seconds [i - 120, i), cut off at the start of the series; i is unsigned, so i
        // - 120 would wrap around for the first 120 seconds.
        for (size_t k = i < 120 ? 0 : i - 120; k < i; ++k)
            if (valid(k)) {
                s += v[k];
                ++c;
            }
        // Tests v[k] + points <= s / c multiplied out by c, which keeps it in whole numbers and
        // exact. With c = 0 it would divide nothing and prove nothing, so the count is tested
        // first below.
        auto below = [&](size_t k) { return valid(k) && (v[k] + points) * c <= s; };
        if (c < 60 || !below(i)) {
            ++i;
            continue;
        }
        size_t end = i;
        int64_t sum = 0;
        // s and c stay those of second i for the whole stretch, so the low values of the drop do
        // not pull its own baseline down.
        for (; end < v.size() && below(end); ++end)
            sum += v[end];
        if (end - i >= 10)
            drops.push_back({static_cast<int32_t>(i), static_cast<int32_t>(end - i), s, c, sum});
        // Goes on behind the stretch even if it was too short to count, so a stretch of 9 seconds
        // is not tried again from its second value.
        i = end;
    }
    return drops;
}

} // namespace

TEST(StandardIndices, RandomNightsFindTheDropsOfTheDefinition)
{
    // Wandering SpO2 with dips of every depth, stretches of 0, values below 50 and
    // above 100: the running baseline must agree with the one summed afresh.
    std::mt19937 random(7);
    // Counts the drops over all nights, since agreement on series without drops would show
    // nothing.
    size_t found = 0;
    for (int night = 0; night < 20; ++night) {
        SCOPED_TRACE(night);
        Values v;
        int32_t level = 95;
        while (v.size() < 3000) {
            const uint32_t r = random();
            // One draw picks the kind of stretch, its length and its value. A dip leaves level as
            // it was, so the series returns to it afterwards, and the clamp to 85 to 100 keeps the
            // wandering values valid.
            if (r % 40 == 0)
                v.insert(v.end(), r % 150, r % 3 == 0 ? 0 : r % 3 == 1 ? 45 : 110);
            else if (r % 15 == 0)
                v.insert(v.end(), 5 + r % 20, level - static_cast<int32_t>(r % 9));
            else
                v.push_back(level = std::clamp(level + static_cast<int32_t>(r % 3) - 1, 85, 100));
        }
        const StandardIndices s = ComputeStandardIndices(v);
        EXPECT_EQ(s.drops3, DropsByDefinition(v, 3));
        EXPECT_EQ(s.drops4, DropsByDefinition(v, 4));
        found += s.drops3.size();
    }
    EXPECT_GT(found, 100u) << "nights with drops enough to tell";
}
