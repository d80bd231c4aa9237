/*
 * Checks how the texts of the criteria fields become numbers: a single text, the first bad field
 * with its message, and all five texts together. The functions share one field order, so a text's
 * position in the list is also its CriteriaField value.
 */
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
        // No row expects -7, so finding it afterwards proves that a rejected text leaves the
        // caller's value untouched.
        int32_t value = -7;
        EXPECT_EQ(ParseCriteriaText(c.text, c.maxLength, value), c.valid);
        EXPECT_EQ(value, c.valid ? c.value : -7);
    }
}

TEST(CriteriaInput, TheFirstInvalidFieldInDialogOrderIsNamed)
{
    // -1 means that every field is valid. In the two checks that follow, two fields are bad each
    // time, and the earlier one has to be named.
    EXPECT_EQ(FirstInvalidCriteria({"4", "10", "88", "6", "8"}), -1);
    EXPECT_EQ(FirstInvalidCriteria({"4", "10", "88", "", "x"}), PulseChangeField);
    EXPECT_EQ(FirstInvalidCriteria({"4", "1a", "-1", "6", "8"}), DesatDurationField);
    EXPECT_EQ(CriteriaInputError(DesatLevelField),
              "Invalid input for \"Desaturation Criteria Level (%)\" ! ");
    EXPECT_EQ(CriteriaInputError(PulseDurationField),
              "Invalid input for \"Minimum Event Duration (sec)\" ! ");
}

TEST(CriteriaInput, TextsGiveTheFiveValuesInDialogOrder)
{
    const std::optional<AnalysisParameters> parsed =
        ParseCriteriaTexts({"11", "120", "13", "14", "999"});
    ASSERT_TRUE(parsed);
    AnalysisParameters expected;
    // The level is third in the dialog but lives outside criteria, so criteria takes the first,
    // second, fourth and fifth texts.
    expected.criteria = {11, 120, 14, 999};
    expected.desatLevel = 13;
    EXPECT_TRUE(*parsed == expected);
    for (int field = 0; field < kCriteriaFieldCount; ++field) {
        const auto which = static_cast<CriteriaField>(field);
        EXPECT_EQ((*parsed)[which], (std::array<int32_t, 5>{11, 120, 13, 14, 999})[field]);
    }

    EXPECT_FALSE(ParseCriteriaTexts({"11", "120", "13", "14", "1000"})) << "one too long";
    EXPECT_FALSE(ParseCriteriaTexts({"", "120", "13", "14", "9"})) << "one empty";
}
