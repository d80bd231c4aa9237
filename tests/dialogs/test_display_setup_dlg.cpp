#include "dialogs/display_setup_dlg.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

namespace {

int ShowWith(const wxString& hours, const wxString& minutes, bool allData)
{
    CDisplaySetupDlg dialog(nullptr);
    int code = 0;
    wxTEST_DIALOG(code = dialog.ShowModal(), ExpectDialog<CDisplaySetupDlg>([&](auto& d) {
                      d.WxEditHour->SetValue(hours);
                      d.WxEditMin->SetValue(minutes);
                      d.WxCheckBoxAllData->SetValue(allData);
                      return PressButton(d, 1005);
                  }));
    return code;
}

} // namespace

TEST(DisplaySetupDlg, OkGivesTheSpan)
{
    EXPECT_EQ(ShowWith("2", "15", false), 8100);
    EXPECT_EQ(ShowWith("1a", "x", true), -1) << "all data: the fields are not read";
}

TEST(DisplaySetupDlg, InvalidFieldsKeepItOpenHourFirst)
{
    CDisplaySetupDlg dialog(nullptr);
    int code = 0;
    wxTEST_DIALOG(code = dialog.ShowModal(),
                  ExpectDialog<CDisplaySetupDlg>([](CDisplaySetupDlg& d) {
                      d.WxEditHour->SetValue("-1");
                      d.WxEditMin->SetValue("x");
                      EXPECT_EQ(PressButton(d, 1005), -2);
                      d.WxEditHour->SetValue("1");
                      EXPECT_EQ(PressButton(d, 1005), -2);
                      EXPECT_EQ(d.WxEditMin->GetValue(), "x") << "the user's text stays";
                      d.WxEditMin->SetValue("30");
                      return PressButton(d, 1005);
                  }),
                  ExpectMessageBox("Please input valid number for hour.", "Message"),
                  ExpectMessageBox("Please input valid number for minute.", "Message"));
    EXPECT_EQ(code, 5400);
}

TEST(DisplaySetupDlg, CancelAndCloseBoxGiveZero)
{
    CDisplaySetupDlg dialog(nullptr);
    int code = -5;
    wxTEST_DIALOG(code = dialog.ShowModal(),
                  ExpectDialog<CDisplaySetupDlg>([](auto& d) { return PressButton(d, 1006); }));
    EXPECT_EQ(code, 0);

    wxTEST_DIALOG(code = dialog.ShowModal(), ExpectDialog<CDisplaySetupDlg>([](auto& d) {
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
    dialog.WxEditHour->SetValue("3");
    auto click = [&](bool ticked) {
        dialog.WxCheckBoxAllData->SetValue(ticked);
        wxCommandEvent event(wxEVT_CHECKBOX, 1008);
        event.SetInt(ticked);
        event.SetEventObject(dialog.WxCheckBoxAllData);
        dialog.ProcessWindowEvent(event);
    };
    click(true);
    EXPECT_FALSE(dialog.WxEditHour->IsEnabled());
    EXPECT_FALSE(dialog.WxEditMin->IsEnabled());
    click(false);
    EXPECT_TRUE(dialog.WxEditHour->IsEnabled());
    EXPECT_TRUE(dialog.WxEditMin->IsEnabled());
    EXPECT_EQ(dialog.WxEditHour->GetValue(), "3");
    EXPECT_EQ(dialog.GetTitle(), "Display Setup");
}
