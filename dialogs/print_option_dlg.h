#pragma once

#include "analysis/analysis_criteria.h"
#include "plotting/graph_ranges.h"
#include "plotting/report_page_count.h"

#include <array>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>

// The outcome of the Print Settings dialog: 64 + report type after "Print", 128 +
// report type after "Preview", 0 when cancelled or closed.
constexpr int kPrintSettingsPrint = 64;
constexpr int kPrintSettingsPreview = 128;

// "Print Settings": chooses one of the five reports, shows a picture of a page of
// it, and opens Graph Setting for the ranges of the report charts.
class PrintOptionDlg : public wxDialog
{
public:
    enum ControlId
    {
        ID_WXRADIOBUTTON1 = 1001, // Summary
        ID_WXRADIOBUTTON2 = 1002, // Full Study
        ID_WXRADIOBUTTON3 = 1003, // Oximetry
        ID_WXRADIOBUTTON4 = 1004, // Strip Chart
        ID_WXRADIOBUTTON5 = 1005, // Standard Indices
        ID_WXBUTTON1 = 1006,      // Print
        ID_WXBUTTON2 = 1007,      // Preview
        ID_WXBUTTON3 = 1008,      // Cancel
        ID_STATICBITMAP = 1009,
        ID_WXBTNGRAPHSETTING = 1010,
    };

    // The pictures show the sample recording analysed by `criteria`.
    PrintOptionDlg(wxWindow* parent, const AnalysisCriteria& criteria, wxWindowID id = 1,
                   const wxString& title = "Print Settings", const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize,
                   long style = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX |
                                wxDIALOG_NO_PARENT);

    // The ranges that "Graph Setting" edits: the main frame's. Unset, the button
    // does nothing.
    void SetGraphRanges(GraphRanges* ranges) { m_graphRanges = ranges; }

private:
    friend class PrintOptionDlgTestAccess;

    GraphRanges* m_graphRanges = nullptr;

    wxRadioButton* WxRadioButton1 = nullptr; // Summary
    wxRadioButton* WxRadioButton2 = nullptr; // Full Study
    wxRadioButton* WxRadioButton3 = nullptr; // Oximetry
    wxRadioButton* WxRadioButton4 = nullptr; // Strip Chart
    wxRadioButton* WxRadioButton5 = nullptr; // Standard Indices
    wxButton* WxBtnGraphSetting = nullptr;
    wxButton* WxButton1 = nullptr; // Print
    wxButton* WxButton2 = nullptr; // Preview
    wxButton* WxButton3 = nullptr; // Cancel
    wxStaticBitmap* staticBitmap = nullptr;
    // The page pictures, indexed by report type.
    std::array<wxBitmap, kReportTypeCount> m_previewImages;
    int m_reportType = 0;

    void OnRadio(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnPreview(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnGraphSetting(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    // The report type of the first checked radio button in report order, or the
    // last one taken when none is checked.
    int CheckedReportType() const;
    void Finish(int code);

    wxDECLARE_EVENT_TABLE();
};
