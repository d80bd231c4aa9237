#include "report/report_fonts.h"

#include "report/font_em_size.h"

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
    SetFontEmPixels(font, pixels > 1 ? pixels : 1);
    return font;
}
