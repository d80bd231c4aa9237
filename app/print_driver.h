#pragma once

#include <cstdint>

class wxPreviewFrame;
class wxWindow;
struct ReportSource;

// The report chosen last in the Print Settings dialog (ReportType); it lives until
// the program ends.
extern int32_t g_reportType;

// Shows the print dialog over `parent` and prints the report of g_reportType with
// `pages` pages (at least one), drawn from `source`. The print data the user chose
// become the program's print data for later reports.
void PrintReport(wxWindow* parent, int32_t pages, const ReportSource& source);

// Opens the preview window, a child of `parent`, of the report of g_reportType with
// `pages` pages (at least one), drawn from `source`; it lives on by itself until the
// user closes it or `parent` goes. Null when the preview cannot be made (the user
// has been told).
wxPreviewFrame* PreviewReport(wxWindow* parent, int32_t pages, const ReportSource& source);
