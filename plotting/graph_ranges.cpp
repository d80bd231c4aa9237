/*
 * Holds the chart ranges to one table of limits, whether they arrive as dialog texts, as numbers
 * or as one comma-separated text. ValidateGraphRanges reports which field failed and why;
 * ParseGraphRanges splits its text, reads the parts with ParseWhole and leaves limits and order to
 * ValidGraphRanges. Each maximum sits directly before its minimum, and the index arithmetic relies
 * on that.
 */
#include "plotting/graph_ranges.h"

#include <charconv>
#include <limits>

namespace {

// A whole decimal number from `least` to INT32_MAX, the whole of [from, to).
bool ParseWhole(const char* from, const char* to, int64_t least, int32_t& value)
{
    int64_t parsed = 0;
    auto [end, error] = std::from_chars(from, to, parsed);
    // Parsing in 64 bits lets a number just above INT32_MAX be compared instead of wrapped. `end
    // != to` rejects trailing characters, such as the space in "100 ".
    if (error != std::errc() || end != to || from == to || parsed < least ||
        parsed > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

} // namespace

const char* const kGraphRangeLabels[4] = {"SpO2 Max (%)", "SpO2 Min (%)", "Pulse Max", "Pulse Min"};

// Each minimum's limits lie one below its maximum's, so every allowed value has a possible
// partner.
const GraphRangeLimits kGraphRangeLimits[4] = {{1, 100}, {0, 99}, {1, 350}, {0, 349}};

GraphRangesCheck ValidateGraphRanges(const std::array<wxString, 4>& texts)
{
    GraphRangesCheck check;
    for (int field = 0; field < 4; ++field) {
        const GraphRangeLimits& limits = kGraphRangeLimits[field];
        long value = 0;
        if (!texts[field].ToLong(&value, 10) || value < limits.least || value > limits.greatest) {
            check.fault = GraphRangeFault::OutOfRange;
            check.field = field;
            check.message = wxString("Invalid input for \"") + kGraphRangeLabels[field] +
                            "\" ! \n" + "Should be a value of " +
                            wxString::Format("[%d, %d]", limits.least, limits.greatest);
            return check;
        }
        check.ranges[field] = static_cast<int32_t>(value);
    }
    // Positions of the two maxima. Both pairs are known to be within their limits by now.
    for (int maximum : {0, 2}) {
        if (check.ranges[maximum + 1] >= check.ranges[maximum]) {
            check.fault = GraphRangeFault::Order;
            check.field = maximum;
            check.message = wxString("\"") + kGraphRangeLabels[maximum] +
                            "\" should be larger than \"" + kGraphRangeLabels[maximum + 1] + "\"";
            return check;
        }
    }
    return check;
}

bool ValidGraphRanges(const GraphRanges& ranges)
{
    for (int field = 0; field < 4; ++field) {
        if (ranges[field] < kGraphRangeLimits[field].least ||
            ranges[field] > kGraphRangeLimits[field].greatest)
            return false;
    }
    return ranges[1] < ranges[0] && ranges[3] < ranges[2];
}

bool ParseGraphRanges(const std::string& text, GraphRanges& ranges)
{
    size_t from = 0;
    for (size_t k = 0; k < ranges.size(); ++k) {
        // The last part takes all the remaining text, so a fifth value brings a comma into it and
        // ParseWhole fails.
        const size_t comma = k + 1 < ranges.size() ? text.find(',', from) : text.size();
        if (comma == std::string::npos ||
            !ParseWhole(text.data() + from, text.data() + comma, 0, ranges[k]))
            return false;
        from = comma + 1;
    }
    return ValidGraphRanges(ranges);
}
