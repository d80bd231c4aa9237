/*
 * Derives the date order from the C library's date format, or else from the locale's name.
 */
#include "interchange/csv_date_order.h"

#include <langinfo.h>
#include <locale.h>

CsvDateOrder LocaleDateOrder()
{
    const std::string name = UserTimeLocaleName();
    CsvDateOrder order = CsvDateOrder::Undecided;
    if (locale_t locale = newlocale(LC_TIME_MASK, name.c_str(), locale_t(0))) {
        order = DateOrderOfFormat(nl_langinfo_l(D_FMT, locale));
        freelocale(locale);
    }
    // Still Undecided when newlocale failed, so the name decides then too.
    return order != CsvDateOrder::Undecided ? order : DateOrderOfLocaleName(name);
}
