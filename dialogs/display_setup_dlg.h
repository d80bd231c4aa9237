#pragma once

#include <optional>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// "Display Setup": the length of the time window as hours and minutes, or the whole
// recording. The caller fills it with the current length before showing it; its only
// output is the modal code: the span in seconds, -1 for all data, 0 when cancelled
// or closed.
class CDisplaySetupDlg : public wxDialog
{
public:
    enum ControlId
    {
        ID_WXSTATICTIMEINTERVAL = 1001,
        ID_WXEDITHOUR = 1003,
        ID_WXEDITMIN = 1004,
        ID_WXBTNOK = 1005,
        ID_WXBTNCANCEL = 1006,
        ID_WXSTATICTEXT1 = 1007,
        ID_WXCHECKBOXALLDATA = 1008,
    };

    CDisplaySetupDlg(wxWindow* parent, wxWindowID id = 1, const wxString& title = "Display Setup",
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxDIALOG_NO_PARENT);

    // A length of `hours` and `minutes` in the two fields.
    void ShowLength(int hours, int minutes);
    // The whole recording: the box ticked and the two fields disabled.
    void ShowAllData();

private:
    friend class CDisplaySetupDlgTestAccess;

    wxCheckBox* WxCheckBoxAllData = nullptr;
    wxStaticText* WxStaticText1 = nullptr;
    wxButton* WxBtnCancel = nullptr;
    wxButton* WxBtnOk = nullptr;
    wxTextCtrl* WxEditMin = nullptr;
    wxTextCtrl* WxEditHour = nullptr;
    wxStaticText* WxStaticTimeInterval = nullptr;

    void OnClose(wxCloseEvent& event);
    void OnAllData(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    // Ends the modal loop with `code`; outside one (a test driving the dialog), only
    // records the code.
    void Finish(int code);

    wxDECLARE_EVENT_TABLE();
};
