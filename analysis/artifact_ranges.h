#pragma once

#include <cstdint>
#include <map>

// User-marked artifact ranges: first sample index to length in samples. After every
// edit they neither overlap nor touch and lie within the recorded samples.
using ArtifactRanges = std::map<int32_t, int32_t>;

struct ArtifactEdit
{
    ArtifactRanges ranges;
    bool changed; // the ranges differ from those before the edit
};

// Marks (`add`) or unmarks [first, first + length) in `ranges` and clips the result
// to the recorded samples [0, count). Unmarking adds the range first and then cuts
// it out, so exactly those samples end up unmarked whatever was marked before.
ArtifactEdit EditArtifactRanges(const ArtifactRanges& ranges, int32_t first, int32_t length,
                                bool add, uint32_t count);
