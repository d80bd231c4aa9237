/*
 * Checks how the entries of the New Session dialog become the header of a session. Each test fills
 * in and confirms a dialog without showing it to a user, passes it to FillSessionHeader and reads
 * the result from the frame's own header. The frame belongs to the fixture, which creates it after
 * the base has set up its folder and destroys it before the base cleans up.
 */
#include "app/frame_test_access.h"
#include "app/velora_frm.h"
#include "dialogs/new_person_dlg.h"
#include "tests/data/new_session_fixture.h"
#include "tests/dialogs/new_person_dlg_test_access.h"

#include <gtest/gtest.h>

namespace {

// A shown frame in a fresh program folder, and a New Session dialog confirmed with
// the entries a test gives it.
class FrameNewSession : public NewSessionFixture
{
protected:
    // The base goes first so that the program folder is ready when the frame is built.
    void SetUp() override
    {
        NewSessionFixture::SetUp();
        m_frame = new VeloraFrm(nullptr);
        m_frame->Show();
        PumpEvents();
    }
    // The reverse order of SetUp: the frame goes while the base's surroundings still exist.
    void TearDown() override
    {
        m_frame->Destroy();
        NewSessionFixture::TearDown();
    }

    // Texts as a user would type them; an empty one stands for a field left blank.
    struct Entries
    {
        wxString name;
        wxString age;
        wxString height;
        wxString weight;
        int sex; // the selection; -1 for none
        wxString comments;
    };

    // Fills the controls through the test access and presses the confirming button. wxID_OK shows
    // that the dialog accepted the entries, so a test goes on with values that passed its checks.
    static void Confirm(NewPersonDlg& dialog, const Entries& entries)
    {
        const NewPersonDlgTestAccess controls(dialog);
        controls.Name()->SetValue(entries.name);
        controls.Age()->SetValue(entries.age);
        controls.Height()->SetValue(entries.height);
        controls.Weight()->SetValue(entries.weight);
        // With -1 the control is left as the dialog made it, with no choice made by the test.
        if (entries.sex >= 0)
            controls.Sex()->SetSelection(entries.sex);
        controls.Comments()->SetValue(entries.comments);
        controls.FileName()->SetValue("night");
        ASSERT_EQ(PressButton(dialog, NewPersonDlg::ID_WXBUTTON1), wxID_OK);
    }

    VeloraFrmTestAccess Inside() const { return VeloraFrmTestAccess(*m_frame); }

    // A plain pointer, since a wxWidgets window is ended by Destroy and not by delete.
    VeloraFrm* m_frame = nullptr;
};

} // namespace

TEST_F(FrameNewSession, FillSessionHeaderCopiesThePatientData)
{
    NewPersonDlg dialog(nullptr);
    // The odd entries have a purpose: 40 letters overrun the name field, which keeps 31, the age
    // has a leading space and the height is blank.
    Confirm(dialog, {wxString('N', 40), " 54", "", "80", 0, "slept badly"});
    // A leftover count, which must be gone afterwards to show that the header is started anew and
    // not merely overwritten field by field.
    Inside().Patient().sampleCount = 99;
    m_frame->FillSessionHeader(dialog);

    const SessionHeader& header = Inside().Patient();
    EXPECT_EQ(header.headerSize, 344u);
    EXPECT_EQ(header.sampleCount, 0u) << "a fresh header";
    EXPECT_EQ(header.PatientNameText(), wxString('N', 31)) << "the first 31 characters";
    EXPECT_EQ(header.age, 54);
    EXPECT_EQ(header.height, 0) << "not given";
    EXPECT_EQ(header.weight, 80);
    EXPECT_EQ(header.sex, 1);
    EXPECT_EQ(header.CommentsText(), "slept badly");
    EXPECT_EQ(header.startTime[0], '\0');
}

TEST_F(FrameNewSession, SexIsCodedFromTheChoice)
{
    struct Case
    {
        const char* why;
        int selection;
        int32_t sex;
    };
    // The code is the selection plus one, which makes a missing choice, -1, come out as 0.
    const Case cases[] = {
        {"male", 0, 1},
        {"female", 1, 2},
        {"nothing chosen is not given", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new dialog for each case, because Confirm does not clear a selection. The last case
        // follows one that stored 2, so its 0 must really be written.
        NewPersonDlg dialog(nullptr);
        Confirm(dialog, {"Smith", "", "", "", c.selection, ""});
        m_frame->FillSessionHeader(dialog);
        EXPECT_EQ(Inside().Patient().sex, c.sex);
    }
}
