/*
 * Drives the Display Setup dialog through ShowModal and checks the code it returns. That code
 * carries the answer: a span in seconds, -1 for all data or 0 for cancelling, while -2 is what a
 * refused OK gives as the dialog stays open. wxTEST_DIALOG runs the given steps in place of the
 * user, and the value those steps return becomes the result of ShowModal.
 */
#include "dialogs/display_setup_dlg.h"
#include "tests/dialogs/display_setup_dlg_test_access.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

namespace {

int ShowWith(const wxString& hours, const wxString& minutes, bool allData)
{
    CDisplaySetupDlg dialog(nullptr);
    int code = 0;
    wxTEST_DIALOG(code = dialog.ShowModal(), ExpectDialog<CDisplaySetupDlg>([&](auto& d) {
                      CDisplaySetupDlgTestAccess(d).Enter(hours, minutes, allData);
                      return PressButton(d, CDisplaySetupDlg::ID_WXBTNOK);
                  }));
    return code;
}

} // namespace

TEST(DisplaySetupDlg, OkGivesTheSpan)
{
    // 2 hours and 15 minutes are 7200 + 900 = 8100 seconds.
    EXPECT_EQ(ShowWith("2", "15", false), 8100);
    EXPECT_EQ(ShowWith("1a", "x", true), -1) << "all data: the fields are not read";
}

TEST(DisplaySetupDlg, InvalidFieldsKeepItOpenHourFirst)
{
    CDisplaySetupDlg dialog(nullptr);
    int code = 0;
    // The expectations are met in order: the dialog opens first, then the two message boxes while
    // its steps run.
    wxTEST_DIALOG(code = dialog.ShowModal(),
                  ExpectDialog<CDisplaySetupDlg>([](CDisplaySetupDlg& d) {
                      const CDisplaySetupDlgTestAccess controls(d);
                      // Both fields are wrong, yet the first press complains only of the hour; the
                      // minute is reached once the hour is valid.
                      controls.Enter("-1", "x", false);
                      EXPECT_EQ(PressButton(d, CDisplaySetupDlg::ID_WXBTNOK), -2);
                      controls.Hour()->SetValue("1");
                      EXPECT_EQ(PressButton(d, CDisplaySetupDlg::ID_WXBTNOK), -2);
                      EXPECT_EQ(controls.Minute()->GetValue(), "x") << "the user's text stays";
                      controls.Minute()->SetValue("30");
                      return PressButton(d, CDisplaySetupDlg::ID_WXBTNOK);
                  }),
                  ExpectMessageBox("Please input valid number for hour.", "Message"),
                  ExpectMessageBox("Please input valid number for minute.", "Message"));
    EXPECT_EQ(code, 5400);
}

TEST(DisplaySetupDlg, CancelAndCloseBoxGiveZero)
{
    CDisplaySetupDlg dialog(nullptr);
    int code = -5;
    wxTEST_DIALOG(code = dialog.ShowModal(), ExpectDialog<CDisplaySetupDlg>([](auto& d) {
                      return PressButton(d, CDisplaySetupDlg::ID_WXBTNCANCEL);
                  }));
    EXPECT_EQ(code, 0);

    wxTEST_DIALOG(code = dialog.ShowModal(), ExpectDialog<CDisplaySetupDlg>([](auto& d) {
                      // Stands for an OK refused earlier: the close box has to replace the
                      // leftover -2 with 0.
                      d.SetReturnCode(-2);
                      wxCloseEvent close(wxEVT_CLOSE_WINDOW, d.GetId());
                      close.SetEventObject(&d);
                      d.ProcessWindowEvent(close);
                      return d.GetReturnCode();
                  }));
    EXPECT_EQ(code, 0);
}

TEST(DisplaySetupDlg, AllDataBoxTogglesTheFields)
{
    CDisplaySetupDlg dialog(nullptr);
    const CDisplaySetupDlgTestAccess controls(dialog);
    controls.Hour()->SetValue("3");
    auto click = [&](bool ticked) {
        // SetValue sends no event, so the click is built by hand and handled at once, before the
        // checks that follow.
        controls.AllData()->SetValue(ticked);
        wxCommandEvent event(wxEVT_CHECKBOX, CDisplaySetupDlg::ID_WXCHECKBOXALLDATA);
        event.SetInt(ticked);
        event.SetEventObject(controls.AllData());
        dialog.ProcessWindowEvent(event);
    };
    click(true);
    EXPECT_FALSE(controls.Hour()->IsEnabled());
    EXPECT_FALSE(controls.Minute()->IsEnabled());
    click(false);
    EXPECT_TRUE(controls.Hour()->IsEnabled());
    EXPECT_TRUE(controls.Minute()->IsEnabled());
    EXPECT_EQ(controls.Hour()->GetValue(), "3");
    EXPECT_EQ(dialog.GetTitle(), "Display Setup");
}
