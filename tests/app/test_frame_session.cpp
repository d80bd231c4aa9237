#include "app/frame_test_access.h"
#include "app/velora_frm.h"
#include "data/data_directory.h"
#include "tests/data/temp_dir.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/utils.h>

namespace {

// Answers the failed save's message box and keeps its text.
class ExpectMessage : public wxExpectModalBase<wxMessageDialogBase, ExpectMessage>
{
public:
    explicit ExpectMessage(wxString& text) : m_text(text) {}

protected:
    int OnInvoked(wxMessageDialogBase* dialog) const override
    {
        m_text = dialog->GetMessage();
        return wxID_OK;
    }

private:
    wxString& m_text;
};

// A frame whose program folder is a fresh temporary one, with a recording of two
// samples in its slot.
class FrameSaveSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousDir = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(m_dir.Path()));
        m_hadXdg = wxGetEnv("XDG_DATA_HOME", &m_previousXdg);
        wxSetEnv("XDG_DATA_HOME", m_dir / "xdg");
        m_frame = new VeloraFrm(nullptr);
        CSessionData& record = Inside().Session();
        record.DecodeFrame(0xF2, 0x8C, 0x1E);
        record.DecodeFrame(0xF0, 0xC8, 0x62); // pulse 72, SpO2 98
        record.DecodeFrame(0xF1, 0x85, 0x60); // pulse 133, SpO2 96
        Inside().Patient().SetPatientName("Smith");
        Inside().SetFileName("Smith_201401021530");
    }
    void TearDown() override
    {
        m_frame->Destroy();
        PumpEvents();
        m_hadXdg ? wxSetEnv("XDG_DATA_HOME", m_previousXdg) : wxUnsetEnv("XDG_DATA_HOME");
        wxSetWorkingDirectory(m_previousDir);
    }

    TempDir m_dir;
    wxString m_previousDir;
    wxString m_previousXdg;
    bool m_hadXdg = false;
    VeloraFrmTestAccess Inside() const { return VeloraFrmTestAccess(*m_frame); }

    VeloraFrm* m_frame = nullptr;
};

} // namespace

TEST_F(FrameSaveSession, SavesIntoDataAndStampsThePatientHeader)
{
    EXPECT_TRUE(m_frame->SaveSession());

    EXPECT_EQ(ReadBytes(m_dir / "Data/Smith_201401021530.velR").size(), SessionHeader::kSize + 4);
    EXPECT_EQ(ReadBytes(m_dir / "Data/Smith_201401021530.csv"),
              "\"SPO2\",\"PULSE\"\r\n\"98\",\"72\"\r\n\"96\",\"133\"\r\n");
    EXPECT_EQ(Inside().Patient().sampleCount, 2u);
    EXPECT_TRUE(Inside().Patient().StartTimeText().EndsWith(" 12:30:00"));
    EXPECT_EQ(Inside().Patient().PatientNameText(), "Smith");
    // The slot keeps naming the first file, whatever suffix a save needed.
    EXPECT_EQ(Inside().FileName(), "Smith_201401021530");
}

TEST_F(FrameSaveSession, ADownloadWithoutANameIsNotSavedAndMayBeEmptied)
{
    Inside().SetFileName(wxString());
    EXPECT_TRUE(m_frame->SaveSession());
    EXPECT_FALSE(wxFileName::Exists(m_dir / "Data"));
    EXPECT_EQ(Inside().Patient().sampleCount, 0u);
}

TEST_F(FrameSaveSession, ADownloadThatNoFolderTakesIsToldLostInOneMessage)
{
    WriteBytes(m_dir / "Data", "not a folder");
    WriteBytes(m_dir / "xdg", "not a folder either");
    wxString previousTmp;
    const bool hadTmp = wxGetEnv("TMPDIR", &previousTmp);
    wxSetEnv("TMPDIR", m_dir / "xdg");
    bool saved = true;
    wxString text;
    wxTEST_DIALOG(
        {
            saved = m_frame->SaveSession();
            // The device may still be sending: the message comes once the event loop
            // runs again.
            EXPECT_TRUE(text.empty()) << "the save does not wait on its message";
            PumpEvents();
        },
        ExpectMessage(text));
    hadTmp ? wxSetEnv("TMPDIR", previousTmp) : wxUnsetEnv("TMPDIR");

    // "Data" could not be made, so the per-user folder and the temporary one were
    // tried, and each is named.
    EXPECT_FALSE(saved);
    EXPECT_TRUE(text.Contains(m_dir / "xdg/velora/Data")) << text;
    EXPECT_TRUE(text.Contains("\"" + m_dir / "xdg\": Not a directory")) << text;
    EXPECT_TRUE(text.Contains("The session is not saved: the recording is lost.")) << text;
}
