#include "report/my_printout.h"

#include "app/velora_app.h"
#include "report/print_driver.h"
#include "report/printer_paper.h"
#include "report/report_page.h"

MyPrintout::MyPrintout(const wxString& title, int pageCount, const ReportSource& source)
    : wxPrintout(title), m_source(source)
{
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
    if (dc == nullptr)
        return false;
    const bool colour = g_printData != nullptr && g_printData->GetColour();
    const auto draw = [&](wxDC& target, const wxSize& pageSize) {
        if (m_source.session != nullptr)
            m_render(g_reportType, target, pageSize, colour, page, m_source);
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
