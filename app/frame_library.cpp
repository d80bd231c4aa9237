/*
 * Shows the library window, opens the recordings picked in it and passes file paths to an updater
 * that is created on first use. Window and updater work on the same m_libraryPath, filled in by
 * whichever needs it first. Word of an added file comes back through CallAfter, so the window is
 * only touched in the GUI thread.
 */
#include "dialogs/library_window.h"
#include "app/velora_frm.h"
#include "data/data_directory.h"
#include "library/library_database.h"
#include "library/library_updater.h"

#include <wx/filename.h>

CLibraryWindow* VeloraFrm::ShowLibrary()
{
    if (m_libraryWindow) {
        m_libraryWindow->Raise();
        return static_cast<CLibraryWindow*>(m_libraryWindow.get());
    }
    if (m_libraryPath.empty())
        m_libraryPath = DefaultLibraryPath();
    // The data directory the program saves into is the one scanned.
    std::vector<std::string> folders = m_libraryFolders;
    if (folders.empty()) {
        wxFileName data = wxFileName::DirName(DataDirectory());
        data.MakeAbsolute();
        folders.push_back(std::string(data.GetPath().utf8_str()));
    }
    auto* window = new CLibraryWindow(this, m_libraryPath, folders,
                                      [this](const wxString& path) { OpenFromLibrary(path); });
    m_libraryWindow = window;
    window->Show();
    return window;
}

bool VeloraFrm::OpenFromLibrary(const wxString& path)
{
    // OpenSessionFile refuses a file unless the view is ViewNotActive, so the current one is
    // closed first. Answering No leaves it untouched.
    if (m_view.m_viewState != ViewNotActive && !ConfirmCloseView())
        return false;
    if (!OpenReviewFile(path))
        return false;
    Raise();
    return true;
}

void VeloraFrm::OnLibrary(wxCommandEvent& WXUNUSED(event))
{
    ShowLibrary();
}

void VeloraFrm::NoteInLibrary(const wxString& path)
{
    if (!m_libraryUpdater) {
        if (m_libraryPath.empty())
            m_libraryPath = DefaultLibraryPath();
        // Added on the updater's thread: the open window reads the list again.
        m_libraryUpdater =
            std::make_unique<CLibraryUpdater>(m_libraryPath, [this](const std::string&) {
                // The window is looked up when the call runs, not when it is queued, because the
                // user may have closed it in between.
                CallAfter([this] {
                    if (m_libraryWindow)
                        static_cast<CLibraryWindow*>(m_libraryWindow.get())->Reload();
                });
            });
    }
    // An absolute path keeps the entry valid whatever the working directory is later.
    wxFileName full(path);
    full.MakeAbsolute();
    m_libraryUpdater->Add(std::string(full.GetFullPath().utf8_str()));
}

void VeloraFrm::WaitForLibrary()
{
    if (m_libraryUpdater)
        m_libraryUpdater->Wait();
}
