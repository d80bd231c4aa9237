#pragma once

#include "interchange/csv_time.h"

#include <string>
#include <string_view>

// The order in which the user's locale writes day and month, for the dates of a
// file that read either way. The locale is the one the C library takes from
// LC_ALL, LC_TIME and LANG; its date format decides, and where the locale is not
// installed or puts the year first, its territory does.
CsvDateOrder LocaleDateOrder();

// The order of %d and %m in a date format of the C library ("%d.%m.%Y" is day
// first; "%D" is "%m/%d/%y"). Undecided for a format that puts the year first,
// which says nothing of how the locale writes a date with the year last, and for
// one without both.
CsvDateOrder DateOrderOfFormat(std::string_view format);

// By the territory of a locale name ("en_US.UTF-8"): month first in the United
// States and the few places that write dates as it does, and in C and POSIX, whose
// date format is month first; day first everywhere else.
CsvDateOrder DateOrderOfLocaleName(std::string_view name);

// The locale name that rules dates: LC_ALL, else LC_TIME, else LANG; "C" when none
// is set.
std::string UserTimeLocaleName();
