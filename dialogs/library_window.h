#pragma once

#include "library/library_table.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <wx/frame.h>
#include <wx/listctrl.h>

class wxGauge;
class wxPanel;
class wxStaticText;
class wxTextCtrl;
class CLibraryList;
class CNightChart;

// Control ids of the Library window.
enum
{
    ID_LIBRARY_FILTER = 1101,
    ID_LIBRARY_LIST = 1102,
    ID_LIBRARY_CHART = 1103,
    ID_LIBRARY_STATUS = 1104,
    ID_LIBRARY_PROGRESS = 1105,
};

// The library of recordings: a table of every indexed night that sorts by any
// column and filters as the user types, and a chart of one patient's selected
// nights. It shows what the index holds at once, and meanwhile brings the index up
// to date on a thread of its own (a scan of `folders`), with its progress below the
// table; the window never waits for it. Closing the window stops the scan.
class CLibraryWindow : public wxFrame
{
public:
    using OpenRecording = std::function<void(const wxString& path)>;

    CLibraryWindow(wxWindow* parent, const std::string& libraryPath,
                   const std::vector<std::string>& folders, OpenRecording open);
    ~CLibraryWindow() override;

    // Reads the index again, in the background (after a recording was added).
    void Reload();

    // What the tests look at and do as a user would.
    const CLibraryTable& Table() const { return m_table; }
    wxListView& List() const;
    wxTextCtrl& Filter() const { return *m_filter; }
    const std::vector<NightPoint>& ChartNights() const;
    bool Updating() const { return m_worker.joinable() && !m_workerDone; }
    // Opens the night on the table's row `index`, as a double-click or Enter does.
    void OpenShown(long index);

private:
    void OnFilter(wxCommandEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnActivated(wxListEvent& event);
    void OnSelection(wxListEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    // Runs `work` on the worker thread, after the previous work has ended.
    void StartWork(std::function<void()> work);
    void StopWork();
    // On the worker: reads the index and hands the rows to the window.
    void ListRows();
    // On the window's thread: the rows the worker read, and what the scan did.
    void ShowRows(std::shared_ptr<std::vector<RecordingSummary>> rows, const wxString& status);
    void ShowProgress(size_t done, size_t total);
    void RefreshTable();

    std::string m_libraryPath;
    std::vector<std::string> m_folders;
    OpenRecording m_open;
    CLibraryTable m_table;

    wxTextCtrl* m_filter = nullptr;
    CLibraryList* m_list = nullptr;
    CNightChart* m_chart = nullptr;
    wxStaticText* m_status = nullptr;
    wxGauge* m_progress = nullptr;
    wxString m_lastStatus;

    std::thread m_worker;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_workerDone{true};
    std::mutex m_workMutex;
    bool m_reloadPending = false; // guarded by m_workMutex

    wxDECLARE_EVENT_TABLE();
};
