#pragma once

#include "data/start_time.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/string.h>

// The patient and session record at the head of every session file, 344 bytes,
// little-endian, no gaps. It is a file format: ToBytes/FromBytes give the exact bytes
// whatever the host's byte order.
struct SessionHeader
{
    static constexpr uint32_t kSize = 344;

    uint32_t headerSize = kSize;
    uint32_t sampleCount = 0;
    char startTime[32] = {};   // "MM/DD/YY HH:MM:SS", Windows-1252, zero-filled
    char patientName[32] = {}; // Windows-1252, at most 31 characters
    int32_t height = 0;        // cm, 0 when not given
    int32_t weight = 0;        // kg, 0 when not given
    int32_t age = 0;           // years, 0 when not given
    int32_t sex = 0;           // 0 not given, 1 male, 2 female
    char comments[256] = {};   // Windows-1252, at most 255 characters

    // All zero bytes except headerSize.
    void Clear() { *this = SessionHeader(); }

    void ToBytes(uint8_t out[kSize]) const;
    static SessionHeader FromBytes(const uint8_t in[kSize]);

    // Text fields as Unicode, converted from Windows-1252. A field without a zero
    // byte ends at its size.
    wxString StartTimeText() const { return FieldText(startTime, sizeof startTime); }
    wxString PatientNameText() const { return FieldText(patientName, sizeof patientName); }
    wxString CommentsText() const { return FieldText(comments, sizeof comments); }

    // Stores at most size - 1 characters in Windows-1252 (a character without a code
    // becomes '?'), the rest of the field zero-filled.
    void SetStartTime(const wxString& text) { SetField(startTime, sizeof startTime, text); }
    void SetPatientName(const wxString& text) { SetField(patientName, sizeof patientName, text); }
    void SetComments(const wxString& text) { SetField(comments, sizeof comments, text); }

    // The start field as a value: unknown when it holds no such date and time.
    StartTime Start() const { return StartTime::Parse(StartTimeText().utf8_string()); }
    void SetStart(const StartTime& start) { SetStartTime(wxString::FromUTF8(start.Text())); }

    static wxString FieldText(const char* field, size_t size);
    static void SetField(char* field, size_t size, const wxString& text);
};

static_assert(sizeof(SessionHeader) == SessionHeader::kSize, "the header is 344 bytes on disk");
static_assert(offsetof(SessionHeader, headerSize) == 0, "");
static_assert(offsetof(SessionHeader, sampleCount) == 4, "");
static_assert(offsetof(SessionHeader, startTime) == 8, "");
static_assert(offsetof(SessionHeader, patientName) == 40, "");
static_assert(offsetof(SessionHeader, height) == 72, "");
static_assert(offsetof(SessionHeader, weight) == 76, "");
static_assert(offsetof(SessionHeader, age) == 80, "");
static_assert(offsetof(SessionHeader, sex) == 84, "");
static_assert(offsetof(SessionHeader, comments) == 88, "");

// Windows-1252 bytes to Unicode and back; the program's 8-bit texts are in this
// code page so that files written on Windows read the same.
wxString FromCp1252(const char* bytes, size_t length);
std::string ToCp1252(const wxString& text);
