/*
 * Opens session files, CSV files and unsuitable paths for review, and checks what the frame then
 * holds, shows or asks. Most tests write a file, pass its path to OpenReviewFile and compare the
 * view state, the session, the header and the graph. A frame has one slot for a session: it must
 * be emptied with CloseView before another file can be opened, and a refused file leaves it
 * inactive. Dialogs are answered by expectations wrapped around the call that raises them.
 */
#include "app/velora_frm.h"
#include "display/device_display.h"
#include "display/trend_graph.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/gui_test.h"
#include "tests/support/session_builder.h"
#include "tests/support/session_file_builder.h"
#include "tests/support/trend_graph_test_access.h"

#include <gtest/gtest.h>

#include <wx/choicdlg.h>
#include <wx/dcmemory.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/log.h>

#include <sys/stat.h>

namespace {

class FrameOpenTest : public FrameFixture
{
protected:
    CTrendGraph& Graph() { return Inside().Display().Graph(); }
};

} // namespace

TEST_F(FrameOpenTest, ReviewShowsTheFirstHourFromItsStartTime)
{
    // 5000 samples are more than an hour, so the window's first hour can be told from the whole
    // recording.
    std::vector<Sample> samples = RampSamples(5000);
    SessionHeader header = HeaderFor(samples);
    header.SetStartTime("03/05/24 13:05:27");
    header.SetPatientName("Smith");
    const std::string path = TempPath("review.velR");
    WriteBytes(path, SessionFileBytes(header, samples));

    ASSERT_TRUE(m_frame->OpenReviewFile(path));
    EXPECT_EQ(Inside().ViewState(), ViewFile);
    EXPECT_EQ(Inside().SpanSeconds(), 3600);
    EXPECT_EQ(Inside().Patient().PatientNameText(), "Smith");
    EXPECT_EQ(Inside().Session().Count(), 5000u);
    EXPECT_EQ(Graph().WindowFirst(), 0);
    EXPECT_EQ(Graph().WindowEnd(), 3600);
    // Both ends of the window are drawn: seconds 0 to 3600 are 3601 points.
    EXPECT_EQ(Inside(Graph()).Count(0), 3601);
    // 13:05:27 in seconds since midnight: 46800 + 300 + 27 = 47127.
    EXPECT_EQ(Inside(Graph()).TimeOffset(), 47127);
    // Only the first 13 characters are compared, as the name that follows may be wrapped onto
    // another line.
    EXPECT_EQ(ToolbarControl<wxStaticText>(ID_STATUS_TEXT)->GetLabel().substr(0, 13),
              " <1> : File. ");

    // A second open while a session is shown is refused; closing empties the slot.
    EXPECT_FALSE(m_frame->OpenReviewFile(path));
    // Closing resets the header along with the samples, so nothing of the last patient is carried
    // into the next session.
    m_frame->CloseView();
    EXPECT_EQ(Inside().ViewState(), ViewNotActive);
    EXPECT_EQ(Inside().Session().Count(), 0u);
    EXPECT_EQ(Inside(Graph()).TimeOffset(), 0);
    EXPECT_EQ(Inside().Patient().headerSize, 344u);
    EXPECT_EQ(Inside().Patient().PatientNameText(), "");
}

TEST_F(FrameOpenTest, RefusedFilesLeaveTheSlotEmpty)
{
    std::vector<Sample> samples = RampSamples(10);
    SessionHeader header = HeaderFor(samples);
    std::vector<uint8_t> broken = SessionFileBytes(header, samples);
    // One byte short: the header still announces 10 samples, but the last one is incomplete.
    broken.pop_back();
    const std::string brokenPath = TempPath("broken.velR");
    WriteBytes(brokenPath, broken);
    // One more than the 344 that a header carries. The samples are whole this time, so the header
    // alone is the reason for the refusal.
    header.headerSize = 345;
    const std::string wrongPath = TempPath("wrong.velR");
    WriteBytes(wrongPath, SessionFileBytes(header, samples));

    wxTEST_DIALOG(EXPECT_FALSE(m_frame->OpenReviewFile(brokenPath)),
                  ExpectMessageBox("Data file broken.", "Message"));
    EXPECT_EQ(Inside().ViewState(), ViewNotActive);
    wxTEST_DIALOG(EXPECT_FALSE(m_frame->OpenReviewFile(wrongPath)),
                  ExpectMessageBox("File format error, can not open this file!", "Velora"));
    EXPECT_EQ(Inside().ViewState(), ViewNotActive);
    EXPECT_EQ(Inside().Session().Count(), 0u);
    // The toolbar must not have been switched to review by the failed attempts.
    EXPECT_FALSE(ToolbarControl(ID_OPTIONS)->IsEnabled());
}

namespace {

// Collects what the toolkit would log (and show in a box of its own) meanwhile.
class LogRecorder : public wxLog
{
public:
    // SetActiveTarget returns the target it replaces, which is kept so that the destructor can put
    // it back.
    LogRecorder() : m_previous(wxLog::SetActiveTarget(this)) {}
    // Puts the old target back before this object goes, or later messages would be sent to a dead
    // one.
    ~LogRecorder() override { wxLog::SetActiveTarget(m_previous); }
    wxString m_text;

protected:
    // The last step of wxLog's output, replaced so that the text is collected and no box opens.
    void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { m_text += msg + "\n"; }

private:
    wxLog* m_previous;
};

} // namespace

// A missing file gives the loader's message; what is not a regular file is refused
// at once (a FIFO without a writer would hang the open), with one message and none
// of the system's raw words.
TEST_F(FrameOpenTest, MissingAndSpecialFilesGiveOneMessage)
{
    const std::string missing = TempPath("missing.velR");
    const std::string fifo = TempPath("fifo.velR");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = TempPath("folder.velR");
    ASSERT_TRUE(wxMkdir(folder));

    // Created after the FIFO and the folder, so that only messages from the opens below are
    // recorded.
    LogRecorder log;
    wxTEST_DIALOG(
        EXPECT_FALSE(m_frame->OpenReviewFile(missing)),
        ExpectMessageBox("Can not open " + missing + ": No such file or directory.", "Velora"));
    // Linux reports /proc/self/status as a regular file of size 0, so a check of the file type
    // alone would let it pass.
    for (const std::string& path : {fifo, folder, std::string("/proc/self/status")}) {
        SCOPED_TRACE(path);
        wxTEST_DIALOG(
            EXPECT_FALSE(m_frame->OpenReviewFile(path)),
            ExpectMessageBox(path + " is not a regular file, can not open it as a session.",
                             "Velora"));
        EXPECT_EQ(Inside().ViewState(), ViewNotActive);
    }
    // wxLog may hold messages back, so they are flushed to the recorder before its text is judged.
    wxLog::FlushActive();
    EXPECT_EQ(log.m_text, "");
}

TEST_F(FrameOpenTest, OpenedSessionIsPaintedIntoTheWindowBitmap)
{
    // 4000 equal samples fill the first hour with a level trace, so its height is known at any
    // point across the plot.
    std::vector<Sample> samples(4000, Sample{70, 95});
    const std::string path = TempPath("flat.velR");
    WriteBytes(path, SessionFileBytes(HeaderFor(samples), samples));
    ASSERT_TRUE(m_frame->OpenReviewFile(path));
    PumpEvents();
    // The SpO2 trace at 95 crosses the middle of the plot in the view's bitmap, which
    // the window's paint only copies.
    CTrendGraph& g = Graph();
    const wxRect plot = g.PlotArea();
    // With the plot's height taken as 70 to 100, a value of 95 lies 25/30 of the way up.
    const int y = plot.GetBottom() - (95 - 70) * (plot.GetBottom() - plot.GetTop()) / 30;
    wxBitmap copy(g.Width(), g.Height());
    {
        // The inner block ends the device context, which releases the bitmap before its pixel is
        // read.
        wxMemoryDC dc(copy);
        Inside().Display().Paint(dc, false, false);
    }
    EXPECT_EQ(PixelAt(copy, (plot.GetLeft() + plot.GetRight()) / 2, y), wxColour(0, 200, 0));
}

// A consumer oximeter's CSV file is reviewed like a session file: the view starts at
// its first row's clock time; one the program cannot read is told and not opened.
TEST_F(FrameOpenTest, ACsvFileOpensForReviewFromItsFirstRowsTime)
{
    // Rows every 2 s from 1:05:00 PM.
    std::string text = "Time,Oxygen Level,Pulse Rate,Motion\r\n";
    // Seconds 0 to 48 in steps of 2 give 25 rows. The seconds are padded to two digits to form a
    // clock time.
    for (int second = 0; second < 50; second += 2)
        text += "\"01:05:" + std::string(second < 10 ? "0" : "") + std::to_string(second) +
                "PM Mar 05, 2024\"," + std::to_string(90 + second % 5) + ",70,0\r\n";
    const std::string path = TempPath("ring.csv");
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));

    ASSERT_TRUE(m_frame->OpenReviewFile(path));
    EXPECT_EQ(Inside().ViewState(), ViewFile);
    // Each of the 25 rows stands for two seconds, so the session holds 50 samples at one per
    // second.
    EXPECT_EQ(Inside().Session().Count(), 50u);
    EXPECT_EQ(Inside().Patient().StartTimeText(), "03/05/24 13:05:00");
    // 1:05 PM is 13:05, which is 47100 seconds after midnight.
    EXPECT_EQ(Inside(Graph()).TimeOffset(), 13 * 3600 + 5 * 60);
    m_frame->CloseView();

    const std::string bad = TempPath("bad.csv");
    // "Time,PR" with one row: a time and a pulse column are there, so the message must name the
    // missing SpO2 column.
    WriteBytes(bad, std::vector<uint8_t>{'T', 'i', 'm', 'e', ',', 'P', 'R', '\n', '0', ',', '6',
                                         '1', '\n'});
    wxTEST_DIALOG(EXPECT_FALSE(m_frame->OpenReviewFile(bad)),
                  ExpectMessageBox("Cannot open this CSV file.\nThis CSV file has no SpO2 column. "
                                   "Velora needs a header row naming a time column (such as "
                                   "\"Time\"), an SpO2 column (\"SpO2(%)\", \"Oxygen Level\" or "
                                   "\"SpO2\") and a pulse column (\"Pulse Rate(bpm)\", \"Pulse "
                                   "Rate\", \"PR\", \"HR\" or \"bpm\").",
                                   "Message"));
    EXPECT_EQ(Inside().ViewState(), ViewNotActive);
}

// A CSV file that leaves something open is asked about, the order the file would be
// read in chosen first; a cancelled question opens nothing.
TEST_F(FrameOpenTest, ACsvFileThatLeavesSomethingOpenIsAskedAbout)
{
    // 03/05/2024 is a valid date in either order, and no row has a number above 12 to settle it.
    const std::string dates = TempPath("dates.csv");
    const std::string text =
        "Date,Time,SpO2,Pulse\n03/05/2024,22:15:00,97,61\n03/05/2024,22:15:01,96,62\n";
    WriteBytes(dates, std::vector<uint8_t>(text.begin(), text.end()));
    wxTEST_DIALOG(ASSERT_TRUE(m_frame->OpenReviewFile(dates)),
                  ExpectDialog<wxSingleChoiceDialog>([](wxSingleChoiceDialog& dialog) {
                      EXPECT_EQ(dialog.GetTitle(), "Order of day and month");
                      EXPECT_EQ(dialog.GetSelection(), 1) << "the locale's order, month first";
                      wxListBox* list = nullptr;
                      // Keeps the first list box found among the dialog's children, whose texts
                      // are read below.
                      for (wxWindow* child : dialog.GetChildren())
                          list = list != nullptr ? list : dynamic_cast<wxListBox*>(child);
                      if (list == nullptr) {
                          // A fatal assertion needs a function returning void, so the failure is
                          // recorded and the dialog cancelled instead.
                          ADD_FAILURE() << "no list of choices";
                          return wxID_CANCEL;
                      }
                      EXPECT_EQ(list->GetString(0), "Day first: 03/05/2024 is 2024-05-03");
                      EXPECT_EQ(list->GetString(1), "Month first: 03/05/2024 is 2024-03-05");
                      // Picks the order that was not preselected, so the date checked afterwards
                      // proves that the answer was used.
                      dialog.SetSelection(0);
                      return wxID_OK;
                  }));
    // The text is month first: day-first reading turned 03/05 into 3 May, shown as 05/03/24.
    EXPECT_EQ(Inside().Patient().StartTimeText(), "05/03/24 22:15:00");
    m_frame->CloseView();

    const std::string monitor = TempPath("monitor.txt");
    // No time column at all, so the distance between rows cannot be worked out and has to be asked
    // for.
    const std::string sats = "Sats,Rate\n100,99\n98,97\n";
    WriteBytes(monitor, std::vector<uint8_t>(sats.begin(), sats.end()));
    wxTEST_DIALOG(ASSERT_TRUE(m_frame->OpenReviewFile(monitor)),
                  ExpectDialog<wxSingleChoiceDialog>([](wxSingleChoiceDialog& dialog) {
                      EXPECT_EQ(dialog.GetTitle(), "Seconds between rows");
                      dialog.SetSelection(1);
                      return wxID_OK;
                  }));
    // Two rows became four samples: the second choice is two seconds between rows. Without any
    // clock time in the file the start time stays empty.
    EXPECT_EQ(Inside().Session().Count(), 4u);
    EXPECT_EQ(Inside().Patient().StartTimeText(), "");
    m_frame->CloseView();

    // The same file opened a moment ago, so the cancelled question is the only reason for it to
    // fail now.
    wxTEST_DIALOG(
        EXPECT_FALSE(m_frame->OpenReviewFile(monitor)),
        ExpectDialog<wxSingleChoiceDialog>([](wxSingleChoiceDialog&) { return wxID_CANCEL; }));
    EXPECT_EQ(Inside().ViewState(), ViewNotActive);
}
