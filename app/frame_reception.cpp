#include "app/velora_frm.h"
#include "device/recording_receiver.h"
#include "device/serial_events.h"
#include "app/serial_port.h"
#include "display/device_display.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <wx/dcclient.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

wxString ReceivedText(uint32_t seconds)
{
    return wxString::Format("Received %02u:%02u:%02u", seconds / 3600, seconds / 60 % 60,
                            seconds % 60);
}

} // namespace

// Runs in the reader thread: it only stores the bytes and wakes the GUI thread,
// which decodes them.
void VeloraFrm::OnSerialBytes(wxCommandEvent& event)
{
    const auto* bytes = static_cast<const uint8_t*>(event.GetClientData());
    const long count = event.GetExtraLong();
    wxCriticalSectionLocker frameLock(m_frameLock);
    wxCriticalSectionLocker viewLock(*m_view.m_viewLock);
    // Bytes that do not fit are dropped; the decoder finds the next frame again.
    const int32_t room = m_view.m_rxCapacity - m_view.m_rxLength;
    const int32_t taken = static_cast<int32_t>(std::min<long>(count, room));
    if (taken > 0 && bytes != nullptr) {
        std::memcpy(m_view.m_rxBuffer.get() + m_view.m_rxLength, bytes, static_cast<size_t>(taken));
        m_view.m_rxLength += taken;
    }
    if (count > taken)
        m_view.m_rxDropped += static_cast<int32_t>(count - std::max<int32_t>(taken, 0));
    if (m_view.m_rxLength >= 3) {
        wxCommandEvent pending(EVT_RX_PENDING, GetId());
        GetEventHandler()->AddPendingEvent(pending);
    }
}

// Takes what the receive buffer holds, under the locks; 0 while the view is not
// active (the bytes wait for it).
int32_t VeloraFrm::TakeReceivedBytes()
{
    wxCriticalSectionLocker frameLock(m_frameLock);
    wxCriticalSectionLocker viewLock(*m_view.m_viewLock);
    if (m_view.m_viewState == ViewNotActive)
        return 0;
    const int32_t n = m_view.m_rxLength;
    // The buffers change places: the lock is held for no copy, however much waits.
    std::swap(m_view.m_rxBuffer, m_view.m_rxWork);
    m_view.m_rxLength = 0;
    return n;
}

void VeloraFrm::OnRxPending(wxCommandEvent& WXUNUSED(event))
{
    // Decoding and saving run with no lock held and never wait for the user: what a
    // save has to say is kept and told afterwards (TellLaterMessages), so bytes that
    // arrive while its box is open are decoded and saved meanwhile.
    if (m_decoding)
        return;
    m_decoding = true;
    for (int32_t n = TakeReceivedBytes(); n > 0; n = TakeReceivedBytes())
        ShowReception(m_view.m_receiver->Feed(m_view.m_rxWork.get(), static_cast<size_t>(n)));
    m_decoding = false;
}

void VeloraFrm::ShowReception(const ReceptionSummary& summary)
{
    const CSessionData& record = *m_view.m_session;
    if (summary.recordingsEnded > 0) {
        m_view.m_display->Reset();
        PaintView(true, true);
    }
    if (summary.FramesStored())
        m_view.m_endTimer.Start(kDownloadEndSilenceMs);
    if (summary.headersStored > 0 && record.HeaderSeen()) {
        ShowProgress("Plase wait ");
        m_view.m_progressTimer.Start(kProgressTimerMs);
    }
    if (summary.samplesStored > 0) {
        m_view.m_display->DrawContent(nullptr, m_view.m_session.get());
        if (!m_view.m_liveTimer.IsRunning())
            m_view.m_liveTimer.StartOnce(kLiveRedrawMs);
    }
}

void VeloraFrm::ShowProgress(const wxString& text)
{
    m_view.m_display->SetMessage("Receiving data", text, ReceivedText(m_view.m_session->Count()));
    wxClientDC dc(this);
    m_view.m_display->Paint(dc, false, true);
}

void VeloraFrm::OnLinkBroken(int download, int error)
{
    // A late word from the link of a download that is already over.
    if (download != m_downloadCount || !m_view.m_port)
        return;
    m_view.m_linkError = error;
    // The download ends as when the device falls silent, with nothing more to wait for.
    if (!m_view.m_endTimer.IsRunning())
        m_view.m_endTimer.Start(kDownloadEndSilenceMs);
}

void VeloraFrm::StopDownloadTimers()
{
    m_view.m_endTimer.Stop();
    m_view.m_progressTimer.Stop();
    m_view.m_liveTimer.Stop();
    m_view.m_progressTicks = 0;
}

void VeloraFrm::TellLaterMessages()
{
    m_laterMessages.TellAll();
}

void VeloraFrm::KeepLostBytesMessage()
{
    int32_t dropped = 0;
    {
        wxCriticalSectionLocker frameLock(m_frameLock);
        wxCriticalSectionLocker viewLock(*m_view.m_viewLock);
        dropped = m_view.m_rxDropped;
    }
    if (dropped <= 0)
        return;
    // A recording cut short is never saved without a word.
    m_laterMessages.Keep(wxString::Format("The program could not keep up with the device: %d bytes "
                                          "of this download were lost (about %d seconds of "
                                          "recording), so what was saved from it is incomplete.",
                                          dropped, (dropped + 2) / 3),
                         "Message", wxOK | wxCENTRE);
    CallAfter(&VeloraFrm::TellLaterMessages);
}

void VeloraFrm::OnTimer(wxTimerEvent& event)
{
    // A tick already on its way when the download ended has nothing left to show.
    if (m_view.m_viewState != ViewCom)
        return;
    if (event.GetId() == kLiveTimerId) {
        // The live view: the samples received so far, with the box over them.
        m_view.m_display->UpdateMessageLine(2, ReceivedText(m_view.m_session->Count()));
        PaintView(true, true);
        return;
    }
    if (event.GetId() == kProgressTimerId) {
        m_view.m_progressTicks += 1;
        const wxString dots(".....");
        ShowProgress("Please wait " +
                     dots.Left(static_cast<size_t>(m_view.m_progressTicks % 5 + 1)));
        return;
    }
    if (event.GetId() != kEndTimerId)
        return;
    // A decode under way is never left half-done: timer A comes again.
    if (m_decoding)
        return;
    EndDownload();
}

void VeloraFrm::EndDownload()
{
    // No frame for three seconds, or the link broke: the download is over, unless
    // the user has closed it already.
    if (!m_view.m_port)
        return;
    const int linkError = m_view.m_linkError;
    CloseView();
    // The recording is shown as the file it was saved to; when nothing was saved,
    // nothing is opened.
    const wxString savedPath = m_view.m_firstSavedPath;
    bool shown = false;
    if (!savedPath.empty()) {
        wxLogNull quiet;
        wxFile file;
        if (file.Open(savedPath, wxFile::read) && OpenSessionFile(file)) {
            PaintView(true, true);
            shown = true;
        }
    }
    if (linkError >= 0) {
        wxString text = BrokenConnectionText(m_view.m_comPort, linkError);
        if (shown)
            text += wxString::Format("\nThe recording shown ends where the connection broke: "
                                     "what arrived until then is saved as \"%s\".",
                                     wxFileName(savedPath).GetAbsolutePath());
        else
            text += "\nNo recording was saved from this download.";
        m_laterMessages.Keep(text, "Message", wxOK | wxCENTRE);
    }
    // The link is closed: nothing can arrive unread while the user reads.
    TellLaterMessages();
}
