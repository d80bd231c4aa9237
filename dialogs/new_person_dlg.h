#pragma once

#include "data/new_session_entries.h"
#include "data/scoped_override.h"

#include <cstdint>
#include <functional>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Finds the ports that lead to the oximeter: fills `ports` and gives true when there
// is at least one.
using DeviceProbe = std::function<bool(std::vector<int>& ports)>;

// "New Session": either the patient's data, the port and model of a download and the
// name to save it under, or the session file to review. The frame reads the
// accessors after ShowModal() gave wxID_OK.
class NewPersonDlg : public wxDialog
{
public:
    enum ControlId
    {
        ID_WXBUTTON1 = 1004, // OK
        ID_WXBUTTONCANCEL = 1005,
        ID_WXRADIOBUTTON1 = 1007, // New Session
        ID_WXRADIOBUTTON2 = 1008, // Review
        ID_NEWSESSION_GROUPBOX = 1010,
        ID_REVIEW_GROUPBOX = 1011,
        ID_WXSTATICTEXT1 = 1012, // Name
        ID_WXSTATICTEXT2 = 1013, // Age
        ID_WXSTATICTEXT3 = 1014, // Weight
        ID_WXSTATICTEXT4 = 1015, // Height
        ID_WXSTATICTEXT5 = 1016, // Comments
        ID_WXEDIT_NAME = 1017,
        ID_WXEDIT_AGE = 1018,
        ID_WXEDIT_HEIGHT = 1020,
        ID_WXEDIT_WEIGHT = 1021,
        ID_WXEDIT5 = 1022, // comments
        ID_WXCHECKSAVE = 1023,
        ID_WXSTATICTEXT6 = 1025, // File Name
        ID_WXEDITFILE = 1026,
        ID_WXEDIT_REVIEWFILE = 1027,
        ID_WXBUTTON_FINDFILE = 1029,
        ID_WXCOMBOBOX1 = 1031,   // port
        ID_WXSTATICTEXT7 = 1033, // Connection
        ID_WXSTATICTEXT8 = 1035, // Sex
        ID_WXCOMBOBOX2 = 1037,   // sex
        ID_WXCOMBOBOX3 = 1038,   // model
    };

    NewPersonDlg(wxWindow* parent, wxWindowID id = 10001, const wxString& title = "New Session",
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    // The probe the next dialogs run when they are built; an empty one restores
    // ProbeDevices. Lets tests stand in for the oximeter. Returns the probe it
    // replaced.
    static DeviceProbe SetDeviceProbe(DeviceProbe probe);

    // True: the new-session controls are usable; false: the review controls.
    void SetMode(bool isNewSession);

    bool IsNewSession() const { return m_isNewSession; }
    bool IsSaveOn() const { return m_save; }
    int32_t GetPortNumber() const { return m_portNumber; }
    int32_t GetBaudRate() const { return m_baudRate; }
    // The base name of the new session's files, or the path of the file to review.
    const wxString& GetFileName() const { return m_fileName; }
    const wxString& GetPatientName() const { return m_patientName; }
    const wxString& GetAgeText() const { return m_ageText; }
    const wxString& GetHeightText() const { return m_heightText; }
    const wxString& GetWeightText() const { return m_weightText; }
    const wxString& GetSexText() const { return m_sexText; }
    const wxString& GetComments() const { return m_comments; }

private:
    friend class NewPersonDlgTestAccess;

    wxFileDialog* WxOpenFileDialog = nullptr;
    wxComboBox* WxComboBox3 = nullptr;
    wxStaticText* WxStaticText8 = nullptr;
    wxStaticText* WxStaticText7 = nullptr;
    wxStaticText* WxStaticText6 = nullptr;
    wxStaticText* WxStaticText5 = nullptr;
    wxStaticText* WxStaticText4 = nullptr;
    wxStaticText* WxStaticText3 = nullptr;
    wxStaticText* WxStaticText2 = nullptr;
    wxButton* WxButtonCancel = nullptr;
    wxButton* WxButton1 = nullptr;
    wxTextCtrl* WxEdit_ReviewFile = nullptr;
    wxButton* WxButton_FindFile = nullptr;
    wxTextCtrl* WxEdit_NAME = nullptr;
    wxTextCtrl* WxEdit_Height = nullptr;
    wxTextCtrl* WxEdit_Age = nullptr;
    wxTextCtrl* WxEdit_Weight = nullptr;
    wxComboBox* WxComboBox2 = nullptr;
    wxComboBox* WxComboBox1 = nullptr;
    wxTextCtrl* WxEdit5 = nullptr;
    wxCheckBox* wxCheckSave = nullptr;
    wxTextCtrl* WxEditFile = nullptr;
    wxStaticText* WxStaticText1 = nullptr;
    wxRadioButton* WxRadioButton1 = nullptr;
    wxRadioButton* WxRadioButton2 = nullptr;

    void CreateGUIControls();
    void FillPortsAndModels();

    void OnClose(wxCloseEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnFindFile(wxCommandEvent& event);
    void OnModeButton(wxCommandEvent& event);
    void OnNameUpdateUI(wxUpdateUIEvent& event);
    // The patient name with the current local time, the default file name.
    wxString NamedNow() const;
    // Ends the modal loop with `code`; outside one (a test driving the dialog), only
    // records the code.
    void Finish(int code);

    int32_t m_portNumber = 0;
    int32_t m_baudRate = 0;
    bool m_isNewSession = true;
    bool m_save = true;
    wxString m_patientName;
    wxString m_ageText;
    wxString m_heightText;
    wxString m_weightText;
    wxString m_comments;
    wxString m_fileName;
    wxString m_sexText;
    DeviceModels m_models;
    // The patient name the file name was last derived from.
    wxString m_nameSeen;

    wxDECLARE_EVENT_TABLE();
};

// The device probe replaced for the guard's lifetime.
using ScopedDeviceProbe = ScopedOverride<DeviceProbe, &NewPersonDlg::SetDeviceProbe>;
