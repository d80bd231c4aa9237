#include "app/velora_frm.h"
#include "data/new_person_dlg.h"
#include "display/device_display.h"
#include "display/trend_graph.h"
#include "tests/data/temp_dir.h"
#include "tests/device/fake_devices.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/timer.h>

namespace {

// A download into a frame whose program folder is a temporary one, from a
// pseudo-terminal standing in for the oximeter on COM 1.
class DownloadTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        m_previousDir = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(m_dir.Path()));
        m_device = &m_devices.AddPort(1);
        FrameFixture::SetUp();
    }
    void TearDown() override
    {
        FrameFixture::TearDown();
        wxSetWorkingDirectory(m_previousDir);
    }

    // Lets the reader thread's events reach the frame until `done` holds.
    bool PumpUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + kGenerousBound;
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            PumpEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // Timer A's moment, without waiting three seconds for it.
    void EndTimerFires()
    {
        wxTimerEvent event(m_frame->m_endTimer[0]);
        m_frame->ProcessWindowEvent(event);
    }

    bool Exists(const char* name) { return wxFileName::FileExists(m_dir / name); }

    TempDir m_dir;
    wxString m_previousDir;
    FakeDevices m_devices;
    FakeTerminal* m_device = nullptr;
};

const std::vector<unsigned char> kRecording = {0xF2, 0x8C, 0x1E, 0xF0, 0x80, 0x61,
                                               0xF1, 0x85, 0x60, 0xF2, 0x80, 0x00};

} // namespace

TEST_F(DownloadTest, ARecordingIsSavedAtItsEndAndReopenedForReview)
{
    m_frame->m_fileName[0] = "Smith";
    m_frame->m_patient[0].SetPatientName("Smith");
    ASSERT_EQ(m_frame->OpenComView(0, 1, 19200), 1);
    EXPECT_EQ(m_frame->m_viewState[0], ViewCom);
    EXPECT_EQ(m_frame->m_viewLabel[0], " <1> : COM1.\r\n Smith");

    // A stray byte first, and the stream split across writes.
    m_device->Send({0x55, 0xF2});
    m_device->Send({0x8C, 0x1E, 0xF0});
    m_device->Send({0x80, 0x61, 0xF1, 0x85, 0x60, 0xF2, 0x80, 0x00});
    ASSERT_TRUE(PumpUntil([&] { return Exists("Data/Smith.csv"); }));
    EXPECT_EQ(m_frame->m_session[0]->m_count, 0u) << "the saved recording leaves the record";
    EXPECT_TRUE(m_frame->m_endTimer[0].IsRunning());

    EndTimerFires();
    EXPECT_FALSE(m_frame->m_port[0]) << "the link is closed";
    EXPECT_EQ(m_frame->m_viewState[0], ViewFile);
    EXPECT_EQ(m_frame->m_session[0]->m_count, 2u);
    EXPECT_EQ(m_frame->m_session[0]->SampleAt(1)->pulse, 133);
    EXPECT_EQ(m_frame->m_patient[0].StartTimeText().substr(9), "12:30:00");
    EXPECT_EQ(m_frame->m_display[0]->Graph().m_timeOffset, 12 * 3600 + 30 * 60);
    EXPECT_FALSE(m_frame->m_endTimer[0].IsRunning());
    EXPECT_FALSE(m_frame->m_progressTimer[0].IsRunning());
}

TEST_F(DownloadTest, ASecondRecordingGetsTheNewAtNameAndTheFirstIsShown)
{
    m_frame->m_fileName[0] = "Smith";
    ASSERT_EQ(m_frame->OpenComView(0, 1, 19200), 1);
    std::vector<unsigned char> two(kRecording);
    two.insert(two.end(), {0xF2, 0x81, 0x02, 0xF0, 0xC8, 0x62, 0xF0, 0xC8, 0x62, 0xF0, 0xC8, 0x62});
    m_device->Send(two); // the second recording has no end header
    ASSERT_TRUE(PumpUntil([&] { return m_frame->m_session[0]->m_count == 3; }));
    EndTimerFires(); // closing the link saves what the record still holds
    wxArrayString files;
    wxDir::GetAllFiles(m_dir / "Data", &files, "*.velR");
    EXPECT_EQ(files.size(), 2u);
    EXPECT_EQ(m_frame->m_viewState[0], ViewFile);
    EXPECT_EQ(m_frame->m_session[0]->m_count, 2u) << "the first recording is shown";
}

TEST_F(DownloadTest, WithoutANameNothingIsWritten)
{
    ASSERT_EQ(m_frame->OpenComView(0, 1, 19200), 1);
    m_device->Send(std::vector<unsigned char>(kRecording.begin(), kRecording.end() - 3));
    ASSERT_TRUE(PumpUntil([&] { return m_frame->m_session[0]->m_count == 2; }));
    EndTimerFires();
    EXPECT_FALSE(wxFileName::DirExists(m_dir / "Data"));
    EXPECT_EQ(m_frame->m_viewState[0], ViewNotActive);
}

TEST_F(DownloadTest, AMissingPortIsReportedAndNothingOpens)
{
    wxTEST_DIALOG(
        EXPECT_EQ(m_frame->OpenComView(0, 7, 19200), -1),
        ExpectMessageBox("Can't open COM 7 !\nMake sure it exists and is not opened.", "Message"));
    EXPECT_EQ(m_frame->m_viewState[0], ViewNotActive);
    EXPECT_FALSE(m_frame->m_port[0]);
    EXPECT_FALSE(m_frame->WxBitmapBtnOption->IsEnabled());
    EXPECT_EQ(m_frame->OpenComView(1, 1, 19200), 0) << "no other slot";
}

TEST_F(DownloadTest, ClosingDuringADownloadSavesWhatArrived)
{
    m_frame->m_fileName[0] = "Jones";
    ASSERT_EQ(m_frame->OpenComView(0, 1, 19200), 1);
    m_device->Send(std::vector<unsigned char>(kRecording.begin(), kRecording.end() - 3));
    ASSERT_TRUE(PumpUntil([&] { return m_frame->m_session[0]->m_count == 2; }));
    wxTEST_DIALOG(m_frame->Close(),
                  ExpectMessageBox("Close this session and exit?", "Exit confirm.", wxID_NO));
    EXPECT_EQ(m_frame->m_viewState[0], ViewCom) << "No keeps the session";
    m_frame->CloseView(0);
    EXPECT_TRUE(Exists("Data/Jones.velR"));
    EXPECT_TRUE(Exists("Data/Jones.csv"));
    EXPECT_EQ(m_frame->m_viewState[0], ViewNotActive);
    EXPECT_EQ(m_frame->m_fileName[0], "");
}

TEST_F(DownloadTest, NewSessionStartsADownloadWithThePatientsData)
{
    NewPersonDlg::SetDeviceProbe([](std::vector<int>& ports) {
        ports = {1};
        return true;
    });
    wxTEST_DIALOG(Click(ID_NEW_SESSION), ExpectDialog<NewPersonDlg>([](NewPersonDlg& d) {
                      d.WxEdit_NAME->SetValue("Smith");
                      d.WxEdit_Age->SetValue("54");
                      d.WxEditFile->SetValue("Smith_night");
                      return PressButton(d, 1004);
                  }));
    NewPersonDlg::SetDeviceProbe(nullptr);
    ASSERT_EQ(m_frame->m_viewState[0], ViewCom);
    EXPECT_EQ(m_frame->m_comPort[0], 1);
    EXPECT_EQ(m_frame->m_fileName[0], "Smith_night");
    EXPECT_EQ(m_frame->m_patient[0].PatientNameText(), "Smith");
    EXPECT_EQ(m_frame->m_patient[0].age, 54);

    m_device->Send(kRecording);
    ASSERT_TRUE(PumpUntil([&] { return Exists("Data/Smith_night.csv"); }));
    EndTimerFires();
    EXPECT_EQ(m_frame->m_viewState[0], ViewFile);
    EXPECT_EQ(m_frame->m_patient[0].age, 54) << "the reopened file carries the patient";
}

TEST_F(DownloadTest, NewSessionInReviewModeOpensTheChosenFile)
{
    NewPersonDlg::SetDeviceProbe([](std::vector<int>&) { return false; });
    m_frame->m_fileName[0] = "Smith";
    ASSERT_EQ(m_frame->OpenComView(0, 1, 19200), 1);
    m_device->Send(kRecording);
    ASSERT_TRUE(PumpUntil([&] { return Exists("Data/Smith.velR"); }));
    EndTimerFires();
    m_frame->CloseView(0);
    ASSERT_EQ(m_frame->m_viewState[0], ViewNotActive);

    const wxString path = m_dir / "Data/Smith.velR";
    wxTEST_DIALOG(Click(ID_NEW_SESSION), ExpectMessageBox("No device available !", "Message"),
                  ExpectDialog<NewPersonDlg>([&](NewPersonDlg& d) {
                      d.WxEdit_ReviewFile->SetValue(path);
                      return PressButton(d, 1004);
                  }));
    NewPersonDlg::SetDeviceProbe(nullptr);
    EXPECT_EQ(m_frame->m_viewState[0], ViewFile);
    EXPECT_EQ(m_frame->m_session[0]->m_count, 2u);
}
