#include "app/velora_frm.h"
#include "data/more_info.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/gui_test.h"
#include "tests/support/session_builder.h"
#include "tests/support/session_file_builder.h"

#include <gtest/gtest.h>

namespace {

class LifecycleTest : public FrameFixture
{
protected:
    void OpenAFile(uint32_t samples)
    {
        std::vector<Sample> data(samples, Sample{70, 95});
        SessionHeader header = HeaderFor(data);
        header.SetPatientName("Smith");
        const std::string path = TempPath("lifecycle.velR");
        WriteBytes(path, SessionFileBytes(header, data));
        ASSERT_TRUE(m_frame->OpenReviewFile(path));
    }
};

} // namespace

TEST_F(LifecycleTest, NewSessionWithASessionOpenOnlyAsksToClose)
{
    OpenAFile(100);
    wxTEST_DIALOG(Click(ID_NEW_SESSION),
                  ExpectMessageBox("Close this session at view<1> ?", "Close confirm", wxID_NO));
    EXPECT_EQ(m_frame->m_viewState[0], ViewFile);
    wxTEST_DIALOG(Click(ID_NEW_SESSION),
                  ExpectMessageBox("Close this session at view<1> ?", "Close confirm", wxID_YES));
    EXPECT_EQ(m_frame->m_viewState[0], ViewNotActive);
    EXPECT_EQ(m_frame->m_viewLabel[0], " <1> : Not Active.");
}

TEST_F(LifecycleTest, MoreInfoShowsTheSessionHeader)
{
    OpenAFile(3601);
    wxTEST_DIALOG(Click(ID_MORE_INFO),
                  ExpectMessageBox(MoreInfoText(m_frame->m_patient[0]), "Message"));
    EXPECT_NE(MoreInfoText(m_frame->m_patient[0]).Find("1 hour 0 min 0 sec."), wxNOT_FOUND);
}

TEST_F(LifecycleTest, ClosingAsksOnlyWithASessionOpen)
{
    OpenAFile(100);
    wxTEST_DIALOG(m_frame->Close(),
                  ExpectMessageBox("Close this session and exit?", "Exit confirm.", wxID_NO));
    EXPECT_EQ(m_frame->m_viewState[0], ViewFile);
    EXPECT_EQ(m_frame->m_session[0]->m_count, 100u) << "the session goes on";
}
