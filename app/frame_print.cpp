#include "app/message_box.h"
#include "app/velora_frm.h"
#include "display/device_display.h"
#include "app/print_driver.h"
#include "dialogs/print_option_dlg.h"
#include "report/report_page.h"
#include "plotting/report_page_count.h"

void VeloraFrm::OnPrint(wxCommandEvent& WXUNUSED(event))
{
    StartReport();
}

void VeloraFrm::StartReport()
{
    PrintOptionDlg dialog(this, m_criteria);
    dialog.SetGraphRanges(&m_graphRanges);
    const int result = dialog.ShowModal();
    if (result == 0)
        return;
    // The low bits below the Print and Preview flags carry the report type.
    m_reportType = result % kPrintSettingsPrint;

    // The pages are drawn from what the view shows now: the print dialog and the
    // preview keep the rest of the program waiting, so nothing changes it meanwhile.
    ReportSource source = SelectedReportSource();
    const uint32_t samples = source.session->StoredCount();
    m_printPages = ReportPageCount(m_reportType, samples, source.windowLast - source.windowFirst);
    source.pageCount = m_printPages;
    const bool print = result / kPrintSettingsPrint == 1;
    if (!ReportWindowAccepted(samples, source, print ? "Printing" : "Previewing"))
        return;
    if (print)
        PrintReport(this, m_printData, m_reportType, m_printPages, source);
    else if (result / kPrintSettingsPrint == 2)
        PreviewReport(this, m_printData, m_reportType, m_printPages, source);
}

bool VeloraFrm::ReportWindowAccepted(uint32_t samples, const ReportSource& source,
                                     const wxString& caption)
{
    switch (CheckReportWindow(m_reportType, samples, source.windowFirst, source.windowLast)) {
    case ReportWindowCheck::EmptyStrip:
        ShowMessageBox("The view shows too little of the recording: its Strip Chart would be "
                       "an empty page.",
                       caption, wxOK | wxICON_INFORMATION);
        return false;
    case ReportWindowCheck::ManyPages:
        // Asked before the print dialog or the preview opens, so that nothing waits
        // on the answer.
        return ShowMessageBox(wxString::Format("This report has %d pages.\nDo you want all "
                                               "of them?",
                                               source.pageCount),
                              caption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION) == wxYES;
    case ReportWindowCheck::Printable:
        break;
    }
    return true;
}

ReportSource VeloraFrm::SelectedReportSource() const
{
    ReportSource source;
    source.session = m_view.m_session.get();
    source.header = &m_view.m_patient;
    source.criteria = m_criteria;
    source.graphRanges = m_graphRanges;
    int first = 0;
    int end = 0;
    m_view.m_display->GetTimeWindow(&first, &end);
    source.windowFirst = static_cast<uint32_t>(std::max(first, 0));
    source.windowLast = std::max(source.windowFirst, static_cast<uint32_t>(std::max(end, 0)));
    source.pageCount = m_printPages;
    return source;
}
