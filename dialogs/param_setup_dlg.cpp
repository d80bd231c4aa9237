/*
 * Edits the five limits for oxygen drops and pulse changes as text and converts them to and from
 * AnalysisParameters. One index, the CriteriaField value, ties together a box, its label, its
 * length limit, its parameter and its error message, and Fields() is where the boxes are put in
 * that order. SetParameters fills the boxes, and GetParameters parses whatever they hold at the
 * time of the call. OK closes the dialog only when Validate finds no wrong field.
 */
#include "dialogs/param_setup_dlg.h"
#include "analysis/criteria_input.h"
#include "dialogs/dialog_fit.h"

#include <wx/msgdlg.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CParamSetupDlg, wxDialog)
    EVT_CLOSE(CParamSetupDlg::OnClose)
    EVT_BUTTON(ID_WXBTNOK, CParamSetupDlg::OnOk)
    EVT_BUTTON(ID_WXBTNCANCEL, CParamSetupDlg::OnCancel)
wxEND_EVENT_TABLE();
// clang-format on

CParamSetupDlg::CParamSetupDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    CreateGUIControls();
}

void CParamSetupDlg::CreateGUIControls()
{
    const wxFont font(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      "Tahoma");
    SetFont(font);

    // Takes the member pointer by reference, so the call both creates the control and stores it.
    auto label = [&](wxStaticText*& control, int id, CriteriaField which, int y, const char* name) {
        control = new wxStaticText(this, id, kCriteriaFields[which].label, wxPoint(20, y),
                                   wxDefaultSize, 0, name);
        control->SetFont(font);
    };
    auto field = [&](wxTextCtrl*& control, int id, const char* text, int y, CriteriaField which,
                     const char* name) {
        control = new wxTextCtrl(this, id, text, wxPoint(220, y), wxSize(60, 20), wxTE_RIGHT,
                                 wxDefaultValidator, name);
        // Limits what can be typed to the table's length for this field; the same length sets the
        // measured width further down.
        control->SetMaxLength(kCriteriaFields[which].maxLength);
        control->SetFont(font);
    };

    WxStaticBox1 = new wxStaticBox(this, ID_WXSTATICBOX1, "SpO2 Parameters", wxPoint(12, 10),
                                   wxSize(300, 135), 0, "groupBox");
    WxStaticBox1->SetFont(font);
    label(WxStaticSpo2Change, ID_WXSTATICSPO2CHANGE, DesatDropField, 40, "WxStaticSpo2Change");
    // The starting texts 4, 10, 88, 6 and 8 last until SetParameters replaces them; if it is not
    // called, they are what gets validated and parsed.
    field(WxEditSpo2Change, ID_WXEDITSPO2CHANGE, "4", 40, DesatDropField, "WxEditSpo2Change");
    label(WxStaticSpo2Duration, ID_WXSTATICSPO2DURATION, DesatDurationField, 75,
          "WxStaticSpo2Duration");
    field(WxEditSpo2Count, ID_WXEDITSPO2COUNT, "10", 75, DesatDurationField, "WxEditSpo2Count");
    label(WxStaticRedLine, ID_WXSTATICREDLINE, DesatLevelField, 110, "WxStaticRedLine");
    field(WxEditSpo2Red, ID_WXEDITSPO2RED, "88", 110, DesatLevelField, "WxEditSpo2Red");

    WxStaticBox2 = new wxStaticBox(this, ID_WXSTATICBOX2, "Pulse Rate Parameters", wxPoint(12, 160),
                                   wxSize(300, 100), 0, "groupBox");
    WxStaticBox2->SetFont(font);
    label(WxStaticRateChange, ID_WXSTATICRATECHANGE, PulseChangeField, 190, "WxStaticRateChange");
    field(WxEditPulseChange, ID_WXEDITPULSECHANGE, "6", 190, PulseChangeField, "WxEditPulseChange");
    label(WxStaticPulseDuration, ID_WXSTATICPULSEDURATION, PulseDurationField, 225,
          "WxStaticPulseDuration");
    field(WxEditPulseCount, ID_WXEDITPULSECOUNT, "8", 225, PulseDurationField, "WxEditPulseCount");

    WxBtnOk = new wxButton(this, ID_WXBTNOK, "Ok", wxPoint(340, 40), wxSize(75, 25), 0,
                           wxDefaultValidator, "WxBtnOk");
    WxBtnOk->SetFont(font);
    WxBtnCancel = new wxButton(this, ID_WXBTNCANCEL, "Cancel", wxPoint(340, 90), wxSize(75, 25), 0,
                               wxDefaultValidator, "WxBtnCancel");
    WxBtnCancel->SetFont(font);

    SetSize(8, 8, 450, 310);
    LongestContent longest;
    const auto fields = Fields();
    // wxString takes the character first and then the count, so a maximum length of 3 measures
    // "888". Each box is thus sized for its longest possible entry, not for its present text.
    for (size_t i = 0; i < fields.size(); ++i)
        longest.push_back({fields[i], wxString('8', kCriteriaFields[i].maxLength)});
    FitControlsToContent(*this, longest);
    Center();
}

// Entry i must be the box for CriteriaField value i. Swapping two entries would still compile, but
// would load, check and return values under the wrong parameter.
std::array<wxTextCtrl*, kCriteriaFieldCount> CParamSetupDlg::Fields() const
{
    return {WxEditSpo2Change, WxEditSpo2Count, WxEditSpo2Red, WxEditPulseChange, WxEditPulseCount};
}

// The raw texts, just as typed. Validate and GetParameters both read through here, so they judge
// the same input.
std::array<wxString, kCriteriaFieldCount> CParamSetupDlg::FieldTexts() const
{
    std::array<wxString, kCriteriaFieldCount> texts;
    const auto fields = Fields();
    for (size_t i = 0; i < fields.size(); ++i)
        texts[i] = fields[i]->GetValue();
    return texts;
}

void CParamSetupDlg::SetParameters(const AnalysisParameters& parameters)
{
    const auto fields = Fields();
    // Values are written without a check; one that is out of range shows up when OK validates the
    // boxes.
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i]->SetValue(wxString::Format("%d", parameters[static_cast<CriteriaField>(i)]));
    WxEditSpo2Change->SetFocus();
}

// Parses anew at each call and does not rely on an earlier Validate, so the optional has to be
// tested before its value is used.
std::optional<AnalysisParameters> CParamSetupDlg::GetParameters() const
{
    return ParseCriteriaTexts(FieldTexts());
}

// The bool parameter makes this a separate function that hides wxWindow::Validate() and does not
// override it.
bool CParamSetupDlg::Validate(bool showMessage)
{
    // Either -1 or the index of the first wrong field: 2 means the third box, WxEditSpo2Red. Later
    // wrong fields come up one at a time, on the next tries.
    const int invalid = FirstInvalidCriteria(FieldTexts());
    if (invalid == -1)
        return true;
    // Without the message the call is a silent test and leaves focus and selection as they were.
    if (showMessage) {
        wxMessageBox(CriteriaInputError(invalid), "Input error", wxOK | wxICON_ERROR);
        wxTextCtrl* field = Fields()[static_cast<size_t>(invalid)];
        // Done after the message box has closed and given the focus back; with the text selected,
        // the next key typed replaces the wrong value.
        field->SetFocus();
        field->SelectAll();
    }
    return false;
}

void CParamSetupDlg::OnOk(wxCommandEvent& WXUNUSED(event))
{
    // ShowModal gives 1 here and 0 for Cancel or closing, not wxID_OK and wxID_CANCEL, so callers
    // must compare with these numbers. A failed check just leaves the dialog open.
    if (Validate(true))
        EndModal(1);
}

void CParamSetupDlg::OnCancel(wxCommandEvent& WXUNUSED(event))
{
    EndModal(0);
}

void CParamSetupDlg::OnClose(wxCloseEvent& WXUNUSED(event))
{
    // Same result as Cancel. EndModal needs a running modal loop, so this dialog has to be shown
    // with ShowModal.
    EndModal(0);
}
