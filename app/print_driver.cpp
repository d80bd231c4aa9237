#include "app/print_driver.h"

#include "app/my_printout.h"

#include <algorithm>

#include <wx/msgdlg.h>
#include <wx/print.h>

namespace {

void ShowPrintFailure()
{
    if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        wxMessageBox("There was a problem printing.\nPerhaps your current printer is not set "
                     "correctly?",
                     "Printing", wxOK | wxICON_INFORMATION, nullptr);
    else
        wxMessageBox("You canceled printing", "Printing", wxOK | wxICON_INFORMATION, nullptr);
}

} // namespace

void PrintReport(wxWindow* parent, wxPrintData& printData, int32_t reportType, int32_t pages,
                 const ReportSource& source)
{
    wxPrintDialogData dialogData(printData);
    wxPrinter printer(&dialogData);
    MyPrintout printout("SpO2 Report", std::max(pages, 1), source, reportType, &printData);

    // GTK's print dialog is one step with the printing: asked on its own, as
    // wxPrinter::PrintDialog, it never hands back a device context, so a report
    // printed in two steps would never print and would be taken for a cancel. The
    // printer therefore shows its dialog and prints in the same call; the user's
    // choices (printer, paper, orientation) come back with its print data.
    if (printer.Print(parent, &printout, true))
        printData = printer.GetPrintDialogData().GetPrintData();
    else
        ShowPrintFailure();
}

wxPreviewFrame* PreviewReport(wxWindow* parent, const wxPrintData& printData, int32_t reportType,
                              int32_t pages, const ReportSource& source)
{
    wxPrintDialogData dialogData(printData);
    auto* shown = new MyPrintout("SpO2 Report", 1, source, reportType, &printData);
    auto* forPrinting = new MyPrintout("SpO2 Report", 1, source, reportType, &printData);
    auto* preview = new wxPrintPreview(shown, forPrinting, &dialogData);
    if (!preview->IsOk()) {
        delete preview;
        wxMessageBox("There was a problem previewing.\nPerhaps your current printer is not set "
                     "correctly?",
                     "Previewing", wxOK | wxICON_INFORMATION, nullptr);
        return nullptr;
    }
    shown->SetPageCount(std::max(pages, 1));
    forPrinting->SetPageCount(std::max(pages, 1));

    auto* frame =
        new wxPreviewFrame(preview, parent, "SpO2 Report Print Preview", wxPoint(100, 100),
                           wxSize(600, 650), wxDEFAULT_FRAME_STYLE, "frame");
    frame->Centre(wxBOTH);
    frame->Initialize();
    frame->Show(true);
    return frame;
}
