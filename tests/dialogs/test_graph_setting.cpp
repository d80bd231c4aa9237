/*
 * Drives the graph range dialog through its own buttons and checks its return code, the ranges it
 * hands over and its layout. The expectations given to wxTEST_DIALOG stand in for the user: the
 * lambda gets the dialog, fills the fields, presses a button, and its result becomes that of
 * ShowModal. In these tests 1 means OK, 0 means Cancel or the close box, and -2 means that the
 * press left the dialog open. Texts, fields and ranges share one order: SpO2 maximum, SpO2
 * minimum, pulse maximum, pulse minimum.
 */
#include "dialogs/graph_setting.h"
#include "tests/dialogs/dialog_checks.h"
#include "tests/dialogs/graph_setting_test_access.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

TEST(GraphSetting, OkNamesTheFaultyFieldAndStaysOpen)
{
    struct Case
    {
        const char* why;
        std::array<wxString, 4> texts;
        const char* message;
        int selected; // the field whose text is selected, or -1
    };
    // The first two cases break a field's own range: 100 is a valid maximum, yet too high for a
    // minimum, which ends at 99. The last two hold valid fields in the wrong relation; 90 / 90
    // shows that equal values are refused too.
    const Case cases[] = {
        {"SpO2 Max 101",
         {"101", "70", "120", "50"},
         "Invalid input for \"SpO2 Max (%)\" ! \nShould be a value of [1, 100]",
         0},
        {"SpO2 Min 100",
         {"100", "100", "120", "50"},
         "Invalid input for \"SpO2 Min (%)\" ! \nShould be a value of [0, 99]",
         1},
        {"SpO2 90 / 90",
         {"90", "90", "120", "50"},
         "\"SpO2 Max (%)\" should be larger than \"SpO2 Min (%)\"",
         -1},
        {"pulse 60 / 80",
         {"100", "70", "60", "80"},
         "\"Pulse Max\" should be larger than \"Pulse Min\"",
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GraphSetting dialog(nullptr);
        // Neither result expected of ShowModal in this file, so a run that never assigns it fails
        // the check below.
        int code = -5;
        // Expectations are used up in the order the dialogs open: the setting dialog first, then
        // the message box that its OK raises while the lambda is still running.
        wxTEST_DIALOG(code = dialog.ShowModal(), ExpectDialog<GraphSetting>([&](GraphSetting& d) {
                          const GraphSettingTestAccess controls(d);
                          controls.Enter(c.texts);
                          EXPECT_EQ(PressButton(d, controls.Ok()->GetId()), -2) << "stays open";
                          if (c.selected != -1) {
                              wxTextCtrl* field = controls.Fields()[c.selected];
                              // The whole text is selected, so the user's next key replaces the
                              // faulty entry.
                              EXPECT_EQ(field->GetStringSelection(), field->GetValue());
                          }
                          // The refused OK left the dialog open, so Cancel is what ends it and
                          // gives the 0 checked below.
                          return PressButton(d, controls.Cancel()->GetId());
                      }),
                      ExpectMessageBox(c.message, "Input error"));
        EXPECT_EQ(code, 0);
        // Four recognisable values, to show that a failing GetRanges leaves its output argument
        // untouched.
        GraphRanges ranges{{1, 2, 3, 4}};
        EXPECT_FALSE(dialog.GetRanges(ranges));
        EXPECT_EQ(ranges, (GraphRanges{{1, 2, 3, 4}})) << "refused ranges reach nobody";
    }
}

TEST(GraphSetting, ValidOkGivesOneAndTheNewRanges)
{
    GraphSetting dialog(nullptr);
    dialog.SetRanges({{100, 70, 120, 50}});
    // The first and the last field together pin the order in which SetRanges fills them.
    EXPECT_EQ(GraphSettingTestAccess(dialog).Fields()[0]->GetValue(), "100");
    EXPECT_EQ(GraphSettingTestAccess(dialog).Fields()[3]->GetValue(), "50");
    int code = -5;
    wxTEST_DIALOG(code = dialog.ShowModal(), ExpectDialog<GraphSetting>([](GraphSetting& d) {
                      GraphSettingTestAccess(d).Enter({"98", "80", "140", "40"});
                      return PressButton(d, GraphSettingTestAccess(d).Ok()->GetId());
                  }));
    EXPECT_EQ(code, 1);
    // Starts as zeros, so the values compared below can only come from GetRanges.
    GraphRanges ranges{};
    ASSERT_TRUE(dialog.GetRanges(ranges));
    EXPECT_EQ(ranges, (GraphRanges{{98, 80, 140, 40}}));
}

TEST(GraphSetting, CancelAndCloseBoxGiveZero)
{
    GraphSetting dialog(nullptr);
    int code = -5;
    wxTEST_DIALOG(code = dialog.ShowModal(), ExpectDialog<GraphSetting>([](GraphSetting& d) {
                      // OK would refuse 101 and the empty fields. No message box is expected here,
                      // so one raised by Cancel would fail the test.
                      GraphSettingTestAccess(d).Enter({"101", "", "", ""});
                      return PressButton(d, GraphSettingTestAccess(d).Cancel()->GetId());
                  }));
    EXPECT_EQ(code, 0) << "cancel checks nothing";

    wxTEST_DIALOG(code = dialog.ShowModal(),
                  ExpectDialog<GraphSetting>([](GraphSetting& d) { return CloseFromTitleBar(d); }));
    EXPECT_EQ(code, 0);
}

TEST(GraphSetting, ControlsCarryTheirNamesAndShowWhole)
{
    GraphSetting dialog(nullptr);
    const GraphSettingTestAccess controls(dialog);
    const auto fields = controls.Fields();
    const auto labels = controls.Labels();
    EXPECT_EQ(dialog.GetTitle(), "Graph Setting");
    const std::pair<wxWindow*, const char*> named[] = {
        {controls.SpO2Box(), "ID_STATICBOX1"}, {labels[0], "ID_STATICTEXT1"},
        {fields[0], "ID_TEXTCTRL1"},           {labels[1], "ID_STATICTEXT2"},
        {fields[1], "ID_TEXTCTRL2"},           {controls.PulseBox(), "ID_STATICBOX2"},
        {labels[2], "ID_STATICTEXT3"},         {fields[2], "ID_TEXTCTRL3"},
        {labels[3], "ID_STATICTEXT4"},         {fields[3], "ID_TEXTCTRL4"},
        {controls.Ok(), "ID_BUTTON1"},         {controls.Cancel(), "ID_BUTTON2"},
    };
    for (auto [control, name] : named)
        EXPECT_EQ(control->GetName(), name);
    EXPECT_EQ(labels[0]->GetLabel(), "SpO2 Max (%)");
    EXPECT_EQ(labels[3]->GetLabel(), "Pulse Min");
    EXPECT_EQ(controls.PulseBox()->GetLabel(), "Pulse Display Range");
    EXPECT_TRUE(fields[0]->HasFlag(wxTE_RIGHT));
    // Lower bounds, not exact sizes: the dialog may grow to fit its controls but must not get
    // smaller than this.
    EXPECT_GE(dialog.GetClientSize().x, 400);
    EXPECT_GE(dialog.GetClientSize().y, 248);

    ExpectControlsShowWhole(dialog);
    // Each pair of fields sits inside its own box.
    EXPECT_TRUE(controls.SpO2Box()->GetRect().Contains(fields[1]->GetRect()));
    EXPECT_TRUE(controls.PulseBox()->GetRect().Contains(fields[3]->GetRect()));
    // Contains alone would also pass with one box laid over the other, so the boxes are checked
    // against each other, and below against both buttons.
    EXPECT_FALSE(controls.SpO2Box()->GetRect().Intersects(controls.PulseBox()->GetRect()));
    for (const wxStaticBox* box : {controls.SpO2Box(), controls.PulseBox()})
        for (const wxButton* button : {controls.Ok(), controls.Cancel()})
            EXPECT_FALSE(box->GetRect().Intersects(button->GetRect()));
}
