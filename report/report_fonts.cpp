#include "report/report_fonts.h"

#include <pango/pango.h>

#include <wx/fontutil.h>

namespace {

// wxFont's own pixel size measures text on a screen DC, which a headless run does
// not have; pango's absolute size says the same thing directly.
void SetAbsoluteSize(wxFont& font, int32_t pixels)
{
    wxNativeFontInfo info(*font.GetNativeFontInfo());
    pango_font_description_set_absolute_size(info.description,
                                             static_cast<double>(pixels) * PANGO_SCALE);
    font.SetNativeFontInfo(info);
}

} // namespace

wxFont ReportFont(int32_t pixels, wxFontWeight weight, wxFontStyle style, const wxString& face)
{
    // The report's proportions were set for the narrow sans-serif of the original
    // platform; "Arial" (Liberation Sans, of the same widths) keeps the header's
    // items apart where a wider default sans runs them into each other.
    wxFont font(wxFontInfo(10)
                    .Family(wxFONTFAMILY_SWISS)
                    .Weight(weight)
                    .Style(style)
                    .FaceName(face.empty() ? wxString("Arial") : face));
    SetAbsoluteSize(font, pixels > 0 ? pixels : 1);
    return font;
}
