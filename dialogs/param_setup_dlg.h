#pragma once

#include "analysis/criteria_input.h"

#include <array>
#include <optional>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// "Analysis Parameters": edits the desaturation drop and minimum duration, the
// desaturation criteria level, the pulse-rate change and its minimum duration.
// Ends with 1 on "Ok" once every field is valid, 0 on "Cancel" or when closed.
class CParamSetupDlg : public wxDialog
{
public:
    enum ControlId
    {
        ID_WXSTATICSPO2CHANGE = 1001,
        ID_WXSTATICSPO2DURATION = 1002,
        ID_WXSTATICRATECHANGE = 1003,
        ID_WXSTATICPULSEDURATION = 1004,
        ID_WXSTATICBOX1 = 1007,
        ID_WXSTATICBOX2 = 1008,
        ID_WXSTATICREDLINE = 1009,
        ID_WXBTNOK = 1010,
        ID_WXBTNCANCEL = 1011,
        ID_WXEDITSPO2CHANGE = 1012,
        ID_WXEDITSPO2COUNT = 1013,
        ID_WXEDITSPO2RED = 1014,
        ID_WXEDITPULSECHANGE = 1015,
        ID_WXEDITPULSECOUNT = 1016,
    };

    CParamSetupDlg(wxWindow* parent, wxWindowID id = 1,
                   const wxString& title = "Analysis Parameters",
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxDIALOG_NO_PARENT);

    // Each field shows its value; the first field takes the focus.
    void SetParameters(const AnalysisParameters& parameters);
    // The fields' values, when every field is valid.
    std::optional<AnalysisParameters> GetParameters() const;
    // With `showMessage`, names the first invalid field in an "Input error" box and
    // selects its text.
    bool Validate(bool showMessage);
    using wxDialog::Validate;

private:
    friend class CParamSetupDlgTestAccess;

    wxStaticBox* WxStaticBox1 = nullptr;
    wxStaticText* WxStaticSpo2Change = nullptr;
    wxTextCtrl* WxEditSpo2Change = nullptr;
    wxStaticText* WxStaticSpo2Duration = nullptr;
    wxTextCtrl* WxEditSpo2Count = nullptr;
    wxStaticText* WxStaticRedLine = nullptr;
    wxTextCtrl* WxEditSpo2Red = nullptr;
    wxStaticBox* WxStaticBox2 = nullptr;
    wxStaticText* WxStaticRateChange = nullptr;
    wxTextCtrl* WxEditPulseChange = nullptr;
    wxStaticText* WxStaticPulseDuration = nullptr;
    wxTextCtrl* WxEditPulseCount = nullptr;
    wxButton* WxBtnOk = nullptr;
    wxButton* WxBtnCancel = nullptr;

    void CreateGUIControls();
    // The edit fields in dialog order.
    std::array<wxTextCtrl*, kCriteriaFieldCount> Fields() const;
    std::array<wxString, kCriteriaFieldCount> FieldTexts() const;

    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
