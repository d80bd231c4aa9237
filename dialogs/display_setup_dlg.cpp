/*
 * Shows a small modal dialog for a length of time and hands the answer back as the modal code
 * alone. The caller fills it with ShowLength or ShowAllData; OnOk then passes the fields and the
 * check box to ParseDisplayLength. A rejected entry brings a message and leaves the dialog open,
 * while an accepted one goes through Finish, as Cancel and closing do with 0.
 */
#include "dialogs/display_setup_dlg.h"

#include "plotting/display_length.h"
#include "data/user_message.h"
#include "dialogs/dialog_fit.h"

// clang-format off
wxBEGIN_EVENT_TABLE(CDisplaySetupDlg, wxDialog)
    EVT_CLOSE(CDisplaySetupDlg::OnClose)
    EVT_CHECKBOX(CDisplaySetupDlg::ID_WXCHECKBOXALLDATA, CDisplaySetupDlg::OnAllData)
    EVT_BUTTON(CDisplaySetupDlg::ID_WXBTNCANCEL, CDisplaySetupDlg::OnCancel)
    EVT_BUTTON(CDisplaySetupDlg::ID_WXBTNOK, CDisplaySetupDlg::OnOk)
wxEND_EVENT_TABLE();
// clang-format on

CDisplaySetupDlg::CDisplaySetupDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    SetTitle("Display Setup");
    SetIcon(wxNullIcon);
    SetSize(355, 172);
    Centre(wxBOTH);

    const wxFont font(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      "Tahoma");
    WxCheckBoxAllData = new wxCheckBox(this, ID_WXCHECKBOXALLDATA, "AllData", wxPoint(258, 27),
                                       wxSize(70, 20), 0, wxDefaultValidator, "WxCheckBoxAllData");
    WxStaticText1 = new wxStaticText(this, ID_WXSTATICTEXT1, ":", wxPoint(210, 27), wxDefaultSize,
                                     0, "WxStaticText1");
    WxBtnCancel = new wxButton(this, ID_WXBTNCANCEL, "Cancel", wxPoint(186, 80), wxSize(75, 25), 0,
                               wxDefaultValidator, "WxBtnCancel");
    WxBtnOk = new wxButton(this, ID_WXBTNOK, "Ok", wxPoint(72, 80), wxSize(75, 25), 0,
                           wxDefaultValidator, "WxBtnOk");
    WxEditMin = new wxTextCtrl(this, ID_WXEDITMIN, "0", wxPoint(215, 27), wxSize(28, 19), 0,
                               wxDefaultValidator, "WxEditMin");
    WxEditHour = new wxTextCtrl(this, ID_WXEDITHOUR, "0", wxPoint(183, 27), wxSize(26, 19), 0,
                                wxDefaultValidator, "WxEditHour");
    WxStaticTimeInterval =
        new wxStaticText(this, ID_WXSTATICTIMEINTERVAL, "Time Interval ( HH : MM )",
                         wxPoint(17, 27), wxDefaultSize, 0, "WxStaticTimeInterval");
    // The font comes before the fit below, since a control's best size follows from its font.
    for (wxWindow* control : GetChildren())
        control->SetFont(font);
    // The longest length the dialog accepts: 596,523 hours, or as many minutes.
    FitControlsToContent(*this, {{WxEditHour, "596523"}, {WxEditMin, "35791394"}});
    // Centred a second time because the fit may have made the dialog larger.
    Centre(wxBOTH);
}

// Leaves the check box and the enabled state of the fields as they are.
void CDisplaySetupDlg::ShowLength(int hours, int minutes)
{
    WxEditHour->SetValue(wxString::Format("%d", hours));
    WxEditMin->SetValue(wxString::Format("%d", minutes));
}

void CDisplaySetupDlg::ShowAllData()
{
    // SetValue sends no check box event, so OnAllData does not run and the fields are disabled
    // here.
    WxCheckBoxAllData->SetValue(true);
    WxEditHour->Enable(false);
    WxEditMin->Enable(false);
}

void CDisplaySetupDlg::Finish(int code)
{
    SetReturnCode(code);
    if (IsModal())
        EndModal(code);
}

void CDisplaySetupDlg::OnClose(wxCloseEvent& WXUNUSED(event))
{
    // The dialog ends its loop but is not destroyed here, so the caller can still use the object.
    Finish(0);
}

void CDisplaySetupDlg::OnAllData(wxCommandEvent& WXUNUSED(event))
{
    const bool fields = !WxCheckBoxAllData->IsChecked();
    WxEditHour->Enable(fields);
    WxEditMin->Enable(fields);
}

void CDisplaySetupDlg::OnCancel(wxCommandEvent& WXUNUSED(event))
{
    Finish(0);
}

void CDisplaySetupDlg::OnOk(wxCommandEvent& WXUNUSED(event))
{
    // The fields are read even when disabled; the last argument tells the parser that all data is
    // wanted.
    DisplayLengthResult result = ParseDisplayLength(WxEditHour->GetValue(), WxEditMin->GetValue(),
                                                    WxCheckBoxAllData->IsChecked());
    // An empty code means the entry was refused; the text stays in the fields to be corrected.
    if (!result.code) {
        ShowUserMessage(result.message, "Message", wxOK | wxCENTRE);
        return;
    }
    // The span has to fit the int of a modal code: 596523 hours are 2147482800 seconds, just below
    // the 32-bit limit of 2147483647.
    Finish(*result.code);
}
