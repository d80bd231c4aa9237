#include "app/velora_frm.h"
#include "data/recording_open.h"
#include "data/session_file_open.h"
#include "data/session_save.h"
#include "data/start_time.h"
#include "device/serial_port.h"
#include "display/device_display.h"

#include <wx/file.h>

bool VeloraFrm::SaveSession(int slot)
{
    if (slot != 0)
        return false;
    SessionSaveResult result =
        SaveSessionInDataDirectory(*m_session[slot], m_patient[slot], m_fileName[slot]);
    // The end of a download reopens the first recording where it was really written.
    if (result.outcome == SaveOutcome::Saved && m_firstSavedPath[slot].empty())
        m_firstSavedPath[slot] = result.sessionPath;
    return result.outcome != SaveOutcome::Failed;
}

bool VeloraFrm::OpenSessionFile(int slot, wxFile& file)
{
    if (slot != 0 || m_viewState[slot] != ViewNotActive || !file.IsOpened())
        return false;
    if (!OpenRecordingFile(file, m_patient[slot], *m_session[slot]))
        return false;
    SetViewState(slot, ViewFile);
    const SessionHeader& header = m_patient[slot];
    m_display[slot]->SetTimeOffset(StartSecondsOfDay(header.startTime, sizeof header.startTime));
    // A freshly opened file is shown one hour at a time.
    SetViewSpan(60);
    SetViewSpan(3600);
    return true;
}

bool VeloraFrm::OpenReviewFile(const wxString& path)
{
    wxFile file;
    if (!OpenSessionFileForReading(path, file))
        return false;
    if (!OpenSessionFile(m_selectedView, file))
        return false;
    PaintView(true, true);
    return true;
}

void VeloraFrm::CloseView(int slot)
{
    if (slot != 0)
        return;
    if (m_port[slot]) {
        // Waits for the reader thread to end; no lock is held here, so its handler
        // cannot be waiting for one of ours.
        m_port[slot].reset();
        // A download that could not be written anywhere stays in the record: the
        // user has been told, and nothing is emptied that is not on disk.
        if (SaveSession(slot))
            m_session[slot]->Reset();
        m_display[slot]->Reset();
        PaintView(true, true);
    } else if (m_viewState[slot] == ViewFile) {
        m_session[slot]->Reset();
        m_display[slot]->Reset();
        m_display[slot]->SetTimeOffset(0);
        PaintView(true, true);
    }
    m_patient[slot].Clear();
    m_fileName[slot].clear();
    SetViewState(slot, ViewNotActive);
}
