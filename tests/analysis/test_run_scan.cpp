/*
 * Checks the scanner that finds unbroken falls and rises in a value series and keeps those that
 * meet the criteria. An event is keyed by the index its run starts from and holds the start value,
 * the end value and the duration. A table of small sequences fixes the rules by example.
 * ReferenceScan, a plain form of the same rules, then judges the scanner on random series, read in
 * one call and in growing pieces.
 */
#include "analysis/run_scan.h"
#include "tests/analysis/sample_sequences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace {

using Events = std::map<int32_t, EventRecord>;

// In order: minimum duration, minimum change, falls only. Here that is a fall of at least 4 points
// over at least 10 samples.
constexpr RunCriteria kDesat{10, 4, true}; // the initial desaturation criteria
constexpr RunCriteria kPulse{8, 6, false}; // the initial pulse criteria

Events Scan(const Values& v, const RunCriteria& c)
{
    Events events;
    ScanRuns(v.data(), v.size(), c, events);
    return events;
}

} // namespace

TEST(RunScan, EventsOfSmallSequences)
{
    struct Case
    {
        const char* why;
        Values values;
        RunCriteria criteria;
        Events events;
    };
    // In the first row the plateau of 96 ends at index 2 and the last 91 is at index 12, so the
    // event has key 2 and duration 12 - 2 = 10. In the row of the long plateau the fall takes 10
    // samples and the held 87 adds 171, which makes 181, one more than the longest run accepted.
    const Case cases[] = {
        {"worked example: the fall starts at the plateau's last sample and takes in equal "
         "neighbours",
         {96, 96, 96, 95, 95, 94, 93, 93, 92, 92, 91, 91, 91, 92},
         kDesat,
         {{2, {96, 91, 10}}}},
        {"a fall of exactly the drop over exactly the duration is an event",
         Cat({{98}, Linear(97, 94, 9)}),
         kDesat,
         {{0, {98, 94, 10}}}},
        {"one sample shorter is not", Cat({{98}, Linear(97, 94, 8)}), kDesat, {}},
        {"one point smaller is not", Cat({{98}, Linear(97, 95, 9)}), kDesat, {}},
        {"a fall of duration 180 is accepted",
         Cat({Linear(100, 90, 180), {91}}),
         kDesat,
         {{0, {100, 90, 180}}}},
        {"a fall of duration 181 yields nothing, not a shortened event",
         Cat({Linear(100, 90, 181), {91}}),
         kDesat,
         {}},
        {"a plateau after a fall belongs to the fall, and may make it too long",
         Cat({Linear(97, 87, 10), Repeat(87, 171), {88}}),
         kDesat,
         {}},
        {"a 0 inside a fall ends the run; the rest is judged on its own",
         Cat({Linear(99, 89, 10), {0}, Linear(88, 78, 10)}),
         kDesat,
         {{0, {99, 89, 10}}, {12, {88, 78, 10}}}},
        {"leading zeros: the first run begins at the first valid sample",
         Cat({Repeat(0, 3), Linear(96, 86, 10)}),
         kDesat,
         {{3, {96, 86, 10}}}},
        {"zeros after a plateau: the scan starts again behind them",
         Cat({Repeat(95, 4), Repeat(0, 2), Repeat(96, 3), Linear(96, 90, 12)}),
         kDesat,
         {{9, {96, 90, 12}}}},
        {"data ending mid-fall: the run ends at the last sample and is judged",
         Cat({Repeat(97, 3), Linear(97, 92, 10)}),
         kDesat,
         {{3, {97, 92, 10}}}},
        {"a rising SpO2 run is never a desaturation", Linear(80, 100, 20), kDesat, {}},
        {"a rising pulse run of 6 bpm over 8 samples is a pulse event",
         Cat({Repeat(70, 2), Linear(70, 76, 8), {75}}),
         kPulse,
         {{2, {70, 76, 8}}}},
        {"pulse events in both directions share the turning sample",
         Cat({Linear(70, 80, 10), Linear(79, 70, 9), {71}}),
         kPulse,
         {{0, {70, 80, 10}}, {10, {80, 70, 10}}}},
        {"all zeros", Repeat(0, 50), kDesat, {}},
        {"one sample", {95}, kDesat, {}},
        {"no samples", {}, kDesat, {}},
        {"a single valid sample between zeros starts no run", {0, 90, 0, 0}, kDesat, {}},
        {"criteria of 0 make every step of a fall an event",
         {95, 94, 95, 93},
         RunCriteria{0, 0, true},
         {{0, {95, 94, 1}}, {2, {95, 93, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Scan(c.values, c.criteria), c.events);
    }
}

namespace {

// The scan step by step as the analysis defines it, kept simple to judge the fast
// scanner by.
Events ReferenceScan(const Values& v, const RunCriteria& c)
{
    Events events;
    const size_t n = v.size();
    size_t r = 0;
    while (r < n && v[r] == 0)
        ++r;
    // v[r] is never 0 here: zeros are skipped before the loop and behind a plateau, and a run ends
    // on a non-zero sample.
    while (r < n) {
        const int32_t h = v[r];
        size_t s = r + 1;
        while (s < n && v[s] == h)
            ++s;
        if (s >= n)
            break;
        // A plateau that meets a 0 starts no run, so the scan begins again at the first valid
        // sample behind the zeros.
        if (v[s] == 0) {
            while (s < n && v[s] == 0)
                ++s;
            r = s;
            continue;
        }
        // The run counts from the plateau's last sample, so the time spent on the plateau before
        // it adds nothing to the duration.
        const size_t m = s - 1;
        const bool falling = v[s] < h;
        size_t o = s;
        // Equal neighbours carry the run on; a turn, a 0 or the end of the data stops it.
        while (o + 1 < n && v[o + 1] != 0 && (falling ? v[o + 1] <= v[o] : v[o + 1] >= v[o]))
            ++o;
        const int32_t t = v[o];
        const auto d = static_cast<int32_t>(o - m);
        // A run that is too long is dropped whole, not shortened to the limit.
        if (d >= c.minDuration && std::abs(h - t) >= c.minChange && d <= MaxEventDuration &&
            (!c.fallsOnly || t < h))
            events[static_cast<int32_t>(m)] = {h, t, d};
        if (o == n - 1)
            break;
        // Go on from the run's last sample, not the one behind it, so that a rise and the fall
        // after it share the turning sample: 70 to 80 to 70 gives events at 0 and at 10. If a 0
        // stopped the run, the next round meets it and skips it.
        r = o;
    }
    return events;
}

// A series that wanders: steps of -2 to 2, holds, runs of zeros, long slides.
Values Wander(std::mt19937& random, size_t n)
{
    Values v;
    int32_t value = 90;
    while (v.size() < n) {
        const uint32_t what = random() % 20;
        if (what == 0) {
            v.insert(v.end(), 1 + random() % 4, 0);
        } else if (what == 1) {
            const int32_t slope = random() % 2 == 0 ? -1 : 1;
            // A slide moves one way on about a third of its samples and holds on the rest. With up
            // to 199 samples, runs can fall on either side of the duration limit.
            for (uint32_t k = random() % 200; k > 0; --k) {
                // The lower bound of 1 keeps a wandering value from turning into an invalid 0, so
                // zeros come only from the first branch.
                value = std::clamp(value + (random() % 3 == 0 ? slope : 0), 1, 255);
                v.push_back(value);
            }
        } else {
            value = std::clamp(value + static_cast<int32_t>(random() % 5) - 2, 1, 255);
            v.insert(v.end(), 1 + random() % 3, value);
        }
    }
    // The last stretch may have run past n.
    v.resize(n);
    return v;
}

} // namespace

TEST(RunScan, MatchesTheStepByStepScanInWholeAndInPieces)
{
    // A fixed seed gives the same series on each run, so a failing round can be repeated.
    std::mt19937 random(5);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const Values v = Wander(random, 1 + random() % 2000);
        const RunCriteria c{static_cast<int32_t>(random() % 12), static_cast<int32_t>(random() % 6),
                            random() % 2 == 0};
        const Events expected = ReferenceScan(v, c);
        EXPECT_EQ(Scan(v, c), expected);

        Events pieces;
        RunScanner scanner(c, pieces);
        // Each call passes a longer prefix of the same array, the first one empty. A run that
        // reaches the limit may still grow, so Finish has to come last, with the full size, to
        // settle the run left open.
        for (size_t limit = 0; limit < v.size(); limit += 1 + random() % 40)
            scanner.Scan(v.data(), limit);
        scanner.Finish(v.data(), v.size());
        EXPECT_EQ(pieces, expected);
    }
}
