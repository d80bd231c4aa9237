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
    dialog.SetParameters({m_criteria, session.DesatLevel()});
    if (dialog.ShowModal() == 0)
        return;
    const std::optional<AnalysisParameters> chosen = dialog.GetParameters();
    if (!chosen)
        return;
    // The level belongs to this session alone; the rest applies to every later pass.
    m_criteria = chosen->criteria;
    session.SetDesatLevel(chosen->desatLevel);
    session.RunAnalysis(m_criteria);
}

void VeloraFrm::EditArtifactRange(int first, int length, bool add)
{
    if (EditSessionArtifacts(*m_view.m_session, first, length, add, m_criteria))
        RefreshArtifactOverlay();
}

void VeloraFrm::OnStandardIndices(wxCommandEvent& WXUNUSED(event))
{
    // Only a session under review has been analysed; a download has not.
    if (m_view.m_viewState != ViewFile)
        return;
    StandardIndicesDlg dialog(
        this, ComputeStandardFigures(*m_view.m_session, m_view.m_patient, m_criteria));
    dialog.ShowModal();
}
