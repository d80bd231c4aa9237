#include "analysis/analysis_criteria.h"
#include "app/csv_questions.h"
#include "app/velora_frm.h"
#include "data/recording_open.h"
#include "data/session_file_open.h"
#include "data/session_save.h"
#include "data/start_time.h"
#include "data/user_message.h"
#include "device/recording_receiver.h"
#include "device/serial_port.h"
#include "display/device_display.h"

#include <wx/file.h>

bool VeloraFrm::SaveSession(int slot)
{
    if (slot != 0)
        return false;
    SessionSaveResult result;
    {
        // The device may still be sending: what the save has to say waits.
        ScopedUserMessageSink keep([this](const wxString& text, const wxString& title, long style) {
            m_laterMessages.Keep(text, title, style);
        });
        result = SaveDownloadedRecording(*m_session[slot], m_patient[slot], m_fileName[slot],
                                         wxString(), m_downloadNames[slot]);
    }
    if (!m_laterMessages.Empty())
        CallAfter(&VeloraFrm::TellLaterMessages);
    // The end of a download reopens the first recording where it was really written.
    if (result.outcome == SaveOutcome::Saved && m_firstSavedPath[slot].empty())
        m_firstSavedPath[slot] = result.sessionPath;
    if (result.outcome == SaveOutcome::Saved)
        NoteInLibrary(result.sessionPath);
    return result.outcome != SaveOutcome::Failed;
}

bool VeloraFrm::OpenSessionFile(int slot, wxFile& file)
{
    if (slot != 0 || m_viewState[slot] != ViewNotActive || !file.IsOpened())
        return false;
    // The user answers what a CSV file leaves open, so there is nothing to note.
    wxString note;
    if (!OpenRecordingFile(file, m_patient[slot], *m_session[slot], m_criteria, CsvQuestions(this),
                           note))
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
    NoteInLibrary(path);
    return true;
}

void VeloraFrm::CloseView(int slot)
{
    if (slot != 0)
        return;
    if (m_port[slot]) {
        StopDownloadTimers(slot);
        // Waits for the reader thread to end; no lock is held here, so its handler
        // cannot be waiting for one of ours.
        m_port[slot].reset();
        // What the buffer still holds belongs to this download; then what the record
        // holds is saved, and the record emptied for the next session.
        if (!m_decoding) {
            m_decoding = true;
            for (int32_t n = TakeReceivedBytes(slot); n > 0; n = TakeReceivedBytes(slot))
                m_receiver[slot]->Feed(m_rxWork[slot].get(), static_cast<size_t>(n));
            m_receiver[slot]->Finish();
            m_decoding = false;
        }
        KeepLostBytesMessage(slot);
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
