#pragma once

#include "dialogs/graph_setting.h"

#include <array>

// The Graph Setting dialog's controls as its tests type into and look at them. The
// buttons' ids are made when the dialog is built: tests press them by these.
class GraphSettingTestAccess
{
public:
    explicit GraphSettingTestAccess(GraphSetting& dialog) : m_dialog(dialog) {}

    // SpO2 Max, SpO2 Min, Pulse Max, Pulse Min: the fields and their labels.
    std::array<wxTextCtrl*, 4> Fields() const
    {
        return {m_dialog.TextCtrl1, m_dialog.TextCtrl2, m_dialog.TextCtrl3, m_dialog.TextCtrl4};
    }
    std::array<wxStaticText*, 4> Labels() const
    {
        return {m_dialog.StaticText1, m_dialog.StaticText2, m_dialog.StaticText3,
                m_dialog.StaticText4};
    }
    wxStaticBox* SpO2Box() const { return m_dialog.StaticBox1; }
    wxStaticBox* PulseBox() const { return m_dialog.StaticBox2; }
    wxButton* Ok() const { return m_dialog.Button1; }
    wxButton* Cancel() const { return m_dialog.Button2; }

    void Enter(const std::array<wxString, 4>& texts) const
    {
        for (size_t i = 0; i < texts.size(); ++i)
            Fields()[i]->SetValue(texts[i]);
    }

private:
    GraphSetting& m_dialog;
};
