/*
 * Runs the GUI tests inside one wx application and supplies the helpers they drive windows with.
 * main starts wx by hand, runs the tests where a normal program would run its event loop, then
 * shuts wx down. No main loop is running between steps, so a test calls PumpEvents to have queued
 * events handled. Failed wx asserts and unexpected modal dialogs are turned into test failures
 * instead of blocking the run.
 */
#include "app/velora_app.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

#include <cstring>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

namespace {

class VeloraTestApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxImage::AddHandler(new wxPNGHandler);
        InstallMessageBoxSink();
        return true;
    }

    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override
    {
        ADD_FAILURE() << "wx assert at " << wxString(file) << ":" << line << " in "
                      << wxString(func) << ": " << wxString(cond) << " " << wxString(msg);
    }
};

// Registered first, so wxTEST_DIALOG's own hook is asked before it: only a dialog
// that no expectation takes reaches here, and it must not hang the run.
class UnexpectedDialogHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        // wxID_NONE lets the dialog be shown as usual; any other value becomes ShowModal's result
        // and nothing appears.
        if (RealDialogsAllowed())
            return wxID_NONE;
        wxString what = dialog->GetTitle();
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            what = "message box \"" + box->GetMessage() + "\"";
        ADD_FAILURE() << "unexpected modal dialog: " << what;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

bool& RealDialogsAllowed()
{
    static bool allowed = false;
    return allowed;
}

void PumpEvents()
{
    // Handling one round's events or idle work can queue more, which the next round picks up.
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
        wxYield();
    }
}

void ClickButton(wxWindow& window, int id)
{
    // The event is sent whether or not the button is enabled or shown, so a test of a disabled
    // button has to check its state itself.
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(window.FindWindow(id));
    window.ProcessWindowEvent(click);
}

int PressButton(wxDialog& dialog, int id)
{
    dialog.SetReturnCode(-2);
    ClickButton(dialog, id);
    return dialog.GetReturnCode();
}

int CloseFromTitleBar(wxDialog& dialog)
{
    dialog.SetReturnCode(-2);
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog.GetId());
    close.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(close);
    return dialog.GetReturnCode();
}

wxColour PixelAt(const wxBitmap& bitmap, int x, int y)
{
    wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool SameImage(const wxImage& a, const wxImage& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    // wxImage keeps alpha apart from these three bytes per pixel, so a difference in transparency
    // alone goes unnoticed. A 32 by 32 image compares 3072 bytes.
    size_t bytes = static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3;
    return std::memcmp(a.GetData(), b.GetData(), bytes) == 0;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest's discovery) must not need a display.
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    // Must precede wxEntryStart, which uses the instance it finds.
    wxApp::SetInstance(new VeloraTestApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the GUI: is DISPLAY set (run under xvfb-run)?\n");
        return 1;
    }
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 1;
    }
    int result;
    {
        // The inner scope destroys the hook, and so unregisters it, before wx is cleaned up.
        UnexpectedDialogHook hook;
        hook.Register();
        result = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
