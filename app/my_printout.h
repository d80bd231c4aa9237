#pragma once

#include "report/page_renderer.h"

#include <cstdint>

#include <wx/cmndata.h>
#include <wx/print.h>

// The printout of a report of `reportType`: each page goes to the report page
// renderer with the page's size and the colour setting of `printData` as it is when
// the page is drawn (black without print data), drawn from the source given when
// printing starts. Without a session in the source no page is drawn.
class MyPrintout : public wxPrintout
{
public:
    explicit MyPrintout(const wxString& title = "SpO2 Report", int pageCount = 1,
                        const ReportSource& source = ReportSource(), int32_t reportType = 0,
                        const wxPrintData* printData = nullptr);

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
    int32_t m_reportType = 0;
    const wxPrintData* m_printData = nullptr;
};
