/*
 * Shows the recordings of a library as a filtered, sorted table, with a chart comparing the
 * selected nights. A worker thread opens the database, lists what it holds, scans the folders and
 * lists again; it hands rows, progress and messages to the window through CallAfter, so that the
 * table and controls are touched by the GUI thread alone. StartWork, StopWork and Reload govern
 * that thread: one job runs at a time, and a reload asked for meanwhile is done by the same worker
 * afterwards. A change of rows, filter or order ends in RefreshTable, which brings the list and
 * the chart back in step with the table.
 */
#include "dialogs/library_window.h"
#include "data/user_message.h"
#include "library/library_database.h"
#include "library/library_scan.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// The table as a virtual list: it asks for the text of the rows it shows, so ten
// thousand rows cost nothing until they scroll into view.
class CLibraryList : public wxListView
{
public:
    // Keeps a reference to the table, which must therefore outlive the list.
    CLibraryList(wxWindow* parent, const CLibraryTable& table)
        : wxListView(parent, ID_LIBRARY_LIST, wxDefaultPosition, wxSize(760, 360),
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES),
          m_table(table)
    {
        const int widths[kLibraryColumns] = {170, 90, 70, 80, 90, 90, 70, 70};
        for (int c = 0; c < kLibraryColumns; ++c)
            AppendColumn(LibraryColumnTitle(c),
                         c == kColumnPatient ? wxLIST_FORMAT_LEFT : wxLIST_FORMAT_RIGHT, widths[c]);
    }

protected:
    wxString OnGetItemText(long item, long column) const override
    {
        // Rows are counted in the filtered and sorted view. The list may still ask by its old
        // count just after the table has shrunk, and then gets an empty text.
        if (item < 0 || static_cast<size_t>(item) >= m_table.ShownCount())
            return wxString();
        return wxString::FromUTF8(
            m_table.CellText(static_cast<size_t>(item), static_cast<int>(column)));
    }

private:
    const CLibraryTable& m_table;
};

// ODI4 (bars) and T90 (a line) of one patient's nights by date, each on its own
// scale, drawn whole on every paint from the nights it holds.
class CNightChart : public wxPanel
{
public:
    explicit CNightChart(wxWindow* parent)
        : wxPanel(parent, ID_LIBRARY_CHART, wxDefaultPosition, wxSize(760, 160))
    {
        // wxAutoBufferedPaintDC requires this style; OnPaint then has to fill the background
        // itself.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CNightChart::OnPaint, this);
    }

    void SetNights(std::vector<NightPoint> nights)
    {
        m_nights = std::move(nights);
        // No erasing is needed first, as OnPaint clears the whole area.
        Refresh(false);
    }
    const std::vector<NightPoint>& Nights() const { return m_nights; }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        const wxSize size = GetClientSize();
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
        // Returning here also keeps the division by the number of nights below from meeting zero.
        if (m_nights.empty()) {
            dc.SetTextForeground(*wxLIGHT_GREY);
            dc.DrawText("Select nights of one patient to compare them.", 10, 10);
            return;
        }
        const int left = 50, right = 50, top = 20, bottom = 22;
        const int width = size.x - left - right;
        const int height = size.y - top - bottom;
        // Both scales reach at least 5, so low figures are not blown up to the chart's full
        // height: nights of 1 and 2 are still drawn against 5. A missing figure counts as 0 here.
        double odiMax = 5, t90Max = 5;
        for (const NightPoint& n : m_nights) {
            odiMax = std::max(odiMax, n.odi4.value_or(0));
            t90Max = std::max(t90Max, n.t90Percent.value_or(0));
        }
        const wxColour odiColour(40, 90, 200), t90Colour(200, 40, 40);
        dc.SetPen(*wxGREY_PEN);
        dc.DrawLine(left, top + height, left + width, top + height);
        // Each figure on its own scale: ODI4's top at the left, T90's at the right.
        dc.SetTextForeground(odiColour);
        dc.DrawText(wxString::Format("%.0f", odiMax), 4, top - 6);
        dc.DrawText("ODI4 (1/hr), bars", left, 2);
        dc.SetTextForeground(t90Colour);
        dc.DrawText(wxString::Format("%.0f%%", t90Max), left + width + 6, top - 6);
        const wxString t90Label = "T90 (%), line";
        dc.DrawText(t90Label, left + width - dc.GetTextExtent(t90Label).x, 2);

        const size_t count = m_nights.size();
        // A third of each night's share of the width, from 2 to 40 pixels. With a width of 660, 10
        // nights give 66 / 3 = 22, 2 nights give 110 and are held to 40, and 400 nights give 0 and
        // are raised to 2.
        const int barWidth = std::clamp(width / static_cast<int>(count) / 3, 2, 40);
        wxPoint previous;
        for (size_t i = 0; i < count; ++i) {
            const NightPoint& n = m_nights[i];
            const int x = ChartX(i, count, left, width);
            if (n.odi4) {
                const int y = ChartY(*n.odi4, odiMax, top, height);
                dc.SetPen(wxPen(odiColour));
                dc.SetBrush(wxBrush(odiColour));
                // The extra pixel takes the bar down onto the axis line.
                dc.DrawRectangle(x - barWidth / 2, y, barWidth, top + height - y + 1);
            }
            if (n.t90Percent) {
                const wxPoint point(x, ChartY(*n.t90Percent, t90Max, top, height));
                dc.SetPen(wxPen(t90Colour, 2));
                // Joins neighbouring nights only. A night without T90 breaks the line, and
                // `previous` is the point of night i - 1 whenever this condition holds.
                if (i > 0 && m_nights[i - 1].t90Percent)
                    dc.DrawLine(previous, point);
                dc.SetBrush(wxBrush(t90Colour));
                dc.DrawCircle(point, 3);
                previous = point;
            }
            dc.SetTextForeground(*wxBLACK);
            const wxSize label = dc.GetTextExtent(n.date);
            dc.DrawText(n.date, x - label.x / 2, top + height + 4);
        }
    }

    std::vector<NightPoint> m_nights;
};

// clang-format off
wxBEGIN_EVENT_TABLE(CLibraryWindow, wxFrame)
    EVT_TEXT(ID_LIBRARY_FILTER, CLibraryWindow::OnFilter)
    EVT_LIST_COL_CLICK(ID_LIBRARY_LIST, CLibraryWindow::OnColumnClick)
    EVT_LIST_ITEM_ACTIVATED(ID_LIBRARY_LIST, CLibraryWindow::OnActivated)
    EVT_LIST_ITEM_SELECTED(ID_LIBRARY_LIST, CLibraryWindow::OnSelection)
    EVT_LIST_ITEM_DESELECTED(ID_LIBRARY_LIST, CLibraryWindow::OnSelection)
    EVT_CLOSE(CLibraryWindow::OnCloseWindow)
wxEND_EVENT_TABLE();
// clang-format on

CLibraryWindow::CLibraryWindow(wxWindow* parent, const std::string& libraryPath,
                               const std::vector<std::string>& folders, OpenRecording open)
    : wxFrame(parent, wxID_ANY, "Library", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      m_libraryPath(libraryPath), m_folders(folders), m_open(std::move(open))
{
    wxPanel* panel = new wxPanel(this);
    m_filter = new wxTextCtrl(panel, ID_LIBRARY_FILTER);
    m_filter->SetHint("Filter by patient, date or file name");
    m_list = new CLibraryList(panel, m_table);
    m_chart = new CNightChart(panel);
    m_status = new wxStaticText(panel, ID_LIBRARY_STATUS, "Reading the library...");
    m_progress = new wxGauge(panel, ID_LIBRARY_PROGRESS, 100, wxDefaultPosition, wxSize(200, -1));
    m_progress->Hide();

    wxBoxSizer* status = new wxBoxSizer(wxHORIZONTAL);
    status->Add(m_status, 1, wxALIGN_CENTER_VERTICAL);
    status->Add(m_progress, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_filter, 0, wxEXPAND | wxALL, 6);
    column->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
    column->Add(m_chart, 0, wxEXPAND | wxALL, 6);
    column->Add(status, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    panel->SetSizer(column);
    // Fits the frame to its contents and makes that its smallest size.
    column->SetSizeHints(this);

    // What the index holds first, then a scan of the folders; the list follows both.
    StartWork([this] {
        // Messages raised in the worker must not open a box from that thread, so they are queued
        // for the GUI thread, with their texts captured by value.
        auto sink = [this](const wxString& text, const wxString& title, long style) {
            CallAfter([text, title, style] { ShowUserMessage(text, title, style); });
        };
        ScopedThreadUserMessageSink messages(sink);
        CLibraryDatabase db;
        std::string error;
        if (!db.Open(m_libraryPath, error)) {
            CallAfter([this, error] {
                ShowRows(nullptr, wxString::FromUTF8("The library cannot be opened: " + error));
            });
            return;
        }
        // Shared, so that the queued call can be copied without copying the rows; ShowRows then
        // moves them out, and the worker must not use them again.
        auto rows = std::make_shared<std::vector<RecordingSummary>>(db.List());
        CallAfter([this, rows] { ShowRows(rows, "Looking for new and changed recordings..."); });
        ScanControl control;
        // The scan watches the same flag that StopWork sets, which is how a long scan is ended
        // early.
        control.stop = &m_stop;
        control.progress = [this](size_t done, size_t total) {
            CallAfter([this, done, total] { ShowProgress(done, total); });
        };
        const ScanCounts counts = ScanLibrary(db, m_folders, control);
        // Nothing more is queued after an interrupted scan; the work simply returns.
        if (counts.interrupted)
            return;
        // Listed anew, since the scan may have changed what the index holds. The rows are shown
        // even when the scan reports an error, with that error as the status.
        auto scanned = std::make_shared<std::vector<RecordingSummary>>(db.List());
        const wxString status = wxString::FromUTF8(
            counts.error.empty() ? ScanCountsText(counts)
                                 : "The library was not written: " + counts.error);
        CallAfter([this, scanned, status] { ShowRows(scanned, status); });
    });
}

CLibraryWindow::~CLibraryWindow()
{
    // The worker's last calls are queued for this window; they go with it.
    StopWork();
}

void CLibraryWindow::StartWork(std::function<void()> work)
{
    // The old thread must be joined first: assigning to a std::thread that is still joinable ends
    // the program. It also has to be gone before m_stop is cleared, or it could miss the request
    // to stop.
    StopWork();
    m_stop = false;
    m_workerDone = false;
    m_worker = std::thread([this, work] {
        work();
        // A recording added while the work ran: the list is read once more.
        for (;;) {
            {
                // Looking at m_reloadPending and setting m_workerDone happen under one lock, the
                // one Reload takes. A request is thus either seen here or finds the worker done
                // and starts a new one; without the lock it could fall between the two and be
                // lost.
                std::lock_guard<std::mutex> lock(m_workMutex);
                if (!m_reloadPending || m_stop) {
                    m_workerDone = true;
                    return;
                }
                // Cleared before the reading, so a request made during ListRows brings another
                // round.
                m_reloadPending = false;
            }
            ListRows();
        }
    });
}

// Blocks the caller until the work returns. It may be called again when no thread is left, as
// happens when the destructor follows OnCloseWindow.
void CLibraryWindow::StopWork()
{
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

void CLibraryWindow::Reload()
{
    // A scan under way is not cut short for it: the list is read again after it.
    {
        std::lock_guard<std::mutex> lock(m_workMutex);
        if (!m_workerDone) {
            m_reloadPending = true;
            return;
        }
    }
    // StartWork joins the finished thread before it starts this one.
    StartWork([this] { ListRows(); });
}

// Runs on the worker thread. Messages are dropped, and if the database cannot be opened the rows
// on show stay as they are.
void CLibraryWindow::ListRows()
{
    ScopedThreadUserMessageSink quiet([](const wxString&, const wxString&, long) {});
    CLibraryDatabase db;
    std::string error;
    if (!db.Open(m_libraryPath, error))
        return;
    auto rows = std::make_shared<std::vector<RecordingSummary>>(db.List());
    // m_lastStatus is read when the queued call runs, on the GUI thread, so it is the status of
    // the latest ShowRows queued before it.
    CallAfter([this, rows] { ShowRows(rows, m_lastStatus); });
}

wxListView& CLibraryWindow::List() const
{
    return *m_list;
}

const std::vector<NightPoint>& CLibraryWindow::ChartNights() const
{
    return m_chart->Nights();
}

// Null `rows` changes the status alone and keeps the table, as when the library cannot be opened.
void CLibraryWindow::ShowRows(std::shared_ptr<std::vector<RecordingSummary>> rows,
                              const wxString& status)
{
    if (rows)
        m_table.SetRows(std::move(*rows));
    m_lastStatus = status;
    m_progress->Hide();
    m_status->SetLabel(wxString::Format("%zu recordings. ", m_table.RowCount()) + status);
    Layout();
    RefreshTable();
}

void CLibraryWindow::ShowProgress(size_t done, size_t total)
{
    // Nothing to show, and the percentage below would divide by zero.
    if (total == 0)
        return;
    m_progress->Show();
    // Whole percent for a gauge that runs to 100: 1 of 3 gives 33.
    m_progress->SetValue(static_cast<int>(done * 100 / total));
    m_status->SetLabel(wxString::Format("Reading recordings: %zu of %zu", done, total));
    m_status->GetParent()->Layout();
}

// To be called after each change to the table, as the virtual list knows nothing of its rows but
// their count.
void CLibraryWindow::RefreshTable()
{
    // A selection would name other rows after a filter or a sort.
    for (long i = m_list->GetFirstSelected(); i != -1; i = m_list->GetNextSelected(i))
        m_list->Select(i, false);
    m_list->SetItemCount(static_cast<long>(m_table.ShownCount()));
    m_list->Refresh();
    // No row is selected any more, so the chart goes back to its hint.
    m_chart->SetNights({});
}

void CLibraryWindow::OnFilter(wxCommandEvent& WXUNUSED(event))
{
    m_table.SetFilter(std::string(m_filter->GetValue().utf8_str()));
    RefreshTable();
}

void CLibraryWindow::OnColumnClick(wxListEvent& event)
{
    // Another column starts in ascending order.
    const int column = event.GetColumn();
    // A second click on the same column turns the order round.
    const bool ascending = m_table.SortColumn() == column ? !m_table.SortAscending() : true;
    m_table.SortBy(column, ascending);
    RefreshTable();
}

void CLibraryWindow::OpenShown(long index)
{
    // The index must lie within the rows shown, and the callback may be empty; in either case
    // nothing is opened.
    if (index >= 0 && static_cast<size_t>(index) < m_table.ShownCount() && m_open)
        m_open(wxString::FromUTF8(m_table.Shown(static_cast<size_t>(index)).path));
}

void CLibraryWindow::OnActivated(wxListEvent& event)
{
    OpenShown(event.GetIndex());
}

void CLibraryWindow::OnSelection(wxListEvent& WXUNUSED(event))
{
    // Events come for selecting and for deselecting, so the whole selection is gathered afresh
    // instead of being tracked row by row.
    std::vector<RecordingSummary> selected;
    for (long i = m_list->GetFirstSelected(); i != -1; i = m_list->GetNextSelected(i))
        selected.push_back(m_table.Shown(static_cast<size_t>(i)));
    // A comparison needs two nights; fewer leave the chart with its hint.
    m_chart->SetNights(selected.size() >= 2 ? PatientNights(selected) : std::vector<NightPoint>());
}

void CLibraryWindow::OnCloseWindow(wxCloseEvent& WXUNUSED(event))
{
    // The scan stops after the files being read; what it wrote stays.
    StopWork();
    // The worker has been joined by now, so it can queue no further call for a window about to go.
    Destroy();
}
