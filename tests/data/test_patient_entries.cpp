/*
 * Checks the patient fields in two steps: IsValidPositiveEntry judges the typed text, and
 * FillPatientHeader turns the entries into header values. An empty entry is valid and is stored as
 * 0.
 */
#include "data/patient_entries.h"

#include <gtest/gtest.h>

TEST(PatientEntries, AgeHeightAndWeightMustBePositiveWholeNumbers)
{
    struct Case
    {
        const char* why;
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"not given", "", true},
        {"a plain number", "12", true},
        {"a leading blank is read over", " 12", true},
        {"a trailing blank is not", "12 ", false},
        {"zero is no age", "0", false},
        {"negative", "-5", false},
        {"letters after the digits", "12a", false},
        {"a fraction", "1.5", false},
        {"no digits at all", "abc", false},
        {"the largest number the header holds", "2147483647", true},
        {"one more no longer fits the header", "2147483648", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(IsValidPositiveEntry(c.text), c.valid);
    }
}

TEST(PatientEntries, FillPatientHeaderCutsAndCodes)
{
    PatientEntries entries;
    // Longer than the header keeps: 40 characters are cut to 31 here, and the 300 of the comments
    // to 255.
    entries.name = wxString('N', 40);
    entries.age = "54";
    entries.height = "";
    // The leading blank that the validity check accepts must convert as well, giving 80.
    entries.weight = " 80";
    entries.sex = "Female";
    entries.comments = wxString('c', 300);
    SessionHeader header;
    // A leftover count, to show that filling sets it back to 0.
    header.sampleCount = 7;
    FillPatientHeader(header, entries);

    EXPECT_EQ(header.headerSize, SessionHeader::kSize);
    EXPECT_EQ(header.sampleCount, 0u);
    EXPECT_EQ(header.PatientNameText(), wxString('N', 31));
    EXPECT_EQ(header.age, 54);
    EXPECT_EQ(header.height, 0);
    EXPECT_EQ(header.weight, 80);
    EXPECT_EQ(header.sex, 2);
    EXPECT_EQ(header.CommentsText(), wxString('c', 255));

    struct Case
    {
        const char* why;
        const char* sex;
        int32_t code;
    };
    const Case sexes[] = {
        {"male", "male", 1},       {"case does not matter", "MALE", 1}, {"female", "female", 2},
        {"nothing chosen", "", 0}, {"anything else", "other", 0},
    };
    for (const Case& c : sexes) {
        SCOPED_TRACE(c.why);
        // The header is reused, so code 0 has to be written: "nothing chosen" comes right after
        // "female" and must replace its 2.
        entries.sex = c.sex;
        FillPatientHeader(header, entries);
        EXPECT_EQ(header.sex, c.code);
    }
}
