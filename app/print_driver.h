#pragma once

#include <cstdint>

class wxPreviewFrame;
class wxPrintData;
class wxWindow;
struct ReportSource;

// Shows the print dialog over `parent`, starting from `printData`, and prints the
// report of `reportType` with `pages` pages (at least one), drawn from `source`. The
// print data the user chose become `printData`, for later reports.
void PrintReport(wxWindow* parent, wxPrintData& printData, int32_t reportType, int32_t pages,
                 const ReportSource& source);

// Opens the preview window, a child of `parent`, of the report of `reportType` with
// `pages` pages (at least one), drawn from `source` and `printData`, which must live
// as long as the window; it lives on by itself until the user closes it or `parent`
// goes. Null when the preview cannot be made (the user has been told).
wxPreviewFrame* PreviewReport(wxWindow* parent, const wxPrintData& printData, int32_t reportType,
                              int32_t pages, const ReportSource& source);
