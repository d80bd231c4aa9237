#pragma once

#include "report/page_renderer.h"

#include <wx/print.h>

// The printout of a report: each page goes to the report page renderer with the
// page's size and the colour setting of the print data, drawn from the source given
// when printing starts. The report type is g_reportType. Without a session in the
// source no page is drawn.
class MyPrintout : public wxPrintout
{
public:
    explicit MyPrintout(const wxString& title = "SpO2 Report", int pageCount = 1,
                        const ReportSource& source = ReportSource());

    void SetPageCount(int pageCount) { m_pageCount = pageCount < 1 ? 1 : pageCount; }
    int GetPageCount() const { return m_pageCount; }
    const ReportSource& Source() const { return m_source; }

    bool OnBeginDocument(int startPage, int endPage) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

    // Draws each page: the report page renderer, unless a test stands in.
    ReportPageRenderer m_render = RenderReportPage;

private:
    int m_pageCount = 1;
    ReportSource m_source;
};
