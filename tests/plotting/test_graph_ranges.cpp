/*
 * Checks two ways of reading graph ranges: from four separate texts, which yields a fault, its
 * field and a message, and from one comma-separated text, which yields success or failure. Both
 * take SpO2 maximum, SpO2 minimum, pulse maximum and pulse minimum in that order. Both hold the
 * values to limits and want a maximum above its minimum.
 */
#include "plotting/graph_ranges.h"

#include <gtest/gtest.h>

TEST(ValidateGraphRanges, NamesTheFirstFaultWithItsMessage)
{
    struct Case
    {
        const char* why;
        std::array<wxString, 4> texts;
        GraphRangeFault fault;
        // Index into the four texts. For a wrong order it is the maximum of the pair, so 0 or 2.
        int field;
        // Compared in full, so the spaces around the exclamation mark and the line break count.
        const char* message;
    };
    // Limits are checked for the four fields before the order of a pair. In 80, 90, 400, 50 the
    // SpO2 pair is the wrong way round, yet field 2 is reported because 400 is over 350. Text that
    // is empty, partly a number or too large for an integer counts as out of range.
    const Case cases[] = {
        {"SpO2 above 100",
         {"101", "70", "120", "50"},
         GraphRangeFault::OutOfRange,
         0,
         "Invalid input for \"SpO2 Max (%)\" ! \nShould be a value of [1, 100]"},
        {"a minimum of 100 leaves no room below the greatest maximum",
         {"100", "100", "120", "50"},
         GraphRangeFault::OutOfRange,
         1,
         "Invalid input for \"SpO2 Min (%)\" ! \nShould be a value of [0, 99]"},
        {"pulse maximum 0",
         {"100", "70", "0", "50"},
         GraphRangeFault::OutOfRange,
         2,
         "Invalid input for \"Pulse Max\" ! \nShould be a value of [1, 350]"},
        {"pulse minimum 350",
         {"100", "70", "120", "350"},
         GraphRangeFault::OutOfRange,
         3,
         "Invalid input for \"Pulse Min\" ! \nShould be a value of [0, 349]"},
        {"not a number",
         {"9o", "70", "120", "50"},
         GraphRangeFault::OutOfRange,
         0,
         "Invalid input for \"SpO2 Max (%)\" ! \nShould be a value of [1, 100]"},
        {"an empty field",
         {"100", "", "120", "50"},
         GraphRangeFault::OutOfRange,
         1,
         "Invalid input for \"SpO2 Min (%)\" ! \nShould be a value of [0, 99]"},
        {"a number too large for any integer",
         {"100", "70", "99999999999999999999", "50"},
         GraphRangeFault::OutOfRange,
         2,
         "Invalid input for \"Pulse Max\" ! \nShould be a value of [1, 350]"},
        {"the order is checked only once every field is in range",
         {"80", "90", "400", "50"},
         GraphRangeFault::OutOfRange,
         2,
         "Invalid input for \"Pulse Max\" ! \nShould be a value of [1, 350]"},
        {"equal SpO2 bounds",
         {"90", "90", "120", "50"},
         GraphRangeFault::Order,
         0,
         "\"SpO2 Max (%)\" should be larger than \"SpO2 Min (%)\""},
        {"pulse bounds the wrong way round",
         {"100", "70", "60", "80"},
         GraphRangeFault::Order,
         2,
         "\"Pulse Max\" should be larger than \"Pulse Min\""},
        {"SpO2 is named first when both pairs fail",
         {"70", "80", "60", "80"},
         GraphRangeFault::Order,
         0,
         "\"SpO2 Max (%)\" should be larger than \"SpO2 Min (%)\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const GraphRangesCheck check = ValidateGraphRanges(c.texts);
        EXPECT_EQ(check.fault, c.fault);
        EXPECT_EQ(check.field, c.field);
        EXPECT_EQ(check.message, c.message);
    }
}

TEST(ValidateGraphRanges, AcceptsTheLimitsOfEveryField)
{
    const GraphRangesCheck widest = ValidateGraphRanges({"100", "0", "350", "0"});
    EXPECT_EQ(widest.fault, GraphRangeFault::None);
    EXPECT_TRUE(widest.message.empty());
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(widest.ranges, (GraphRanges{{100, 0, 350, 0}}));

    // 1 is the least maximum allowed, and it still lies above a minimum of 0.
    const GraphRangesCheck narrowest = ValidateGraphRanges({"1", "0", "1", "0"});
    EXPECT_EQ(narrowest.fault, GraphRangeFault::None);
    EXPECT_EQ(narrowest.ranges, (GraphRanges{{1, 0, 1, 0}}));
}

TEST(ParseGraphRanges, TakesFourNumbersTheDialogWouldAccept)
{
    struct Case
    {
        const char* why;
        const char* text;
        bool accepted;
        GraphRanges ranges;
    };
    // The spelling is strict: four runs of digits with nothing but commas between them.
    // 100,70,50,60 passes the limits, as 50 is in [1, 350] and 60 in [0, 349], and is refused for
    // the order of the pulse pair.
    const Case cases[] = {
        {"the widest ranges", "100,0,350,0", true, {100, 0, 350, 0}},
        {"three numbers", "100,70,120", false, {}},
        {"five numbers", "100,70,120,50,1", false, {}},
        {"a space is no part of a number", "100, 70,120,50", false, {}},
        {"a sign is no part of a number", "+100,70,120,50", false, {}},
        {"each within its limits", "101,70,120,50", false, {}},
        {"each minimum below its maximum", "100,70,50,60", false, {}},
        {"a number beyond any range", "100,70,120,99999999999", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GraphRanges ranges{};
        EXPECT_EQ(ParseGraphRanges(c.text, ranges), c.accepted);
        // The ranges are compared after success alone, so the test leaves open what they hold when
        // the text is refused.
        if (c.accepted) {
            EXPECT_EQ(ranges, c.ranges);
        }
    }
}
