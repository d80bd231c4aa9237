/*
 * Runs typed paths and filter indexes through ExportFormatFor, which returns the format and
 * completes the path in place. Both results are compared, since a right format with a wrong file
 * name would still be an error.
 */
#include "data/export_target.h"

#include <gtest/gtest.h>

TEST(ExportTarget, TheTypedExtensionDecidesElseTheFilterAndItsExtensionIsAdded)
{
    struct Case
    {
        const char* why;
        const char* typed;
        int filter;
        ExportFormat format;
        const char* path;
    };
    const Case cases[] = {
        {"the EDF+ filter and its extension", "/tmp/night.edf", 0, ExportFormat::Edf,
         "/tmp/night.edf"},
        {"no extension: the filter's is added", "/tmp/night", 1, ExportFormat::Csv,
         "/tmp/night.csv"},
        {"a typed extension wins over the filter", "/tmp/night.PNG", 0, ExportFormat::Png,
         "/tmp/night.PNG"},
        {"a dot in the name is no extension of ours", "/tmp/night.2024", 2, ExportFormat::Png,
         "/tmp/night.2024.png"},
        {"a filter the dialog does not have means EDF+", "/tmp/night", -1, ExportFormat::Edf,
         "/tmp/night.edf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The call may change its argument, so each case works on its own copy: "/tmp/night" with
        // filter 1 becomes "/tmp/night.csv".
        wxString path = c.typed;
        EXPECT_EQ(ExportFormatFor(path, c.filter), c.format);
        EXPECT_EQ(path, c.path);
    }
}
