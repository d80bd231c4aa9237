#pragma once

#include "dialogs/param_setup_dlg.h"

#include <array>

// The Analysis Parameters dialog's controls as its tests type into and look at them.
class CParamSetupDlgTestAccess
{
public:
    explicit CParamSetupDlgTestAccess(CParamSetupDlg& dialog) : m_dialog(dialog) {}

    // The fields and their labels in dialog order (CriteriaField).
    std::array<wxTextCtrl*, kCriteriaFieldCount> Fields() const { return m_dialog.Fields(); }
    std::array<wxStaticText*, kCriteriaFieldCount> Labels() const
    {
        return {m_dialog.WxStaticSpo2Change, m_dialog.WxStaticSpo2Duration,
                m_dialog.WxStaticRedLine, m_dialog.WxStaticRateChange,
                m_dialog.WxStaticPulseDuration};
    }
    wxStaticBox* SpO2Box() const { return m_dialog.WxStaticBox1; }
    wxStaticBox* PulseBox() const { return m_dialog.WxStaticBox2; }
    wxButton* Ok() const { return m_dialog.WxBtnOk; }
    wxButton* Cancel() const { return m_dialog.WxBtnCancel; }

    // The fields' texts, as typed: no event of a change.
    void Enter(const std::array<const char*, kCriteriaFieldCount>& texts) const
    {
        for (size_t i = 0; i < texts.size(); ++i)
            Fields()[i]->ChangeValue(texts[i]);
    }
    std::array<wxString, kCriteriaFieldCount> Texts() const { return m_dialog.FieldTexts(); }

private:
    CParamSetupDlg& m_dialog;
};
