/*
 * Checks the questions and the summary that the frame shows while a session is open. OpenAFile
 * writes a session file and opens it for review; a test then clicks a toolbar button or closes the
 * frame and answers the message box that must appear. The view state read afterwards tells whether
 * the answer was obeyed.
 */
#include "app/velora_frm.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/gui_test.h"
#include "tests/support/session_builder.h"
#include "tests/support/session_file_builder.h"

#include <gtest/gtest.h>

namespace {

class LifecycleTest : public FrameFixture
{
protected:
    // The header is taken by value, so a test can preset fields such as sex or age while the
    // count, start time and name are filled in here. The count has to match the samples written
    // after the header.
    void OpenAFile(uint32_t samples, SessionHeader header = SessionHeader())
    {
        std::vector<Sample> data(samples, Sample{70, 95});
        header.sampleCount = samples;
        header.SetStartTime("03/05/24 12:30:00");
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
    // Answering No must leave the session under review, which the second click needs in order to
    // be asked again.
    wxTEST_DIALOG(Click(ID_NEW_SESSION),
                  ExpectMessageBox("Close this session at view<1> ?", "Close confirm", wxID_NO));
    EXPECT_EQ(Inside().ViewState(), ViewFile);
    // Yes closes the session and leaves the view inactive; the same click does not go on to start
    // a new session.
    wxTEST_DIALOG(Click(ID_NEW_SESSION),
                  ExpectMessageBox("Close this session at view<1> ?", "Close confirm", wxID_YES));
    EXPECT_EQ(Inside().ViewState(), ViewNotActive);
    EXPECT_EQ(Inside().ViewLabel(), " <1> : Not Active.");
}

// The header shown is the one read from the file under review.
TEST_F(LifecycleTest, MoreInfoShowsTheSessionHeader)
{
    SessionHeader header;
    header.sex = 2;
    header.age = 61;
    header.height = 170;
    header.weight = 64;
    header.SetComments("slept badly");
    // The length runs from the first sample to the last, so 3601 samples at one per second make
    // 3600 seconds, shown as exactly one hour.
    OpenAFile(3601, header);
    wxTEST_DIALOG(Click(ID_MORE_INFO), ExpectMessageBox("Name\t: Smith\n"
                                                        "Start Time : 03/05/24 12:30:00\n"
                                                        "Time Length : 1 hour 0 min 0 sec.\n"
                                                        "Sex\t: female\n"
                                                        "Age\t: 61\n"
                                                        "Height / cm : 170\n"
                                                        "Weight / kg : 64\n"
                                                        "Comments : \n"
                                                        "slept badly",
                                                        "Message"));
}

TEST_F(LifecycleTest, ClosingAsksOnlyWithASessionOpen)
{
    OpenAFile(100);
    // No refuses the close, so the frame is still there to be examined and its 100 samples are
    // still loaded.
    wxTEST_DIALOG(m_frame->Close(),
                  ExpectMessageBox("Close this session and exit?", "Exit confirm.", wxID_NO));
    EXPECT_EQ(Inside().ViewState(), ViewFile);
    EXPECT_EQ(Inside().Session().Count(), 100u) << "the session goes on";
}
