/*
 * Checks that the controls of three dialogs are large enough for their content and do not run into
 * each other. Each test builds its dialog and hands it to ExpectEveryControlWhole, with the
 * controls whose longest text matters. That helper shows the dialog, measures the real layout and
 * hides it again. Standard error goes to a file from before the showing until after the hiding, so
 * a GTK critical raised in between fails the test too.
 */
#include "dialogs/param_setup_dlg.h"
#include "dialogs/display_setup_dlg.h"
#include "dialogs/new_person_dlg.h"
#include "tests/data/new_session_fixture.h"
#include "tests/dialogs/display_setup_dlg_test_access.h"
#include "tests/support/gui_test.h"
#include "tests/dialogs/new_person_dlg_test_access.h"
#include "tests/support/session_file_builder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include <unistd.h>

#include <wx/combobox.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace {

// What GTK writes to standard error meanwhile (its criticals go there).
class StderrCapture
{
public:
    StderrCapture() : m_path(TempPath("stderr.txt"))
    {
        // Empties the stream's buffer first, so that earlier text goes to the old target and not
        // into the capture.
        std::fflush(stderr);
        // Keeps a second descriptor for the old standard error, as the dup2 below closes
        // descriptor 2 before reusing it.
        m_saved = ::dup(2);
        std::FILE* file = std::fopen(m_path.c_str(), "w");
        ::dup2(::fileno(file), 2);
        std::fclose(file);
    }
    ~StderrCapture() { Restore(); }
    std::string Text()
    {
        Restore();
        std::ifstream in(m_path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    void Restore()
    {
        // A negative m_saved means already restored, which lets the destructor run after Text
        // without touching descriptor 2 again.
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }
    std::string m_path;
    int m_saved = -1;
};

// Every control of a shown dialog: at least its best size and as large as its
// longest content needs, inside the dialog, inside the group box that frames it,
// and over no other control.
void ExpectEveryControlWhole(wxDialog& dialog,
                             const std::vector<std::pair<wxWindow*, wxString>>& longest)
{
    StderrCapture errors;
    dialog.Show();
    PumpEvents();
    const wxRect client(dialog.GetClientSize());
    std::vector<wxWindow*> controls;
    for (wxWindow* child : dialog.GetChildren()) {
        // A top-level child has its own place on the screen, outside this dialog's client
        // coordinates.
        if (!child->IsTopLevel())
            controls.push_back(child);
    }
    for (wxWindow* control : controls) {
        SCOPED_TRACE(control->GetName() + " \"" + control->GetLabel() + "\"");
        const wxSize size = control->GetSize();
        const wxSize best = control->GetBestSize();
        EXPECT_GE(size.x, best.x);
        EXPECT_GE(size.y, best.y);
        // A hidden control must still be large enough, but its place does not matter.
        if (!control->IsShown())
            continue;
        EXPECT_TRUE(client.Contains(control->GetRect())) << "inside the dialog";
        for (wxWindow* other : controls) {
            if (other == control || !other->IsShown() || dynamic_cast<wxStaticBox*>(control))
                continue;
            if (dynamic_cast<wxStaticBox*>(other)) {
                const wxRect frame = other->GetRect();
                // A box frames a control when it holds the control's top left corner; the whole
                // rectangle must then fit. Any other box is passed over, so boxes never count as
                // overlaps.
                if (frame.Contains(control->GetPosition())) {
                    EXPECT_TRUE(frame.Contains(control->GetRect())) << "inside its group box";
                }
                continue;
            }
            EXPECT_FALSE(control->GetRect().Intersects(other->GetRect()))
                << "overlaps " << other->GetName();
        }
    }
    for (const auto& [control, text] : longest) {
        SCOPED_TRACE(control->GetName() + " showing " + text);
        auto* shown = static_cast<wxControl*>(control);
        // Turns the text's width in the control's own font into the width the whole control needs,
        // borders included.
        EXPECT_GE(control->GetSize().x, shown->GetSizeFromTextSize(shown->GetTextExtent(text).x).x);
    }
    dialog.Hide();
    PumpEvents();
    EXPECT_EQ(errors.Text().find("Gtk-CRITICAL"), std::string::npos);
}

class DialogSizes : public NewSessionFixture
{
};

} // namespace

TEST_F(DialogSizes, DisplaySetupShowsItsLongestLength)
{
    CDisplaySetupDlg dialog(nullptr);
    const CDisplaySetupDlgTestAccess controls(dialog);
    ExpectEveryControlWhole(dialog, {{controls.Hour(), "596523"}, {controls.Minute(), "35791394"}});
    // The row still reads across: label, hour, colon, minute, then the box.
    EXPECT_EQ(controls.TimeIntervalLabel()->GetPosition(), wxPoint(17, 27));
    // GetRight is the last column inside: a control at x 10 and 20 wide ends at 29, so its
    // neighbour may start at 30.
    EXPECT_LT(controls.Hour()->GetRect().GetRight(), controls.Colon()->GetPosition().x);
    EXPECT_LT(controls.Colon()->GetRect().GetRight(), controls.Minute()->GetPosition().x);
    EXPECT_LT(controls.Minute()->GetRect().GetRight(), controls.AllData()->GetPosition().x);
}

TEST_F(DialogSizes, NewSessionShowsEveryLabelAndPort)
{
    m_ports = {31};
    NewPersonDlg dialog(nullptr);
    const NewPersonDlgTestAccess controls(dialog);
    ExpectEveryControlWhole(
        dialog,
        {{controls.Port(), "COM31"}, {controls.Model(), "RX1/RX2"}, {controls.Sex(), "female"}});
    EXPECT_EQ(controls.NewSessionMode()->GetPosition(), wxPoint(140, 25)) << "nothing in its way";
}

TEST_F(DialogSizes, AnalysisParametersShowTheirFields)
{
    CParamSetupDlg dialog(nullptr);
    // Its fields hold three digits at most, far less than their best width.
    ExpectEveryControlWhole(dialog, {});
}
