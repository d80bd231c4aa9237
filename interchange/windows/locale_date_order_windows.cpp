#include "interchange/csv_date_order.h"

#include <windows.h>

namespace {

// Windows writes a date format with letters ("dd/MM/yyyy", "M/d/yyyy"); the same
// order in the C library's notation is what decides.
std::string CLibraryFormat(const wchar_t* picture)
{
    std::string format;
    for (const wchar_t* c = picture; *c != L'\0'; ++c) {
        if (*c == L'd' || *c == L'M' || *c == L'y') {
            if (c != picture && c[-1] == *c)
                continue;
            format += *c == L'd' ? "%d" : *c == L'M' ? "%m" : "%y";
        } else if (*c < 128) {
            format += static_cast<char>(*c);
        }
    }
    return format;
}

} // namespace

// The user's own short date format in the regional settings; where it puts the year
// first, the territory of the user's locale ("en-US") decides.
CsvDateOrder LocaleDateOrder()
{
    wchar_t picture[LOCALE_NAME_MAX_LENGTH * 2];
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SSHORTDATE, picture,
                        sizeof picture / sizeof picture[0]) > 0) {
        const CsvDateOrder order = DateOrderOfFormat(CLibraryFormat(picture));
        if (order != CsvDateOrder::Undecided)
            return order;
    }
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) <= 0)
        return DateOrderOfLocaleName("C");
    std::string text;
    for (const wchar_t* c = name; *c != L'\0'; ++c)
        text += *c == L'-' ? '_' : static_cast<char>(*c & 0x7f);
    return DateOrderOfLocaleName(text);
}
