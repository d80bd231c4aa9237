#include "dialogs/standard_indices_dlg.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/gui_test.h"
#include "tests/support/session_file_builder.h"

#include <gtest/gtest.h>

#include <wx/uiaction.h>

namespace {

// Ten minutes at 96 with a dip to 82 that lasts 5 s: no event for the report, whose
// minimum reads 100, while the nadir is 82.
std::string WriteDipNight()
{
    std::vector<Sample> samples(600, Sample{70, 96});
    // Samples 300 to 304 are the five seconds of the dip.
    for (size_t i = 300; i < 305; ++i)
        samples[i].spo2 = 82;
    const std::string path = TempPath("dip.velR");
    WriteBytes(path, SessionFileBytes(HeaderFor(samples), samples));
    return path;
}

// Turns a row's cells into plain strings, so that one comparison covers the whole row and a
// failure prints all its texts.
std::vector<std::string> TextsOf(const StandardIndicesDlg::Row& row)
{
    std::vector<std::string> texts;
    for (const wxStaticText* cell : row)
        texts.push_back(cell->GetLabel().ToStdString());
    return texts;
}

using StandardIndicesFromTheFrame = FrameFixture;

} // namespace

TEST_F(StandardIndicesFromTheFrame, CtrlIShowsEachIndexBesideTheReportFigureOfALikeName)
{
    // The command is sent directly here, outside wxTEST_DIALOG, so a dialog opened by mistake
    // would have no action to answer it.
    wxCommandEvent command(wxEVT_MENU, ID_STANDARD_INDICES);
    // Nothing under review: nothing to show.
    m_frame->ProcessWindowEvent(command);

    ASSERT_TRUE(m_frame->OpenReviewFile(WriteDipNight()));
    PumpEvents();
    int shown = 0;
    // The keys as the user presses them: the frame's accelerator gives the command.
    m_frame->SetFocus();
    wxTEST_DIALOG(
        {
            wxUIActionSimulator keys;
            keys.Char('I', wxMOD_CONTROL);
            for (int i = 0; i < 50 && shown == 0; ++i) {
                // Simulated keys arrive through the window system some time later. The loop waits
                // up to 50 times 10 ms and ends early once the dialog has been shown.
                wxMilliSleep(10);
                PumpEvents();
            }
        },
        ExpectDialog<StandardIndicesDlg>([&](StandardIndicesDlg& dialog) {
            ++shown;
            EXPECT_EQ(dialog.GetTitle(), "Standard Indices");
            EXPECT_EQ(dialog.m_rows.size(), 10u);
            // Cells 0 to 2 hold the index's name, value and meaning; cells 3 and 4 hold the
            // report's name and figure. The tooltip checked next sits on the report's name.
            EXPECT_EQ(TextsOf(dialog.m_rows.at(2)),
                      (std::vector<std::string>{"Nadir SpO2(%)", "82",
                                                "Lowest SpO2 of the valid seconds.",
                                                "Minimum SpO2(%)", "100"}));
            EXPECT_EQ(dialog.m_rows.at(2)[3]->GetToolTipText(),
                      "Minimum SpO2 is the lowest low of an event, and 100 when there "
                      "is no event.");
            EXPECT_EQ(dialog.m_baselineRule->GetLabel(), kBaselineRule);
            // Every text whole, as GTK lays it out.
            for (const StandardIndicesDlg::Row& row : dialog.m_rows) {
                for (const wxStaticText* cell : row) {
                    SCOPED_TRACE(cell->GetLabel());
                    // A cell smaller than its best size would cut its text off.
                    EXPECT_GE(cell->GetSize().x, cell->GetBestSize().x);
                    EXPECT_GE(cell->GetSize().y, cell->GetBestSize().y);
                    const wxRect inside(wxPoint(0, 0), dialog.GetClientSize());
                    EXPECT_TRUE(inside.Contains(cell->GetRect())) << cell->GetRect().x;
                }
            }
            return wxID_OK;
        }));
    // Exactly one dialog for one key press.
    EXPECT_EQ(shown, 1);
}
