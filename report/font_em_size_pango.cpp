#include "report/font_em_size.h"
#include "report/report_fonts.h"

#include <cairo.h>
#include <pango/pango.h>

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

// wxFont's own pixel size measures text on a screen DC, which a headless run does
// not have; pango's absolute size says the same thing directly.
void SetFontEmPixels(wxFont& font, double pixels)
{
    wxNativeFontInfo info(*font.GetNativeFontInfo());
    pango_font_description_set_absolute_size(info.description, pixels * PANGO_SCALE);
    font.SetNativeFontInfo(info);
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
