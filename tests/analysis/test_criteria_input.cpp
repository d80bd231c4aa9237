#include "analysis/criteria_input.h"

#include <gtest/gtest.h>

TEST(CriteriaInput, ATextIsAWholeNonNegativeNumberThatFitsItsField)
{
    struct Case
    {
        const char* why;
        const char* text;
        size_t maxLength;
        bool valid;
        int32_t value;
    };
    const Case cases[] = {
        {"a number", "4", 2, true, 4},
        {"0 is allowed", "0", 2, true, 0},
        {"the largest two-character value", "99", 2, true, 99},
        {"the largest duration", "999", 3, true, 999},
        {"longer than the field", "100", 2, false, 0},
        {"empty", "", 2, false, 0},
        {"trailing letters", "1a", 2, false, 0},
        {"negative", "-1", 2, false, 0},
        {"not a number", "ab", 2, false, 0},
        {"a fraction", "1.5", 3, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        int32_t value = -7;
        EXPECT_EQ(ParseCriteriaText(c.text, c.maxLength, value), c.valid);
        EXPECT_EQ(value, c.valid ? c.value : -7);
    }
}

TEST(CriteriaInput, TheFirstInvalidFieldInDialogOrderIsNamed)
{
    EXPECT_EQ(FirstInvalidCriteria({"4", "10", "88", "6", "8"}), -1);
    EXPECT_EQ(FirstInvalidCriteria({"4", "10", "88", "", "x"}), PulseChangeField);
    EXPECT_EQ(FirstInvalidCriteria({"4", "1a", "-1", "6", "8"}), DesatDurationField);
    EXPECT_EQ(CriteriaInputError(DesatLevelField),
              "Invalid input for \"Desaturation Criteria Level (%)\" ! ");
    EXPECT_EQ(CriteriaInputError(PulseDurationField),
              "Invalid input for \"Minimum Event Duration (sec)\" ! ");
}

TEST(CriteriaInput, ValuesTravelInDialogOrder)
{
    const std::vector<int32_t> values = CriteriaValues(AnalysisCriteria{1, 2, 4, 5}, 3);
    EXPECT_EQ(values, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    AnalysisCriteria criteria;
    int32_t level = 0;
    ApplyCriteriaValues({11, 12, 13, 14, 15}, criteria, level);
    EXPECT_EQ(criteria.desatDrop, 11);
    EXPECT_EQ(criteria.desatMinDuration, 12);
    EXPECT_EQ(level, 13);
    EXPECT_EQ(criteria.pulseChange, 14);
    EXPECT_EQ(criteria.pulseMinDuration, 15);
}
