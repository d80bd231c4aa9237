/*
 * Feeds a report to wx's printing and preview one page at a time. OnPrintPage first offers the
 * page to DrawOnPrinterPaper and, if that declines, scales the context itself and draws there with
 * the same function.
 */
#include "app/my_printout.h"

#include "app/print_driver.h"
#include "app/printer_paper.h"
#include "report/report_page.h"

MyPrintout::MyPrintout(const wxString& title, int pageCount, const ReportSource& source,
                       int32_t reportType, const wxPrintData* printData)
    : wxPrintout(title), m_source(source), m_reportType(reportType), m_printData(printData)
{
    // Goes through the setter so that a count below 1 becomes 1.
    SetPageCount(pageCount);
}

bool MyPrintout::OnBeginDocument(int startPage, int endPage)
{
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

bool MyPrintout::HasPage(int page)
{
    return page >= 1 && page <= m_pageCount;
}

bool MyPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    // Returning false tells wx to stop the job.
    if (dc == nullptr)
        return false;
    const bool colour = m_printData != nullptr && m_printData->GetColour();
    const auto draw = [&](wxDC& target, const wxSize& pageSize) {
        // Without a session the page stays blank but still counts as printed.
        if (m_source.session != nullptr)
            m_render(m_reportType, target, pageSize, colour, page, m_source);
    };
    if (DrawOnPrinterPaper(*this, *dc, draw))
        return true;
    // One logical unit is one pixel of the page, whatever the device: the renderer
    // derives every measure from the page size, so printer and preview agree.
    MapScreenSizeToDevice();
    draw(*dc, GetLogicalPageRect().GetSize());
    return true;
}

void MyPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    *minPage = 1;
    *maxPage = m_pageCount;
    *selPageFrom = 1;
    *selPageTo = m_pageCount;
}
