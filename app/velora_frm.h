#pragma once

#include "analysis/analysis_criteria.h"
#include "data/deferred_messages.h"
#include "data/export_target.h"
#include "data/session_data.h"
#include "data/session_header.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/cmndata.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/thread.h>
#include <wx/timer.h>
#include <wx/weakref.h>

class CDeviceDisplay;
class CLibraryUpdater;
class CLibraryWindow;
class CSerialPort;
struct ReportSource;
class RecordingReceiver;
struct ReceptionSummary;
class NewPersonDlg;
class wxFile;

// The number the status text and the close question give the view: the toolbar
// was made for four views, and the one there is is the first.
constexpr int kViewNumber = 1;
constexpr int kStripHeight = 40;
constexpr int kLeftStripWidth = 200;

enum ViewState
{
    ViewNotActive = 0,
    ViewCom = 1,
    ViewFile = 2,
};

// Control ids of the toolbar.
enum
{
    ID_RIGHT_STRIP = 1006,
    ID_LEFT_STRIP = 1008,
    ID_SELECT_VIEW1 = 1015, // 1015..1018: view selection, never shown with one slot
    ID_NEW_SESSION = 1019,
    ID_SPAN_1MIN = 1020,
    ID_SPAN_10MIN = 1021,
    ID_SPAN_MANUAL = 1022,
    ID_SPAN_1HOUR = 1023,
    ID_MOVE_LEFT_PAGE = 1024,
    ID_MOVE_LEFT_GRID = 1025,
    ID_MOVE_RIGHT_GRID = 1026,
    ID_MOVE_RIGHT_PAGE = 1027,
    ID_PRINT = 1028,
    ID_STATUS_TEXT = 1029,
    ID_MORE_INFO = 1030,
    ID_OPTIONS = 1031,
    ID_EXPORT = 1032,           // Ctrl+E or Ctrl+S on the view
    ID_STANDARD_INDICES = 1033, // Ctrl+I on the view
    ID_LIBRARY = 1034,          // the Library window, also Ctrl+L
};

// The default frame style without wxCLIP_CHILDREN: the view is painted by the frame
// itself under the toolbar strips' siblings.
constexpr long kVeloraFrameStyle =
    wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX | wxRESIZE_BORDER;

// What OpenComView made of a request to open the serial link for a download.
enum class ComViewResult
{
    Opened = 1,
    // The view already in use, or a link already open.
    Refused = 0,
    // The port could not be opened; the user has been told.
    Failed = -1,
};

// The main window: one view above a toolbar of two strips along the bottom. What
// the view holds, from its session to the download into it, is kept together in
// m_view.
//
// Its concerns live in separate sources: frame.cpp (construction, layout, paint),
// frame_toolbar.cpp, and one file per later concern (navigation, sessions, analysis,
// reception, printing).
class VeloraFrm : public wxFrame
{
public:
    // The frame's timers, told apart by their ids in OnTimer.
    // Timer A ends a download when the device has said nothing for
    // kDownloadEndSilenceMs.
    static constexpr int kEndTimerId = 1;
    // Timer B steps the dots of the "Please wait" box.
    static constexpr int kProgressTimerId = 2;
    static constexpr int kProgressTimerMs = 1000;
    // The live view is redrawn at most this often: a picture per received batch would
    // cost the receiving process more than the line delivers.
    static constexpr int kLiveTimerId = 3;
    static constexpr int kLiveRedrawMs = 100;

    VeloraFrm(wxWindow* parent, wxWindowID id = 1, const wxString& title = "Velora",
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = kVeloraFrameStyle);
    ~VeloraFrm() override;

    void BuildControls();
    void LayoutViews(int x, int y, int w, int h);
    void SetViewState(int state);
    void RefreshToolbar();

    // Paints the view through a wxClientDC.
    void PaintView(bool redraw, bool rebuild);

    // Time scale and navigation.
    void SetViewSpan(int span);
    void MoveView(int direction);

    // Session lifecycle and the download.
    ComViewResult OpenComView(int port, int baud);
    void ShowProgress(const wxString& text);
    // The end of a download (timer A): closes the view, reopens what was saved, and
    // says so when the link broke.
    void EndDownload();

    // Session files.
    // Saves the view's download into the data directory, the per-user one or the
    // system's temporary folder. False when it could be kept nowhere (the user has
    // been told that it is lost).
    bool SaveSession();
    bool OpenSessionFile(wxFile& file);
    // Review mode: opens the session file at `path` into the view and shows it.
    // False when the file cannot be read or is refused.
    bool OpenReviewFile(const wxString& path);
    void CloseView();
    // Copies the patient data of a confirmed new session into the view's header.
    void FillSessionHeader(const NewPersonDlg& dialog);

    // Export of the shown session as EDF+ or CSV, or of the view's picture as PNG,
    // replacing `path` only when complete. False when refused (the user has been
    // told) or when no session file is shown.
    bool ExportSession(const wxString& path, ExportFormat format);

    // The library of recordings: its window (made or raised), a night opened from
    // it for review as New Session's review opens one (asking first to close what
    // the view shows), and where the program keeps it.
    CLibraryWindow* ShowLibrary();
    bool OpenFromLibrary(const wxString& path);
    // The library's file and the folders its window scans (the data directory when
    // none are given).
    void SetLibrary(const std::string& path, const std::vector<std::string>& folders)
    {
        m_libraryPath = path;
        m_libraryFolders = folders;
    }
    // Waits until every recording saved or opened so far is in the library.
    void WaitForLibrary();

    // Analysis.
    void EditArtifactRange(int first, int length, bool add);
    // Hands the session's artifact ranges to the view and repaints it.
    void RefreshArtifactOverlay();

    // Printing: the Print Settings dialog, then printing or previewing the chosen
    // report of the selected view.
    void StartReport();
    // What the report pages of the selected view are drawn from.
    ReportSource SelectedReportSource() const;

private:
    // Tests and the download bench look inside through it (app/frame_test_access.h).
    friend class VeloraFrmTestAccess;

    // Whether a report of `source`, whose session holds `samples` samples, is to be
    // made: a Strip Chart of nothing is refused, a report of many pages asked about.
    bool ReportWindowAccepted(uint32_t samples, const ReportSource& source,
                              const wxString& caption);

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnIgnoredMouse(wxMouseEvent& event);
    void OnOptions(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnStandardIndices(wxCommandEvent& event);
    void OnLibrary(wxCommandEvent& event);
    // A recording saved or opened joins the library in the background.
    void NoteInLibrary(const wxString& path);
    // Asks whether to close the session the view shows; closes it when yes.
    bool ConfirmCloseView();

    void OnNewSession(wxCommandEvent& event);
    void OnMoreInfo(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnSerialBytes(wxCommandEvent& event);
    void OnRxPending(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    int32_t TakeReceivedBytes();
    void ShowReception(const ReceptionSummary& summary);
    void OnLinkBroken(int download, int error);
    // Stops timer A, timer B and the live redraw of the view's download.
    void StopDownloadTimers();
    // Tells what saving downloads kept for the user (no lock may be held).
    void TellLaterMessages();
    // Keeps for the user how much of the download did not fit the receive buffer.
    void KeepLostBytesMessage();
    void OnSpanButton(wxCommandEvent& event);
    void OnMoveButton(wxCommandEvent& event);
    void OnSetLength(wxCommandEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    // Paints the view over a drag's rectangle, if one is shown.
    void EraseRubberBand();

    wxBitmapButton* AddButton(wxWindow* strip, wxBitmapButton*& button, int id, const wxPoint& pos,
                              const wxString& name, const wxString& tooltip, const char* icon,
                              const char* hoverIcon, const char* disabledIcon);

    // Toolbar controls, owned by their strips.
    wxPanel* m_leftStrip = nullptr;
    wxPanel* m_rightStrip = nullptr;
    wxBitmapButton* WxBitmapBtnOption = nullptr;
    wxBitmapButton* WxBitmapButton1 = nullptr;
    wxBitmapButton* WxBitmapButton2 = nullptr;
    wxBitmapButton* WxBitmapButton3 = nullptr;
    wxBitmapButton* WxBitmapButton4 = nullptr;
    wxBitmapButton* WxBitmapButton5 = nullptr;
    wxStaticText* WxStaticText1 = nullptr;
    wxBitmapButton* WxBitmapButton15 = nullptr;
    wxBitmapButton* WxBitmapButton6 = nullptr;
    wxBitmapButton* WxBitmapButton7 = nullptr;
    wxBitmapButton* WxBitmapButton9 = nullptr;
    wxBitmapButton* WxBitmapButton8 = nullptr;
    wxBitmapButton* WxBitmapButton10 = nullptr;
    wxBitmapButton* WxBitmapButton11 = nullptr;
    wxBitmapButton* WxBitmapButton12 = nullptr;
    wxBitmapButton* WxBitmapButton13 = nullptr;
    wxBitmapButton* WxBitmapButton14 = nullptr;
    wxBitmapButton* WxBitmapButtonLibrary = nullptr;

    wxCriticalSection m_frameLock;

    // What the view holds: its session and picture, and the download into it.
    struct ViewSlot
    {
        std::unique_ptr<wxCriticalSection> m_viewLock;
        std::unique_ptr<CSessionData> m_session;
        std::unique_ptr<uint8_t[]> m_rxBuffer;
        // Holds the longest recording the device sends, and more: the reader keeps
        // taking bytes however long the GUI thread is kept from decoding them.
        int32_t m_rxCapacity = 0;
        int32_t m_rxLength = 0;
        SessionHeader m_patient;
        wxString m_fileName;
        wxString m_viewLabel;
        int32_t m_comPort = 0;
        wxTimer m_endTimer;
        wxTimer m_progressTimer;
        int32_t m_progressTicks = 0;
        int32_t m_viewState = ViewNotActive;
        int32_t m_spanSeconds = 3600;
        std::unique_ptr<CDeviceDisplay> m_display;
        std::unique_ptr<CSerialPort> m_port;
        // Where the first recording of the running download was written.
        wxString m_firstSavedPath;
        // The base names its recordings were saved under, in whatever folder.
        std::vector<wxString> m_downloadNames;
        // Decodes the received bytes into the record and saves its recordings.
        std::unique_ptr<RecordingReceiver> m_receiver;
        // The receive buffer's bytes, taken out under the locks (the two buffers
        // change places) and decoded without them.
        std::unique_ptr<uint8_t[]> m_rxWork;
        // Bytes dropped because the receive buffer was full, since the link opened.
        int32_t m_rxDropped = 0;
        // The system's error number when the link broke during the download, else -1.
        int m_linkError = -1;
        // Redraws the live view at most every kLiveRedrawMs.
        wxTimer m_liveTimer;
    };
    ViewSlot m_view;

    wxPoint m_rightPress{-1, -1};
    int32_t m_dragStartIndex = -1;
    int32_t m_dragIndex = -1;
    wxPoint m_dragAnchor{0, 0};
    // The artifact-drag rectangle on screen, in window coordinates; empty when none.
    wxRect m_rubberBand;
    // An artifact-drag rectangle has been drawn over the view and not yet erased.
    bool m_rubberBandShown = false;
    // The criteria of every analysis pass of the run; each session keeps its own
    // desaturation level.
    AnalysisCriteria m_criteria;
    // The report chosen last in Print Settings, and the print data every print dialog
    // and preview starts from (A4 until the user chooses otherwise); both last until
    // the program ends.
    int32_t m_reportType = 0;
    wxPrintData m_printData;
    int32_t m_printPages = 0;
    std::array<int32_t, 4> m_graphRanges{{100, 70, 120, 50}};
    // Counts the downloads, so that a late word of an old link is ignored.
    int m_downloadCount = 0;
    // A decode or a save of received bytes is under way.
    bool m_decoding = false;
    // What a download has to tell the user (a save that failed, bytes lost, a broken
    // link), told once no decoding waits on the answer.
    DeferredMessages m_laterMessages;
    std::string m_libraryPath;
    std::vector<std::string> m_libraryFolders;
    std::unique_ptr<CLibraryUpdater> m_libraryUpdater;
    wxWeakRef<wxFrame> m_libraryWindow;

    wxDECLARE_EVENT_TABLE();
};
