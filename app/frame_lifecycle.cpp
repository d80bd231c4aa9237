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
    const int s = m_selectedView;
    if (m_viewState[s] != ViewNotActive) {
        // Closing takes its own press: the next one starts a new session.
        ConfirmCloseView(s);
        return;
    }

    NewPersonDlg dialog(this, 10001, "New Session", wxDefaultPosition, wxDefaultSize,
                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (dialog.IsNewSession()) {
        FillSessionHeader(s, dialog);
        m_fileName[s] = dialog.IsSaveOn() ? dialog.GetFileName() : wxString();
        OpenComView(s, dialog.GetPortNumber(), dialog.GetBaudRate());
        return;
    }
    OpenReviewFile(dialog.GetFileName());
}

bool VeloraFrm::ConfirmCloseView(int slot)
{
    if (wxMessageBox(wxString::Format("Close this session at view<%d> ?", slot + 1),
                     "Close confirm", wxYES_NO, nullptr) != wxYES)
        return false;
    CloseView(slot);
    return true;
}

ComViewResult VeloraFrm::OpenComView(int slot, int port, int baud)
{
    if (slot != 0 || m_viewState[slot] != ViewNotActive || m_port[slot])
        return ComViewResult::Refused;
    // A new session starts from nothing: no sample, header or byte of an earlier one
    // may be saved under this patient's name.
    {
        wxCriticalSectionLocker frameLock(m_frameLock);
        wxCriticalSectionLocker viewLock(*m_viewLock[slot]);
        m_rxLength[slot] = 0;
        m_rxDropped[slot] = 0;
    }
    m_receiver[slot]->Restart();
    m_display[slot]->Reset();
    m_linkError[slot] = -1;
    const int download = ++m_downloadCount;
    auto broken = [this, slot, download](int error) {
        CallAfter([this, slot, download, error] { OnLinkBroken(slot, download, error); });
    };
    m_port[slot] = std::make_unique<CSerialPort>(0, port, GetEventHandler(), GetId(),
                                                 EVT_SERIAL_BYTES, baud, broken);
    if (m_port[slot]->IsOpen()) {
        m_comPort[slot] = port;
        m_firstSavedPath[slot].clear();
        m_downloadNames[slot].clear();
        SetViewState(slot, ViewCom);
        return ComViewResult::Opened;
    }
    m_port[slot].reset();
    ShowUserMessage(CantOpenPortMessage(port), "Message", wxOK | wxCENTRE);
    return ComViewResult::Failed;
}

void VeloraFrm::OnClose(wxCloseEvent& event)
{
    if (m_viewState[0] != ViewNotActive &&
        wxMessageBox("Close this session and exit?", "Exit confirm.", wxYES_NO, nullptr) != wxYES) {
        if (event.CanVeto()) {
            event.Veto();
            return;
        }
    }
    // A running download is saved here, and what became of it told before the
    // window goes.
    if (m_viewState[0] != ViewNotActive)
        CloseView(0);
    TellLaterMessages();
    Destroy();
}

void VeloraFrm::OnMoreInfo(wxCommandEvent& WXUNUSED(event))
{
    ShowMessageBox(MoreInfoText(m_patient[m_selectedView]), "Message", wxOK | wxCENTRE, nullptr);
}
