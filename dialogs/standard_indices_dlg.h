#pragma once

#include "plotting/standard_figures.h"

#include <array>
#include <vector>

#include <wx/dialog.h>
#include <wx/stattext.h>

// "Standard Indices": the standard oximetry indices of the session under review,
// one row each with its figure, its rule in one line, and the report figure it may
// be taken for with that figure's value; the line saying how the two differ is the
// report figure's tooltip. Ends with wxID_OK when closed.
class StandardIndicesDlg : public wxDialog
{
public:
    StandardIndicesDlg(wxWindow* parent, const std::vector<StandardFigure>& figures);

    // Per row: label, value, rule, report figure, its value.
    using Row = std::array<wxStaticText*, 5>;
    std::vector<Row> m_rows;
    wxStaticText* m_baselineRule = nullptr;
};
