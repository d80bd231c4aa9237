#include "tests/support/gui_test.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/debug.h>
#include <wx/msgdlg.h>

// The GUI tests run without anybody at the screen: what would wait for a person must
// fail the test and let the run go on.

TEST(GuiHarness, AnUnexpectedMessageBoxFailsInsteadOfHanging)
{
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = wxMessageBox("Nobody expects this", "Message"),
                            "unexpected modal dialog");
    EXPECT_EQ(answer, wxCANCEL);
}

TEST(GuiHarness, AWxAssertFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("a broken invariant"), "a broken invariant");
}

TEST(GuiHarness, AnExpectedMessageBoxIsAnswered)
{
    int answer = 0;
    wxTEST_DIALOG(answer = wxMessageBox("Close?", "Close confirm", wxYES_NO),
                  ExpectMessageBox("Close?", "Close confirm", wxID_YES));
    EXPECT_EQ(answer, wxYES);
}
