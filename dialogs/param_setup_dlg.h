#pragma once

#include <array>
#include <cstdint>
#include <vector>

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
    CParamSetupDlg(wxWindow* parent, wxWindowID id = 1,
                   const wxString& title = "Analysis Parameters",
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxDIALOG_NO_PARENT);

    // Five values in the order drop, duration, level, pulse change, pulse duration.
    void SetValues(const std::vector<int32_t>& values);
    // Empties `values`; when every field is valid fills it and returns true.
    bool GetValues(std::vector<int32_t>& values) const;
    // With `showMessage`, names the first invalid field in an "Input error" box and
    // selects its text.
    bool Validate(bool showMessage);
    using wxDialog::Validate;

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

private:
    void CreateGUIControls();
    // The edit fields in dialog order.
    std::array<wxTextCtrl*, 5> Fields() const;
    std::array<wxString, 5> FieldTexts() const;

    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
