#include "report/report_pdf.h"
#include "data/output_file.h"
#include "report/report_fonts.h"
#include "report/report_page.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <wx/app.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

namespace {

// A wxGCDC starts with the stock normal font, which wx takes from the GTK theme,
// and GTK needs a display for that. A run without GTK gets a report font instead.
struct StockFontSeed : wxStockGDI
{
    static void Seed()
    {
        if (!ms_stockObject[FONT_NORMAL])
            ms_stockObject[FONT_NORMAL] =
                new wxFont(ReportFont(13, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL));
    }
};

cairo_status_t WriteToSink(void* closure, const unsigned char* data, unsigned int length)
{
    COutputFile& file = *static_cast<COutputFile*>(closure);
    return file.Write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

void DrawPages(cairo_surface_t* surface, int32_t reportType, bool colour,
               const ReportSource& source)
{
    cairo_t* cr = cairo_create(surface);
    const int32_t pages = source.pageCount > 0 ? source.pageCount : 1;
    for (int32_t page = 1; page <= pages; ++page) {
        cairo_save(cr);
        cairo_scale(cr, 72.0 / 600, 72.0 / 600);
        {
            wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
            RenderReportPage(reportType, dc, wxSize(kPdfPageWidth, kPdfPageHeight), colour, page,
                             source);
        }
        cairo_restore(cr);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
}

} // namespace

bool WriteReportPdf(const std::string& path, int32_t reportType, bool colour,
                    const ReportSource& source, std::string& error)
{
    if (!wxAppConsole::GetInstance() || !wxAppConsole::GetInstance()->IsGUI())
        StockFontSeed::Seed();

    // Opened before any page is drawn, so that a name that cannot be written is
    // told at once.
    COutputFile file(wxString::FromUTF8(path));
    if (!file.IsOk()) {
        error = file.Error().utf8_string();
        return false;
    }
    const double pointsWide = kPdfPageWidth * 72.0 / 600;
    const double pointsHigh = kPdfPageHeight * 72.0 / 600;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(WriteToSink, &file, pointsWide, pointsHigh);
    DrawPages(surface, reportType, colour, source);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);

    if (status != CAIRO_STATUS_SUCCESS && file.IsOk()) {
        error = "Cannot write " + path + ": " + cairo_status_to_string(status);
        return false;
    }
    if (!file.Commit()) {
        error = file.Error().utf8_string();
        return false;
    }
    return true;
}
