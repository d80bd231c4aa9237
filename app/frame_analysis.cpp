#include "analysis/analysis_criteria.h"
#include "analysis/criteria_input.h"
#include "dialogs/param_setup_dlg.h"
#include "app/velora_frm.h"
#include "plotting/standard_figures.h"
#include "dialogs/standard_indices_dlg.h"

void VeloraFrm::OnOptions(wxCommandEvent& WXUNUSED(event))
{
    CSessionData& session = *m_view.m_session;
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
    if (EditSessionArtifacts(*m_view.m_session, first, length, add, g_analysisCriteria))
        RefreshArtifactOverlay();
}

void VeloraFrm::OnStandardIndices(wxCommandEvent& WXUNUSED(event))
{
    // Only a session under review has been analysed; a download has not.
    if (m_view.m_viewState != ViewFile)
        return;
    StandardIndicesDlg dialog(
        this, ComputeStandardFigures(*m_view.m_session, m_view.m_patient, g_analysisCriteria));
    dialog.ShowModal();
}
