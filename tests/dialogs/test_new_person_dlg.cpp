/*
 * Checks the dialog that starts a new session or opens a recording for review: its controls, its
 * two modes, the file name it proposes and what OK refuses. The fixture supplies the surroundings:
 * m_ports is what the port probe finds, m_now the clock and m_folder the folder that holds Data.
 * The ports are read while the dialog is built, so a test that wants none clears m_ports first and
 * expects a message box from the constructor. PressButton gives the code the dialog ends with, or
 * -2 when it stays open, and works on a dialog that is not shown too.
 */
#include "dialogs/new_person_dlg.h"
#include "tests/data/new_session_fixture.h"
#include "tests/dialogs/new_person_dlg_test_access.h"

#include <gtest/gtest.h>

#include <memory>

#include <wx/utils.h>

namespace {

// Adds the two user actions that need more than a setter: switching the mode and letting idle time
// pass.
class NewPersonDlgTest : public NewSessionFixture
{
protected:
    // Selects a mode through its radio button, as a click does.
    static void ChooseMode(NewPersonDlg& dialog, bool isNewSession)
    {
        const NewPersonDlgTestAccess controls(dialog);
        wxRadioButton* button = isNewSession ? controls.NewSessionMode() : controls.ReviewMode();
        // SetValue moves the mark but sends no event, so the click is sent by hand below; without
        // it the dialog would not switch its controls.
        button->SetValue(true);
        wxCommandEvent click(wxEVT_RADIOBUTTON, button->GetId());
        click.SetEventObject(button);
        click.SetInt(1);
        dialog.ProcessWindowEvent(click);
    }

    // Lets the idle time's update-UI of a shown dialog run.
    static void Idle(NewPersonDlg& dialog)
    {
        // Shown on the first call and left shown, so a test can call this again after each change.
        // Such a test hides the dialog at its end.
        if (!dialog.IsShown())
            dialog.Show();
        PumpEvents();
    }
};

// Chooses `path` in the file chooser. GTK's chooser selects a file only once it has
// read the file's folder, which it does while events are handled.
class ExpectFileChosen : public wxExpectModalBase<wxFileDialog, ExpectFileChosen>
{
public:
    explicit ExpectFileChosen(const wxString& path) : m_path(path) {}

protected:
    int OnInvoked(wxFileDialog* chooser) const override
    {
        chooser->SetPath(m_path);
        // Sets the path again and again would not help; it waits up to half a second, 50 rounds of
        // 10 ms, for the chooser to report it. If it never does, OK is still returned and the
        // caller's check of the path fails.
        for (int i = 0; i < 50 && chooser->GetPath() != m_path; ++i) {
            PumpEvents();
            wxMilliSleep(10);
        }
        return wxID_OK;
    }

private:
    wxString m_path;
};

} // namespace

// Where the controls go is the GTK best-size test's concern (DialogSizes): here,
// which controls there are, with their ids, labels, font and keyboard order.
TEST_F(NewPersonDlgTest, ControlsCarryTheirIdsLabelsAndOrder)
{
    NewPersonDlg dialog(nullptr);
    const NewPersonDlgTestAccess controls(dialog);
    EXPECT_EQ(dialog.GetId(), 10001);
    EXPECT_EQ(dialog.GetTitle(), "New Session");
    EXPECT_EQ(dialog.GetName(), "dialog");

    struct Case
    {
        const char* why;
        int id;
        // Empty means that the label is not compared, as for the text fields; the control must
        // still exist and have the right font.
        const char* label;
    };
    const Case cases[] = {
        {"new session", 1007, "New  Session"},
        {"review", 1008, "Review"},
        {"new session frame", 1010, "NewSession"},
        {"name label", 1012, "Name"},
        {"name", 1017, ""},
        {"height label, relabelled", 1015, "Height /cm"},
        {"height", 1020, ""},
        {"age label", 1013, "Age"},
        {"age", 1018, ""},
        {"weight label, relabelled", 1014, "Weight /kg"},
        {"weight", 1021, ""},
        {"sex label", 1035, "Sex"},
        {"connection label", 1033, "Connection"},
        {"comments label", 1016, "Comments"},
        {"comments", 1022, ""},
        {"file name label", 1025, "File Name"},
        {"file name", 1026, ""},
        {"review frame", 1011, "Review"},
        {"find file", 1029, "FindFile"},
        {"review file", 1027, ""},
        {"ok", 1004, "OK"},
        {"cancel", 1005, "Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        wxWindow* control = dialog.FindWindow(c.id);
        // Fatal, because the checks below use the pointer.
        ASSERT_NE(control, nullptr);
        if (*c.label) {
            EXPECT_EQ(control->GetLabel(), c.label);
        }
        EXPECT_EQ(control->GetFont().GetFaceName(), "Tahoma");
        EXPECT_EQ(control->GetFont().GetPointSize(), 10);
    }
    EXPECT_TRUE(controls.Comments()->IsMultiLine());
    EXPECT_FALSE(controls.ReviewFile()->IsEditable());

    // Creation order is the keyboard's order.
    std::vector<wxString> order;
    // Children that are top-level windows themselves are not controls inside the dialog, so they
    // have no place in its keyboard order.
    for (wxWindow* child : dialog.GetChildren()) {
        if (!child->IsTopLevel())
            order.push_back(child->GetName());
    }
    // A control created at another point in the dialog's constructor moves in this list and
    // changes where the Tab key goes, even if the dialog looks the same. The two group boxes come
    // last.
    const std::vector<wxString> expected = {
        "WxComboBox3",    "WxStaticText8", "WxStaticText7",     "WxStaticText6",
        "WxStaticText5",  "WxStaticText4", "WxStaticText3",     "WxStaticText2",
        "WxButtonCancel", "WxButton1",     "WxEdit_ReviewFile", "WxButton_FindFile",
        "WxEdit_NAME",    "WxEdit_Height", "WxEdit_Age",        "WxEdit_Weight",
        "WxComboBox2",    "WxComboBox1",   "WxEdit5",           "wxCheckSave",
        "WxEditFile",     "WxStaticText1", "WxRadioButton1",    "WxRadioButton2",
        "groupBox",       "groupBox"};
    EXPECT_EQ(order, expected);
}

TEST_F(NewPersonDlgTest, FileChooserLooksInTheDataDirectory)
{
    NewPersonDlg dialog(nullptr);
    const NewPersonDlgTestAccess controls(dialog);
    // The chooser exists as soon as the dialog does, so it can be inspected without pressing Find
    // File.
    wxFileDialog* chooser = controls.Chooser();
    EXPECT_EQ(chooser->GetMessage(), "Choose a file");
    EXPECT_EQ(chooser->GetDirectory(), m_folder / "Data");
    // Descriptions and patterns alternate, separated by bars. The first entry is the one a chooser
    // starts with. EDF and CSV are listed in both cases because file name matching can depend on
    // case.
    EXPECT_EQ(chooser->GetWildcard(),
              "All Supported Files(*.velR;*.vel;*.edf;*.csv)|*.velR;*.vel;*.edf;*.EDF;*.csv;*.CSV|"
              "Velora Files(*.velR)|*.velR|Velora Realtime Files(*.vel)|*.vel|"
              "EDF Recordings(*.edf)|*.edf;*.EDF|CSV Files(*.csv)|*.csv;*.CSV|All Files (*.*)|*.*");
    EXPECT_TRUE(chooser->HasFlag(wxFD_OPEN));
    EXPECT_EQ(chooser->GetName(), "filedlg");
}

TEST_F(NewPersonDlgTest, FoundPortsOpenANewSession)
{
    NewPersonDlg dialog(nullptr);
    const NewPersonDlgTestAccess controls(dialog);
    EXPECT_TRUE(controls.NewSessionMode()->GetValue());
    EXPECT_FALSE(controls.ReviewMode()->GetValue());
    // The fixture's two ports are offered as found, not sorted or filtered, and the first of them
    // is preselected.
    ASSERT_EQ(controls.Port()->GetCount(), 2u);
    EXPECT_EQ(controls.Port()->GetString(0), "COM3");
    EXPECT_EQ(controls.Port()->GetString(1), "COM7") << "in the probe's order";
    EXPECT_EQ(controls.Port()->GetValue(), "COM3");
    EXPECT_EQ(controls.Model()->GetValue(), "RX1/RX2");
    EXPECT_EQ(controls.Model()->GetCount(), 1u);
    EXPECT_EQ(controls.Sex()->GetValue(), "") << "no sex chosen yet";
    // The box is ticked but hidden: the user cannot change it here, and a new session has saving
    // on.
    EXPECT_TRUE(controls.Save()->GetValue());
    EXPECT_FALSE(controls.Save()->IsShown());
    EXPECT_TRUE(controls.Name()->IsEnabled());
    EXPECT_TRUE(controls.FileName()->IsEnabled());
    EXPECT_FALSE(controls.FindFile()->IsEnabled());
    EXPECT_FALSE(controls.ReviewFile()->IsEnabled());
}

TEST_F(NewPersonDlgTest, ModeButtonsSwitchTheControls)
{
    NewPersonDlg dialog(nullptr);
    const NewPersonDlgTestAccess controls(dialog);
    ChooseMode(dialog, false);
    // The casts give the list one element type; a braced list of different control pointers would
    // not compile in this loop.
    for (wxWindow* control :
         {static_cast<wxWindow*>(controls.Name()), static_cast<wxWindow*>(controls.Age()),
          static_cast<wxWindow*>(controls.Height()), static_cast<wxWindow*>(controls.Weight()),
          static_cast<wxWindow*>(controls.Sex()), static_cast<wxWindow*>(controls.Port()),
          static_cast<wxWindow*>(controls.Model()), static_cast<wxWindow*>(controls.Comments()),
          static_cast<wxWindow*>(controls.Save()), static_cast<wxWindow*>(controls.FileName())}) {
        SCOPED_TRACE(control->GetName());
        EXPECT_FALSE(control->IsEnabled());
    }
    EXPECT_TRUE(controls.FindFile()->IsEnabled());
    EXPECT_TRUE(controls.ReviewFile()->IsEnabled());

    // Switching back must undo the first switch. Controls from both groups are sampled: the entry
    // fields come back and Find File goes off again.
    ChooseMode(dialog, true);
    EXPECT_TRUE(controls.Name()->IsEnabled());
    EXPECT_TRUE(controls.Model()->IsEnabled());
    EXPECT_FALSE(controls.FindFile()->IsEnabled());
}

TEST_F(NewPersonDlgTest, NoDeviceOpensInReviewAndRefusesANewSession)
{
    // Has to come before the dialog is built, since the constructor reads the ports and reports
    // that there are none.
    m_ports.clear();
    // A pointer, because the dialog is built inside wxTEST_DIALOG and is still needed after it.
    std::unique_ptr<NewPersonDlg> dialog;
    wxTEST_DIALOG(dialog = std::make_unique<NewPersonDlg>(nullptr),
                  ExpectMessageBox("No device available !", "Message"));
    const NewPersonDlgTestAccess controls(*dialog);
    EXPECT_TRUE(controls.ReviewMode()->GetValue());
    EXPECT_FALSE(controls.Name()->IsEnabled());
    EXPECT_TRUE(controls.FindFile()->IsEnabled());
    // IsListEmpty asks about the drop-down list; for a combo box, IsEmpty could also mean the
    // text.
    EXPECT_TRUE(controls.Port()->IsListEmpty());
    EXPECT_EQ(controls.Model()->GetValue(), "RX1/RX2");

    // New-session mode can still be chosen without a device. It is OK that refuses it, as there is
    // no COM number to use.
    ChooseMode(*dialog, true);
    int code = 0;
    wxTEST_DIALOG(code = PressButton(*dialog, NewPersonDlg::ID_WXBUTTON1),
                  ExpectMessageBox("Connection error : invalid COM number!", "Message"));
    EXPECT_EQ(code, -2);
    EXPECT_TRUE(controls.NewSessionMode()->GetValue()) << "the dialog stays as it was";
}

TEST_F(NewPersonDlgTest, FileNameFollowsThePatientName)
{
    NewPersonDlg dialog(nullptr);
    const NewPersonDlgTestAccess controls(dialog);
    Idle(dialog);
    // With no patient name yet, the proposal is an underscore and the fixture's time, 2024-03-15
    // 02:30.
    EXPECT_EQ(controls.FileName()->GetValue(), "_202403150230");

    controls.Name()->SetValue("Smith");
    Idle(dialog);
    EXPECT_EQ(controls.FileName()->GetValue(), "Smith_202403150230");

    // One minute later and with another patient name, the stamp goes from 0230 to 0231: the time
    // is read when the proposal is made, not when the dialog opens.
    m_now += 60;
    controls.Name()->SetValue("Smithe");
    Idle(dialog);
    EXPECT_EQ(controls.FileName()->GetValue(), "Smithe_202403150231");

    controls.FileName()->SetValue("night one");
    // Idle time must not overwrite a typed file name. The proposal comes back in two cases, both
    // tested below: the field is empty, or the patient name has changed since.
    Idle(dialog);
    EXPECT_EQ(controls.FileName()->GetValue(), "night one") << "kept while the name stays";

    controls.FileName()->SetValue("");
    Idle(dialog);
    EXPECT_EQ(controls.FileName()->GetValue(), "Smithe_202403150231") << "an emptied name refills";

    controls.FileName()->SetValue("night one");
    // The name changes back to an earlier value. What counts is that it differs from the last one
    // seen, Smithe, so the typed file name gives way.
    controls.Name()->SetValue("Smith");
    Idle(dialog);
    EXPECT_EQ(controls.FileName()->GetValue(), "Smith_202403150231")
        << "a new patient name replaces a typed file name";
    // Idle left the dialog shown, so it is hidden before it is destroyed.
    dialog.Hide();
}

TEST_F(NewPersonDlgTest, OkChecksTheEntriesAndHandsThemOver)
{
    NewPersonDlg dialog(nullptr);
    int code = 0;
    // Three presses of OK are refused, one each for age, height and weight, and each raises the
    // next expected message box. The fourth passes and ends the dialog. A check made in another
    // order, or two boxes for one press, would not match the expectations.
    wxTEST_DIALOG(code = dialog.ShowModal(), ExpectDialog<NewPersonDlg>([](NewPersonDlg& d) {
                      const NewPersonDlgTestAccess controls(d);
                      controls.Name()->SetValue("Smith");
                      // Zero is not a valid age, although it is a number.
                      controls.Age()->SetValue("0");
                      EXPECT_EQ(PressButton(d, NewPersonDlg::ID_WXBUTTON1), -2);
                      // A leading blank is accepted, while the trailing blank in the weight "80 "
                      // below is refused. The age is later handed over just as typed, blank
                      // included.
                      controls.Age()->SetValue(" 54");
                      controls.Height()->SetValue("-5");
                      EXPECT_EQ(PressButton(d, NewPersonDlg::ID_WXBUTTON1), -2);
                      // An empty entry counts as not given and passes, so the next press gets as
                      // far as the weight.
                      controls.Height()->SetValue("");
                      controls.Weight()->SetValue("80 ");
                      EXPECT_EQ(PressButton(d, NewPersonDlg::ID_WXBUTTON1), -2);
                      EXPECT_EQ(controls.Weight()->GetValue(), "80 ") << "the entry stays";
                      controls.Weight()->SetValue("80");
                      controls.Sex()->SetSelection(1);
                      // Index 1 is COM7, from which GetPortNumber later gives 7. Choosing the
                      // second entry shows that the selection is used and not the preselected
                      // COM3.
                      controls.Port()->SetSelection(1);
                      controls.Comments()->SetValue("slept badly");
                      return PressButton(d, NewPersonDlg::ID_WXBUTTON1);
                  }),
                  ExpectMessageBox("Input error : Invalid age!", "Message"),
                  ExpectMessageBox("Input error : Invalid height!", "Message"),
                  ExpectMessageBox("Input error : Invalid weight!", "Message"));
    ASSERT_EQ(code, wxID_OK);
    EXPECT_TRUE(dialog.IsNewSession());
    EXPECT_TRUE(dialog.IsSaveOn());
    EXPECT_EQ(dialog.GetPortNumber(), 7);
    EXPECT_EQ(dialog.GetBaudRate(), 19200);
    // The dialog was given no idle time here, so the proposal had to be made by OK itself.
    EXPECT_EQ(dialog.GetFileName(), "Smith_202403150230") << "filled at OK when idle time has not";
    EXPECT_EQ(dialog.GetPatientName(), "Smith");
    EXPECT_EQ(dialog.GetAgeText(), " 54");
    EXPECT_EQ(dialog.GetHeightText(), "");
    EXPECT_EQ(dialog.GetWeightText(), "80");
    EXPECT_EQ(dialog.GetSexText(), "female");
    EXPECT_EQ(dialog.GetComments(), "slept badly");
}

TEST_F(NewPersonDlgTest, FileNameMustBePlainAndFree)
{
    ASSERT_TRUE(wxFileName::Mkdir(m_folder / "Data"));
    // Has the same name as the proposal plus the .velR ending, so a clash shows that the ending is
    // added before looking in Data.
    WriteBytes(m_folder / "Data/Smith_202403150230.velR", "x");

    NewPersonDlg dialog(nullptr);
    const NewPersonDlgTestAccess controls(dialog);
    controls.Name()->SetValue("Smith");
    // A file name with a path in it could lead out of the data folder, so it is refused.
    controls.FileName()->SetValue("../Smith");
    int code = 0;
    wxTEST_DIALOG(code = PressButton(dialog, NewPersonDlg::ID_WXBUTTON1),
                  ExpectMessageBox("Input error : Invalid file name!", "Message"));
    EXPECT_EQ(code, -2);
    // 228 times the letter S: plain characters, so length is the one thing wrong with it.
    controls.FileName()->SetValue(wxString(wxUniChar('S'), 228));
    wxTEST_DIALOG(code = PressButton(dialog, NewPersonDlg::ID_WXBUTTON1),
                  ExpectMessageBox("Input error : File name too long!", "Message"));
    EXPECT_EQ(code, -2);
    // The name without its ending, as a user would type it; the file written above makes it taken.
    controls.FileName()->SetValue("Smith_202403150230");
    wxTEST_DIALOG(
        code = PressButton(dialog, NewPersonDlg::ID_WXBUTTON1),
        ExpectMessageBox("File already exists, please use another file name.", "Message"));
    EXPECT_EQ(code, -2);
    controls.FileName()->SetValue("Smith night two");
    // Blanks inside a name are fine. No message box is expected, so the press needs no
    // wxTEST_DIALOG around it.
    EXPECT_EQ(PressButton(dialog, NewPersonDlg::ID_WXBUTTON1), wxID_OK);
    EXPECT_EQ(dialog.GetFileName(), "Smith night two");
}

TEST_F(NewPersonDlgTest, ReviewNeedsAPathButNoPortOrFileName)
{
    // Without ports the dialog opens in review mode, so the mode need not be chosen first.
    m_ports.clear();
    std::unique_ptr<NewPersonDlg> dialog;
    wxTEST_DIALOG(dialog = std::make_unique<NewPersonDlg>(nullptr),
                  ExpectMessageBox("No device available !", "Message"));
    const NewPersonDlgTestAccess controls(*dialog);
    // Left over from new-session mode; none of it is the review's concern.
    controls.FileName()->SetValue("../x");
    // The age is checked in review mode too, before the path: "12a" gives the first message box
    // below. The file name "../x" gives none, since review uses the path field instead.
    controls.Age()->SetValue("12a");

    const wxString path = m_folder / "Smith.velR";
    // The file has to exist before Find File is pressed, or the chooser could not select it.
    WriteBytes(m_folder / "Smith.velR", "x");
    int code = 0;
    wxTEST_DIALOG(code = dialog->ShowModal(), ExpectDialog<NewPersonDlg>([&](NewPersonDlg& d) {
                      // First press: refused for the age. Once that is emptied, the second press
                      // gets further and is refused for the missing path.
                      EXPECT_EQ(PressButton(d, NewPersonDlg::ID_WXBUTTON1), -2);
                      controls.Age()->SetValue("");
                      EXPECT_EQ(PressButton(d, NewPersonDlg::ID_WXBUTTON1), -2);
                      // Opens the chooser from inside the running dialog, which uses up the last
                      // expectation; the chosen path then lands in the review field.
                      PressButton(d, NewPersonDlg::ID_WXBUTTON_FINDFILE);
                      EXPECT_EQ(controls.ReviewFile()->GetValue(), path);
                      return PressButton(d, NewPersonDlg::ID_WXBUTTON1);
                  }),
                  ExpectMessageBox("Input error : Invalid age!", "Message"),
                  ExpectMessageBox("Please enter a file name.", "Message"), ExpectFileChosen(path));
    ASSERT_EQ(code, wxID_OK);
    EXPECT_FALSE(dialog->IsNewSession());
    // In review mode the file name handed over is the full path, not a name within Data.
    EXPECT_EQ(dialog->GetFileName(), path);
    // There is no port to choose, so the number is 0, while the baud rate is the same as for a new
    // session.
    EXPECT_EQ(dialog->GetPortNumber(), 0);
    EXPECT_EQ(dialog->GetBaudRate(), 19200);
}

TEST_F(NewPersonDlgTest, CancelledFileChooserLeavesThePath)
{
    m_ports.clear();
    std::unique_ptr<NewPersonDlg> dialog;
    wxTEST_DIALOG(dialog = std::make_unique<NewPersonDlg>(nullptr),
                  ExpectMessageBox("No device available !", "Message"));
    const NewPersonDlgTestAccess controls(*dialog);
    // Neither path needs to exist: the chooser is answered with Cancel, so its path is never taken
    // over.
    controls.ReviewFile()->SetValue("/a/b.velR");
    wxTEST_DIALOG(PressButton(*dialog, NewPersonDlg::ID_WXBUTTON_FINDFILE),
                  wxExpectModal<wxFileDialog>("/c/d.velR", wxID_CANCEL));
    EXPECT_EQ(controls.ReviewFile()->GetValue(), "/a/b.velR");
}

TEST_F(NewPersonDlgTest, CancelAndCloseBoxEndWithoutOk)
{
    NewPersonDlg dialog(nullptr);
    int code = 0;
    wxTEST_DIALOG(code = dialog.ShowModal(), ExpectDialog<NewPersonDlg>([](NewPersonDlg& d) {
                      return PressButton(d, NewPersonDlg::ID_WXBUTTONCANCEL);
                  }));
    EXPECT_EQ(code, wxID_CANCEL);

    wxTEST_DIALOG(code = dialog.ShowModal(), ExpectDialog<NewPersonDlg>([](NewPersonDlg& d) {
                      // The dialog ended with wxID_CANCEL in the first run. Another code is set
                      // first, so the wxID_CANCEL read back after the close event must come from
                      // the close handler.
                      d.SetReturnCode(-2);
                      wxCloseEvent close(wxEVT_CLOSE_WINDOW, d.GetId());
                      close.SetEventObject(&d);
                      d.ProcessWindowEvent(close);
                      return d.GetReturnCode();
                  }));
    EXPECT_EQ(code, wxID_CANCEL);
}

TEST_F(NewPersonDlgTest, WithoutAStandInTheProgramsProbeRuns)
{
    // Empty device and sysfs folders: whatever the probe is, no oximeter is there.
    TempDir devices;
    wxSetEnv("VELORA_DEVICE_DIR", devices.Path());
    wxSetEnv("VELORA_SYSFS_ROOT", devices.Path());
    ScopedDeviceProbe programsProbe(nullptr);
    std::unique_ptr<NewPersonDlg> dialog;
    wxTEST_DIALOG(dialog = std::make_unique<NewPersonDlg>(nullptr),
                  ExpectMessageBox("No device available !", "Message"));
    const NewPersonDlgTestAccess controls(*dialog);
    // The environment belongs to the whole process, so both variables are removed again for the
    // tests that follow.
    wxUnsetEnv("VELORA_DEVICE_DIR");
    wxUnsetEnv("VELORA_SYSFS_ROOT");
    EXPECT_TRUE(controls.ReviewMode()->GetValue());
}
