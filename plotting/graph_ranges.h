#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <wx/string.h>

// The value ranges of the report charts, in this order: SpO2 maximum and minimum
// (percent), pulse-rate maximum and minimum (bpm).
using GraphRanges = std::array<int32_t, 4>;

// The labels of the four fields of the Graph Setting dialog; the messages name them.
extern const char* const kGraphRangeLabels[4];

// The least and greatest value each position of the ranges may take.
struct GraphRangeLimits
{
    int32_t least;
    int32_t greatest;
};
extern const GraphRangeLimits kGraphRangeLimits[4];

enum class GraphRangeFault
{
    None,
    // A field is not a base-10 integer within its limits: `field` names it.
    OutOfRange,
    // Both fields of a pair are in range but the minimum is not below the maximum:
    // `field` is the pair's maximum.
    Order,
};

struct GraphRangesCheck
{
    GraphRangeFault fault = GraphRangeFault::None;
    int field = -1;
    wxString message; // what the user is shown, empty when valid
    GraphRanges ranges{};
};

// Checks the four texts of the Graph Setting fields: each must be a base-10
// integer within its limits, checked in order, then each minimum must lie below its
// maximum, SpO2 first. The first failure decides the message.
GraphRangesCheck ValidateGraphRanges(const std::array<wxString, 4>& texts);

// Whether ranges given as numbers are what the Graph Setting dialog accepts: each
// within its limits and each minimum below its maximum.
bool ValidGraphRanges(const GraphRanges& ranges);

// The ranges as velora-cli takes them: "SPO2MAX,SPO2MIN,PULSEMAX,PULSEMIN", four
// whole decimal numbers that ValidGraphRanges accepts. Fills `ranges` as far as it
// got; false when the text is not such ranges.
bool ParseGraphRanges(const std::string& text, GraphRanges& ranges);
