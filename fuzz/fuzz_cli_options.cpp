// The option texts of velora-cli: sample ranges and windows (FIRST:LENGTH), the
// report's chart ranges (A,B,C,D) and the analysis criteria. Each parser accepts
// exactly what a plain reading of its documented form accepts, gives the same
// numbers, and its canonical text reads back to them; the option validators agree
// with the parsers.

#include "fuzz/fuzz_support.h"

#include "analysis/criteria_input.h"
#include "cli/analysis_options.h"
#include "plotting/graph_ranges.h"

#include <limits>
#include <optional>
#include <string>

namespace {

constexpr int64_t kIndexMax = std::numeric_limits<int32_t>::max();

// Decimal digits only, at least one, as a number no greater than `largest`.
std::optional<int64_t> Digits(const std::string& text, int64_t largest)
{
    if (text.empty())
        return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > largest)
            return std::nullopt;
    }
    return value;
}

// FIRST:LENGTH read plainly: digits, one colon, digits, both within a sample index.
std::optional<std::pair<int64_t, int64_t>> PlainSampleRange(const std::string& text)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    const auto first = Digits(text.substr(0, colon), kIndexMax);
    const auto length = Digits(text.substr(colon + 1), kIndexMax);
    if (!first || !length)
        return std::nullopt;
    return std::make_pair(*first, *length);
}

// Four comma-separated whole numbers, each from 0 to INT32_MAX; a minus sign is
// taken before a zero, as the number reader takes it.
std::optional<GraphRanges> PlainGraphRanges(const std::string& text)
{
    GraphRanges ranges{};
    size_t from = 0;
    for (size_t k = 0; k < 4; ++k) {
        const size_t comma = k < 3 ? text.find(',', from) : text.size();
        if (comma == std::string::npos)
            return std::nullopt;
        std::string part = text.substr(from, comma - from);
        if (part.size() > 1 && part[0] == '-')
            part = Digits(part.substr(1), 0) ? "0" : "";
        const auto value = Digits(part, kIndexMax);
        if (!value)
            return std::nullopt;
        ranges[k] = static_cast<int32_t>(*value);
        from = comma + 1;
    }
    if (!ValidGraphRanges(ranges))
        return std::nullopt;
    return ranges;
}

std::string Joined(const GraphRanges& r)
{
    return std::to_string(r[0]) + "," + std::to_string(r[1]) + "," + std::to_string(r[2]) + "," +
           std::to_string(r[3]);
}

void CheckSampleRanges(const std::string& text)
{
    int32_t first = -1, length = -1;
    const bool accepted = ParseSampleRange(text, first, length);
    const auto plain = PlainSampleRange(text);
    FUZZ_CHECK(accepted == plain.has_value());
    std::string copy = text;
    FUZZ_CHECK(SampleRangeValidator()(copy).empty() == accepted);

    int32_t windowFirst = -1, windowLength = -1;
    const bool window = ParseWindow(text, windowFirst, windowLength);
    FUZZ_CHECK(window == (accepted && length >= 1));
    copy = text;
    FUZZ_CHECK(WindowValidator()(copy).empty() == window);
    if (!accepted)
        return;
    FUZZ_CHECK(first == plain->first && length == plain->second);
    if (window)
        FUZZ_CHECK(windowFirst == first && windowLength == length);

    const std::string canonical = std::to_string(first) + ":" + std::to_string(length);
    int32_t again = -1, againLength = -1;
    FUZZ_CHECK(ParseSampleRange(canonical, again, againLength));
    FUZZ_CHECK(again == first && againLength == length);
}

void CheckGraphRanges(const std::string& text)
{
    GraphRanges ranges{};
    const bool accepted = ParseGraphRanges(text, ranges);
    const auto plain = PlainGraphRanges(text);
    FUZZ_CHECK(accepted == plain.has_value());
    if (!accepted)
        return;
    FUZZ_CHECK(ranges == *plain);
    FUZZ_CHECK(ValidGraphRanges(ranges));
    GraphRanges again{};
    FUZZ_CHECK(ParseGraphRanges(Joined(ranges), again) && again == ranges);
    // The Graph Setting dialog takes the same four numbers.
    const GraphRangesCheck dialog = ValidateGraphRanges(
        {wxString(std::to_string(ranges[0])), wxString(std::to_string(ranges[1])),
         wxString(std::to_string(ranges[2])), wxString(std::to_string(ranges[3]))});
    FUZZ_CHECK(dialog.fault == GraphRangeFault::None && dialog.ranges == ranges);
}

void CheckCriteria(const std::string& text)
{
    const wxString wide = wxString::FromUTF8(text.data(), text.size());
    for (const CriteriaFieldInfo& field : kCriteriaFields) {
        int32_t value = -7;
        const bool accepted = ParseCriteriaText(wide, field.maxLength, value);
        if (!accepted) {
            FUZZ_CHECK(value == -7);
            continue;
        }
        int64_t largest = 1;
        for (size_t d = 0; d < field.maxLength; ++d)
            largest *= 10;
        FUZZ_CHECK(value >= 0 && value < largest);
        int32_t again = -1;
        FUZZ_CHECK(ParseCriteriaText(std::to_string(value), field.maxLength, again));
        FUZZ_CHECK(again == value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckSampleRanges(text);
    CheckGraphRanges(text);
    CheckCriteria(text);
    return 0;
}
