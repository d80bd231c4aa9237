/*
 * Takes the view from idle to a download or a reviewed file and back to idle. A new session fills
 * the patient header and then opens the port, while an existing one goes to OpenReviewFile; both
 * need the view in ViewNotActive, the state CloseView restores. Exiting uses the same CloseView
 * before the frame is destroyed.
 */
#include "app/message_box.h"
#include "app/velora_frm.h"
#include "data/more_info.h"
#include "dialogs/new_person_dlg.h"
#include "data/user_message.h"
#include "device/port_probe.h"
#include "device/recording_receiver.h"
#include "device/serial_events.h"
#include "app/serial_port.h"
#include "display/device_display.h"

#include <wx/msgdlg.h>

void VeloraFrm::OnNewSession(wxCommandEvent& WXUNUSED(event))
{
    if (m_view.m_viewState != ViewNotActive) {
        // Closing takes its own press: the next one starts a new session.
        ConfirmCloseView();
        return;
    }

    NewPersonDlg dialog(this, 10001, "New Session", wxDefaultPosition, wxDefaultSize,
                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (dialog.IsNewSession()) {
        FillSessionHeader(dialog);
        m_view.m_fileName = dialog.IsSaveOn() ? dialog.GetFileName() : wxString();
        OpenComView(dialog.GetPortNumber(), dialog.GetBaudRate());
        return;
    }
    OpenReviewFile(dialog.GetFileName());
}

bool VeloraFrm::ConfirmCloseView()
{
    if (wxMessageBox(wxString::Format("Close this session at view<%d> ?", kViewNumber),
                     "Close confirm", wxYES_NO, nullptr) != wxYES)
        return false;
    CloseView();
    return true;
}

ComViewResult VeloraFrm::OpenComView(int port, int baud)
{
    if (m_view.m_viewState != ViewNotActive || m_view.m_port)
        return ComViewResult::Refused;
    // A new session starts from nothing: no sample, header or byte of an earlier one
    // may be saved under this patient's name.
    {
        // The frame lock is taken before the view lock, as in OnSerialBytes and TakeReceivedBytes;
        // the opposite order could deadlock with the reader thread.
        wxCriticalSectionLocker frameLock(m_frameLock);
        wxCriticalSectionLocker viewLock(*m_view.m_viewLock);
        m_view.m_rxLength = 0;
        m_view.m_rxDropped = 0;
    }
    m_view.m_receiver->Restart();
    m_view.m_display->Reset();
    // Minus one stands for no error: EndDownload reports a broken link only from 0 up.
    m_view.m_linkError = -1;
    // The number is captured by value, so a late report can be told apart: one sent by download 1
    // after download 2 has begun fails the comparison in OnLinkBroken and is ignored.
    const int download = ++m_downloadCount;
    auto broken = [this, download](int error) {
        CallAfter([this, download, error] { OnLinkBroken(download, error); });
    };
    m_view.m_port = std::make_unique<CSerialPort>(0, port, GetEventHandler(), GetId(),
                                                  EVT_SERIAL_BYTES, baud, broken);
    if (m_view.m_port->IsOpen()) {
        m_view.m_comPort = port;
        m_view.m_firstSavedPath.clear();
        m_view.m_downloadNames.clear();
        // Bytes that arrive before this state is set stay in the buffer, since TakeReceivedBytes
        // returns 0 for an inactive view.
        SetViewState(ViewCom);
        return ComViewResult::Opened;
    }
    // A port object left here would make the next OpenComView return Refused.
    m_view.m_port.reset();
    ShowUserMessage(CantOpenPortMessage(port), "Message", wxOK | wxCENTRE);
    return ComViewResult::Failed;
}

void VeloraFrm::OnClose(wxCloseEvent& event)
{
    if (m_view.m_viewState != ViewNotActive &&
        wxMessageBox("Close this session and exit?", "Exit confirm.", wxYES_NO, nullptr) != wxYES) {
        // When the close cannot be vetoed, it goes on even after a No.
        if (event.CanVeto()) {
            event.Veto();
            return;
        }
    }
    // A running download is saved here, and what became of it told before the
    // window goes.
    if (m_view.m_viewState != ViewNotActive)
        CloseView();
    TellLaterMessages();
    Destroy();
}

void VeloraFrm::OnMoreInfo(wxCommandEvent& WXUNUSED(event))
{
    ShowMessageBox(MoreInfoText(m_view.m_patient), "Message", wxOK | wxCENTRE, nullptr);
}
