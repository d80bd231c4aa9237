#include "app/icons.h"
#include "app/velora_frm.h"
#include "device/recording_receiver.h"
#include "device/serial_events.h"
#include "app/serial_port.h"
#include "display/device_display.h"
#include "library/library_updater.h"

#include <algorithm>

#include <wx/accel.h>
#include <wx/dcclient.h>

// clang-format off
wxBEGIN_EVENT_TABLE(VeloraFrm, wxFrame)
    EVT_COMMAND(1, EVT_SERIAL_BYTES, VeloraFrm::OnSerialBytes)
    EVT_COMMAND(1, EVT_RX_PENDING, VeloraFrm::OnRxPending)
    EVT_RIGHT_DOWN(VeloraFrm::OnRightDown)
    EVT_RIGHT_UP(VeloraFrm::OnIgnoredMouse)
    EVT_TIMER(wxID_ANY, VeloraFrm::OnTimer)
    EVT_CLOSE(VeloraFrm::OnClose)
    EVT_ERASE_BACKGROUND(VeloraFrm::OnEraseBackground)
    EVT_SIZE(VeloraFrm::OnSize)
    EVT_MOTION(VeloraFrm::OnMotion)
    EVT_LEFT_DOWN(VeloraFrm::OnLeftDown)
    EVT_LEFT_UP(VeloraFrm::OnLeftUp)
    EVT_LEFT_DCLICK(VeloraFrm::OnIgnoredMouse)
    EVT_PAINT(VeloraFrm::OnPaint)
    EVT_BUTTON(ID_NEW_SESSION, VeloraFrm::OnNewSession)
    EVT_BUTTON(ID_SPAN_1MIN, VeloraFrm::OnSpanButton)
    EVT_BUTTON(ID_SPAN_10MIN, VeloraFrm::OnSpanButton)
    EVT_BUTTON(ID_SPAN_MANUAL, VeloraFrm::OnSetLength)
    EVT_BUTTON(ID_SPAN_1HOUR, VeloraFrm::OnSpanButton)
    EVT_BUTTON(ID_MOVE_LEFT_PAGE, VeloraFrm::OnMoveButton)
    EVT_BUTTON(ID_MOVE_LEFT_GRID, VeloraFrm::OnMoveButton)
    EVT_BUTTON(ID_MOVE_RIGHT_GRID, VeloraFrm::OnMoveButton)
    EVT_BUTTON(ID_MOVE_RIGHT_PAGE, VeloraFrm::OnMoveButton)
    EVT_BUTTON(ID_MORE_INFO, VeloraFrm::OnMoreInfo)
    EVT_BUTTON(ID_OPTIONS, VeloraFrm::OnOptions)
    EVT_BUTTON(ID_PRINT, VeloraFrm::OnPrint)
    EVT_MENU(ID_EXPORT, VeloraFrm::OnExport)
    EVT_MENU(ID_STANDARD_INDICES, VeloraFrm::OnStandardIndices)
    EVT_BUTTON(ID_LIBRARY, VeloraFrm::OnLibrary)
    EVT_MENU(ID_LIBRARY, VeloraFrm::OnLibrary)
wxEND_EVENT_TABLE();
// clang-format on

VeloraFrm::VeloraFrm(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style, "frame")
{
    // A placeholder rectangle until the first layout.
    m_view.m_display = std::make_unique<CDeviceDisplay>(wxRect(0, 0, 100, 100), ViewSpO2Colour(),
                                                        ViewPulseColour());
    m_view.m_endTimer.SetOwner(this, kEndTimerId);
    m_view.m_progressTimer.SetOwner(this, kProgressTimerId);
    m_view.m_liveTimer.SetOwner(this, kLiveTimerId);
    m_view.m_session = std::make_unique<CSessionData>();
    m_view.m_receiver = std::make_unique<RecordingReceiver>(
        *m_view.m_session, [this](CSessionData&) { SaveSession(); });
    // The margin takes the start of the next recording, which may follow at once.
    m_view.m_rxCapacity = static_cast<int32_t>(kLongestRecordingBytes + 64 * 1024);
    m_view.m_rxBuffer = std::make_unique<uint8_t[]>(static_cast<size_t>(m_view.m_rxCapacity));
    m_view.m_rxWork = std::make_unique<uint8_t[]>(static_cast<size_t>(m_view.m_rxCapacity));
    m_view.m_viewLock = std::make_unique<wxCriticalSection>();
    m_printData.SetPaperId(wxPAPER_A4);
    // The view and the strips cover the client area; nothing is ever erased.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxColour(160, 160, 160));
    BuildControls();
    SetIcon(LoadIconResource("I0"));
    // Export has no button (the toolbar is the device's own): the keys a user tries
    // first for "save as" reach it. The standard indices and the library are one
    // key away too.
    wxAcceleratorEntry keys[4];
    keys[0].Set(wxACCEL_CTRL, 'E', ID_EXPORT);
    keys[1].Set(wxACCEL_CTRL, 'S', ID_EXPORT);
    keys[2].Set(wxACCEL_CTRL, 'I', ID_STANDARD_INDICES);
    keys[3].Set(wxACCEL_CTRL, 'L', ID_LIBRARY);
    SetAcceleratorTable(wxAcceleratorTable(4, keys));
}

VeloraFrm::~VeloraFrm()
{
    // Its thread may be reading a recording for the library; nothing of it is kept.
    m_libraryUpdater.reset();
    m_view.m_endTimer.Stop();
    m_view.m_progressTimer.Stop();
    m_view.m_liveTimer.Stop();
    // The link goes first: its reader thread ends before anything it touches.
    m_view.m_port.reset();
    m_view.m_viewLock.reset();
    m_view.m_receiver.reset();
    m_view.m_session.reset();
    m_view.m_rxBuffer.reset();
    m_view.m_display.reset();
}

void VeloraFrm::LayoutViews(int x, int y, int w, int h)
{
    // A window manager may size a new frame below its minimum, narrower than the
    // left strip, before it gives the frame its own size: GTK refuses a negative
    // size, so what does not fit is given none.
    const int stripHeight = kStripHeight + (h % 2 != 0 ? 1 : 0);
    const int evenWidth = std::max(w - w % 2, 0);
    const int viewHeight = std::max(h - stripHeight, 0);
    if (m_leftStrip)
        m_leftStrip->SetSize(x, y + h - stripHeight, kLeftStripWidth, stripHeight);
    if (m_rightStrip)
        m_rightStrip->SetSize(x + kLeftStripWidth, y + h - stripHeight,
                              std::max(evenWidth - kLeftStripWidth, 0), stripHeight);
    if (m_view.m_display) {
        m_view.m_display->SetRect(wxRect(x, y, evenWidth, viewHeight));
        m_view.m_display->SetVisible(true);
    }
}

void VeloraFrm::OnSize(wxSizeEvent& WXUNUSED(event))
{
    wxSize client = GetClientSize();
    LayoutViews(0, 0, client.x, client.y);
    Refresh(false);
}

void VeloraFrm::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // Painting never renders: it copies the view's bitmap, brought up to date by
    // whatever changed what the view shows.
    wxPaintDC dc(this);
    if (m_view.m_display)
        m_view.m_display->Paint(dc, false, false);
}

void VeloraFrm::OnEraseBackground(wxEraseEvent& WXUNUSED(event)) {}

void VeloraFrm::OnIgnoredMouse(wxMouseEvent& WXUNUSED(event)) {}

void VeloraFrm::SetViewState(int state)
{
    if (m_view.m_viewState == state)
        return;
    m_view.m_viewState = state;
    m_view.m_spanSeconds = 60;
    RefreshToolbar();
}

void VeloraFrm::PaintView(bool redraw, bool rebuild)
{
    wxClientDC dc(this);
    m_view.m_display->Paint(dc, redraw, rebuild);
}

void VeloraFrm::RefreshArtifactOverlay()
{
    m_view.m_display->ShowArtifactRanges(*m_view.m_session);
    PaintView(true, true);
}
