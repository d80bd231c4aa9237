#pragma once

#include <cstdint>

class wxPreviewFrame;

// The report chosen last in the Print Settings dialog (ReportType); it lives until
// the program ends.
extern int32_t g_reportType;

// Shows the print dialog over the main frame and prints the report of g_reportType
// with `pages` pages (at least one). The print data the user chose become the
// program's print data for later reports.
void PrintReport(int32_t pages);

// Opens the preview window of the report of g_reportType with `pages` pages (at
// least one); it lives on by itself until the user closes it. Null when the preview
// cannot be made (the user has been told).
wxPreviewFrame* PreviewReport(int32_t pages);
