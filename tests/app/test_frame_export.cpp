/*
 * Exports a reviewed recording as CSV and PNG and checks the bytes, the pixels and the messages
 * shown on failure. SetUp writes a synthetic EDF+ recording and opens it in the frame, so each
 * test starts with a session under review. One test goes the user's way, from the key press
 * through the file dialog to the written file; the others call ExportSession with a path of their
 * own. The failure cases rely on targets that the system itself refuses, and check that what stood
 * there before is still there.
 */
#include "app/velora_frm.h"
#include "display/device_display.h"
#include "display/trend_graph.h"
#include "tests/data/temp_dir.h"
#include "tests/support/edf_test_file.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/gui_test.h"
#include "tests/support/session_builder.h"
#include "tests/support/trend_graph_test_access.h"

#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/uiaction.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A night from a sleep laboratory: SpO2 and heart rate at 4 Hz in an EDF+ file.
class FrameExportTest : public FrameFixture
{
protected:
    // The base SetUp comes first because it provides the frame that opens the recording. The
    // assertions stop a test here if the recording cannot be written or opened, before its body
    // runs.
    void SetUp() override
    {
        FrameFixture::SetUp();
        const int seconds = 5000;
        EdfTestSignal spo2{"SpO2", "%", 4, 0, 100, -32768, 32767, {}};
        EdfTestSignal hr{"HR", "bpm", 4, 0, 250, -32768, 32767, {}};
        for (int i = 0; i < seconds * 4; ++i) {
            spo2.values.push_back(95);
            // i / 4 is the second, so the four values within a second are equal and the pulse
            // climbs from 60 to 79 every 20 seconds.
            hr.values.push_back(60 + (i / 4) % 20);
        }
        EdfTestFile f = EdfOf({spo2, hr});
        f.patientName = "Jane Doe";
        ASSERT_TRUE(WriteEdfTestFile(m_dir / "night.edf", f));
        ASSERT_TRUE(m_frame->OpenReviewFile(m_dir / "night.edf"));
        PumpEvents();
    }

    // Holds the recording as well as the targets that the tests export to.
    TempDir m_dir;
};

} // namespace

TEST_F(FrameExportTest, AnEdfRecordingOpensForReviewAtItsStartTime)
{
    EXPECT_EQ(Inside().ViewState(), ViewFile);
    // 20000 values per signal at 4 Hz become one sample per second: 5000.
    EXPECT_EQ(Inside().Session().Count(), 5000u);
    // 4999 % 20 is 19, so the last pulse is 79. It would differ if samples were lost or shifted on
    // the way in.
    EXPECT_EQ(Inside().Session().SampleAt(4999)->pulse, 60 + 4999 % 20);
    EXPECT_EQ(Inside().Patient().PatientNameText(), "Jane Doe");
    // The offset is the start time in seconds since midnight: 22:15:30 is 80130.
    EXPECT_EQ(Inside(Inside().Display().Graph()).TimeOffset(), 22 * 3600 + 15 * 60 + 30);
}

TEST_F(FrameExportTest, CtrlEAsksForTheTargetAndWritesTheChosenFormat)
{
    // Counts the dialogs. It ends the wait below and then proves that one key press asked just
    // once.
    int asked = 0;
    auto choose = [&](wxFileDialog& dialog) {
        ++asked;
        EXPECT_TRUE(dialog.HasFlag(wxFD_SAVE));
        EXPECT_TRUE(dialog.HasFlag(wxFD_OVERWRITE_PROMPT));
        EXPECT_EQ(dialog.GetFilename(), "Jane Doe");
        dialog.SetDirectory(m_dir.Path());
        // The name is given without an extension; filter 1 is the CSV one, and the file read back
        // below is copy.csv.
        dialog.SetFilename("copy");
        dialog.SetFilterIndex(1);
        return wxID_OK;
    };
    // The keys as the user presses them: the frame's accelerator turns them into
    // the export command.
    m_frame->SetFocus();
    wxTEST_DIALOG(
        {
            wxUIActionSimulator keys;
            keys.Char('E', wxMOD_CONTROL);
            for (int i = 0; i < 50 && asked == 0; ++i) {
                // A simulated key arrives through the event queue some time later, so events are
                // pumped for up to 50 rounds of 10 ms, until the dialog has been seen.
                wxMilliSleep(10);
                PumpEvents();
            }
        },
        ExpectDialog<wxFileDialog>(choose));
    EXPECT_EQ(asked, 1);
    const std::string csv = ReadBytes(m_dir / "copy.csv");
    // 27 characters are the header row (16) and the first data row (11), line ends included.
    EXPECT_EQ(csv.substr(0, 27), "\"SPO2\",\"PULSE\"\r\n\"95\",\"60\"\r\n");

    // Cancelling writes nothing.
    wxCommandEvent command(wxEVT_MENU, ID_EXPORT);
    // The command is sent straight to the frame here, as the key's way to it has been tested
    // above.
    wxTEST_DIALOG(m_frame->ProcessWindowEvent(command),
                  ExpectDialog<wxFileDialog>([&](wxFileDialog& dialog) {
                      dialog.SetDirectory(m_dir.Path());
                      dialog.SetFilename("cancelled.edf");
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(wxFileExists(m_dir / "cancelled.edf"));
}

TEST_F(FrameExportTest, ThePictureIsTheViewsCurrentOne)
{
    ASSERT_TRUE(m_frame->ExportSession(m_dir / "view.png", ExportFormat::Png));
    wxImage picture(m_dir / "view.png", wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(picture.IsOk());
    const wxBitmap& shown = Inside().Display().Bitmap();
    EXPECT_TRUE(SameBitmap(wxBitmap(picture), shown));
    // The SpO2 trace at 95 crosses the middle of the plot.
    const wxRect plot = Inside().Display().Graph().PlotArea();
    // The formula takes the plot's height as the range 70 to 100, so 95 lies 25/30 of the way up
    // from the bottom. In a plot 300 pixels high that is 250 above its lower edge.
    const int y = plot.GetBottom() - (95 - 70) * (plot.GetBottom() - plot.GetTop()) / 30;
    const int x = (plot.GetLeft() + plot.GetRight()) / 2;
    EXPECT_EQ(wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)),
              wxColour(0, 200, 0));
}

TEST_F(FrameExportTest, AFolderThatCannotBeWrittenIsToldAndNothingIsLeft)
{
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the exports start. A path that leads through a regular file fails with "Not a directory"
    // whatever the user's rights.
    std::ofstream{m_dir / "file"} << "a file where a folder should be";
    for (ExportFormat format : {ExportFormat::Edf, ExportFormat::Csv, ExportFormat::Png}) {
        wxTEST_DIALOG(EXPECT_FALSE(m_frame->ExportSession(m_dir / "file/out", format)),
                      ExpectMessageBox("Cannot write " + (m_dir / "file/out") + ": Not a directory",
                                       "Message"));
    }
    // The failed exports must not have touched the file that stood in the way.
    EXPECT_EQ(ReadBytes(m_dir / "file"), "a file where a folder should be");
}

TEST_F(FrameExportTest, ALinkChosenAsTheTargetIsWrittenThroughAndStays)
{
    std::ofstream{m_dir / "latest.csv"} << "an older export";
    // The link's target is relative and is resolved from the link's own folder, so it means the
    // latest.csv written above.
    ASSERT_EQ(::symlink("latest.csv", (m_dir / "link.csv").c_str()), 0);
    ASSERT_TRUE(m_frame->ExportSession(m_dir / "link.csv", ExportFormat::Csv));
    struct stat info;
    // lstat describes the link itself, where stat would follow it. An export that moved a finished
    // temporary file over the chosen path would leave a regular file here.
    ASSERT_EQ(::lstat((m_dir / "link.csv").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadBytes(m_dir / "latest.csv").substr(0, 16), "\"SPO2\",\"PULSE\"\r\n");

    // A full device behind the link: the system's reason, and the link stays.
    ASSERT_EQ(::symlink("/dev/full", (m_dir / "full.png").c_str()), 0);
    wxTEST_DIALOG(
        EXPECT_FALSE(m_frame->ExportSession(m_dir / "full.png", ExportFormat::Png)),
        ExpectMessageBox("Cannot write " + (m_dir / "full.png") + ": No space left on device",
                         "Message"));
    ASSERT_EQ(::lstat((m_dir / "full.png").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}
