#include "app/printer_paper.h"

#include <cairo.h>

#include <wx/dcgraph.h>
#include <wx/dcprint.h>
#include <wx/graphics.h>
#include <wx/print.h>

namespace {

// The report's own resolution on paper, that of velora-cli's PDF.
constexpr int kPaperUnitsPerInch = 600;

} // namespace

bool DrawOnPrinterPaper(wxPrintout& printout, wxDC& dc, const PaperPageDraw& draw)
{
    // The preview's context is a memory DC, drawn as the screen is.
    if (!dc.IsKindOf(wxCLASSINFO(wxPrinterDC)))
        return false;
    cairo_t* cr = static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
    if (cr == nullptr)
        return false;
    // GTK's printer context sets text by rules of its own: it takes a font's size
    // for screen points, so its text came out a third larger than the rest of the
    // page. The page is drawn on the printer's cairo context instead, at 600 units
    // an inch: the drawing of velora-cli's PDF, which text placed on a coarser grid
    // would not match along a whole line.
    int ppiX = 0, ppiY = 0, widthPixels = 0, heightPixels = 0;
    printout.GetPPIPrinter(&ppiX, &ppiY);
    printout.GetPageSizePixels(&widthPixels, &heightPixels);
    if (ppiX <= 0 || ppiY <= 0)
        return true;
    const wxSize pageSize(widthPixels * kPaperUnitsPerInch / ppiX,
                          heightPixels * kPaperUnitsPerInch / ppiY);
    // The context's units are the printer's pixels, from the corner of its printable
    // area.
    const wxRect paper = printout.GetPaperRectPixels();
    cairo_save(cr);
    cairo_translate(cr, paper.x, paper.y);
    cairo_scale(cr, double(ppiX) / kPaperUnitsPerInch, double(ppiY) / kPaperUnitsPerInch);
    {
        wxGCDC paperDc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
        draw(paperDc, pageSize);
    }
    cairo_restore(cr);
    return true;
}
