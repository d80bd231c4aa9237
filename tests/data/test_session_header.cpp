/*
 * Pins the 344-byte binary form of the session header: ToBytes writes it, FromBytes reads it back,
 * and the setters bound the text that goes in. The tests compare raw bytes at fixed offsets as
 * well as the round trip, because a wrong offset made in both directions would still read back
 * correctly. Text is stored in 32- or 256-byte fields and may fill a field without a terminator
 * when it comes from a file.
 */
#include "data/session_header.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(SessionHeader, ClearedHeaderIsZeroButItsSize)
{
    SessionHeader header;
    header.sampleCount = 5;
    header.SetPatientName("Smith");
    header.Clear();
    uint8_t bytes[SessionHeader::kSize];
    header.ToBytes(bytes);
    EXPECT_EQ(bytes[0], 0x58); // 344 = 0x158, little-endian
    EXPECT_EQ(bytes[1], 0x01);
    for (size_t i = 2; i < SessionHeader::kSize; ++i)
        ASSERT_EQ(bytes[i], 0) << "byte " << i;
}

TEST(SessionHeader, FieldsAtTheirOffsetsLittleEndian)
{
    SessionHeader header;
    // Four different bytes, so a swapped order or a shifted offset changes the comparison below.
    header.sampleCount = 0x01020304;
    header.SetStartTime("03/05/24 12:30:00");
    header.SetPatientName("Smith");
    header.height = 180;
    header.weight = -2; // written as the two's complement bytes
    header.age = 0x11223344;
    header.sex = 2;
    header.SetComments("ok");
    uint8_t b[SessionHeader::kSize];
    header.ToBytes(b);

    EXPECT_EQ(std::memcmp(b + 4, "\x04\x03\x02\x01", 4), 0);
    EXPECT_EQ(std::memcmp(b + 8, "03/05/24 12:30:00\0", 18), 0);
    EXPECT_EQ(std::memcmp(b + 40, "Smith\0", 6), 0);
    EXPECT_EQ(std::memcmp(b + 72, "\xB4\0\0\0", 4), 0);
    EXPECT_EQ(std::memcmp(b + 76, "\xFE\xFF\xFF\xFF", 4), 0);
    EXPECT_EQ(std::memcmp(b + 80, "\x44\x33\x22\x11", 4), 0);
    EXPECT_EQ(std::memcmp(b + 84, "\x02\0\0\0", 4), 0);
    EXPECT_EQ(std::memcmp(b + 88, "ok\0", 3), 0);
    // The comments start at 88 and take 256 bytes, so 343 is the last byte of the header: 88 + 256
    // = 344.
    EXPECT_EQ(b[343], 0);

    SessionHeader back = SessionHeader::FromBytes(b);
    EXPECT_EQ(back.sampleCount, 0x01020304u);
    EXPECT_EQ(back.weight, -2);
    EXPECT_EQ(back.age, 0x11223344);
    EXPECT_EQ(back.sex, 2);
    EXPECT_EQ(back.PatientNameText(), "Smith");
    EXPECT_EQ(back.StartTimeText(), "03/05/24 12:30:00");
    EXPECT_EQ(back.CommentsText(), "ok");
}

TEST(SessionHeader, TextFieldsAreBoundedWindows1252)
{
    struct Case
    {
        const char* why;
        wxString in;
        // Null leaves the stored bytes unchecked; the text read back is compared either way.
        const char* storedBytes;
        wxString readBack;
    };
    const Case cases[] = {
        {"a 40-character name keeps its first 31", wxString('x', 40), nullptr, wxString('x', 31)},
        {"accented letters take one byte each", wxString::FromUTF8("M\xC3\xBCller \xE2\x82\xAC"),
         "M\xFCller \x80", wxString::FromUTF8("M\xC3\xBCller \xE2\x82\xAC")},
        {"a character outside the code page becomes '?'", wxString::FromUTF8("\xE6\x97\xA5x"), "?x",
         "?x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SessionHeader header;
        header.SetPatientName(c.in);
        // The setter keeps the last of the 32 bytes for the terminator, which is why 40 letters
        // are cut to 31.
        EXPECT_EQ(header.patientName[31], '\0');
        if (c.storedBytes != nullptr) {
            EXPECT_STREQ(header.patientName, c.storedBytes);
        }
        EXPECT_EQ(header.PatientNameText(), c.readBack);
    }

    SessionHeader header;
    header.SetComments(wxString('c', 300));
    EXPECT_EQ(header.CommentsText().length(), 255u);
    EXPECT_EQ(header.comments[255], '\0');
}

TEST(SessionHeader, FieldWithoutTerminatorEndsAtItsSize)
{
    uint8_t b[SessionHeader::kSize] = {};
    std::memset(b + 40, 'A', 32); // patientName, no zero byte
    std::memset(b + 72, 'B', 4);  // the height that follows must not leak into it
    // FromBytes takes the bytes as they are, so all 32 letters count here, one more than the
    // setter would store.
    SessionHeader header = SessionHeader::FromBytes(b);
    EXPECT_EQ(header.PatientNameText(), wxString('A', 32));
}
