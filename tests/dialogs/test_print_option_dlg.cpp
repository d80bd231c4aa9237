/*
 * Runs the print options dialog as a user would and checks the code it returns, the look of its
 * controls and the editing of graph ranges from it. Check switches a report, and a button is
 * pressed inside the action given to ExpectDialog, which runs while wxTEST_DIALOG waits on
 * ShowModal. The test access classes hand out the controls to act on and compare. The last test
 * opens a second dialog from a button of the first and watches one GraphRanges that both work on.
 */
#include "dialogs/graph_setting.h"
#include "dialogs/print_option_dlg.h"
#include "plotting/report_page_count.h"
#include "tests/dialogs/dialog_checks.h"
#include "tests/dialogs/graph_setting_test_access.h"
#include "tests/support/gui_test.h"
#include "tests/dialogs/print_option_dlg_test_access.h"

#include <gtest/gtest.h>

namespace {

// SetValue called from code sends no event in wxWidgets, so the click's event is built by hand and
// given to the parent window. Without it the button would look checked while the dialog's handlers
// had not run.
void Check(wxRadioButton* radio)
{
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetInt(1);
    event.SetEventObject(radio);
    radio->GetParent()->ProcessWindowEvent(event);
}

// The report is checked before the button is pressed, since the press settles the result. A fresh
// dialog for each call keeps one case's choice from leaking into the next.
int ChooseAndPress(int reportType, int button)
{
    PrintOptionDlg dialog(nullptr, AnalysisCriteria());
    // No case expects -5, so a result that was not assigned cannot pass for a real one.
    int code = -5;
    wxTEST_DIALOG(code = dialog.ShowModal(), ExpectDialog<PrintOptionDlg>([&](PrintOptionDlg& d) {
                      Check(PrintOptionDlgTestAccess(d).Radio(reportType));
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
        int reportType;
        int button;
        int code;
    };
    // The report types run from 0 to 4 and the button adds 64 or 128, so the two parts of a sum do
    // not overlap: 130 can only be Preview with type 2. Print with Summary gives 64, which keeps
    // it apart from the 0 of Cancel.
    const Case cases[] = {
        {"Strip Chart, Preview: 128 + 2", ReportStripChart, PrintOptionDlg::ID_WXBUTTON2, 130},
        {"Full Study, Print: 64 + 3", ReportFullStudy, PrintOptionDlg::ID_WXBUTTON1, 67},
        {"Summary, Print: 64 + 0", ReportSummary, PrintOptionDlg::ID_WXBUTTON1, 64},
        {"Oximetry, Preview: 128 + 1", ReportOximetry, PrintOptionDlg::ID_WXBUTTON2, 129},
        {"Standard Indices, Preview: 128 + 4", ReportStandardIndices, PrintOptionDlg::ID_WXBUTTON2,
         132},
        {"Standard Indices, Print: 64 + 4", ReportStandardIndices, PrintOptionDlg::ID_WXBUTTON1,
         68},
        {"Cancel: 0 whatever is checked", ReportFullStudy, PrintOptionDlg::ID_WXBUTTON3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ChooseAndPress(c.reportType, c.button), c.code);
    }
}

TEST(PrintOptionDlg, CloseBoxGivesZero)
{
    PrintOptionDlg dialog(nullptr, AnalysisCriteria());
    int code = -5;
    // The title bar's close box must end like Cancel, with 0, although Summary is checked by
    // default and no button is pressed.
    wxTEST_DIALOG(code = dialog.ShowModal(), ExpectDialog<PrintOptionDlg>([](PrintOptionDlg& d) {
                      return CloseFromTitleBar(d);
                  }));
    EXPECT_EQ(code, 0);
}

TEST(PrintOptionDlg, CheckingAReportShowsItsPicture)
{
    PrintOptionDlg dialog(nullptr, AnalysisCriteria());
    const PrintOptionDlgTestAccess controls(dialog);
    EXPECT_TRUE(controls.Radio(ReportSummary)->GetValue());
    EXPECT_TRUE(controls.Picture()->GetBitmap().IsSameAs(controls.PreviewImage(ReportSummary)));
    // Summary comes last because it is checked at the start. At the front its picture would
    // already be showing and would prove nothing; at the end the picture has to change back.
    const int types[] = {ReportFullStudy, ReportOximetry, ReportStripChart, ReportStandardIndices,
                         ReportSummary};
    for (int type : types) {
        SCOPED_TRACE(controls.Radio(type)->GetLabel());
        Check(controls.Radio(type));
        EXPECT_TRUE(controls.Picture()->GetBitmap().IsSameAs(controls.PreviewImage(type)));
    }
}

TEST(PrintOptionDlg, ControlsCarryTheirIdsNamesAndShowWhole)
{
    PrintOptionDlg dialog(nullptr, AnalysisCriteria());
    const PrintOptionDlgTestAccess access(dialog);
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
    // The ids are written as numbers, not as the dialog's constants, so that renumbering a
    // constant fails here.
    const Expected controls[] = {
        {access.Radio(ReportSummary), 1001, "WxRadioButton1", "Summary Report", {40, 30}},
        {access.Radio(ReportFullStudy), 1002, "WxRadioButton2", "Full Study Report", {40, 60}},
        {access.Radio(ReportOximetry), 1003, "WxRadioButton3", "Oximetry Report", {40, 90}},
        {access.Radio(ReportStripChart), 1004, "WxRadioButton4", "Strip Chart Report", {40, 120}},
        {access.Radio(ReportStandardIndices),
         1005,
         "WxRadioButton5",
         "Standard Indices Report",
         {40, 150}},
        {access.GraphSettingButton(), 1010, "WxBtnGraphSetting", "Graph Setting", {40, 220}},
        {access.PrintButton(), 1006, "WxButton1", "Print", {40, 280}},
        {access.PreviewButton(), 1007, "WxButton2", "Preview", {190, 280}},
        {access.CancelButton(), 1008, "WxButton3", "Cancel", {340, 280}},
        {access.Picture(), 1009, "staticBitmap", "", {240, 20}},
    };
    for (const Expected& e : controls) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.control->GetId(), e.id);
        EXPECT_EQ(e.control->GetName(), e.name);
        // An empty label in the table means that the label is not compared, which is the case for
        // the picture.
        if (*e.label != '\0') {
            EXPECT_EQ(e.control->GetLabel(), e.label);
        }
        EXPECT_EQ(e.control->GetPosition(), e.position);
    }
    EXPECT_EQ(access.Radio(ReportStripChart)->GetToolTipText(), "Analysis current screen data");
    EXPECT_EQ(access.Picture()->GetToolTipText(), "Demo report preview");
    EXPECT_EQ(access.Picture()->GetSize(), wxSize(170, 240));
    ExpectControlsShowWhole(dialog);
}

TEST(PrintOptionDlg, GraphSettingEditsTheRangesOnlyAfterAValidOk)
{
    // Declared before the dialog, so it is destroyed after it: the dialog is given its address,
    // not a copy.
    GraphRanges frameRanges{{100, 70, 120, 50}};
    PrintOptionDlg dialog(nullptr, AnalysisCriteria());
    dialog.SetGraphRanges(&frameRanges);

    // Cancel after typing new values: the ranges stay.
    wxTEST_DIALOG(ClickButton(dialog, PrintOptionDlg::ID_WXBTNGRAPHSETTING),
                  ExpectDialog<GraphSetting>([](GraphSetting& g) {
                      const GraphSettingTestAccess controls(g);
                      // The third field already shows 120, the third range value, so the editor
                      // opens with the caller's ranges.
                      EXPECT_EQ(controls.Fields()[2]->GetValue(), "120");
                      controls.Enter({"95", "70", "150", "50"});
                      return PressButton(g, controls.Cancel()->GetId());
                  }));
    EXPECT_EQ(frameRanges, (GraphRanges{{100, 70, 120, 50}}));

    // The same four texts are typed again, so the button is the only difference from the cancelled
    // round. This time 100 becomes 95 and 120 becomes 150, while 70 and 50 stay.
    wxTEST_DIALOG(ClickButton(dialog, PrintOptionDlg::ID_WXBTNGRAPHSETTING),
                  ExpectDialog<GraphSetting>([](GraphSetting& g) {
                      const GraphSettingTestAccess controls(g);
                      controls.Enter({"95", "70", "150", "50"});
                      return PressButton(g, controls.Ok()->GetId());
                  }));
    EXPECT_EQ(frameRanges, (GraphRanges{{95, 70, 150, 50}}));
}
