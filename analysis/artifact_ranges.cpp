/*
 * Edits marked ranges on a widened copy of the caller's map, which itself stays unmodified. An
 * edit first enters the requested range, joining neighbours that meet, then cuts it out again when
 * unmarking, and finally clips what is left. Merging has to come before cutting, because the cut
 * looks for one range that covers the whole request.
 */
#include "analysis/artifact_ranges.h"

#include <algorithm>
#include <iterator>

namespace {

// Ends are computed in 64 bits: a range far out may reach past the largest index
// before it is clipped.
int64_t EndOf(const std::pair<const int64_t, int64_t>& range)
{
    return range.first + range.second;
}

using WideRanges = std::map<int64_t, int64_t>;

// Joins the first overlapping or touching pair until none is left.
void Merge(WideRanges& w)
{
    for (auto a = w.begin(); a != w.end();) {
        auto b = std::next(a);
        if (b == w.end())
            break;
        if (b->first <= EndOf(*a)) {
            // The farther end wins, so a range lying inside the first does not shorten it: 10 for
            // 8 and 12 for 2 give 10 for 8. The first range stays current, so its new end is
            // tested against the next neighbour too.
            a->second = std::max(a->second, EndOf(*b) - a->first);
            w.erase(b);
        } else {
            a = b;
        }
    }
}

void Cut(WideRanges& w, int64_t first, int64_t length)
{
    const int64_t end = first + length;
    auto r = std::find_if(w.begin(), w.end(), [&](const auto& range) {
        return range.first <= first && EndOf(range) >= end;
    });
    if (r == w.end())
        return;
    const int64_t rFirst = r->first;
    const int64_t rEnd = EndOf(*r);
    w.erase(r);
    // An empty remainder is not stored. Cutting [12, 14) out of 10 for 5 leaves 10 for 2 and 14
    // for 1.
    if (first - rFirst > 0)
        w.emplace(rFirst, first - rFirst);
    if (rEnd - end > 0)
        w.emplace(end, rEnd - end);
}

ArtifactRanges Clip(const WideRanges& w, uint32_t count)
{
    ArtifactRanges clipped;
    for (const auto& range : w) {
        int64_t first = range.first;
        int64_t end = EndOf(range);
        if (first >= count || end < first)
            continue;
        if (first < 0 || end > count) {
            first = std::max<int64_t>(first, 0);
            end = std::min<int64_t>(end, count);
            if (end <= first)
                continue;
        }
        clipped.emplace(static_cast<int32_t>(first), static_cast<int32_t>(end - first));
    }
    return clipped;
}

} // namespace

ArtifactEdit EditArtifactRanges(const ArtifactRanges& ranges, int32_t first, int32_t length,
                                bool add, uint32_t count)
{
    // Cutting nothing out of a range would split it into two that touch.
    if (!add && length <= 0)
        return {ranges, false};

    WideRanges w(ranges.begin(), ranges.end());
    auto existing = w.find(first);
    if (existing == w.end()) {
        w.emplace(first, length);
        Merge(w);
    } else if (existing->second < length) {
        existing->second = length;
        Merge(w);
    }
    if (!add)
        Cut(w, first, length);

    ArtifactRanges result = Clip(w, count);
    bool changed = result != ranges;
    return {std::move(result), changed};
}
