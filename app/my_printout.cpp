#include "app/my_printout.h"

#include "app/print_driver.h"
#include "report/report_page.h"

#include <cairo.h>

#include <wx/dcgraph.h>
#include <wx/dcprint.h>
#include <wx/graphics.h>

namespace {

// The cairo context under a printer's device context, or null for any other device
// context (the preview's is a memory DC).
cairo_t* PrinterCairoContext(wxDC& dc)
{
    if (!dc.IsKindOf(wxCLASSINFO(wxPrinterDC)))
        return nullptr;
    return static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
}

} // namespace

MyPrintout::MyPrintout(const wxString& title, int pageCount, const ReportSource& source,
                       int32_t reportType, const wxPrintData* printData)
    : wxPrintout(title), m_source(source), m_reportType(reportType), m_printData(printData)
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
    const bool colour = m_printData != nullptr && m_printData->GetColour();
    if (cairo_t* cr = PrinterCairoContext(*dc)) {
        if (m_source.session != nullptr)
            DrawOnPaper(*cr, page, colour);
        return true;
    }
    // One logical unit is one pixel of the page, whatever the device: the renderer
    // derives every measure from the page size, so printer and preview agree.
    MapScreenSizeToDevice();
    const wxSize pageSize = GetLogicalPageRect().GetSize();
    if (m_source.session != nullptr)
        m_render(m_reportType, *dc, pageSize, colour, page, m_source);
    return true;
}

void MyPrintout::DrawOnPaper(cairo_t& cr, int page, bool colour)
{
    // GTK's printer context sets text by rules of its own: it takes a font's size
    // for screen points, so its text came out a third larger than the rest of the
    // page. The page is drawn on the printer's cairo context instead, at 600 units
    // an inch: the drawing of velora-cli's PDF, which text placed on a coarser grid
    // would not match along a whole line.
    int ppiX = 0, ppiY = 0, widthPixels = 0, heightPixels = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    GetPageSizePixels(&widthPixels, &heightPixels);
    if (ppiX <= 0 || ppiY <= 0)
        return;
    const wxSize pageSize(widthPixels * kPaperUnitsPerInch / ppiX,
                          heightPixels * kPaperUnitsPerInch / ppiY);
    // The context's units are the printer's pixels, from the corner of its printable
    // area.
    const wxRect paper = GetPaperRectPixels();
    cairo_save(&cr);
    cairo_translate(&cr, paper.x, paper.y);
    cairo_scale(&cr, double(ppiX) / kPaperUnitsPerInch, double(ppiY) / kPaperUnitsPerInch);
    {
        wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(&cr));
        m_render(m_reportType, dc, pageSize, colour, page, m_source);
    }
    cairo_restore(&cr);
}

void MyPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    *minPage = 1;
    *maxPage = m_pageCount;
    *selPageFrom = 1;
    *selPageTo = m_pageCount;
}
