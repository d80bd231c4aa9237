#include "app/message_box.h"
#include "app/velora_frm.h"
#include "data/user_message.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <vector>

#include <wx/app.h>
#include <wx/modalhook.h>

namespace {

// The title GTK shows for a window, read from GTK itself: the program links GTK, so
// its function is found at run time without its headers.
wxString GtkTitleOf(wxWindow* window)
{
    using GetTitle = const char* (*)(void*);
    static const auto getTitle =
        reinterpret_cast<GetTitle>(dlsym(RTLD_DEFAULT, "gtk_window_get_title"));
    if (getTitle == nullptr || window == nullptr || window->GetHandle() == nullptr)
        return wxString();
    const char* title = getTitle(window->GetHandle());
    return title == nullptr ? wxString() : wxString::FromUTF8(title);
}

// Lets each box shown meanwhile open for real, notes the title GTK shows for it
// once its window is up, and closes it with OK.
class TitleHook : public wxModalDialogHook
{
public:
    TitleHook()
    {
        RealDialogsAllowed() = true;
        Register();
    }
    ~TitleHook() override
    {
        Unregister();
        RealDialogsAllowed() = false;
    }
    std::vector<wxString> m_titles;

protected:
    int Enter(wxDialog* dialog) override
    {
        // The generic box asks the hooks once itself and once more as a dialog.
        if (dialog == m_shown)
            return wxID_NONE;
        m_shown = dialog;
        wxTheApp->CallAfter([this, dialog] {
            m_titles.push_back(GtkTitleOf(dialog));
            dialog->EndModal(wxID_OK);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == m_shown)
            m_shown = nullptr;
    }

private:
    wxDialog* m_shown = nullptr;
};

class MessageBoxTitles : public FrameFixture
{
};

} // namespace

// GTK leaves its own message box untitled when the caption is "Message", the
// toolkit's default: the program's boxes of that title must still show it.
TEST_F(MessageBoxTitles, BoxesTitledMessageShowTheirTitle)
{
    TitleHook hook;
    ShowUserMessage("Data file broken.", "Message");
    Click(ID_MORE_INFO);
    EXPECT_EQ(ShowMessageBox("Saved.", "Message"), wxOK) << "answers as wxMessageBox";
    const std::vector<wxString> expected = {"Message", "Message", "Message"};
    EXPECT_EQ(hook.m_titles, expected);
}
