#pragma once

#include "dialogs/display_setup_dlg.h"

// The Display Setup dialog's controls as its tests type into and look at them.
class CDisplaySetupDlgTestAccess
{
public:
    explicit CDisplaySetupDlgTestAccess(CDisplaySetupDlg& dialog) : m_dialog(dialog) {}

    wxTextCtrl* Hour() const { return m_dialog.WxEditHour; }
    wxTextCtrl* Minute() const { return m_dialog.WxEditMin; }
    wxCheckBox* AllData() const { return m_dialog.WxCheckBoxAllData; }
    wxStaticText* Colon() const { return m_dialog.WxStaticText1; }
    wxStaticText* TimeIntervalLabel() const { return m_dialog.WxStaticTimeInterval; }

    // The fields' texts and the box's state, set without the box's click.
    void Enter(const wxString& hours, const wxString& minutes, bool allData) const
    {
        Hour()->SetValue(hours);
        Minute()->SetValue(minutes);
        AllData()->SetValue(allData);
    }

private:
    CDisplaySetupDlg& m_dialog;
};
