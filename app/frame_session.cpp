#include "analysis/analysis_criteria.h"
#include "dialogs/csv_questions.h"
#include "app/velora_frm.h"
#include "interchange/recording_open.h"
#include "data/session_file_open.h"
#include "data/session_save.h"
#include "data/start_time.h"
#include "data/user_message.h"
#include "device/recording_receiver.h"
#include "app/serial_port.h"
#include "display/device_display.h"

#include <wx/file.h>

bool VeloraFrm::SaveSession()
{
    SessionSaveResult result;
    {
        // The device may still be sending: what the save has to say waits.
        ScopedUserMessageSink keep([this](const wxString& text, const wxString& title, long style) {
            m_laterMessages.Keep(text, title, style);
        });
        result = SaveDownloadedRecording(*m_view.m_session, m_view.m_patient, m_view.m_fileName,
                                         wxString(), m_view.m_downloadNames);
    }
    if (!m_laterMessages.Empty())
        CallAfter(&VeloraFrm::TellLaterMessages);
    // The end of a download reopens the first recording where it was really written.
    if (result.outcome == SaveOutcome::Saved && m_view.m_firstSavedPath.empty())
        m_view.m_firstSavedPath = result.sessionPath;
    if (result.outcome == SaveOutcome::Saved)
        NoteInLibrary(result.sessionPath);
    return result.outcome != SaveOutcome::Failed;
}

bool VeloraFrm::OpenSessionFile(wxFile& file)
{
    if (m_view.m_viewState != ViewNotActive || !file.IsOpened())
        return false;
    // The user answers what a CSV file leaves open, so there is nothing to note.
    wxString note;
    if (!OpenRecordingFile(file, m_view.m_patient, *m_view.m_session, m_criteria,
                           CsvQuestions(this), note))
        return false;
    SetViewState(ViewFile);
    const SessionHeader& header = m_view.m_patient;
    m_view.m_display->SetTimeOffset(StartSecondsOfDay(header.startTime, sizeof header.startTime));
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
    if (!OpenSessionFile(file))
        return false;
    PaintView(true, true);
    NoteInLibrary(path);
    return true;
}

void VeloraFrm::CloseView()
{
    if (m_view.m_port) {
        StopDownloadTimers();
        // Waits for the reader thread to end; no lock is held here, so its handler
        // cannot be waiting for one of ours.
        m_view.m_port.reset();
        // What the buffer still holds belongs to this download; then what the record
        // holds is saved, and the record emptied for the next session.
        if (!m_decoding) {
            m_decoding = true;
            for (int32_t n = TakeReceivedBytes(); n > 0; n = TakeReceivedBytes())
                m_view.m_receiver->Feed(m_view.m_rxWork.get(), static_cast<size_t>(n));
            m_view.m_receiver->Finish();
            m_decoding = false;
        }
        KeepLostBytesMessage();
        m_view.m_display->Reset();
        PaintView(true, true);
    } else if (m_view.m_viewState == ViewFile) {
        m_view.m_session->Reset();
        m_view.m_display->Reset();
        m_view.m_display->SetTimeOffset(0);
        PaintView(true, true);
    }
    m_view.m_patient.Clear();
    m_view.m_fileName.clear();
    SetViewState(ViewNotActive);
}
