#include "report/report_pdf.h"

// The PDF writer draws through cairo, which this Windows build does not have. The
// program's print dialog reaches Windows' own PDF printer instead.
bool WriteReportPdf(const std::string& path, int32_t, bool, const ReportSource&, std::string& error)
{
    error = "cannot write " + path +
            ": this Windows build writes no PDF itself; print the report from Velora "
            "and choose a PDF printer (\"Microsoft Print to PDF\")";
    return false;
}
