#include "report/report_page.h"

#include <wx/dc.h>

void RenderReportPage(int32_t /*reportType*/, wxDC& /*dc*/, const wxSize& /*pageSize*/,
                      bool /*colour*/, int32_t /*page*/, const ReportSource& /*source*/)
{
}
