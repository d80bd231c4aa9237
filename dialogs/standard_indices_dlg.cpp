/*
 * Lays the figures out as a five-column grid under bold headings, with the baseline rule and a
 * Close button below, and sizes the dialog to fit. The constructor does all the work, and m_rows
 * keeps the texts in the order of the figures.
 */
#include "dialogs/standard_indices_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

StandardIndicesDlg::StandardIndicesDlg(wxWindow* parent, const std::vector<StandardFigure>& figures)
    : wxDialog(parent, wxID_ANY, kStandardIndicesHeading, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER)
{
    const wxFont font(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      "Tahoma");
    const wxFont bold = font.Bold();
    SetFont(font);

    auto* grid = new wxFlexGridSizer(5, 4, 16);
    for (const char* heading : {"Index", "Value", "Rule", "Not to be taken for", "Its value"}) {
        auto* text = new wxStaticText(this, wxID_ANY, heading);
        text->SetFont(bold);
        grid->Add(text);
    }
    for (const StandardFigure& f : figures) {
        Row row;
        const std::array<std::string, 5> texts = {f.label, f.value, f.rule, f.lookalike,
                                                  f.lookalikeValue};
        for (size_t k = 0; k < texts.size(); ++k) {
            // Figures line up on the right, as on the report.
            const long align = k == 1 || k == 4 ? wxALIGN_RIGHT : 0;
            // The style aligns the text inside its control, and the sizer flag below puts the
            // control at the right of its cell; columns 1 and 4 hold the values.
            row[k] = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(texts[k]),
                                      wxDefaultPosition, wxDefaultSize, align);
            grid->Add(row[k], 0, k == 1 || k == 4 ? wxALIGN_RIGHT : 0);
        }
        // Without a difference text, the look-alike cells get no tooltip.
        if (!f.difference.empty()) {
            row[3]->SetToolTip(wxString::FromUTF8(f.difference));
            row[4]->SetToolTip(wxString::FromUTF8(f.difference));
        }
        m_rows.push_back(row);
    }

    m_baselineRule = new wxStaticText(this, wxID_ANY, kBaselineRule);
    auto* close = new wxButton(this, wxID_OK, "Close");
    close->SetDefault();

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxALL | wxEXPAND, 12);
    top->Add(m_baselineRule, 0, wxLEFT | wxRIGHT, 12);
    top->Add(close, 0, wxALL | wxALIGN_RIGHT, 12);
    SetSizerAndFit(top);
    // Escape and the close box now act as the Close button, so these also end with wxID_OK.
    SetEscapeId(wxID_OK);
    Centre(wxBOTH);
}
