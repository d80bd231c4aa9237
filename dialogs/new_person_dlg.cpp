/*
 * Builds the dialog that either describes a new download or picks a session file, and hands the
 * caller the entries once they pass a check. Construction creates the controls, turns on
 * new-session mode and then runs the device probe, which can switch the dialog to review before it
 * is ever shown. While the dialog is open, update events keep the default file name in step with
 * the patient name. OK copies the controls into members, has CheckNewSessionEntries judge them and
 * closes only if they are accepted. The probe is shared by the whole process, not held by a
 * dialog.
 */
#include "dialogs/new_person_dlg.h"

#include "data/data_directory.h"
#include "data/user_message.h"
#include "data/wall_clock.h"
#include "device/port_probe.h"
#include "dialogs/dialog_fit.h"

#include <ctime>
#include <utility>

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/statbox.h>

namespace {

// Gives a reference, so that SetDeviceProbe can swap the stored probe in place. It starts empty,
// which FillPortsAndModels takes as a request for ProbeDevices.
DeviceProbe& Probe()
{
    // A local static is built on first use, so the probe can be set whatever the order in which
    // other statics are initialised.
    static DeviceProbe probe;
    return probe;
}

// Pairs of description and patterns, split by bars; the first pair is the filter the chooser
// starts with. EDF and CSV are listed in both cases for file systems and choosers that match case
// exactly.
const char* const kSessionWildcard =
    "All Supported Files(*.velR;*.vel;*.edf;*.csv)|*.velR;*.vel;*.edf;*.EDF;*.csv;*.CSV|"
    "Velora Files(*.velR)|*.velR|Velora Realtime Files(*.vel)|*.vel|"
    "EDF Recordings(*.edf)|*.edf;*.EDF|CSV Files(*.csv)|*.csv;*.CSV|All Files (*.*)|*.*";

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(NewPersonDlg, wxDialog)
    EVT_CLOSE(NewPersonDlg::OnClose)
    EVT_BUTTON(NewPersonDlg::ID_WXBUTTON1, NewPersonDlg::OnOk)
    EVT_BUTTON(NewPersonDlg::ID_WXBUTTONCANCEL, NewPersonDlg::OnCancel)
    EVT_BUTTON(NewPersonDlg::ID_WXBUTTON_FINDFILE, NewPersonDlg::OnFindFile)
    EVT_RADIOBUTTON(NewPersonDlg::ID_WXRADIOBUTTON1, NewPersonDlg::OnModeButton)
    EVT_RADIOBUTTON(NewPersonDlg::ID_WXRADIOBUTTON2, NewPersonDlg::OnModeButton)
    EVT_UPDATE_UI(NewPersonDlg::ID_WXEDIT_NAME, NewPersonDlg::OnNameUpdateUI)
wxEND_EVENT_TABLE();
// clang-format on

NewPersonDlg::NewPersonDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                           const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog"), m_models(KnownDeviceModels())
{
    // The initialiser list has already filled m_models, which the controls' set-up reads for the
    // model box and its width.
    CreateGUIControls();
}

DeviceProbe NewPersonDlg::SetDeviceProbe(DeviceProbe probe)
{
    // The old probe is handed back in the same step that installs the new one, so a caller can
    // restore it later.
    return std::exchange(Probe(), std::move(probe));
}

// The controls are children of the dialog, which destroys them with itself, so the raw pointers
// are never deleted here. SetMode and FillPortsAndModels dereference them and therefore have to
// come after the last one is created.
void NewPersonDlg::CreateGUIControls()
{
    SetTitle("New Session");
    SetIcon(wxNullIcon);
    SetSize(702, 607);
    Centre(wxBOTH);

    // GTK's chooser wants an absolute folder to start in.
    wxFileName dataDir = wxFileName::DirName(DataDirectory());
    dataDir.MakeAbsolute();
    // Created once and shown again by OnFindFile at each press. It is also a child of this dialog,
    // which matters to the font loop below.
    WxOpenFileDialog =
        new wxFileDialog(this, "Choose a file", dataDir.GetPath(), "", kSessionWildcard, wxFD_OPEN,
                         wxDefaultPosition, wxDefaultSize, "filedlg");
    // GTK's chooser ignores the name given at creation.
    WxOpenFileDialog->SetName("filedlg");

    // Created in the order of the keyboard's tab order.
    const long entry = wxTE_PROCESS_ENTER;
    // Read-only boxes accept nothing but their own entries, so OnOk reads either a listed text or,
    // with nothing selected, an empty one.
    const long choice = wxCB_READONLY | wxTE_PROCESS_ENTER;
    WxComboBox3 = new wxComboBox(this, ID_WXCOMBOBOX3, "", wxPoint(521, 170), wxSize(74, 24), 0,
                                 nullptr, choice, wxDefaultValidator, "WxComboBox3");
    WxStaticText8 = new wxStaticText(this, ID_WXSTATICTEXT8, "Sex", wxPoint(85, 174), wxDefaultSize,
                                     0, "WxStaticText8");
    WxStaticText7 = new wxStaticText(this, ID_WXSTATICTEXT7, "Connection", wxPoint(367, 174),
                                     wxDefaultSize, 0, "WxStaticText7");
    WxStaticText6 = new wxStaticText(this, ID_WXSTATICTEXT6, "File Name", wxPoint(186, 329),
                                     wxDefaultSize, 0, "WxStaticText6");
    WxStaticText5 = new wxStaticText(this, ID_WXSTATICTEXT5, "Comments", wxPoint(74, 220),
                                     wxDefaultSize, 0, "WxStaticText5");
    WxStaticText4 = new wxStaticText(this, ID_WXSTATICTEXT4, "Height", wxPoint(367, 92),
                                     wxDefaultSize, 0, "WxStaticText4");
    WxStaticText3 = new wxStaticText(this, ID_WXSTATICTEXT3, "Weight", wxPoint(367, 132),
                                     wxDefaultSize, 0, "WxStaticText3");
    WxStaticText2 = new wxStaticText(this, ID_WXSTATICTEXT2, "Age", wxPoint(85, 132), wxDefaultSize,
                                     0, "WxStaticText2");
    WxButtonCancel = new wxButton(this, ID_WXBUTTONCANCEL, "Cancel", wxPoint(426, 512),
                                  wxSize(92, 31), 0, wxDefaultValidator, "WxButtonCancel");
    WxButton1 = new wxButton(this, ID_WXBUTTON1, "OK", wxPoint(172, 512), wxSize(93, 31), 0,
                             wxDefaultValidator, "WxButton1");
    WxEdit_ReviewFile =
        new wxTextCtrl(this, ID_WXEDIT_REVIEWFILE, "", wxPoint(233, 442), wxSize(299, 24),
                       wxTE_READONLY | entry, wxDefaultValidator, "WxEdit_ReviewFile");
    WxButton_FindFile = new wxButton(this, ID_WXBUTTON_FINDFILE, "FindFile", wxPoint(96, 436),
                                     wxSize(100, 33), 0, wxDefaultValidator, "WxButton_FindFile");
    WxEdit_NAME = new wxTextCtrl(this, ID_WXEDIT_NAME, "", wxPoint(150, 89), wxSize(161, 24), entry,
                                 wxDefaultValidator, "WxEdit_NAME");
    WxEdit_Height = new wxTextCtrl(this, ID_WXEDIT_HEIGHT, "", wxPoint(433, 89), wxSize(161, 24),
                                   entry, wxDefaultValidator, "WxEdit_Height");
    WxEdit_Age = new wxTextCtrl(this, ID_WXEDIT_AGE, "", wxPoint(150, 129), wxSize(161, 26), entry,
                                wxDefaultValidator, "WxEdit_Age");
    WxEdit_Weight = new wxTextCtrl(this, ID_WXEDIT_WEIGHT, "", wxPoint(433, 129), wxSize(161, 26),
                                   entry, wxDefaultValidator, "WxEdit_Weight");
    const wxString sexes[] = {"male", "female"};
    // No entry is selected at the start and nothing later selects one, so m_sexText stays empty
    // unless the user picks.
    WxComboBox2 = new wxComboBox(this, ID_WXCOMBOBOX2, "", wxPoint(150, 170), wxSize(160, 24), 2,
                                 sexes, choice, wxDefaultValidator, "WxComboBox2");
    WxComboBox1 = new wxComboBox(this, ID_WXCOMBOBOX1, "", wxPoint(434, 170), wxSize(74, 24), 0,
                                 nullptr, choice, wxDefaultValidator, "WxComboBox1");
    WxEdit5 = new wxTextCtrl(this, ID_WXEDIT5, "", wxPoint(75, 245), wxSize(542, 65),
                             wxTE_MULTILINE, wxDefaultValidator, "WxEdit5");
    wxCheckSave = new wxCheckBox(this, ID_WXCHECKSAVE, "Save", wxPoint(82, 325), wxSize(92, 23), 0,
                                 wxDefaultValidator, "wxCheckSave");
    WxEditFile = new wxTextCtrl(this, ID_WXEDITFILE, "", wxPoint(286, 324), wxSize(161, 26), entry,
                                wxDefaultValidator, "WxEditFile");
    WxStaticText1 = new wxStaticText(this, ID_WXSTATICTEXT1, "Name", wxPoint(85, 92), wxDefaultSize,
                                     0, "WxStaticText1");
    // wxRB_GROUP starts a new group and the following radio button, without the flag, joins it.
    // That makes the two exclude each other, so they must be created in this order.
    WxRadioButton1 =
        new wxRadioButton(this, ID_WXRADIOBUTTON1, "New  Session", wxPoint(140, 25),
                          wxSize(150, 22), wxRB_GROUP, wxDefaultValidator, "WxRadioButton1");
    WxRadioButton2 = new wxRadioButton(this, ID_WXRADIOBUTTON2, "Review", wxPoint(394, 25),
                                       wxSize(150, 22), 0, wxDefaultValidator, "WxRadioButton2");
    // The boxes are siblings of the controls they frame, not their parents. No pointer is kept,
    // and the font loop reaches them through GetChildren().
    new wxStaticBox(this, ID_NEWSESSION_GROUPBOX, "NewSession", wxPoint(39, 57), wxSize(615, 322),
                    0, "groupBox");
    new wxStaticBox(this, ID_REVIEW_GROUPBOX, "Review", wxPoint(39, 401), wxSize(613, 100), 0,
                    "groupBox");

    const wxFont font(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      "Tahoma");
    // The file chooser is among the children too; as a top-level window it is passed over and
    // keeps its own font.
    for (wxWindow* control : GetChildren()) {
        if (!control->IsTopLevel())
            control->SetFont(font);
    }
    WxStaticText4->SetLabel("Height /cm");
    WxStaticText3->SetLabel("Weight /kg");

    // Setting a radio button from code sends no event, so OnModeButton does not run and SetMode
    // has to be called by hand.
    WxRadioButton1->SetValue(true);
    WxRadioButton2->SetValue(false);
    SetMode(true);
    wxCheckSave->SetValue(true);
    // Has to follow SetMode(true): when no device is found it changes to review mode, and the
    // reverse order would undo that.
    FillPortsAndModels();
    // Every download is saved; the box only carries that choice to the frame.
    wxCheckSave->Hide();

    // The port box must show the last port there can be, whatever the probe found.
    LongestContent longest = {{WxComboBox1, "COM31"}, {WxComboBox2, "female"}};
    // Any model may be selected later, so every name counts towards the box's width, not just the
    // first.
    for (const auto& model : m_models)
        longest.push_back({WxComboBox3, model.first});
    FitControlsToContent(*this, longest);
    // Centred again because the fit may have changed the size set at the top.
    Centre(wxBOTH);
}

// Runs during construction, so the dialog cannot appear until the probe has returned.
void NewPersonDlg::FillPortsAndModels()
{
    WxComboBox1->Clear();
    WxComboBox3->Clear();
    for (const auto& model : m_models)
        WxComboBox3->Append(model.first);

    std::vector<int> ports;
    // An empty std::function tests false and would throw if called, hence the choice before the
    // call.
    const bool found = Probe() ? Probe()(ports) : ProbeDevices(ports);
    if (found) {
        // Port 3 is listed as "COM3"; OnOk passes that text to the check, which gives back the
        // number.
        for (int port : ports)
            WxComboBox1->Append(wxString::Format("COM%d", port));
    } else {
        // The user has to dismiss this message before construction goes on. Review is then
        // preselected, but the New Session button stays usable, and choosing it shows an empty
        // port box.
        ShowUserMessage(NoDeviceMessage(), "Message", wxOK | wxCENTRE);
        WxRadioButton2->SetValue(true);
        SetMode(false);
    }

    // An empty box has no first entry to select.
    if (!WxComboBox1->IsListEmpty())
        WxComboBox1->SetSelection(0);
    if (!WxComboBox3->IsListEmpty())
        WxComboBox3->SetSelection(0);
}

// Only enables, disables and moves the focus: texts are kept, so switching back and forth loses
// nothing. The radio buttons are not touched, so code that changes mode without a click must set
// them as well.
void NewPersonDlg::SetMode(bool isNewSession)
{
    wxWindow* const newSessionControls[] = {WxEdit_NAME, WxEdit_Age,  WxEdit_Height, WxEdit_Weight,
                                            WxComboBox2, WxComboBox1, WxComboBox3,   WxEdit5,
                                            wxCheckSave, WxEditFile};
    for (wxWindow* control : newSessionControls)
        control->Enable(isNewSession);
    WxButton_FindFile->Enable(!isNewSession);
    WxEdit_ReviewFile->Enable(!isNewSession);
    // The focus moves last, since a disabled control cannot take it.
    if (isNewSession)
        WxEdit_NAME->SetFocus();
    else
        WxButton_FindFile->SetFocus();
}

// For "Ann" at 21:05 this gives "Ann_", eight digits of date and then "2105"; an empty name leaves
// the underscore in front. The stamp stops at the minute, so two calls within one minute with the
// same name give the same result.
wxString NewPersonDlg::NamedNow() const
{
    const wxDateTime now(static_cast<time_t>(WallClockNow()));
    return WxEdit_NAME->GetValue() + now.Format("_%Y%m%d%H%M");
}

// Update events come again and again while the program is idle, so the handler must leave the file
// name alone when nothing has changed.
void NewPersonDlg::OnNameUpdateUI(wxUpdateUIEvent& WXUNUSED(event))
{
    // A file name the user clears is filled again at the next event. Once filled, its time is not
    // refreshed until the patient name changes.
    if (WxEditFile->IsEmpty())
        WxEditFile->ChangeValue(NamedNow());
    // A new patient name replaces the file name, even one the user typed.
    const wxString name = WxEdit_NAME->GetValue();
    if (name != m_nameSeen) {
        WxEditFile->ChangeValue(NamedNow());
        // Without this the next event would see the same difference and overwrite whatever the
        // user types into the file name afterwards.
        m_nameSeen = name;
    }
}

void NewPersonDlg::OnModeButton(wxCommandEvent& WXUNUSED(event))
{
    // Both radio buttons lead here, so the first one's state is asked instead of looking at which
    // sent the event.
    SetMode(WxRadioButton1->GetValue());
}

void NewPersonDlg::OnFindFile(wxCommandEvent& WXUNUSED(event))
{
    // The box is read-only for the user, so the path comes from this chooser; cancelling keeps the
    // path chosen before.
    if (WxOpenFileDialog->ShowModal() == wxID_OK)
        WxEdit_ReviewFile->SetValue(WxOpenFileDialog->GetPath());
}

void NewPersonDlg::OnOk(wxCommandEvent& WXUNUSED(event))
{
    m_isNewSession = WxRadioButton1->GetValue();
    m_save = wxCheckSave->GetValue();
    m_patientName = WxEdit_NAME->GetValue();
    m_ageText = WxEdit_Age->GetValue();
    m_heightText = WxEdit_Height->GetValue();
    m_weightText = WxEdit_Weight->GetValue();
    m_comments = WxEdit5->GetValue();
    m_sexText = WxComboBox2->GetValue();
    m_portNumber = 0;

    // OK may arrive before an update event has refilled a cleared box, so the default is applied
    // here too, ahead of the read into entries.
    if (m_isNewSession && WxEditFile->IsEmpty())
        WxEditFile->ChangeValue(NamedNow());

    NewSessionEntries entries;
    entries.isNewSession = m_isNewSession;
    entries.age = m_ageText;
    entries.height = m_heightText;
    entries.weight = m_weightText;
    entries.port = WxComboBox1->GetValue();
    entries.model = WxComboBox3->GetValue();
    // The mode decides which box counts; text left in the other one is ignored.
    entries.fileName = m_isNewSession ? WxEditFile->GetValue() : WxEdit_ReviewFile->GetValue();

    const NewSessionCheck check = CheckNewSessionEntries(entries, m_models, DataDirectory());
    m_portNumber = check.portNumber;
    m_baudRate = check.baudRate;
    m_fileName = entries.fileName;
    // A refusal leaves the dialog open with everything as typed, to be corrected. The members
    // already hold the refused entries by then, so they mean something only after wxID_OK.
    if (!check.Accepted()) {
        ShowUserMessage(check.message, "Message", wxOK | wxCENTRE);
        return;
    }
    Finish(wxID_OK);
}

void NewPersonDlg::OnCancel(wxCommandEvent& WXUNUSED(event))
{
    Finish(wxID_CANCEL);
}

void NewPersonDlg::OnClose(wxCloseEvent& WXUNUSED(event))
{
    // The event is not skipped, so closing the window counts as Cancel and the dialog object is
    // left to its owner.
    Finish(wxID_CANCEL);
}

void NewPersonDlg::Finish(int code)
{
    // Set before the test so that GetReturnCode() gives the code either way; EndModal may be
    // called only while ShowModal is running.
    SetReturnCode(code);
    if (IsModal())
        EndModal(code);
}
