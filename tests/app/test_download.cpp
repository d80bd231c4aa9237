/*
 * Runs downloads from a pseudo-terminal into a real frame and checks what is saved, shown and
 * reopened. A typical test opens a port, sends bytes on the device's side, pumps events until the
 * record or the saved files show their arrival, then fires the end timer by hand to close the
 * link. Received bytes are decoded only while events are handled, so tests wait on a condition,
 * and some hold events back on purpose to let bytes pile up. Recordings land in Data under the
 * temporary folder; tests of failing saves put regular files in the way.
 */
#include "app/velora_frm.h"
#include "data/device_frame.h"
#include "dialogs/new_person_dlg.h"
#include "display/device_display.h"
#include "display/trend_graph.h"
#include "tests/data/temp_dir.h"
#include "tests/device/fake_devices.h"
#include "tests/support/device_display_test_access.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/gui_test.h"
#include "tests/dialogs/new_person_dlg_test_access.h"
#include "tests/support/trend_graph_test_access.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/utils.h>

namespace {

// A download into a frame whose program folder is a temporary one, from a
// pseudo-terminal standing in for the oximeter on COM 1.
class DownloadTest : public FrameFixture
{
protected:
    // The working folder and the device are in place before the base set-up runs, so that whatever
    // it starts already finds them.
    void SetUp() override
    {
        m_previousDir = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(m_dir.Path()));
        m_device = &m_devices.AddPort(1);
        FrameFixture::SetUp();
    }
    // Undoes SetUp in reverse: the base shuts down while the temporary folder is still current,
    // and the old folder is back before m_dir is destroyed with the fixture.
    void TearDown() override
    {
        FrameFixture::TearDown();
        wxSetWorkingDirectory(m_previousDir);
    }

    // Lets the reader thread's events reach the frame until `done` holds.
    bool PumpUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + kGenerousBound;
        // The condition is tested before the time, so one that already holds succeeds without
        // handling a single event. Running out of time returns false, which callers turn into a
        // failed assertion.
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            PumpEvents();
            // Gives the reader thread time to run between two rounds of events.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // Timer A's moment, without waiting three seconds for it.
    void EndTimerFires() { Inside().FireEndTimer(); }

    bool Exists(const char* name) { return wxFileName::FileExists(m_dir / name); }
    bool HasSaved() { return Exists("Data/Smith.csv"); }

    // Declared first and so destroyed last, after the devices.
    TempDir m_dir;
    wxString m_previousDir;
    FakeDevices m_devices;
    // Points at a terminal kept by m_devices. A test that adds another port may redirect it, and
    // later sends then go to that port.
    FakeTerminal* m_device = nullptr;
};

// A complete recording of two samples. Without its last three bytes it has no end, so its samples
// stay in the record instead of being saved at once.
const std::vector<unsigned char> kRecording = {0xF2, 0x8C, 0x1E, 0xF0, 0x80, 0x61,
                                               0xF1, 0x85, 0x60, 0xF2, 0x80, 0x00};

} // namespace

TEST_F(DownloadTest, ARecordingIsSavedAtItsEndAndReopenedForReview)
{
    // The file name decides whether and where a recording is saved; without one nothing is
    // written.
    Inside().SetFileName("Smith");
    Inside().Patient().SetPatientName("Smith");
    ASSERT_EQ(m_frame->OpenComView(1, 19200), ComViewResult::Opened);
    EXPECT_EQ(Inside().ViewState(), ViewCom);
    EXPECT_EQ(Inside().ViewLabel(), " <1> : COM1.\r\n Smith");

    // A stray byte first, and the stream split across writes.
    m_device->Send({0x55, 0xF2});
    m_device->Send({0x8C, 0x1E, 0xF0});
    m_device->Send({0x80, 0x61, 0xF1, 0x85, 0x60, 0xF2, 0x80, 0x00});
    ASSERT_TRUE(PumpUntil([&] { return Exists("Data/Smith.csv"); }));
    EXPECT_EQ(Inside().Session().Count(), 0u) << "the saved recording leaves the record";
    EXPECT_TRUE(Inside().EndTimerRunning());

    EndTimerFires();
    EXPECT_FALSE(Inside().HasPort()) << "the link is closed";
    EXPECT_EQ(Inside().ViewState(), ViewFile);
    // The record was empty after the save, so these two samples can only come from the reopened
    // file.
    EXPECT_EQ(Inside().Session().Count(), 2u);
    EXPECT_EQ(Inside().Session().SampleAt(1)->pulse, 133);
    // Skips the nine characters in front of the time of day, so only the time is compared.
    EXPECT_EQ(Inside().Patient().StartTimeText().substr(9), "12:30:00");
    // The graph starts at the recording's time in seconds since midnight: 43200 + 1800 = 45000 for
    // 12:30.
    EXPECT_EQ(Inside(Inside().Display().Graph()).TimeOffset(), 12 * 3600 + 30 * 60);
    EXPECT_FALSE(Inside().EndTimerRunning());
    EXPECT_FALSE(Inside().ProgressTimerRunning());
}

TEST_F(DownloadTest, ASecondRecordingGetsTheNewAtNameAndTheFirstIsShown)
{
    Inside().SetFileName("Smith");
    ASSERT_EQ(m_frame->OpenComView(1, 19200), ComViewResult::Opened);
    std::vector<unsigned char> two(kRecording);
    two.insert(two.end(), {0xF2, 0x81, 0x02, 0xF0, 0xC8, 0x62, 0xF0, 0xC8, 0x62, 0xF0, 0xC8, 0x62});
    m_device->Send(two); // the second recording has no end header
    // Three samples are the second recording alone. Had the first one stayed in the record after
    // its save, the count would reach five.
    ASSERT_TRUE(PumpUntil([&] { return Inside().Session().Count() == 3; }));
    EndTimerFires(); // closing the link saves what the record still holds
    wxArrayString files;
    wxDir::GetAllFiles(m_dir / "Data", &files, "*.velR");
    EXPECT_EQ(files.size(), 2u);
    EXPECT_EQ(Inside().ViewState(), ViewFile);
    // The two recordings differ in length, two samples against three, so the count tells which one
    // was reopened.
    EXPECT_EQ(Inside().Session().Count(), 2u) << "the first recording is shown";
}

TEST_F(DownloadTest, WithoutANameNothingIsWritten)
{
    ASSERT_EQ(m_frame->OpenComView(1, 19200), ComViewResult::Opened);
    // Leaves out the end, so that both samples stay in the record to be counted; a complete
    // recording would be taken out of it.
    m_device->Send(std::vector<unsigned char>(kRecording.begin(), kRecording.end() - 3));
    ASSERT_TRUE(PumpUntil([&] { return Inside().Session().Count() == 2; }));
    EndTimerFires();
    // Not even the folder is created when there is no name to save under.
    EXPECT_FALSE(wxFileName::DirExists(m_dir / "Data"));
    EXPECT_EQ(Inside().ViewState(), ViewNotActive);
}

TEST_F(DownloadTest, AMissingPortIsReportedAndNothingOpens)
{
    // SetUp adds port 1 alone, so nothing answers on COM 7. The call runs inside the macro because
    // the message box opens before it returns.
    wxTEST_DIALOG(
        EXPECT_EQ(m_frame->OpenComView(7, 19200), ComViewResult::Failed),
        ExpectMessageBox("Can't open COM 7 !\nMake sure it exists and is not opened.", "Message"));
    EXPECT_EQ(Inside().ViewState(), ViewNotActive);
    EXPECT_FALSE(Inside().HasPort());
    EXPECT_FALSE(ToolbarControl(ID_OPTIONS)->IsEnabled());
}

TEST_F(DownloadTest, ClosingDuringADownloadSavesWhatArrived)
{
    Inside().SetFileName("Jones");
    ASSERT_EQ(m_frame->OpenComView(1, 19200), ComViewResult::Opened);
    m_device->Send(std::vector<unsigned char>(kRecording.begin(), kRecording.end() - 3));
    ASSERT_TRUE(PumpUntil([&] { return Inside().Session().Count() == 2; }));
    wxTEST_DIALOG(m_frame->Close(),
                  ExpectMessageBox("Close this session and exit?", "Exit confirm.", wxID_NO));
    EXPECT_EQ(Inside().ViewState(), ViewCom) << "No keeps the session";
    // Unlike Close, this ends the session without a question, and the samples still in the record
    // are saved on the way.
    m_frame->CloseView();
    EXPECT_TRUE(Exists("Data/Jones.velR"));
    EXPECT_TRUE(Exists("Data/Jones.csv"));
    EXPECT_EQ(Inside().ViewState(), ViewNotActive);
    // The name goes with the session, so the next one cannot save under it by accident.
    EXPECT_EQ(Inside().FileName(), "");
}

TEST_F(DownloadTest, NewSessionStartsADownloadWithThePatientsData)
{
    // Replaces the search for devices until the test ends: it lists port 1 and returns true for a
    // device found.
    ScopedDeviceProbe probe([](std::vector<int>& ports) {
        ports = {1};
        return true;
    });
    wxTEST_DIALOG(Click(ID_NEW_SESSION), ExpectDialog<NewPersonDlg>([](NewPersonDlg& d) {
                      const NewPersonDlgTestAccess controls(d);
                      controls.Name()->SetValue("Smith");
                      controls.Age()->SetValue("54");
                      controls.FileName()->SetValue("Smith_night");
                      return PressButton(d, NewPersonDlg::ID_WXBUTTON1);
                  }));
    ASSERT_EQ(Inside().ViewState(), ViewCom);
    EXPECT_EQ(Inside().ComPort(), 1);
    // The file name and the patient's name are separate fields, and the saved file follows the
    // former.
    EXPECT_EQ(Inside().FileName(), "Smith_night");
    EXPECT_EQ(Inside().Patient().PatientNameText(), "Smith");
    EXPECT_EQ(Inside().Patient().age, 54);

    m_device->Send(kRecording);
    ASSERT_TRUE(PumpUntil([&] { return Exists("Data/Smith_night.csv"); }));
    EndTimerFires();
    EXPECT_EQ(Inside().ViewState(), ViewFile);
    EXPECT_EQ(Inside().Patient().age, 54) << "the reopened file carries the patient";
}

TEST_F(DownloadTest, NewSessionInReviewModeOpensTheChosenFile)
{
    // Reports no device, which makes New Session show its message first. The direct OpenComView
    // call below still opens COM 1.
    ScopedDeviceProbe probe([](std::vector<int>&) { return false; });
    Inside().SetFileName("Smith");
    ASSERT_EQ(m_frame->OpenComView(1, 19200), ComViewResult::Opened);
    m_device->Send(kRecording);
    ASSERT_TRUE(PumpUntil([&] { return Exists("Data/Smith.velR"); }));
    EndTimerFires();
    // New Session asks to close a view that is in use, so the view is emptied before the click.
    m_frame->CloseView();
    ASSERT_EQ(Inside().ViewState(), ViewNotActive);

    const wxString path = m_dir / "Data/Smith.velR";
    // The expected dialogs are listed in the order they appear: the message, then the new session
    // dialog.
    wxTEST_DIALOG(Click(ID_NEW_SESSION), ExpectMessageBox("No device available !", "Message"),
                  ExpectDialog<NewPersonDlg>([&](NewPersonDlg& d) {
                      const NewPersonDlgTestAccess controls(d);
                      controls.ReviewFile()->SetValue(path);
                      return PressButton(d, NewPersonDlg::ID_WXBUTTON1);
                  }));
    EXPECT_EQ(Inside().ViewState(), ViewFile);
    EXPECT_EQ(Inside().Session().Count(), 2u);
}

namespace {

// Answers a message box and keeps its text.
class KeepMessage : public wxExpectModalBase<wxMessageDialogBase, KeepMessage>
{
public:
    // The string is held by reference and must outlive the expectation. The optional function runs
    // while the message box counts as open, before the caller gets its answer.
    KeepMessage(wxString& text, std::function<void()> meanwhile = nullptr)
        : m_text(text), m_meanwhile(std::move(meanwhile))
    {
    }

protected:
    int OnInvoked(wxMessageDialogBase* dialog) const override
    {
        // Stored before m_meanwhile runs, so that code waiting for the text to be filled already
        // sees it there.
        m_text = dialog->GetMessage();
        if (m_meanwhile)
            m_meanwhile();
        return wxID_OK;
    }

private:
    // A reference, so that the const OnInvoked can still write the caller's string.
    wxString& m_text;
    std::function<void()> m_meanwhile;
};

// Builds a recording of equal samples, each with the given pulse and an SpO2 of 98. With `ended`
// false the samples stay in the record until the link is closed.
std::vector<unsigned char> Recording(unsigned char hour, unsigned char minute, int samples,
                                     unsigned char pulse, bool ended = true)
{
    return EncodeRecording(hour, minute,
                           std::vector<Sample>(static_cast<size_t>(samples), Sample{pulse, 98}),
                           ended);
}

// A recording whose samples all differ from their neighbours, so that a lost or
// shifted frame shows; `samples` holds the pulse and SpO2 bytes a session file
// keeps of each.
struct VariedRecording
{
    std::vector<unsigned char> bytes;
    std::string samples;
};

// Builds the bytes to send and the sample bytes expected in the file from the same values, so a
// test can compare a saved file without decoding anything.
VariedRecording MakeVariedRecording(unsigned char hour, unsigned char minute, int count,
                                    bool ended = true)
{
    VariedRecording r;
    std::vector<Sample> samples;
    for (int i = 0; i < count; ++i) {
        // Steps by 7 within 40 to 219: sample 25 has 40 + 175 = 215, and sample 26 wraps to 40 +
        // 182 % 180 = 42. The sequence repeats after 180 samples, so any smaller shift shows.
        const int pulse = 40 + (i * 7) % 180;
        const int spo2 = 70 + i % 30;
        samples.push_back({static_cast<uint8_t>(pulse), static_cast<uint8_t>(spo2)});
        r.samples += static_cast<char>(pulse);
        r.samples += static_cast<char>(spo2);
    }
    r.bytes = EncodeRecording(hour, minute, samples, ended);
    return r;
}

// The count of samples and the pulse of each in a saved session file.
std::vector<int> SavedPulses(const std::string& path)
{
    const std::string bytes = ReadBytes(path);
    std::vector<int> pulses;
    // Samples follow the header as two bytes each, pulse first. The bound leaves out an incomplete
    // last pair, and a file no longer than its header gives an empty list.
    for (size_t at = SessionHeader::kSize; at + 1 < bytes.size(); at += 2)
        pulses.push_back(static_cast<unsigned char>(bytes[at]));
    return pulses;
}

// Points the per-user data folder and the temporary folder somewhere for the test.
class ScopedFolders
{
public:
    ScopedFolders(const std::string& xdg, const std::string& tmp)
    {
        // Remembers whether each variable was set at all, since an unset one must be removed again
        // rather than left empty.
        m_hadXdg = wxGetEnv("XDG_DATA_HOME", &m_xdg);
        m_hadTmp = wxGetEnv("TMPDIR", &m_tmp);
        wxSetEnv("XDG_DATA_HOME", xdg);
        wxSetEnv("TMPDIR", tmp);
    }
    ~ScopedFolders()
    {
        m_hadXdg ? wxSetEnv("XDG_DATA_HOME", m_xdg) : wxUnsetEnv("XDG_DATA_HOME");
        m_hadTmp ? wxSetEnv("TMPDIR", m_tmp) : wxUnsetEnv("TMPDIR");
    }

private:
    wxString m_xdg;
    wxString m_tmp;
    bool m_hadXdg = false;
    bool m_hadTmp = false;
};

// Regular files where the data folder and the per-user one should be, so that a
// save can go only to `tmp` as the temporary folder.
std::unique_ptr<ScopedFolders> BlockDataFolders(const TempDir& dir, const std::string& tmp)
{
    // A regular file of this name keeps a folder of the same name from being created.
    WriteBytes(dir / "Data", "x");
    WriteBytes(dir / "nowhere", "x");
    // The caller must hold the result for as long as the folders are to stay blocked, since
    // destroying it restores the environment. The regular files stay until they are removed.
    return std::make_unique<ScopedFolders>(dir / "nowhere", tmp);
}

} // namespace

TEST_F(DownloadTest, ALostRecordingIsToldOnceAndNeverSavedUnderTheNextPatient)
{
    // Nothing can take the files: Data, the per-user folder and the temporary one
    // are all regular files.
    const auto folders = BlockDataFolders(m_dir, m_dir / "nowhere");
    Inside().SetFileName("Smith");
    ASSERT_EQ(m_frame->OpenComView(1, 19200), ComViewResult::Opened);
    wxString text;
    // The end timer fires inside the same block, so a second message about the lost recording
    // would have no expectation to meet it.
    wxTEST_DIALOG(
        {
            m_device->Send(Recording(22, 41, 3, 70));
            ASSERT_TRUE(PumpUntil([&] { return !text.empty(); }));
            EndTimerFires();
        },
        KeepMessage(text));
    EXPECT_TRUE(text.Contains("The session is not saved: the recording is lost.")) << text;
    EXPECT_EQ(Inside().ViewState(), ViewNotActive) << "nothing saved, nothing reopened";

    // The next patient's download, with a data folder that works.
    wxRemoveFile(m_dir / "Data");
    // From here on sends go to the second terminal, opened below as COM 2.
    m_device = &m_devices.AddPort(2);
    Inside().SetFileName("Jones");
    ASSERT_EQ(m_frame->OpenComView(2, 19200), ComViewResult::Opened);
    m_device->Send(Recording(1, 2, 2, 90));
    ASSERT_TRUE(PumpUntil([&] { return Exists("Data/Jones.csv"); }));
    EndTimerFires();
    // Samples left over from the lost recording would show as 70s in front of these two.
    EXPECT_EQ(SavedPulses(m_dir / "Data/Jones.velR"), (std::vector<int>{90, 90}))
        << "only the new patient's samples";
    EXPECT_EQ(Inside().Patient().StartTimeText().substr(9), "01:02:00");
    wxArrayString files;
    wxDir::GetAllFiles(m_dir / "Data", &files);
    // One recording makes two files, the .velR and the .csv.
    EXPECT_EQ(files.size(), 2u);
}

TEST_F(DownloadTest, AMessageDuringASaveNeverFreezesTheDownload)
{
    // The data folders fail, so each save tells where the recording went instead;
    // while that message is open, its event loop running, the second recording
    // arrives and is saved, and timer A fires.
    const auto folders = BlockDataFolders(m_dir, m_dir / "tmp");
    Inside().SetFileName("Smith");
    ASSERT_EQ(m_frame->OpenComView(1, 19200), ComViewResult::Opened);
    wxString first;
    wxString second;
    // Bounds the whole exchange, so that a message that blocks the download fails the test instead
    // of hanging it.
    FinishesPromptly([&] {
        wxTEST_DIALOG(
            {
                m_device->Send(Recording(22, 41, 3, 70));
                ASSERT_TRUE(PumpUntil([&] { return !second.empty(); }));
            },
            KeepMessage(first,
                        [&] {
                            m_device->Send(Recording(5, 6, 2, 80));
                            wxArrayString saved;
                            // Pumps events inside the first message box, so the second recording
                            // is received and saved before the first message is answered.
                            EXPECT_TRUE(PumpUntil([&] {
                                saved.clear();
                                // GetAllFiles adds to the array it is given, so the array is
                                // emptied before each look.
                                return wxDir::GetAllFiles(m_dir / "tmp", &saved, "*.velR") == 2;
                            })) << "saving waits for no message";
                            EndTimerFires();
                        }),
            KeepMessage(second));
    });
    EXPECT_TRUE(first.Contains("saved as")) << first;
    EXPECT_TRUE(second.Contains("_new_at_")) << second;
    // Fires again now that both messages are closed, and only then is the view checked.
    EndTimerFires();
    EXPECT_EQ(Inside().ViewState(), ViewFile);
    EXPECT_EQ(Inside().Session().Count(), 3u) << "the first recording is shown";
}

TEST_F(DownloadTest, TheLiveViewShowsEverySampleUnderTheProgressBox)
{
    Inside().SetFileName("Smith");
    ASSERT_EQ(m_frame->OpenComView(1, 19200), ComViewResult::Opened);
    const auto bytes = Recording(22, 41, 100, 70, false);
    // A sample takes three bytes and so does the header. The 303 bytes go out in eleven pieces:
    // the first holds the header and nine samples, the last a single sample.
    for (size_t at = 0; at < bytes.size(); at += 30) // batches of ten samples
        m_device->Send(std::vector<unsigned char>(
            bytes.begin() + static_cast<long>(at),
            bytes.begin() + static_cast<long>(std::min(bytes.size(), at + 30))));
    ASSERT_TRUE(PumpUntil([&] { return Inside().Session().Count() == 100; }));
    // A full record does not mean a finished drawing, so the test also waits for the live timer to
    // stop before it looks at the view.
    ASSERT_TRUE(PumpUntil([&] { return !Inside().LiveTimerRunning(); }));
    CDeviceDisplay& view = Inside().Display();
    EXPECT_EQ(Inside(view.Graph()).Count(0), 100)
        << "each sample at its own second, not one a batch";
    // One sample stands for one second, so 100 samples make 1 minute 40.
    EXPECT_EQ(Inside(view).MessageLine(2), "Received 00:01:40");
    const wxSize graph = view.GraphSize();
    // Top left corner of a box of 220 by 110 pixels centred on the graph. The two pixels checked
    // below are on its left edge and just inside it.
    const int x0 = (graph.x - 220) / 2;
    const int y0 = (graph.y - 110) / 2;
    wxBitmap bitmap = view.Bitmap();
    EXPECT_EQ(PixelAt(bitmap, x0, y0 + 50), *wxBLACK) << "the box is drawn over the trace";
    EXPECT_EQ(PixelAt(bitmap, x0 + 2, y0 + 50), wxColour(192, 192, 127));
}

TEST_F(DownloadTest, AHeaderWithoutDataEndsQuietlyWithNothingOpened)
{
    Inside().SetFileName("Smith");
    ASSERT_EQ(m_frame->OpenComView(1, 19200), ComViewResult::Opened);
    m_device->Send({0xF2, 0x8C, 0x1E});
    // The header alone must start the end timer, or a device that falls silent after it would
    // leave the link open.
    ASSERT_TRUE(PumpUntil([&] { return Inside().EndTimerRunning(); }));
    EndTimerFires();
    PumpEvents();
    EXPECT_EQ(Inside().ViewState(), ViewNotActive);
    EXPECT_FALSE(wxFileName::Exists(m_dir / "Data/Smith.velR"));
}

TEST_F(DownloadTest, AHangUpSavesWhatArrivedAndSaysWhereItEnds)
{
    Inside().SetFileName("Smith");
    ASSERT_EQ(m_frame->OpenComView(1, 19200), ComViewResult::Opened);
    m_device->Send(Recording(22, 41, 5, 70, false));
    // Waits for all five samples before the hang-up, so the saved count does not depend on which
    // of the two is noticed first.
    ASSERT_TRUE(PumpUntil([&] { return Inside().Session().Count() == 5; }));
    m_device->CloseMaster();
    // The error number is negative until the broken connection has been noticed.
    ASSERT_TRUE(PumpUntil([&] { return Inside().LinkError() >= 0; }));
    wxString text;
    // The message belongs to the closing of the link, so it is expected around the timer and not
    // around the hang-up.
    wxTEST_DIALOG(EndTimerFires(), KeepMessage(text));
    EXPECT_TRUE(text.StartsWith("An error happened on Com 1; Connection is broken.")) << text;
    EXPECT_TRUE(text.Contains("ends where the connection broke")) << text;
    EXPECT_TRUE(text.Contains(m_dir / "Data/Smith.velR")) << text;
    EXPECT_EQ(Inside().ViewState(), ViewFile);
    EXPECT_EQ(Inside().Session().Count(), 5u);
}

TEST_F(DownloadTest, AFullReceiveBufferCostsOnlyTheBytesThatDidNotFit)
{
    Inside().SetFileName("Smith");
    ASSERT_EQ(m_frame->OpenComView(1, 19200), ComViewResult::Opened);
    // The GUI thread is busy (no events are handled) while more arrives than the
    // buffer holds.
    const int32_t capacity = Inside().ReceiveCapacity();
    // Sends 5000 samples more than a third of the capacity. With a capacity of 30000 that is 15000
    // samples, or 45003 bytes with the header, of which 15003 do not fit.
    const VariedRecording first = MakeVariedRecording(22, 41, capacity / 3 + 5000, false);
    m_device->Send(first.bytes);
    auto dropped = [&] { return Inside().DroppedBytes(); };
    const int32_t expectDropped = static_cast<int32_t>(first.bytes.size()) - capacity;
    const auto limit = std::chrono::steady_clock::now() + kGenerousBound;
    // Sleeps without pumping events, so nothing is taken out of the buffer while it fills.
    while (dropped() < expectDropped && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(dropped(), expectDropped);

    // Decoding so much may outlast timer A on a slow machine: the download ends
    // either way, says what it lost, and the file shows what was kept.
    wxString told;
    wxTEST_DIALOG(
        {
            ASSERT_TRUE(PumpUntil([&] { return Inside().Session().Count() > 0 || HasSaved(); }));
            if (!HasSaved())
                EndTimerFires();
        },
        KeepMessage(told));
    ASSERT_TRUE(HasSaved());
    EXPECT_TRUE(
        told.Contains(wxString::Format("%d bytes of this download were lost", expectDropped)))
        << told;
    // The buffer's whole frames after the header, the newest the record keeps.
    const size_t kept = static_cast<size_t>(capacity - 3) / 3;
    const size_t stored = std::min<size_t>(kept, kSampleCapacity);
    // Each sample is two bytes here. Skips the oldest ones that the record had to give up and
    // takes the rest; nothing is skipped when all of them fit.
    const std::string expected = first.samples.substr(2 * (kept - stored), 2 * stored);
    const std::string saved = ReadBytes(m_dir / "Data/Smith.velR").substr(SessionHeader::kSize);
    EXPECT_EQ(saved.size(), expected.size());
    // Compared as a plain truth value, so a failure does not print thousands of raw bytes.
    EXPECT_TRUE(saved == expected) << "every byte that fitted is decoded, in order";
}

TEST_F(DownloadTest, BytesWaitWhileTheSlotIsNotActive)
{
    Inside().SetFileName("Smith");
    ASSERT_EQ(m_frame->OpenComView(1, 19200), ComViewResult::Opened);
    Inside().ForceViewState(ViewNotActive); // as before OpenComView has finished
    m_device->Send(Recording(22, 41, 2, 70, false));
    auto held = [&] { return Inside().WaitingBytes(); };
    // Three header bytes and two samples of three bytes each.
    ASSERT_TRUE(PumpUntil([&] { return held() == 9; }));
    PumpEvents();
    EXPECT_EQ(Inside().Session().Count(), 0u);
    Inside().ForceViewState(ViewCom);
    m_device->Send({0xF0, 0x80 | 70, 0x62});
    // The two samples that waited are counted along with the new one, so none was thrown away
    // while the view was inactive.
    ASSERT_TRUE(PumpUntil([&] { return Inside().Session().Count() == 3; }));
}

namespace {

// Writes `bytes` on the device's side in small pieces at `bytesPerSecond`, as a
// device that never waits for its listener.
void SendPaced(FakeTerminal& device, const std::vector<unsigned char>& bytes, double bytesPerSecond)
{
    constexpr size_t kPiece = 64;
    const auto start = std::chrono::steady_clock::now();
    for (size_t at = 0; at < bytes.size(); at += kPiece) {
        // Each piece is timed from the start and not from the piece before it, so delays do not
        // add up; a late piece goes out at once to catch up.
        const auto due = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(at / bytesPerSecond));
        std::this_thread::sleep_until(due);
        // The last piece may be shorter than the others.
        const size_t n = std::min(kPiece, bytes.size() - at);
        device.Send(std::vector<unsigned char>(bytes.begin() + static_cast<long>(at),
                                               bytes.begin() + static_cast<long>(at + n)));
    }
}

// 19200 baud, 11 bits a byte.
constexpr double kLineRate = 19200.0 / 11;

} // namespace

TEST_F(DownloadTest, NoByteIsLostWhileASaveMessageIsHeldOpen)
{
    // Neither data folder can take the first recording, which goes to the temporary
    // folder with a message. While that message is held open, with no event handled,
    // the data folder is mended and a second recording of two hours arrives, faster
    // than the line.
    const auto folders = BlockDataFolders(m_dir, m_dir / "tmp");
    Inside().SetFileName("Smith");
    ASSERT_EQ(m_frame->OpenComView(1, 19200), ComViewResult::Opened);
    const VariedRecording second = MakeVariedRecording(5, 6, 7200);
    // Counts lost bytes as arrived too, so the wait below ends even if some are dropped; the check
    // for zero dropped bytes at the end judges the loss.
    auto arrived = [&] { return Inside().WaitingBytes() + Inside().DroppedBytes(); };
    wxString first;
    wxTEST_DIALOG(
        {
            m_device->Send(Recording(22, 41, 3, 70));
            ASSERT_TRUE(PumpUntil([&] { return !first.empty(); }));
        },
        KeepMessage(first, [&] {
            // With the regular file out of the way the Data folder can be created, so the second
            // recording is saved there and not beside the first.
            wxRemoveFile(m_dir / "Data");
            SendPaced(*m_device, second.bytes, 4 * kLineRate);
            const auto limit = std::chrono::steady_clock::now() + kGenerousBound;
            // No events are handled in this loop, so the whole recording has to fit in the receive
            // buffer.
            while (arrived() < static_cast<int32_t>(second.bytes.size()) &&
                   std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }));
    EXPECT_TRUE(first.Contains("saved as")) << first;
    wxArrayString saved;
    ASSERT_TRUE(PumpUntil([&] {
        saved.clear();
        // Just one file is expected in Data, since the first recording was saved while the folder
        // was still blocked.
        return wxDir::GetAllFiles(m_dir / "Data", &saved, "*.velR") == 1;
    }));
    const wxFileName secondFile(saved[0]);
    EXPECT_TRUE(secondFile.GetName().StartsWith("Smith_new_at_"))
        << "each recording of a download has its own name: " << secondFile.GetName();
    const std::string kept = ReadBytes(saved[0].ToStdString()).substr(SessionHeader::kSize);
    EXPECT_EQ(kept.size(), second.samples.size()) << "the second recording is saved whole";
    EXPECT_TRUE(kept == second.samples) << "and byte for byte";
    EXPECT_EQ(Inside().DroppedBytes(), 0);
}

TEST_F(DownloadTest, ClosingADownloadTakesItsProgressBoxAndTimersAlong)
{
    Inside().SetFileName("Smith");
    ASSERT_EQ(m_frame->OpenComView(1, 19200), ComViewResult::Opened);
    m_device->Send(Recording(22, 41, 5, 70, false));
    ASSERT_TRUE(PumpUntil([&] { return Inside().Session().Count() == 5; }));
    ASSERT_TRUE(Inside().ProgressTimerRunning());
    // Clicking New Session during a download asks to close it first; Yes saves the five samples,
    // which are opened for review below.
    wxTEST_DIALOG(Click(ID_NEW_SESSION),
                  ExpectMessageBox("Close this session at view<1> ?", "Close confirm", wxID_YES));
    EXPECT_FALSE(Inside().EndTimerRunning());
    EXPECT_FALSE(Inside().ProgressTimerRunning());
    EXPECT_FALSE(Inside().LiveTimerRunning());

    // The user reviews the saved recording; a tick of the old download that was
    // already on its way changes nothing.
    ASSERT_TRUE(m_frame->OpenReviewFile(m_dir / "Data/Smith.velR"));
    // Fires all three timers by hand although they are stopped, in place of ticks that were
    // already queued when the download closed.
    Inside().FireEndTimer();
    Inside().FireProgressTimer();
    Inside().FireLiveTimer();
    PumpEvents();
    EXPECT_EQ(Inside().ViewState(), ViewFile);
    EXPECT_EQ(Inside().Session().Count(), 5u);
    CDeviceDisplay& view = Inside().Display();
    EXPECT_FALSE(Inside(view).MessageShown());
    const wxSize graph = view.GraphSize();
    // The same point inside the box that has this colour during a live download.
    EXPECT_NE(PixelAt(view.Bitmap(), (graph.x - 220) / 2 + 2, (graph.y - 110) / 2 + 50),
              wxColour(192, 192, 127))
        << "no box over the review";
}

TEST_F(DownloadTest, ClosingTheProgramTellsWhatBecameOfTheDownloadBeforeTheWindowGoes)
{
    const auto folders = BlockDataFolders(m_dir, m_dir / "nowhere");
    Inside().SetFileName("Smith");
    ASSERT_EQ(m_frame->OpenComView(1, 19200), ComViewResult::Opened);
    m_device->Send(Recording(22, 41, 5, 70, false));
    ASSERT_TRUE(PumpUntil([&] { return Inside().Session().Count() == 5; }));
    wxString text;
    // The second message must come before Close returns. Once the user has said Yes, the loss of
    // the recording is told while the frame still exists.
    wxTEST_DIALOG(m_frame->Close(),
                  ExpectMessageBox("Close this session and exit?", "Exit confirm.", wxID_YES),
                  KeepMessage(text));
    EXPECT_TRUE(text.Contains("the recording is lost")) << text;
    // The fixture's frame is gone; a fresh one for its tear-down.
    m_frame = new VeloraFrm(nullptr);
}
