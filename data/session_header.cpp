/*
 * Converts a session header to and from its fixed byte layout, and its text fields to and from
 * Windows-1252. Numbers pass through a pair of helpers that fix the byte order, while text fields
 * are copied as raw bytes. Text is converted only when a field is set or read, so a loaded header
 * keeps its bytes as they were.
 */
#include "data/session_header.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <wx/strconv.h>

namespace {

void PutU32(uint8_t* at, uint32_t v)
{
    // Lowest byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
    at[2] = static_cast<uint8_t>(v >> 16);
    at[3] = static_cast<uint8_t>(v >> 24);
}

uint32_t GetU32(const uint8_t* at)
{
    // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or
    // more would reach the sign bit.
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

wxCSConv& Cp1252()
{
    static wxCSConv conv(wxFONTENCODING_CP1252);
    return conv;
}

} // namespace

void SessionHeader::ToBytes(uint8_t out[kSize]) const
{
    PutU32(out + offsetof(SessionHeader, headerSize), headerSize);
    PutU32(out + offsetof(SessionHeader, sampleCount), sampleCount);
    std::memcpy(out + offsetof(SessionHeader, startTime), startTime, sizeof startTime);
    std::memcpy(out + offsetof(SessionHeader, patientName), patientName, sizeof patientName);
    // The cast keeps the bit pattern, so -1 is written as FF FF FF FF and FromBytes turns it back
    // into -1.
    PutU32(out + offsetof(SessionHeader, height), static_cast<uint32_t>(height));
    PutU32(out + offsetof(SessionHeader, weight), static_cast<uint32_t>(weight));
    PutU32(out + offsetof(SessionHeader, age), static_cast<uint32_t>(age));
    PutU32(out + offsetof(SessionHeader, sex), static_cast<uint32_t>(sex));
    std::memcpy(out + offsetof(SessionHeader, comments), comments, sizeof comments);
}

SessionHeader SessionHeader::FromBytes(const uint8_t in[kSize])
{
    SessionHeader h;
    h.headerSize = GetU32(in + offsetof(SessionHeader, headerSize));
    h.sampleCount = GetU32(in + offsetof(SessionHeader, sampleCount));
    std::memcpy(h.startTime, in + offsetof(SessionHeader, startTime), sizeof h.startTime);
    std::memcpy(h.patientName, in + offsetof(SessionHeader, patientName), sizeof h.patientName);
    h.height = static_cast<int32_t>(GetU32(in + offsetof(SessionHeader, height)));
    h.weight = static_cast<int32_t>(GetU32(in + offsetof(SessionHeader, weight)));
    h.age = static_cast<int32_t>(GetU32(in + offsetof(SessionHeader, age)));
    h.sex = static_cast<int32_t>(GetU32(in + offsetof(SessionHeader, sex)));
    std::memcpy(h.comments, in + offsetof(SessionHeader, comments), sizeof h.comments);
    return h;
}

wxString SessionHeader::FieldText(const char* field, size_t size)
{
    size_t length = 0;
    // The size bounds the search because a field read from bytes may be full and have no
    // terminator.
    while (length < size && field[length] != '\0')
        ++length;
    return FromCp1252(field, length);
}

void SessionHeader::SetField(char* field, size_t size, const wxString& text)
{
    std::memset(field, 0, size);
    std::string bytes = ToCp1252(text);
    // At most size - 1 bytes are copied, so the zero fill leaves a terminator: a 32-byte field
    // takes 31.
    std::memcpy(field, bytes.data(), std::min(bytes.size(), size - 1));
}

wxString FromCp1252(const char* bytes, size_t length)
{
    // Handled first, since an empty result further down means that the conversion failed.
    if (length == 0)
        return wxString();
    // Every byte has a meaning in Windows-1252 except five, which the converter
    // refuses; those become '?' so that one odd byte never hides a whole name.
    wxString text(bytes, Cp1252(), length);
    if (!text.empty())
        return text;
    wxString out;
    for (size_t i = 0; i < length; ++i) {
        wxString one(bytes + i, Cp1252(), 1);
        out += one.empty() ? wxString("?") : one;
    }
    return out;
}

std::string ToCp1252(const wxString& text)
{
    std::string out;
    out.reserve(text.length());
    for (wxUniChar c : text) {
        // Converting one character at a time limits a failure to that character; either branch
        // adds one byte, so the output has as many bytes as the loop has steps.
        wxString one(c);
        wxCharBuffer buf = one.mb_str(Cp1252());
        if (buf.length() == 1)
            out += buf.data()[0];
        else
            out += '?';
    }
    return out;
}
