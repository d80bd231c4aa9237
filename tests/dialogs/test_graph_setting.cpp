#include "dialogs/graph_setting.h"
#include "tests/dialogs/dialog_checks.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

namespace {

void Fill(GraphSetting& dialog, const std::array<wxString, 4>& texts)
{
    dialog.TextCtrl1->SetValue(texts[0]);
    dialog.TextCtrl2->SetValue(texts[1]);
    dialog.TextCtrl3->SetValue(texts[2]);
    dialog.TextCtrl4->SetValue(texts[3]);
}

} // namespace

TEST(GraphSetting, OkNamesTheFaultyFieldAndStaysOpen)
{
    struct Case
    {
        const char* why;
        std::array<wxString, 4> texts;
        const char* message;
        wxTextCtrl* GraphSetting::*selected; // the field whose text is selected, if any
    };
    const Case cases[] = {
        {"SpO2 Max 101",
         {"101", "70", "120", "50"},
         "Invalid input for \"SpO2 Max (%)\" ! \nShould be a value of [1, 100]",
         &GraphSetting::TextCtrl1},
        {"SpO2 Min 100",
         {"100", "100", "120", "50"},
         "Invalid input for \"SpO2 Min (%)\" ! \nShould be a value of [0, 99]",
         &GraphSetting::TextCtrl2},
        {"SpO2 90 / 90",
         {"90", "90", "120", "50"},
         "\"SpO2 Max (%)\" should be larger than \"SpO2 Min (%)\"",
         nullptr},
        {"pulse 60 / 80",
         {"100", "70", "60", "80"},
         "\"Pulse Max\" should be larger than \"Pulse Min\"",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GraphSetting dialog(nullptr);
        int code = -5;
        wxTEST_DIALOG(code = dialog.ShowModal(), ExpectDialog<GraphSetting>([&](GraphSetting& d) {
                          Fill(d, c.texts);
                          EXPECT_EQ(PressButton(d, d.Button1->GetId()), -2) << "stays open";
                          if (c.selected != nullptr) {
                              wxTextCtrl* field = d.*c.selected;
                              EXPECT_EQ(field->GetStringSelection(), field->GetValue());
                          }
                          return PressButton(d, d.Button2->GetId());
                      }),
                      ExpectMessageBox(c.message, "Input error"));
        EXPECT_EQ(code, 0);
        GraphRanges ranges{{1, 2, 3, 4}};
        EXPECT_FALSE(dialog.GetRanges(ranges));
        EXPECT_EQ(ranges, (GraphRanges{{1, 2, 3, 4}})) << "refused ranges reach nobody";
    }
}

TEST(GraphSetting, ValidOkGivesOneAndTheNewRanges)
{
    GraphSetting dialog(nullptr);
    dialog.SetRanges({{100, 70, 120, 50}});
    EXPECT_EQ(dialog.TextCtrl1->GetValue(), "100");
    EXPECT_EQ(dialog.TextCtrl4->GetValue(), "50");
    int code = -5;
    wxTEST_DIALOG(code = dialog.ShowModal(), ExpectDialog<GraphSetting>([](GraphSetting& d) {
                      Fill(d, {"98", "80", "140", "40"});
                      return PressButton(d, d.Button1->GetId());
                  }));
    EXPECT_EQ(code, 1);
    GraphRanges ranges{};
    ASSERT_TRUE(dialog.GetRanges(ranges));
    EXPECT_EQ(ranges, (GraphRanges{{98, 80, 140, 40}}));
}

TEST(GraphSetting, CancelAndCloseBoxGiveZero)
{
    GraphSetting dialog(nullptr);
    int code = -5;
    wxTEST_DIALOG(code = dialog.ShowModal(), ExpectDialog<GraphSetting>([](GraphSetting& d) {
                      Fill(d, {"101", "", "", ""});
                      return PressButton(d, d.Button2->GetId());
                  }));
    EXPECT_EQ(code, 0) << "cancel checks nothing";

    wxTEST_DIALOG(code = dialog.ShowModal(),
                  ExpectDialog<GraphSetting>([](GraphSetting& d) { return CloseFromTitleBar(d); }));
    EXPECT_EQ(code, 0);
}

TEST(GraphSetting, ControlsCarryTheirNamesAndShowWhole)
{
    GraphSetting dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Graph Setting");
    const std::pair<wxWindow*, const char*> named[] = {
        {dialog.StaticBox1, "ID_STATICBOX1"},   {dialog.StaticText1, "ID_STATICTEXT1"},
        {dialog.TextCtrl1, "ID_TEXTCTRL1"},     {dialog.StaticText2, "ID_STATICTEXT2"},
        {dialog.TextCtrl2, "ID_TEXTCTRL2"},     {dialog.StaticBox2, "ID_STATICBOX2"},
        {dialog.StaticText3, "ID_STATICTEXT3"}, {dialog.TextCtrl3, "ID_TEXTCTRL3"},
        {dialog.StaticText4, "ID_STATICTEXT4"}, {dialog.TextCtrl4, "ID_TEXTCTRL4"},
        {dialog.Button1, "ID_BUTTON1"},         {dialog.Button2, "ID_BUTTON2"},
    };
    for (auto [control, name] : named)
        EXPECT_EQ(control->GetName(), name);
    EXPECT_EQ(dialog.StaticText1->GetLabel(), "SpO2 Max (%)");
    EXPECT_EQ(dialog.StaticText4->GetLabel(), "Pulse Min");
    EXPECT_EQ(dialog.StaticBox2->GetLabel(), "Pulse Display Range");
    EXPECT_TRUE(dialog.TextCtrl1->HasFlag(wxTE_RIGHT));
    EXPECT_GE(dialog.GetClientSize().x, 400);
    EXPECT_GE(dialog.GetClientSize().y, 248);

    ExpectControlsShowWhole(dialog);
    // Each pair of fields sits inside its own box.
    EXPECT_TRUE(dialog.StaticBox1->GetRect().Contains(dialog.TextCtrl2->GetRect()));
    EXPECT_TRUE(dialog.StaticBox2->GetRect().Contains(dialog.TextCtrl4->GetRect()));
    EXPECT_FALSE(dialog.StaticBox1->GetRect().Intersects(dialog.StaticBox2->GetRect()));
    for (const wxStaticBox* box : {dialog.StaticBox1, dialog.StaticBox2})
        for (const wxButton* button : {dialog.Button1, dialog.Button2})
            EXPECT_FALSE(box->GetRect().Intersects(button->GetRect()));
}
