#include "app/velora_app.h"
#include "app/message_box.h"
#include "app/velora_frm.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "data/data_directory.h"
#include "data/user_message.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

void InstallMessageBoxSink()
{
    SetUserMessageSink([](const wxString& text, const wxString& title, long style) {
        ShowMessageBox(text, title, style == 0 ? wxOK | wxCENTRE : style, nullptr);
    });
}

bool VeloraFrmApp::OnInit()
{
    // A file named on the command line is taken relative to where the user started
    // the program, before the working directory moves to the program's folder.
    wxString startFile;
    if (!StartFile().empty()) {
        wxFileName file(StartFile());
        file.MakeAbsolute();
        startFile = file.GetFullPath();
    }

    // Relative paths of the program, above all the data directory, resolve against
    // the executable's folder.
    wxString folder = ExecutableFolder();
    if (!folder.empty())
        wxSetWorkingDirectory(folder);

    wxImage::AddHandler(new wxPNGHandler);
    InstallMessageBoxSink();

    VeloraFrm* frame =
        new VeloraFrm(nullptr, 1, "Velora", wxDefaultPosition, wxDefaultSize, kVeloraFrameStyle);
    SetTopWindow(frame);
    frame->SetMinSize(wxSize(800, 600));
    frame->SetSize(800, 600);
    frame->Centre(wxBOTH);
    frame->Show(true);
    if (!startFile.empty())
        frame->OpenReviewFile(startFile);
    return true;
}

wxString& VeloraFrmApp::StartFile()
{
    static wxString path;
    return path;
}

void VeloraFrmApp::SetStartFile(const wxString& path)
{
    StartFile() = path;
}

void VeloraFrmApp::OnAssertFailure(const wxChar* file, int line, const wxChar* func,
                                   const wxChar* cond, const wxChar* msg)
{
    // Headless runs (CI) have nobody to answer wx's assert dialog: report and stop.
    if (std::getenv("CI") != nullptr) {
        std::fprintf(stderr, "wx assert: %s:%d %s: %s %s\n",
                     static_cast<const char*>(wxString(file).utf8_str()), line,
                     static_cast<const char*>(wxString(func).utf8_str()),
                     static_cast<const char*>(wxString(cond).utf8_str()),
                     static_cast<const char*>(wxString(msg).utf8_str()));
        std::abort();
    }
    wxApp::OnAssertFailure(file, line, func, cond, msg);
}
