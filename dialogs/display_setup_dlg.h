#pragma once

#include <optional>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// "Display Setup": the length of the time window as hours and minutes, or the whole
// recording. Its only output is the modal code: the span in seconds, -1 for all
// data, 0 when cancelled or closed.
class CDisplaySetupDlg : public wxDialog
{
public:
    CDisplaySetupDlg(wxWindow* parent, wxWindowID id = 1, const wxString& title = "Display Setup",
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxDIALOG_NO_PARENT);

    wxCheckBox* WxCheckBoxAllData = nullptr;
    wxStaticText* WxStaticText1 = nullptr;
    wxButton* WxBtnCancel = nullptr;
    wxButton* WxBtnOk = nullptr;
    wxTextCtrl* WxEditMin = nullptr;
    wxTextCtrl* WxEditHour = nullptr;
    wxStaticText* WxStaticTimeInterval = nullptr;

private:
    void OnClose(wxCloseEvent& event);
    void OnAllData(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    // Ends the modal loop with `code`; outside one (a test driving the dialog), only
    // records the code.
    void Finish(int code);

    wxDECLARE_EVENT_TABLE();
};
