#include "app/velora_frm.h"
#include "device/recording_receiver.h"
#include "device/serial_events.h"
#include "device/serial_port.h"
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
    const int slot = event.GetInt();
    if (slot != 0)
        return;
    const auto* bytes = static_cast<const uint8_t*>(event.GetClientData());
    const long count = event.GetExtraLong();
    wxCriticalSectionLocker frameLock(m_frameLock);
    wxCriticalSectionLocker viewLock(*m_viewLock[slot]);
    // Bytes that do not fit are dropped; the decoder finds the next frame again.
    const int32_t room = m_rxCapacity[slot] - m_rxLength[slot];
    const int32_t taken = static_cast<int32_t>(std::min<long>(count, room));
    if (taken > 0 && bytes != nullptr) {
        std::memcpy(m_rxBuffer[slot].get() + m_rxLength[slot], bytes, static_cast<size_t>(taken));
        m_rxLength[slot] += taken;
    }
    if (count > taken)
        m_rxDropped[slot] += static_cast<int32_t>(count - std::max<int32_t>(taken, 0));
    if (m_rxLength[slot] >= 3) {
        wxCommandEvent pending(EVT_RX_PENDING, GetId());
        pending.SetInt(slot);
        GetEventHandler()->AddPendingEvent(pending);
    }
}

// Takes what the receive buffer holds, under the locks; 0 while the slot is not
// active (the bytes wait for it).
int32_t VeloraFrm::TakeReceivedBytes(int slot)
{
    wxCriticalSectionLocker frameLock(m_frameLock);
    wxCriticalSectionLocker viewLock(*m_viewLock[slot]);
    if (m_viewState[slot] == ViewNotActive)
        return 0;
    const int32_t n = m_rxLength[slot];
    // The buffers change places: the lock is held for no copy, however much waits.
    std::swap(m_rxBuffer[slot], m_rxWork[slot]);
    m_rxLength[slot] = 0;
    return n;
}

void VeloraFrm::OnRxPending(wxCommandEvent& event)
{
    const int slot = event.GetInt();
    if (slot != 0)
        return;
    // Decoding and saving run with no lock held and never wait for the user: what a
    // save has to say is kept and told afterwards (TellLaterMessages), so bytes that
    // arrive while its box is open are decoded and saved meanwhile.
    if (m_decoding)
        return;
    m_decoding = true;
    for (int32_t n = TakeReceivedBytes(slot); n > 0; n = TakeReceivedBytes(slot))
        ShowReception(slot, m_receiver[slot]->Feed(m_rxWork[slot].get(), static_cast<size_t>(n)));
    m_decoding = false;
}

void VeloraFrm::ShowReception(int slot, const ReceptionSummary& summary)
{
    const CSessionData& record = *m_session[slot];
    if (summary.recordingsEnded > 0) {
        m_display[slot]->Reset();
        PaintView(true, true);
    }
    if (summary.samplesStored > 0 || summary.headersStored > 0)
        m_endTimer[slot].Start(kEndTimerMs);
    if (summary.headersStored > 0 && record.HeaderSeen()) {
        ShowProgress(slot, "Plase wait ");
        m_progressTimer[slot].Start(kProgressTimerMs);
    }
    if (summary.samplesStored > 0) {
        m_display[slot]->DrawContent(nullptr, m_session[slot].get());
        if (!m_liveTimer[slot].IsRunning())
            m_liveTimer[slot].StartOnce(kLiveRedrawMs);
    }
}

void VeloraFrm::ShowProgress(int slot, const wxString& text)
{
    if (slot != 0)
        return;
    m_display[slot]->SetMessage("Receiving data", text, ReceivedText(m_session[slot]->Count()));
    wxClientDC dc(this);
    m_display[slot]->Paint(dc, false, true);
}

void VeloraFrm::OnLinkBroken(int slot, int download, int error)
{
    // A late word from the link of a download that is already over.
    if (slot != 0 || download != m_downloadCount || !m_port[slot])
        return;
    m_linkError[slot] = error;
    // The download ends as when the device falls silent, with nothing more to wait for.
    if (!m_endTimer[slot].IsRunning())
        m_endTimer[slot].Start(kEndTimerMs);
}

void VeloraFrm::StopDownloadTimers(int slot)
{
    m_endTimer[slot].Stop();
    m_progressTimer[slot].Stop();
    m_liveTimer[slot].Stop();
    m_progressTicks[slot] = 0;
}

void VeloraFrm::TellLaterMessages()
{
    m_laterMessages.TellAll();
}

void VeloraFrm::KeepLostBytesMessage(int slot)
{
    int32_t dropped = 0;
    {
        wxCriticalSectionLocker frameLock(m_frameLock);
        wxCriticalSectionLocker viewLock(*m_viewLock[slot]);
        dropped = m_rxDropped[slot];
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
    const int slot = 0;
    // A tick already on its way when the download ended has nothing left to show.
    if (m_viewState[slot] != ViewCom)
        return;
    if (event.GetId() == kLiveTimerId) {
        // The live view: the samples received so far, with the box over them.
        m_display[slot]->UpdateMessageLine(2, ReceivedText(m_session[slot]->Count()));
        PaintView(true, true);
        return;
    }
    if (event.GetId() == kProgressTimerId) {
        m_progressTicks[slot] += 1;
        const wxString dots(".....");
        ShowProgress(slot, "Please wait " +
                               dots.Left(static_cast<size_t>(m_progressTicks[slot] % 5 + 1)));
        return;
    }
    if (event.GetId() != kEndTimerId)
        return;
    // A decode under way is never left half-done: timer A comes again.
    if (m_decoding)
        return;
    EndDownload(slot);
}

void VeloraFrm::EndDownload(int slot)
{
    // No frame for three seconds, or the link broke: the download is over, unless
    // the user has closed it already.
    if (slot != 0 || !m_port[slot])
        return;
    const int linkError = m_linkError[slot];
    CloseView(slot);
    // The recording is shown as the file it was saved to; when nothing was saved,
    // nothing is opened.
    const wxString savedPath = m_firstSavedPath[slot];
    bool shown = false;
    if (!savedPath.empty()) {
        wxLogNull quiet;
        wxFile file;
        if (file.Open(savedPath, wxFile::read) && OpenSessionFile(slot, file)) {
            PaintView(true, true);
            shown = true;
        }
    }
    if (linkError >= 0) {
        wxString text = BrokenConnectionText(m_comPort[slot], linkError);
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
