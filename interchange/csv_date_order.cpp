/*
 * Works out whether day or month comes first, from either a C library date format or a locale
 * name. A format may leave the order Undecided, while a name yields a definite one, so the name
 * can stand in where the format says nothing. The functions keep no state and can be called in any
 * order.
 */
#include "interchange/csv_date_order.h"

#include <cstdlib>

CsvDateOrder DateOrderOfFormat(std::string_view format)
{
    size_t day = std::string_view::npos;
    size_t month = std::string_view::npos;
    size_t year = std::string_view::npos;
    for (size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        size_t at = i + 1;
        // Flags and modifiers of glibc: "%-d", "%Ey", "%Od".
        while (at < format.size() &&
               std::string_view("-_0^#EO").find(format[at]) != std::string_view::npos)
            ++at;
        if (at == format.size())
            break;
        const char c = format[at];
        if (c == 'D')
            return CsvDateOrder::MonthFirst;
        if ((c == 'd' || c == 'e') && day == std::string_view::npos)
            day = i;
        else if ((c == 'm' || c == 'b' || c == 'B') && month == std::string_view::npos)
            month = i;
        else if ((c == 'y' || c == 'Y') && year == std::string_view::npos)
            year = i;
        // Resuming after the conversion letter keeps "%%d" from being read as a day: the second
        // percent sign is used up here.
        i = at;
    }
    // "%Y-%m-%d" has year 0, month 3 and day 6 and ends here; "%d.%m.%Y" has day 0 and month 3 and
    // goes on as day first.
    if (day == std::string_view::npos || month == std::string_view::npos ||
        (year != std::string_view::npos && year < day && year < month))
        return CsvDateOrder::Undecided;
    return day < month ? CsvDateOrder::DayFirst : CsvDateOrder::MonthFirst;
}

CsvDateOrder DateOrderOfLocaleName(std::string_view name)
{
    const size_t underscore = name.find('_');
    if (underscore == std::string_view::npos) {
        // Encoding and modifier are cut first, so "C.UTF-8" counts as "C"; a bare "de" is day
        // first.
        const std::string_view language = name.substr(0, name.find_first_of(".@"));
        return language == "C" || language == "POSIX" || language.empty() ? CsvDateOrder::MonthFirst
                                                                          : CsvDateOrder::DayFirst;
    }
    const std::string_view rest = name.substr(underscore + 1);
    const std::string_view territory = rest.substr(0, rest.find_first_of(".@"));
    static const char* const kMonthFirst[] = {"US", "PH", "PR", "AS", "GU", "MP", "UM", "VI",
                                              "FM", "MH", "PW", "CN", "JP", "KR", "TW"};
    for (const char* place : kMonthFirst) {
        if (territory == place)
            return CsvDateOrder::MonthFirst;
    }
    return CsvDateOrder::DayFirst;
}

std::string UserTimeLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, and the next one is tried.
        if (value != nullptr && *value != '\0')
            return value;
    }
    return "C";
}
