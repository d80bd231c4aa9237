#include "report/report_pdf.h"
#include "report/report_fonts.h"
#include "report/report_page.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

struct PdfSink
{
    int fd = -1;
    int error = 0;
};

cairo_status_t WriteToSink(void* closure, const unsigned char* data, unsigned int length)
{
    PdfSink& sink = *static_cast<PdfSink*>(closure);
    while (length > 0) {
        const ssize_t written = ::write(sink.fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            sink.error = written < 0 ? errno : EIO;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        data += written;
        length -= static_cast<unsigned int>(written);
    }
    return CAIRO_STATUS_SUCCESS;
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

    // Beside the target, so that the rename cannot cross file systems.
    const size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::vector<char> temp(folder.begin(), folder.end());
    const std::string pattern = ".velora-report-XXXXXX";
    temp.insert(temp.end(), pattern.begin(), pattern.end());
    temp.push_back('\0');

    PdfSink sink;
    sink.fd = ::mkstemp(temp.data());
    if (sink.fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }

    const double pointsWide = kPdfPageWidth * 72.0 / 600;
    const double pointsHigh = kPdfPageHeight * 72.0 / 600;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(WriteToSink, &sink, pointsWide, pointsHigh);
    DrawPages(surface, reportType, colour, source);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);

    int failure = sink.error;
    if (failure == 0 && status != CAIRO_STATUS_SUCCESS)
        failure = EIO;
    // mkstemp makes the file private; a report gets the mode of any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (failure == 0 && ::fchmod(sink.fd, 0666 & ~mask) != 0)
        failure = errno;
    if (::close(sink.fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0 && std::rename(temp.data(), path.c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(temp.data());
        error = "cannot write " + path + ": " + std::strerror(failure);
        return false;
    }
    return true;
}
