/*
 * Tests the analysis parameters dialog by itself, then through the frame's Options button. The
 * first group works on a shown dialog and checks its fields, its validation and the order in which
 * values go in and out. The second group answers the dialog with 1 for OK or 0 for Cancel and
 * looks at the frame's criteria and the session's analysis. To see whether an analysis ran, a test
 * clears the old one first: a filled SpO2 series afterwards means it was run again, an empty one
 * that it was not.
 */
#include "analysis/analysis_criteria.h"
#include "dialogs/param_setup_dlg.h"
#include "app/frame_test_access.h"
#include "app/velora_frm.h"
#include "tests/analysis/sample_sequences.h"
#include "tests/support/gui_test.h"
#include "tests/dialogs/param_setup_dlg_test_access.h"

#include <gtest/gtest.h>

#include <functional>

#include <wx/msgdlg.h>
#include <wx/testing.h>

// Our dialog under wxTEST_DIALOG: the answer sees the dialog, may fill its fields
// and returns what ShowModal would.
template <> class wxExpectModal<CParamSetupDlg> : public wxExpectModalBase<CParamSetupDlg>
{
public:
    // Takes the user's part as a function, so a test can read what the dialog offers before it
    // answers.
    explicit wxExpectModal(std::function<int(CParamSetupDlg&)> answer) : m_answer(std::move(answer))
    {
    }

protected:
    // Runs in place of the modal loop, so the dialog's own buttons are not involved: the code
    // returned here goes straight to whoever called ShowModal.
    int OnInvoked(CParamSetupDlg* dialog) const override { return m_answer(*dialog); }

private:
    std::function<int(CParamSetupDlg&)> m_answer;
};

namespace {

// A copy of what a message box said, since the box itself is gone by the time the test can check
// it.
struct Shown
{
    wxString message;
    wxString caption;
    long style = 0;
};

// A message box, remembered and answered with OK.
class ExpectMessage : public wxExpectModalBase<wxMessageDialogBase, ExpectMessage>
{
public:
    // The caller keeps ownership of the struct, which must live until the box has been answered. A
    // pointer is needed because OnInvoked is const and could not fill a member held by value.
    explicit ExpectMessage(Shown* shown) : m_shown(shown) {}

protected:
    int OnInvoked(wxMessageDialogBase* box) const override
    {
        *m_shown = {box->GetMessage(), box->GetCaption(), box->GetMessageDialogStyle()};
        return wxID_OK;
    }

private:
    Shown* m_shown;
};

// The texts follow the dialog from top to bottom: drop, desaturation duration, level, pulse
// change, pulse duration.
void Fill(CParamSetupDlg& dialog, const std::array<const char*, 5>& texts)
{
    CParamSetupDlgTestAccess(dialog).Enter(texts);
}

// The dialog is really shown, not just built, because some tests check which field has the
// keyboard focus.
class ParamSetupDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dialog = new CParamSetupDlg(nullptr);
        m_dialog->Show();
        PumpEvents();
    }
    void TearDown() override
    {
        // Destroy may put off deleting a top-level window, so events are pumped to let that happen
        // before the next test.
        m_dialog->Destroy();
        PumpEvents();
    }

    CParamSetupDlg* m_dialog = nullptr;
};

} // namespace

// Where the controls go is the GTK best-size test's concern (DialogSizes): here,
// which controls there are, with their ids, names, texts and font.
TEST_F(ParamSetupDlgTest, ControlsCarryTheirIdsNamesAndTexts)
{
    struct Case
    {
        const char* why;
        wxWindow* control;
        int id;
        const char* name;
        // For a text field this is its value, for other controls the label. The fields' values are
        // thus the defaults of a new dialog: 4, 10, 88, 6 and 8.
        wxString label;
    };
    CParamSetupDlg& d = *m_dialog;
    const CParamSetupDlgTestAccess controls(d);
    const auto fields = controls.Fields();
    const auto labels = controls.Labels();
    const Case cases[] = {
        {"drop label", labels[DesatDropField], 1001, "WxStaticSpo2Change", "Drop For Event (%)"},
        {"drop field", fields[DesatDropField], 1012, "WxEditSpo2Change", "4"},
        {"duration label", labels[DesatDurationField], 1002, "WxStaticSpo2Duration",
         "Minimum Event Duration (sec)"},
        {"duration field", fields[DesatDurationField], 1013, "WxEditSpo2Count", "10"},
        {"level label", labels[DesatLevelField], 1009, "WxStaticRedLine",
         "Desaturation Criteria Level (%)"},
        {"level field", fields[DesatLevelField], 1014, "WxEditSpo2Red", "88"},
        {"pulse change label", labels[PulseChangeField], 1003, "WxStaticRateChange",
         "Rate Change For Event"},
        {"pulse change field", fields[PulseChangeField], 1015, "WxEditPulseChange", "6"},
        {"pulse duration label", labels[PulseDurationField], 1004, "WxStaticPulseDuration",
         "Minimum Event Duration (sec)"},
        {"pulse duration field", fields[PulseDurationField], 1016, "WxEditPulseCount", "8"},
        {"SpO2 group", controls.SpO2Box(), 1007, "groupBox", "SpO2 Parameters"},
        {"pulse group", controls.PulseBox(), 1008, "groupBox", "Pulse Rate Parameters"},
        {"Ok", controls.Ok(), 1010, "WxBtnOk", "Ok"},
        {"Cancel", controls.Cancel(), 1011, "WxBtnCancel", "Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.control->GetId(), c.id);
        EXPECT_EQ(c.control->GetName(), c.name);
        auto* text = dynamic_cast<wxTextCtrl*>(c.control);
        // A text field's content is not its label, so the cast decides which of the two to
        // compare.
        EXPECT_EQ(text ? text->GetValue() : c.control->GetLabel(), c.label);
        EXPECT_EQ(c.control->GetFont().GetFaceName(), "Tahoma");
        EXPECT_EQ(c.control->GetFont().GetPointSize(), 10);
        if (text) {
            EXPECT_TRUE(text->HasFlag(wxTE_RIGHT));
        }
    }
    EXPECT_EQ(d.GetTitle(), "Analysis Parameters");
}

TEST_F(ParamSetupDlgTest, FieldsHoldTwoOrThreeCharacters)
{
    const auto fields = CParamSetupDlgTestAccess(*m_dialog).Fields();
    // One character more than each field holds: two for the drop, three for the duration. The
    // checks below accept a text that is cut as well as one that is refused.
    fields[DesatDropField]->SetValue("123");
    fields[DesatDurationField]->SetValue("1234");
    // GTK keeps a longer text out of a limited field altogether.
    EXPECT_LE(fields[DesatDropField]->GetValue().length(), 2u);
    EXPECT_LE(fields[DesatDurationField]->GetValue().length(), 3u);
}

TEST_F(ParamSetupDlgTest, ValuesGoInAndComeOutInDialogOrder)
{
    const CParamSetupDlgTestAccess controls(*m_dialog);
    // Moves the focus away first, so finding it in the drop field later shows that SetParameters
    // put it there.
    controls.Cancel()->SetFocus();
    // The level stands apart from the four event values here but is third in the dialog, so {5,
    // 120, 7, 999} and 90 appear as 5, 120, 90, 7, 999. Five different numbers make any mix-up
    // visible.
    m_dialog->SetParameters({{5, 120, 7, 999}, 90});
    PumpEvents();
    EXPECT_EQ(wxWindow::FindFocus(), controls.Fields()[DesatDropField]);
    EXPECT_EQ(controls.Texts(), (std::array<wxString, 5>{"5", "120", "90", "7", "999"}));

    const std::optional<AnalysisParameters> values = m_dialog->GetParameters();
    ASSERT_TRUE(values);
    EXPECT_TRUE(*values == (AnalysisParameters{{5, 120, 7, 999}, 90}));

    // Silently: no message box expected.
    Fill(*m_dialog, {"5", "x", "90", "7", "9"});
    // With "x" as the duration there is no partial result: GetParameters gives nothing at all,
    // though the other four fields are valid.
    EXPECT_FALSE(m_dialog->GetParameters());
    EXPECT_FALSE(m_dialog->Validate(false));
}

TEST_F(ParamSetupDlgTest, TheFirstInvalidFieldIsNamedAndSelected)
{
    struct Case
    {
        const char* why;
        std::array<const char*, 5> texts;
        const char* label;
        // Needed besides the label, since both duration fields are called "Minimum Event Duration
        // (sec)" and only the index tells them apart.
        int field;
    };
    const Case cases[] = {
        {"empty drop", {"", "10", "88", "6", "8"}, "Drop For Event (%)", 0},
        {"letters after the duration",
         {"4", "1a", "88", "6", "8"},
         "Minimum Event Duration (sec)",
         1},
        {"negative level", {"4", "10", "-1", "6", "8"}, "Desaturation Criteria Level (%)", 2},
        {"two invalid: only the first is named",
         {"4", "10", "88", "x", "-1"},
         "Rate Change For Event",
         3},
        {"pulse duration", {"4", "10", "88", "6", "-8"}, "Minimum Event Duration (sec)", 4},
    };
    const auto fields = CParamSetupDlgTestAccess(*m_dialog).Fields();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The same dialog serves each case, so all five fields are written again and nothing is
        // left over from the case before.
        Fill(*m_dialog, c.texts);
        Shown shown;
        // Starts as true, so the check below fails unless Validate really returned false.
        bool valid = true;
        wxTEST_DIALOG(valid = m_dialog->Validate(true), ExpectMessage(&shown));
        EXPECT_FALSE(valid);
        EXPECT_EQ(shown.message, wxString("Invalid input for \"") + c.label + "\" ! ");
        EXPECT_EQ(shown.caption, "Input error");
        EXPECT_TRUE(shown.style & wxICON_ERROR);
        long from = -1;
        long to = -1;
        fields[c.field]->GetSelection(&from, &to);
        EXPECT_EQ(from, 0);
        // Selected from 0 to the end. For the empty drop field both ends are 0, so there the focus
        // check below says more.
        EXPECT_EQ(to, fields[c.field]->GetLastPosition());
        // The focus may move only once events have been handled, so it is looked up after pumping.
        PumpEvents();
        EXPECT_EQ(wxWindow::FindFocus(), fields[c.field]);
    }
}

TEST_F(ParamSetupDlgTest, OkWithAnInvalidFieldKeepsTheDialogOpen)
{
    Fill(*m_dialog, {"4", "10", "", "6", "8"});
    Shown shown;
    wxButton* ok = CParamSetupDlgTestAccess(*m_dialog).Ok();
    wxCommandEvent click(wxEVT_BUTTON, CParamSetupDlg::ID_WXBTNOK);
    // Makes the event look as if it came from the button itself, which a real click would do.
    click.SetEventObject(ok);
    wxTEST_DIALOG(ok->GetEventHandler()->ProcessEvent(click), ExpectMessage(&shown));
    EXPECT_EQ(shown.message, "Invalid input for \"Desaturation Criteria Level (%)\" ! ");
    EXPECT_TRUE(m_dialog->IsShown());
    // The dialog was shown without a modal loop, so its return code is still 0 unless OK had ended
    // it.
    EXPECT_EQ(m_dialog->GetReturnCode(), 0);
}

namespace {

// Gives each test a shown frame whose session holds a short record that is already analysed with
// the default criteria.
class OptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new VeloraFrm(nullptr);
        m_frame->Show();
        PumpEvents();
        // Two desaturations, 97 -> 89 over 12 s and 97 -> 92 over 10 s.
        m_session = &VeloraFrmTestAccess(*m_frame).Session();
        FillRecord(*m_session,
                   Cat({Repeat(97, 5), Linear(97, 89, 12), Linear(90, 97, 7), Linear(96, 92, 9),
                        Linear(93, 97, 4), Repeat(97, 20)}),
                   Repeat(70, 70));
        // By default a drop of 4 lasting 10 seconds counts. The falls of 8 over 12 s and of 5 over
        // 10 s both qualify, so the tests start from two events.
        m_session->RunAnalysis(AnalysisCriteria());
    }
    void TearDown() override
    {
        m_frame->Destroy();
        PumpEvents();
    }

    void PressOptions() { ClickButton(*m_frame, ID_OPTIONS); }
    VeloraFrmTestAccess Inside() const { return VeloraFrmTestAccess(*m_frame); }

    VeloraFrm* m_frame = nullptr;
    // Belongs to the frame and is valid until TearDown destroys it.
    CSessionData* m_session = nullptr;
};

} // namespace

TEST_F(OptionsTest, ConfirmedValuesTakeEffectAndTheSessionIsAnalysedAgain)
{
    // Makes sure of the starting point; otherwise the single event at the end would prove nothing
    // about the new values.
    ASSERT_EQ(m_session->Analysis().m_desatEvents.size(), 2u);
    std::array<wxString, 5> offered;
    wxTEST_DIALOG(PressOptions(), wxExpectModal<CParamSetupDlg>([&](CParamSetupDlg& d) {
                      offered = CParamSetupDlgTestAccess(d).Texts();
                      // A drop of 6 lasting 11 seconds is now asked for: 97 to 89 is 8 over 12 s
                      // and stays, 97 to 92 is 5 over 10 s and fails both limits.
                      Fill(d, {"6", "11", "90", "7", "9"});
                      return 1;
                  }));
    EXPECT_EQ(offered, (std::array<wxString, 5>{"4", "10", "88", "6", "8"}));
    EXPECT_EQ(Inside().Criteria().desatDrop, 6);
    EXPECT_EQ(Inside().Criteria().desatMinDuration, 11);
    // The level is kept by the session, while the other four values are in the frame's criteria.
    EXPECT_EQ(m_session->DesatLevel(), 90);
    EXPECT_EQ(Inside().Criteria().pulseChange, 7);
    EXPECT_EQ(Inside().Criteria().pulseMinDuration, 9);
    // Only the fall to 89 is deep and long enough now.
    EXPECT_EQ(m_session->Analysis().m_desatEvents.size(), 1u);
}

TEST_F(OptionsTest, OkWithUnchangedValuesStillAnalysesAgain)
{
    // Without this the series of the first analysis would still be there and the check below would
    // pass even if OK did nothing.
    m_session->ClearAnalysis();
    wxTEST_DIALOG(PressOptions(), wxExpectModal<CParamSetupDlg>([](CParamSetupDlg&) { return 1; }));
    EXPECT_EQ(m_session->Analysis().m_spo2Series.size(), m_session->Count());
}

TEST_F(OptionsTest, CancelOrCloseChangesNothing)
{
    m_session->ClearAnalysis();
    wxTEST_DIALOG(PressOptions(), wxExpectModal<CParamSetupDlg>([](CParamSetupDlg& d) {
                      // Differs from the current value in each field, so anything taken over in
                      // spite of Cancel would show.
                      Fill(d, {"9", "9", "99", "9", "9"});
                      return 0;
                  }));
    EXPECT_EQ(Inside().Criteria().desatDrop, 4);
    EXPECT_EQ(m_session->DesatLevel(), 88);
    EXPECT_TRUE(m_session->Analysis().m_spo2Series.empty());
}

TEST_F(OptionsTest, ArtifactEditsAnalyseAgainOnlyWhenTheRangesChange)
{
    // The record starts with five samples at 97, so a range from 5 hits the first fall. With that
    // marked as artifact, one event is left.
    m_frame->EditArtifactRange(5, 12, true);
    EXPECT_EQ(m_session->Artifacts(), (std::map<int32_t, int32_t>{{5, 12}}));
    EXPECT_EQ(m_session->Analysis().m_desatEvents.size(), 1u);

    m_session->ClearAnalysis();
    // Starts at 200, past the end of the record, so the ranges stay as they were and the cleared
    // analysis is not run again.
    m_frame->EditArtifactRange(200, 5, true);
    EXPECT_TRUE(m_session->Analysis().m_spo2Series.empty());

    // With false the range is taken out of the artifacts. This one covers the marked range, so the
    // ranges do change, the analysis runs again and both events are back.
    m_frame->EditArtifactRange(0, 100, false);
    EXPECT_TRUE(m_session->Artifacts().empty());
    EXPECT_EQ(m_session->Analysis().m_desatEvents.size(), 2u);
}
