#pragma once

#include "report/report_source.h"

#include <cstdint>
#include <string>

// A4 at 600 logical units per inch, the page a 600-dpi printer gives the renderer.
constexpr int32_t kPdfPageWidth = 4960;
constexpr int32_t kPdfPageHeight = 7016;

// Draws the `source.pageCount` pages of report `reportType` into a PDF file at
// `path`, text as text with its fonts embedded. The output is written as COutputFile
// writes: a regular file appears whole or not at all, "-" is standard output. On
// failure returns false and says why in `error`.
bool WriteReportPdf(const std::string& path, int32_t reportType, bool colour,
                    const ReportSource& source, std::string& error);
