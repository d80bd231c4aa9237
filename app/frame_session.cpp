#include "app/velora_frm.h"
#include "data/session_save.h"

bool VeloraFrm::SaveSession(int slot)
{
    if (slot != 0)
        return false;
    SessionSaveResult result =
        SaveSessionInDataDirectory(*m_session[slot], m_patient[slot], m_fileName[slot]);
    return result.outcome != SaveOutcome::Failed;
}
