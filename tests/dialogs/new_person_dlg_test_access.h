/*
 * Opens the dialog's member controls to tests under names that tell their use. The accessors
 * return the dialog's own pointers, so a test reads and changes the live controls and must not
 * delete them.
 */
#pragma once

#include "dialogs/new_person_dlg.h"

// The New Session dialog's controls as its tests type into and look at them.
class NewPersonDlgTestAccess
{
public:
    explicit NewPersonDlgTestAccess(NewPersonDlg& dialog) : m_dialog(dialog) {}

    wxRadioButton* NewSessionMode() const { return m_dialog.WxRadioButton1; }
    wxRadioButton* ReviewMode() const { return m_dialog.WxRadioButton2; }

    wxTextCtrl* Name() const { return m_dialog.WxEdit_NAME; }
    wxTextCtrl* Age() const { return m_dialog.WxEdit_Age; }
    wxTextCtrl* Height() const { return m_dialog.WxEdit_Height; }
    wxTextCtrl* Weight() const { return m_dialog.WxEdit_Weight; }
    // The numbers in the combo boxes' member names do not follow the order here: 2 is the sex, 1
    // the port and 3 the model.
    wxComboBox* Sex() const { return m_dialog.WxComboBox2; }
    wxComboBox* Port() const { return m_dialog.WxComboBox1; }
    wxComboBox* Model() const { return m_dialog.WxComboBox3; }
    wxTextCtrl* Comments() const { return m_dialog.WxEdit5; }
    wxCheckBox* Save() const { return m_dialog.wxCheckSave; }
    wxTextCtrl* FileName() const { return m_dialog.WxEditFile; }

    wxButton* FindFile() const { return m_dialog.WxButton_FindFile; }
    wxTextCtrl* ReviewFile() const { return m_dialog.WxEdit_ReviewFile; }
    wxFileDialog* Chooser() const { return m_dialog.WxOpenFileDialog; }

private:
    // Only a reference: the dialog must outlive this object.
    NewPersonDlg& m_dialog;
};
