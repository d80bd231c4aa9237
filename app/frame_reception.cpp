#include "app/velora_frm.h"
#include "data/data_directory.h"
#include "data/session_name.h"
#include "device/serial_events.h"
#include "device/serial_port.h"
#include "display/device_display.h"

#include <algorithm>
#include <cstring>

#include <wx/dcclient.h>
#include <wx/file.h>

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
    if (m_rxLength[slot] >= 3) {
        wxCommandEvent pending(EVT_RX_PENDING, GetId());
        pending.SetInt(slot);
        GetEventHandler()->AddPendingEvent(pending);
    }
}

void VeloraFrm::OnRxPending(wxCommandEvent& event)
{
    const int slot = event.GetInt();
    if (slot != 0)
        return;
    wxCriticalSectionLocker frameLock(m_frameLock);
    wxCriticalSectionLocker viewLock(*m_viewLock[slot]);
    // Until the link is open the bytes wait in the buffer. A message box shown while
    // a recording is saved runs the event loop, and the locks let this thread in
    // again: the bytes then wait for the decoding already under way.
    if (m_viewState[slot] == ViewNotActive || m_decoding)
        return;
    m_decoding = true;
    uint8_t* buffer = m_rxBuffer[slot].get();
    bool stored = false;
    int32_t i = 0;
    while (i + 3 <= m_rxLength[slot]) {
        switch (m_session[slot]->DecodeFrame(buffer[i], buffer[i + 1], buffer[i + 2])) {
        case SampleStored:
            m_endTimer[slot].Start(3000);
            stored = true;
            i += 3;
            break;
        case HeaderStored:
            m_endTimer[slot].Start(3000);
            ShowProgress(slot, "Plase wait ");
            m_progressTimer[slot].Start(1000);
            i += 3;
            break;
        case RecordingEnded:
            // A recording that could not be kept anywhere stays in the record: the
            // next save (the end of the download) tries again.
            if (SaveSession(slot))
                m_session[slot]->Reset();
            m_display[slot]->HideMessage();
            m_display[slot]->Reset();
            PaintView(true, true);
            i += 3;
            break;
        default:
            i += 1;
            break;
        }
    }
    std::memmove(buffer, buffer + i, static_cast<size_t>(m_rxLength[slot] - i));
    m_rxLength[slot] -= i;
    m_decoding = false;
    // The live view shows the newest sample once per batch: drawing every one of
    // some 580 samples a second would cost more than the line delivers.
    if (stored) {
        wxClientDC dc(this);
        m_display[slot]->DrawContent(&dc, m_session[slot].get());
    }
}

void VeloraFrm::ShowProgress(int slot, const wxString& text)
{
    if (slot != 0)
        return;
    m_display[slot]->SetMessage("Receiving data", text);
    wxClientDC dc(this);
    m_display[slot]->Paint(dc, false, true);
}

void VeloraFrm::OnTimer(wxTimerEvent& event)
{
    const int slot = 0;
    if (event.GetId() == 2) {
        m_progressTicks[slot] += 1;
        const wxString dots(".....");
        ShowProgress(slot, "Please wait " +
                               dots.Left(static_cast<size_t>(m_progressTicks[slot] % 5 + 1)));
        return;
    }
    if (event.GetId() != 1)
        return;

    // No frame for three seconds: the download is over.
    m_display[slot]->HideMessage();
    {
        wxClientDC dc(this);
        m_display[slot]->DrawContent(&dc, m_session[slot].get());
    }
    m_endTimer[slot].Stop();
    m_progressTimer[slot].Stop();
    m_progressTicks[slot] = 0;
    const wxString name = m_fileName[slot];
    const wxString savedPath = m_firstSavedPath[slot];
    CloseView(slot);
    if (name.empty())
        return;
    // The recording is shown as the file it was saved to, which is the data
    // directory's unless that could not be written.
    const wxString path =
        !savedPath.empty() ? savedPath : SessionFilePath(DataDirectory(), name, ".velR");
    wxFile file;
    if (!file.Open(path, wxFile::read))
        return;
    if (OpenSessionFile(slot, file))
        PaintView(true, true);
}
