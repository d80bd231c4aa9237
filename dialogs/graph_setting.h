#pragma once

#include "plotting/graph_ranges.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// "Graph Setting": the value ranges of the report charts. ShowModal gives 1 after a
// valid "Ok", 0 after "Cancel" or closing; the caller then takes the ranges with
// GetRanges. The dialog edits its own copy: the caller's ranges change only then.
class GraphSetting : public wxDialog
{
public:
    GraphSetting(wxWindow* parent, wxWindowID id = wxID_ANY,
                 const wxString& title = "Graph Setting", const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize,
                 long style = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU);

    void SetRanges(const GraphRanges& ranges);
    // Checks the fields without messages; when they are valid, `ranges` receives them.
    bool GetRanges(GraphRanges& ranges);
    // Checks the four fields; with `showMessages` the first fault is shown in an
    // "Input error" box and an out-of-range field takes the focus with its text
    // selected. When valid the dialog's copy takes the values.
    bool Validate(bool showMessages);
    using wxDialog::Validate;

private:
    friend class GraphSettingTestAccess;

    wxStaticBox* StaticBox1 = nullptr;
    wxStaticText* StaticText1 = nullptr;
    wxTextCtrl* TextCtrl1 = nullptr;
    wxStaticText* StaticText2 = nullptr;
    wxTextCtrl* TextCtrl2 = nullptr;
    wxStaticBox* StaticBox2 = nullptr;
    wxStaticText* StaticText3 = nullptr;
    wxTextCtrl* TextCtrl3 = nullptr;
    wxStaticText* StaticText4 = nullptr;
    wxTextCtrl* TextCtrl4 = nullptr;
    wxButton* Button1 = nullptr;
    wxButton* Button2 = nullptr;

    void PlaceControls();
    void OnButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void Finish(int code);

    GraphRanges m_ranges{{100, 70, 120, 50}};

    wxDECLARE_EVENT_TABLE();
};
