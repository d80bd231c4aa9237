/*
 * Drives the print options dialog as a user would and checks its result code, preview picture,
 * control layout and link to the graph settings. Tests that need a modal run wrap ShowModal or a
 * button click in wxTEST_DIALOG, whose lambda acts on the open dialog and returns the code that
 * ends it. The others build the dialog without showing it and read its members directly. Check and
 * ChooseAndPress hold the steps that the tests share.
 */
#include "report/graph_setting.h"
#include "report/print_option_dlg.h"
#include "report/report_page_count.h"
#include "tests/report/dialog_checks.h"
#include "tests/support/graph_setting_test_access.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

namespace {

// SetValue changes the button without sending an event, so the dialog's handler would not run from
// it alone. The event is therefore built by hand and given to the parent, with the button as its
// source and 1 for "checked". The value is set first, so a handler that reads the buttons finds
// the new choice.
void Check(wxRadioButton* radio)
{
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetInt(1);
    event.SetEventObject(radio);
    radio->GetParent()->ProcessWindowEvent(event);
}

int ChooseAndPress(wxRadioButton* PrintOptionDlg::*radio, int button)
{
    PrintOptionDlg dialog(nullptr);
    // No expected code is negative, so -5 left in place shows that ShowModal never gave a result.
    int code = -5;
    // The member pointer is applied to the dialog the hook receives, so one helper serves each
    // radio button.
    wxTEST_DIALOG(code = dialog.ShowModal(), ExpectDialog<PrintOptionDlg>([&](PrintOptionDlg& d) {
                      Check(d.*radio);
                      return PressButton(d, button);
                  }));
    return code;
}

} // namespace

TEST(PrintOptionDlg, ResultIsTheButtonPlusTheReportType)
{
    struct Case
    {
        const char* why;
        wxRadioButton* PrintOptionDlg::*radio;
        int button;
        int code;
    };
    // The code is 64 for Print or 128 for Preview, plus the report type. The type does not follow
    // the button's number: WxRadioButton2 gives 3, WxRadioButton3 gives 1 and WxRadioButton4 gives
    // 2. Printing the Summary, type 0, still gives 64, which keeps it apart from Cancel's 0.
    const Case cases[] = {
        {"Strip Chart, Preview: 128 + 2", &PrintOptionDlg::WxRadioButton4, 1007, 130},
        {"Full Study, Print: 64 + 3", &PrintOptionDlg::WxRadioButton2, 1006, 67},
        {"Summary, Print: 64 + 0", &PrintOptionDlg::WxRadioButton1, 1006, 64},
        {"Oximetry, Preview: 128 + 1", &PrintOptionDlg::WxRadioButton3, 1007, 129},
        {"Standard Indices, Preview: 128 + 4", &PrintOptionDlg::WxRadioButton5, 1007, 132},
        {"Standard Indices, Print: 64 + 4", &PrintOptionDlg::WxRadioButton5, 1006, 68},
        {"Cancel: 0 whatever is checked", &PrintOptionDlg::WxRadioButton2, 1008, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ChooseAndPress(c.radio, c.button), c.code);
    }
}

TEST(PrintOptionDlg, CloseBoxGivesZero)
{
    PrintOptionDlg dialog(nullptr);
    int code = -5;
    wxTEST_DIALOG(code = dialog.ShowModal(), ExpectDialog<PrintOptionDlg>([](PrintOptionDlg& d) {
                      return CloseFromTitleBar(d);
                  }));
    EXPECT_EQ(code, 0);
}

TEST(PrintOptionDlg, CheckingAReportShowsItsPicture)
{
    PrintOptionDlg dialog(nullptr);
    EXPECT_TRUE(dialog.WxRadioButton1->GetValue());
    // IsSameAs compares the shared bitmap data, not pixels: the control must hold the very picture
    // stored in m_previewImages.
    EXPECT_TRUE(dialog.staticBitmap->GetBitmap().IsSameAs(dialog.m_previewImages[ReportSummary]));
    // Summary comes last because the dialog opens with it checked; by then another report is
    // showing, so its picture has to change back.
    const std::pair<wxRadioButton*, int> radios[] = {{dialog.WxRadioButton2, ReportFullStudy},
                                                     {dialog.WxRadioButton3, ReportOximetry},
                                                     {dialog.WxRadioButton4, ReportStripChart},
                                                     {dialog.WxRadioButton5, ReportStandardIndices},
                                                     {dialog.WxRadioButton1, ReportSummary}};
    for (auto [radio, type] : radios) {
        SCOPED_TRACE(radio->GetLabel());
        Check(radio);
        EXPECT_TRUE(dialog.staticBitmap->GetBitmap().IsSameAs(
            dialog.m_previewImages[static_cast<size_t>(type)]));
    }
}

TEST(PrintOptionDlg, ControlsCarryTheirIdsNamesAndShowWhole)
{
    PrintOptionDlg dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Print Settings");
    EXPECT_EQ(dialog.GetId(), 1);
    struct Expected
    {
        wxWindow* control;
        int id;
        const char* name;
        const char* label;
        wxPoint position;
    };
    const Expected controls[] = {
        {dialog.WxRadioButton1, 1001, "WxRadioButton1", "Summary Report", {40, 30}},
        {dialog.WxRadioButton2, 1002, "WxRadioButton2", "Full Study Report", {40, 60}},
        {dialog.WxRadioButton3, 1003, "WxRadioButton3", "Oximetry Report", {40, 90}},
        {dialog.WxRadioButton4, 1004, "WxRadioButton4", "Strip Chart Report", {40, 120}},
        {dialog.WxRadioButton5, 1005, "WxRadioButton5", "Standard Indices Report", {40, 150}},
        {dialog.WxBtnGraphSetting, 1010, "WxBtnGraphSetting", "Graph Setting", {40, 220}},
        {dialog.WxButton1, 1006, "WxButton1", "Print", {40, 280}},
        {dialog.WxButton2, 1007, "WxButton2", "Preview", {190, 280}},
        {dialog.WxButton3, 1008, "WxButton3", "Cancel", {340, 280}},
        {dialog.staticBitmap, 1009, "staticBitmap", "", {240, 20}},
    };
    for (const Expected& e : controls) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.control->GetId(), e.id);
        EXPECT_EQ(e.control->GetName(), e.name);
        // A row with an empty label leaves that control's label unchecked.
        if (*e.label != '\0') {
            EXPECT_EQ(e.control->GetLabel(), e.label);
        }
        EXPECT_EQ(e.control->GetPosition(), e.position);
    }
    EXPECT_EQ(dialog.WxRadioButton4->GetToolTipText(), "Analysis current screen data");
    EXPECT_EQ(dialog.staticBitmap->GetToolTipText(), "Demo report preview");
    EXPECT_EQ(dialog.staticBitmap->GetSize(), wxSize(170, 240));
    ExpectControlsShowWhole(dialog);
}

TEST(PrintOptionDlg, GraphSettingEditsTheRangesOnlyAfterAValidOk)
{
    GraphRanges frameRanges{{100, 70, 120, 50}};
    PrintOptionDlg dialog(nullptr);
    // The dialog works on the caller's ranges through this pointer; `frameRanges` is declared
    // before the dialog and so outlives it.
    dialog.m_graphRanges = &frameRanges;

    // Cancel after typing new values: the ranges stay.
    wxTEST_DIALOG(ClickButton(dialog, 1010), ExpectDialog<GraphSetting>([](GraphSetting& g) {
                      const GraphSettingTestAccess controls(g);
                      EXPECT_EQ(controls.Fields()[2]->GetValue(), "120");
                      controls.Enter({"95", "70", "150", "50"});
                      return PressButton(g, controls.Cancel()->GetId());
                  }));
    EXPECT_EQ(frameRanges, (GraphRanges{{100, 70, 120, 50}}));

    // The same entries confirmed with OK reach `frameRanges` through the pointer: 100 becomes 95
    // and 120 becomes 150, while 70 and 50 were typed unchanged.
    wxTEST_DIALOG(ClickButton(dialog, 1010), ExpectDialog<GraphSetting>([](GraphSetting& g) {
                      const GraphSettingTestAccess controls(g);
                      controls.Enter({"95", "70", "150", "50"});
                      return PressButton(g, controls.Ok()->GetId());
                  }));
    EXPECT_EQ(frameRanges, (GraphRanges{{95, 70, 150, 50}}));
}
