/*
 * Lets the user pick a report by radio button and packs the choice and the chosen action into one
 * return code. The constructor draws the page pictures first, then places the controls by pixel
 * and fits them to their labels. Clicking a radio button only swaps the picture; the report type
 * is read from the buttons when Print or Preview is pressed. Print, Preview, Cancel and the close
 * box end in Finish, while Graph Setting opens a nested dialog and leaves this one open.
 */
#include "dialogs/print_option_dlg.h"

#include "dialogs/dialog_fit.h"
#include "dialogs/graph_setting.h"
#include "report/preview_images.h"
#include "plotting/report_page_count.h"

#include <iterator>

// clang-format off
wxBEGIN_EVENT_TABLE(PrintOptionDlg, wxDialog)
    EVT_CLOSE(PrintOptionDlg::OnClose)
    EVT_RADIOBUTTON(PrintOptionDlg::ID_WXRADIOBUTTON1, PrintOptionDlg::OnRadio)
    EVT_RADIOBUTTON(PrintOptionDlg::ID_WXRADIOBUTTON2, PrintOptionDlg::OnRadio)
    EVT_RADIOBUTTON(PrintOptionDlg::ID_WXRADIOBUTTON3, PrintOptionDlg::OnRadio)
    EVT_RADIOBUTTON(PrintOptionDlg::ID_WXRADIOBUTTON4, PrintOptionDlg::OnRadio)
    EVT_RADIOBUTTON(PrintOptionDlg::ID_WXRADIOBUTTON5, PrintOptionDlg::OnRadio)
    EVT_BUTTON(PrintOptionDlg::ID_WXBUTTON1, PrintOptionDlg::OnPrint)
    EVT_BUTTON(PrintOptionDlg::ID_WXBUTTON2, PrintOptionDlg::OnPreview)
    EVT_BUTTON(PrintOptionDlg::ID_WXBUTTON3, PrintOptionDlg::OnCancel)
    EVT_BUTTON(PrintOptionDlg::ID_WXBTNGRAPHSETTING, PrintOptionDlg::OnGraphSetting)
wxEND_EVENT_TABLE();
// clang-format on

namespace {

// The radio buttons from the top down name these reports.
constexpr int kRadioReport[] = {ReportSummary, ReportFullStudy, ReportOximetry, ReportStripChart,
                                ReportStandardIndices};

} // namespace

PrintOptionDlg::PrintOptionDlg(wxWindow* parent, const AnalysisCriteria& criteria, wxWindowID id,
                               const wxString& title, const wxPoint& pos, const wxSize& size,
                               long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    SetSize(8, 8, 451, 422);
    Centre(wxBOTH);
    // Drawn before the controls, because the static bitmap below is created with one of these
    // pictures.
    m_previewImages = DrawPreviewImages(criteria);

    const wxFont font(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      "Tahoma");
    // wxRB_GROUP starts a group here, and the radio buttons created next without the flag join it,
    // so checking one clears the others.
    WxRadioButton1 =
        new wxRadioButton(this, ID_WXRADIOBUTTON1, "Summary Report", wxPoint(40, 30),
                          wxSize(116, 13), wxRB_GROUP, wxDefaultValidator, "WxRadioButton1");
    WxRadioButton2 =
        new wxRadioButton(this, ID_WXRADIOBUTTON2, "Full Study Report", wxPoint(40, 60),
                          wxSize(124, 13), 0, wxDefaultValidator, "WxRadioButton2");
    WxRadioButton3 = new wxRadioButton(this, ID_WXRADIOBUTTON3, "Oximetry Report", wxPoint(40, 90),
                                       wxSize(115, 13), 0, wxDefaultValidator, "WxRadioButton3");
    WxRadioButton4 =
        new wxRadioButton(this, ID_WXRADIOBUTTON4, "Strip Chart Report", wxPoint(40, 120),
                          wxSize(122, 13), 0, wxDefaultValidator, "WxRadioButton4");
    WxRadioButton4->SetToolTip("Analysis current screen data");
    // The standard indices come after the four reports, in the free row below them.
    WxRadioButton5 =
        new wxRadioButton(this, ID_WXRADIOBUTTON5, "Standard Indices Report", wxPoint(40, 150),
                          wxSize(122, 13), 0, wxDefaultValidator, "WxRadioButton5");
    WxBtnGraphSetting = new wxButton(this, ID_WXBTNGRAPHSETTING, "Graph Setting", wxPoint(40, 220),
                                     wxSize(101, 25), 0, wxDefaultValidator, "WxBtnGraphSetting");
    WxButton1 = new wxButton(this, ID_WXBUTTON1, "Print", wxPoint(40, 280), wxSize(56, 22), 0,
                             wxDefaultValidator, "WxButton1");
    WxButton2 = new wxButton(this, ID_WXBUTTON2, "Preview", wxPoint(190, 280), wxSize(56, 22), 0,
                             wxDefaultValidator, "WxButton2");
    WxButton3 = new wxButton(this, ID_WXBUTTON3, "Cancel", wxPoint(340, 280), wxSize(56, 22), 0,
                             wxDefaultValidator, "WxButton3");
    staticBitmap =
        new wxStaticBitmap(this, ID_STATICBITMAP, m_previewImages[ReportSummary], wxPoint(240, 20),
                           wxSize(kPreviewImageWidth, kPreviewImageHeight), 0, "staticBitmap");
    staticBitmap->SetToolTip("Demo report preview");
    // SetValue sends no radio event, so OnRadio does not run; the bitmap was created with the
    // summary picture to match this choice.
    WxRadioButton1->SetValue(true);

    for (wxWindow* control : GetChildren()) {
        // The font goes in first, since a control's best size depends on it.
        control->SetFont(font);
        GiveBestSize(*control);
    }
    SetSize(450, 360);
    GrowToFitChildren(*this, 16);
}

int PrintOptionDlg::CheckedReportType() const
{
    const wxRadioButton* radios[] = {WxRadioButton1, WxRadioButton2, WxRadioButton3, WxRadioButton4,
                                     WxRadioButton5};
    // Types are tried in ascending order and matched to buttons through kRadioReport, so the
    // buttons need not stand in the order of the type values.
    for (int type = ReportSummary; type < kReportTypeCount; ++type) {
        for (size_t i = 0; i < std::size(radios); ++i)
            if (kRadioReport[i] == type && radios[i]->GetValue())
                return type;
    }
    return m_reportType;
}

void PrintOptionDlg::Finish(int code)
{
    // The code is stored even when the dialog is not modal, a state in which EndModal must not be
    // called.
    SetReturnCode(code);
    if (IsModal())
        EndModal(code);
}

void PrintOptionDlg::OnRadio(wxCommandEvent& event)
{
    // The control ids must stay consecutive and in the order of kRadioReport: id 1004 gives 1004 -
    // 1001 = 3, the entry for the strip chart.
    const int radio = event.GetId() - ID_WXRADIOBUTTON1;
    staticBitmap->SetBitmap(m_previewImages[static_cast<size_t>(kRadioReport[radio])]);
}

void PrintOptionDlg::OnPrint(wxCommandEvent& WXUNUSED(event))
{
    m_reportType = CheckedReportType();
    // Report type 2 gives 64 + 2 = 66 here and 128 + 2 = 130 in OnPreview, so types must stay
    // below 64 to keep the two ranges apart.
    Finish(kPrintSettingsPrint + m_reportType);
}

void PrintOptionDlg::OnPreview(wxCommandEvent& WXUNUSED(event))
{
    m_reportType = CheckedReportType();
    Finish(kPrintSettingsPreview + m_reportType);
}

void PrintOptionDlg::OnCancel(wxCommandEvent& WXUNUSED(event))
{
    Finish(0);
}

void PrintOptionDlg::OnClose(wxCloseEvent& WXUNUSED(event))
{
    // Closing counts as Cancel.
    Finish(0);
}

void PrintOptionDlg::OnGraphSetting(wxCommandEvent& WXUNUSED(event))
{
    if (m_graphRanges == nullptr)
        return;
    // The nested dialog starts from a copy; the shared ranges are written only after it ends with
    // a code other than 0.
    GraphRanges ranges = *m_graphRanges;
    GraphSetting dialog(this);
    dialog.SetRanges(ranges);
    if (dialog.ShowModal() != 0)
        dialog.GetRanges(*m_graphRanges);
}
