/*
 * Prints and previews a two-hour recording from the main frame and checks the page counts, the
 * data given to the printouts and the ways a user can back out. Most tests press the Print button
 * and answer the dialogs that follow through wxTEST_DIALOG, which expects them in the order
 * listed. A preview is then found among the top-level windows and its printouts are reached
 * through its control bar. The last two tests drive MyPrintout directly, one with a recorder in
 * place of the page renderer.
 */
#include "app/velora_frm.h"
#include "dialogs/graph_setting.h"
#include "app/my_printout.h"
#include "app/print_driver.h"
#include "dialogs/print_option_dlg.h"
#include "report/report_page.h"
#include "plotting/report_page_count.h"
#include "tests/support/frame_fixture.h"
#include "tests/dialogs/graph_setting_test_access.h"
#include "tests/support/gui_test.h"
#include "tests/dialogs/print_option_dlg_test_access.h"
#include "tests/support/session_builder.h"
#include "tests/support/session_file_builder.h"

#include <gtest/gtest.h>

#include <vector>

#include <wx/dcmemory.h>
#include <wx/print.h>

namespace {

// A main frame showing a two-hour recording.
class PrintingTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        // The base fixture creates the frame that the file is opened in, so it runs first. The
        // recording goes through a real file, which gives the frame its patient header and its
        // one-hour window as opening a file does.
        FrameFixture::SetUp();
        std::vector<Sample> samples = RampSamples(7200);
        SessionHeader header = HeaderFor(samples);
        header.SetPatientName("Smith");
        const std::string path = TempPath("printing.velR");
        WriteBytes(path, SessionFileBytes(header, samples));
        ASSERT_TRUE(m_frame->OpenReviewFile(path));
    }
    void TearDown() override
    {
        // Closed as the user closes it: that also gives the other windows back.
        while (wxPreviewFrame* preview = OpenPreview()) {
            // Close(true) cannot be vetoed. The window is destroyed later, from the event loop, so
            // events are pumped before the next search; OpenPreview also skips windows already
            // marked for deletion, which lets the loop end.
            preview->Close(true);
            PumpEvents();
        }
        FrameFixture::TearDown();
    }

    // Answers Print Settings with a report and a button.
    static ExpectDialog<PrintOptionDlg> Choose(int reportType, int button)
    {
        // The handler runs when the dialog is shown, after Choose has returned, so both arguments
        // are captured by value.
        return ExpectDialog<PrintOptionDlg>([reportType, button](PrintOptionDlg& d) {
            PrintOptionDlgTestAccess(d).Radio(reportType)->SetValue(true);
            return PressButton(d, button);
        });
    }

    // Presses the frame's Print button and answers Print Settings.
    void PrintWith(int reportType, int button)
    {
        // Expects exactly one dialog. A further question or message box fails the test, so callers
        // also check that none appears.
        wxTEST_DIALOG(Click(ID_PRINT), Choose(reportType, button));
        PumpEvents();
    }

    // Returns the first preview not being deleted, or null, which the tests use as the sign that
    // no preview is open.
    static wxPreviewFrame* OpenPreview()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* preview = dynamic_cast<wxPreviewFrame*>(window))
                if (!preview->IsBeingDeleted())
                    return preview;
        return nullptr;
    }

    // The preview a preview window shows, reached through its control bar.
    static wxPrintPreviewBase* PreviewOf(wxPreviewFrame* frame)
    {
        for (wxWindow* child : frame->GetChildren())
            if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child))
                return bar->GetPrintPreview();
        return nullptr;
    }
};

} // namespace

TEST_F(PrintingTest, PreviewOfAFullStudyPrintsThreeWindowsAPage)
{
    EXPECT_TRUE(ToolbarControl(ID_PRINT)->IsEnabled());
    m_frame->SetViewSpan(600);
    PrintWith(ReportFullStudy, PrintOptionDlg::ID_WXBUTTON2);

    EXPECT_EQ(Inside().ReportType(), ReportFullStudy);
    // A page takes three windows: 3 * 600 = 1800 samples, and 7200 / 1800 = 4.
    EXPECT_EQ(Inside().PrintPages(), 4) << "7200 samples, 1800 a page";
    wxPreviewFrame* frame = OpenPreview();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "SpO2 Report Print Preview");
    EXPECT_EQ(frame->GetName(), "frame");
    EXPECT_EQ(frame->GetParent(), m_frame);
    wxPrintPreviewBase* preview = PreviewOf(frame);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetMinPage(), 1);
    EXPECT_EQ(preview->GetMaxPage(), 4);
    EXPECT_EQ(preview->GetPrintout()->GetTitle(), "SpO2 Report");
    EXPECT_TRUE(preview->GetPrintout()->HasPage(4));
    EXPECT_FALSE(preview->GetPrintout()->HasPage(5));
    EXPECT_EQ(preview->GetPrintoutForPrinting()->GetTitle(), "SpO2 Report");

    // The pages of both printouts are drawn from what the frame shows, with the page
    // count just found.
    for (wxPrintout* printout : {preview->GetPrintout(), preview->GetPrintoutForPrinting()}) {
        // The preview holds one printout for the screen and another for printing from its window.
        // Both need the same source, or the printed report would differ from the one previewed.
        auto* mine = dynamic_cast<MyPrintout*>(printout);
        ASSERT_NE(mine, nullptr);
        const ReportSource& source = mine->Source();
        // Compares addresses: the printout refers to the frame's own session and header, so these
        // must outlive it.
        EXPECT_EQ(source.session, &Inside().Session());
        EXPECT_EQ(source.header, &Inside().Patient());
        EXPECT_EQ(source.windowFirst, 0u);
        // The end is one past the last sample shown, so 600 - 0 is the window's length.
        EXPECT_EQ(source.windowLast, 600u);
        EXPECT_EQ(source.pageCount, 4);
        EXPECT_EQ(source.graphRanges, Inside().PrintedGraphRanges());
    }

    frame->Close(true);
    PumpEvents();
    EXPECT_EQ(OpenPreview(), nullptr);
    EXPECT_TRUE(m_frame->IsEnabled()) << "closing the preview gives the main frame back";
}

TEST_F(PrintingTest, PageCountFollowsTheViewsTimeScale)
{
    // The first hour, as the view shows a file after opening it: one page.
    PrintWith(ReportFullStudy, PrintOptionDlg::ID_WXBUTTON2);
    // Three windows of 3600 samples cover 10800, more than the 7200 recorded, so one page is
    // enough.
    EXPECT_EQ(Inside().PrintPages(), 1);
    ASSERT_NE(OpenPreview(), nullptr);
    EXPECT_EQ(PreviewOf(OpenPreview())->GetMaxPage(), 1);
    OpenPreview()->Close(true);
    PumpEvents();

    // Every other report has one page, whatever the window.
    m_frame->SetViewSpan(60);
    // A full study at this span would need 7200 / 180 = 40 pages, so a count of 1 can only come
    // from the report type.
    PrintWith(ReportStripChart, PrintOptionDlg::ID_WXBUTTON2);
    EXPECT_EQ(Inside().ReportType(), ReportStripChart);
    EXPECT_EQ(Inside().PrintPages(), 1);
    OpenPreview()->Close(true);
    PumpEvents();

    // The fifth report's type survives the dialog's code (128 + 4).
    PrintWith(ReportStandardIndices, PrintOptionDlg::ID_WXBUTTON2);
    EXPECT_EQ(Inside().ReportType(), ReportStandardIndices);
    EXPECT_EQ(Inside().PrintPages(), 1);
}

TEST_F(PrintingTest, AReportOfManyPagesIsAskedAboutFirst)
{
    // Ten-second windows of two hours: 240 pages.
    m_frame->SetViewSpan(10);
    const wxString question = "This report has 240 pages.\nDo you want all of them?";
    // The settings are answered with Preview both times; only the answer to the question differs.
    // The refusal comes first, while no preview is open that could be mistaken for a new one.
    wxTEST_DIALOG(Click(ID_PRINT), Choose(ReportFullStudy, PrintOptionDlg::ID_WXBUTTON2),
                  ExpectMessageBox(question, "Previewing", wxID_NO));
    PumpEvents();
    EXPECT_EQ(OpenPreview(), nullptr) << "no means no preview";

    wxTEST_DIALOG(Click(ID_PRINT), Choose(ReportFullStudy, PrintOptionDlg::ID_WXBUTTON2),
                  ExpectMessageBox(question, "Previewing", wxID_YES));
    PumpEvents();
    ASSERT_NE(OpenPreview(), nullptr);
    EXPECT_EQ(PreviewOf(OpenPreview())->GetMaxPage(), 240);
    OpenPreview()->Close(true);
    PumpEvents();

    // Printing asks the same before the print dialog opens, which is then cancelled.
    wxTEST_DIALOG(Click(ID_PRINT), Choose(ReportFullStudy, PrintOptionDlg::ID_WXBUTTON1),
                  ExpectMessageBox(question, "Printing", wxID_YES), wxExpectAny(wxID_CANCEL),
                  ExpectMessageBox("You canceled printing", "Printing"));

    // A one-page report at the same window asks nothing.
    PrintWith(ReportStripChart, PrintOptionDlg::ID_WXBUTTON2);
    // PrintWith allows for the settings dialog alone, so a question about the page count would
    // have failed here.
    EXPECT_NE(OpenPreview(), nullptr);
}

TEST_F(PrintingTest, CancellingPrintSettingsPrintsNothing)
{
    // Neither value is what a full study would leave at this window, which is type ReportFullStudy
    // and 1 page. Any write before the cancel would show.
    Inside().SetReportType(ReportOximetry);
    Inside().SetPrintPages(7);
    PrintWith(ReportFullStudy, PrintOptionDlg::ID_WXBUTTON3);
    EXPECT_EQ(Inside().ReportType(), ReportOximetry);
    EXPECT_EQ(Inside().PrintPages(), 7);
    EXPECT_EQ(OpenPreview(), nullptr);
}

TEST_F(PrintingTest, CancelledPrintDialogIsReported)
{
    // Three dialogs in turn: the settings, the system's print dialog, which is cancelled, and the
    // message about it. The report type and page count are set before the print dialog opens and
    // so outlast its cancelling.
    wxTEST_DIALOG(Click(ID_PRINT), Choose(ReportSummary, PrintOptionDlg::ID_WXBUTTON1),
                  wxExpectAny(wxID_CANCEL), ExpectMessageBox("You canceled printing", "Printing"));
    EXPECT_EQ(Inside().ReportType(), ReportSummary);
    EXPECT_EQ(Inside().PrintPages(), 1);
}

TEST_F(PrintingTest, GraphRangesChosenInPrintSettingsReachTheReport)
{
    // The graph settings open from inside the first handler, while Print Settings is still up. The
    // expectations are listed in the order the dialogs open, not the order they close.
    wxTEST_DIALOG(Click(ID_PRINT), ExpectDialog<PrintOptionDlg>([](PrintOptionDlg& d) {
                      ClickButton(d, PrintOptionDlg::ID_WXBTNGRAPHSETTING);
                      return PressButton(d, PrintOptionDlg::ID_WXBUTTON3);
                  }),
                  ExpectDialog<GraphSetting>([](GraphSetting& g) {
                      // Only the second field is changed, so the other three ranges must come back
                      // as they were: 100, 120 and 50.
                      GraphSettingTestAccess(g).Fields()[1]->SetValue("60");
                      return PressButton(g, GraphSettingTestAccess(g).Ok()->GetId());
                  }));
    EXPECT_EQ(Inside().PrintedGraphRanges(), (GraphRanges{{100, 60, 120, 50}}))
        << "the ranges stay even when the report is cancelled";
    EXPECT_EQ(m_frame->SelectedReportSource().graphRanges, Inside().PrintedGraphRanges());
}

TEST_F(PrintingTest, PrintoutHandsEachPageToTheRendererInPagePixels)
{
    m_frame->SetViewSpan(600);
    Inside().SetPrintPages(4);

    struct Call
    {
        int32_t type;
        wxSize page;
        bool colour;
        int32_t pageNumber;
        ReportSource source;
        double scale;
    };
    // The calls are stored and checked after printing, because the recorder returns nothing and
    // runs inside OnPrintPage.
    std::vector<Call> calls;
    wxPrintData printData;
    // The printout is given the address of printData and looks at it for each page: the colour
    // setting changed between pages 2 and 3 takes effect without a new printout.
    MyPrintout printout("SpO2 Report", 4, m_frame->SelectedReportSource(), ReportFullStudy,
                        &printData);
    // Takes the renderer's place, so the test sees the arguments and the scale set on the device
    // context without drawing a report.
    printout.m_render = [&](int32_t type, wxDC& dc, const wxSize& page, bool colour,
                            int32_t pageNumber, const ReportSource& source) {
        double scaleX = 0, scaleY = 0;
        dc.GetUserScale(&scaleX, &scaleY);
        calls.push_back({type, page, colour, pageNumber, source, scaleX});
    };
    // A preview of an A4 page of a 150-dpi printer, drawn at half its size.
    wxBitmap bitmap(620, 877, 24);
    // The bitmap is half the page each way: 620 / 1240 and 877 / 1754 are both 0.5, the scale
    // expected of the device context.
    wxMemoryDC dc(bitmap);
    printout.SetDC(&dc);
    // wxWidgets sets these sizes and resolutions itself before it asks for a page. Calling
    // OnPrintPage directly means setting them by hand first.
    printout.SetPageSizePixels(1240, 1754);
    printout.SetPaperRectPixels(wxRect(0, 0, 1240, 1754));
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(150, 150);

    printData.SetColour(true);
    EXPECT_TRUE(printout.OnPrintPage(2));
    printData.SetColour(false);
    EXPECT_TRUE(printout.OnPrintPage(3));
    // The device context is destroyed before the printout, which was declared earlier, so the
    // printout must not keep pointing to it.
    printout.SetDC(nullptr);

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].type, ReportFullStudy);
    EXPECT_EQ(calls[0].page, wxSize(1240, 1754)) << "one logical unit is one printer pixel";
    EXPECT_DOUBLE_EQ(calls[0].scale, 0.5);
    EXPECT_EQ(calls[0].pageNumber, 2);
    EXPECT_TRUE(calls[0].colour);
    EXPECT_FALSE(calls[1].colour) << "a printer without colour prints in black";
    EXPECT_EQ(calls[1].pageNumber, 3);
    EXPECT_EQ(calls[1].source.session, &Inside().Session());
    EXPECT_EQ(calls[1].source.windowLast - calls[1].source.windowFirst, 600u);
    EXPECT_EQ(calls[1].source.pageCount, 4);
}

TEST(MyPrintout, PagesRunFromOneToItsCount)
{
    MyPrintout printout;
    EXPECT_EQ(printout.GetTitle(), "SpO2 Report");
    // A count below one is raised to one, so the page range can never be empty.
    printout.SetPageCount(0);
    EXPECT_EQ(printout.GetPageCount(), 1) << "a report has at least one page";
    printout.SetPageCount(3);
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 3);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 3);
    // Pages are numbered from 1, so 0 lies outside the range just as 4 does with three pages.
    EXPECT_FALSE(printout.HasPage(0));
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_TRUE(printout.HasPage(3));
    EXPECT_FALSE(printout.HasPage(4));
    // Without a device context there is nothing to draw on; returning false tells wxWidgets to
    // stop the print job.
    EXPECT_FALSE(printout.OnPrintPage(1)) << "no device context";
}
