#include "report/report_fonts.h"

#include <cairo.h>
#include <pango/pango.h>

#include <wx/dc.h>
#include <wx/graphics.h>

#include <wx/fontutil.h>

namespace {

// wxFont's own pixel size measures text on a screen DC, which a headless run does
// not have; pango's absolute size says the same thing directly.
void SetAbsoluteSize(wxFont& font, double pixels)
{
    wxNativeFontInfo info(*font.GetNativeFontInfo());
    pango_font_description_set_absolute_size(info.description,
                                             pixels * PANGO_SCALE);
    font.SetNativeFontInfo(info);
}

} // namespace

wxFont ReportFont(double pixels, wxFontWeight weight, wxFontStyle style, const wxString& face)
{
    // The report's proportions were set for the narrow sans-serif of the original
    // platform; "Arial" (Liberation Sans, of the same widths) keeps the header's
    // items apart where a wider default sans runs them into each other.
    wxFont font(wxFontInfo(10)
                    .Family(wxFONTFAMILY_SWISS)
                    .Weight(weight)
                    .Style(style)
                    .FaceName(face.empty() ? wxString("Arial") : face));
    SetAbsoluteSize(font, pixels > 1 ? pixels : 1);
    return font;
}

void UseUnhintedTextMetrics(wxDC& dc)
{
    // Only a context drawn through cairo has metrics to unhint; a PDF has none.
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return;
    cairo_t* cr = static_cast<cairo_t*>(gc->GetNativeContext());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_get_font_options(cr, options);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}
