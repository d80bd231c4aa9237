#include "analysis/analysis_criteria.h"
#include "analysis/criteria_input.h"
#include "analysis/param_setup_dlg.h"
#include "app/velora_frm.h"

void VeloraFrm::OnOptions(wxCommandEvent& WXUNUSED(event))
{
    CSessionData& session = *m_session[m_selectedView];
    CParamSetupDlg dialog(this, 1, "Analysis Parameters", wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxDIALOG_NO_PARENT);
    std::vector<int32_t> values = CriteriaValues(g_analysisCriteria, session.m_desatLevel);
    dialog.SetValues(values);
    if (dialog.ShowModal() == 0 || !dialog.GetValues(values))
        return;
    // The level belongs to this session alone; the rest applies to every later pass.
    ApplyCriteriaValues(values, g_analysisCriteria, session.m_desatLevel);
    session.RunAnalysis(g_analysisCriteria);
}

void VeloraFrm::EditArtifactRange(int first, int length, bool add)
{
    if (m_selectedView != 0)
        return;
    if (EditSessionArtifacts(*m_session[m_selectedView], first, length, add, g_analysisCriteria))
        RefreshArtifactOverlay();
}
