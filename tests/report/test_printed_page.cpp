#include "data/session_data.h"
#include "data/session_header.h"
#include "app/print_driver.h"
#include "plotting/report_page_count.h"
#include "report/report_pdf.h"
#include "tests/data/temp_dir.h"
#include "tests/support/gui_test.h"
#include "tests/support/session_builder.h"
#include "tests/support/shell_output.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <wx/gtk/print.h>
#include <wx/print.h>

namespace {

// What the comparison reads of the first page of a PDF: the page size in points,
// every word with its top-left corner in points, and the rows of the horizontal
// rules as fractions of the page height.
struct PdfPage
{
    double width = 0;
    double height = 0;
    struct Word
    {
        std::string text;
        double x;
        double y;
        double right;
    };
    std::vector<Word> words;
    std::vector<double> rules;
};

// A rule is a run of dark pixels at least a fifth of the page wide; the rows of one
// rule count once, at their middle.
std::vector<double> RuleRows(const std::string& pgm)
{
    std::istringstream in(pgm);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();
    const std::string pixels((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    std::vector<double> rows;
    if (magic != "P5" || pixels.size() < size_t(width) * size_t(height))
        return rows;
    int first = -1;
    for (int y = 0; y <= height; ++y) {
        int longest = 0, run = 0;
        for (int x = 0; y < height && x < width; ++x) {
            run = static_cast<uint8_t>(pixels[size_t(y) * width + x]) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        const bool rule = longest >= width / 5;
        if (rule && first < 0)
            first = y;
        if (!rule && first >= 0) {
            rows.push_back((first + y - 1) / 2.0 / height);
            first = -1;
        }
    }
    return rows;
}

PdfPage ReadFirstPage(const std::string& pdf)
{
    PdfPage page;
    std::smatch m;
    const std::string info = ShellOutput("pdfinfo '" + pdf + "'");
    if (std::regex_search(info, m, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+))"))) {
        page.width = std::stod(m[1]);
        page.height = std::stod(m[2]);
    }
    const std::string boxes = ShellOutput("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
    const std::regex word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
         it != std::sregex_iterator(); ++it)
        page.words.push_back(
            {(*it)[4], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])});
    page.rules = RuleRows(ShellOutput("pdftoppm -r 150 -gray -f 1 -l 1 '" + pdf + "'"));
    return page;
}

// The width of the first line of text: the report's title.
double TitleWidth(const PdfPage& page)
{
    if (page.words.empty())
        return 0;
    double right = page.words.front().right;
    for (const PdfPage::Word& w : page.words)
        if (std::abs(w.y - page.words.front().y) < 1)
            right = std::max(right, w.right);
    return right - page.words.front().x;
}

// Answers GTK's print dialog as a user who prints to a file does, once the printer
// the settings name is selected. Any other dialog is a fault, and so is a dialog
// still open after half a minute: both are cancelled so that the test ends.
struct PrintDialogAnswer
{
    int polls = 0;
    bool answered = false;
    std::vector<std::string> faults;

    static gboolean Poll(gpointer self)
    {
        auto& answer = *static_cast<PrintDialogAnswer*>(self);
        const bool late = ++answer.polls > 300;
        GList* windows = gtk_window_list_toplevels();
        for (GList* w = windows; w != nullptr; w = w->next) {
            if (!GTK_IS_DIALOG(w->data) || !gtk_widget_get_visible(GTK_WIDGET(w->data)))
                continue;
            GtkDialog* dialog = GTK_DIALOG(w->data);
            if (!GTK_IS_PRINT_UNIX_DIALOG(dialog)) {
                answer.faults.push_back(std::string("unexpected dialog: ") +
                                        gtk_window_get_title(GTK_WINDOW(dialog)));
                gtk_dialog_response(dialog, GTK_RESPONSE_CANCEL);
            } else if (gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(dialog))) {
                answer.answered = true;
                gtk_dialog_response(dialog, GTK_RESPONSE_OK);
            } else if (late) {
                answer.faults.push_back("the print dialog found no printer");
                gtk_dialog_response(dialog, GTK_RESPONSE_CANCEL);
            }
        }
        g_list_free(windows);
        return G_SOURCE_CONTINUE;
    }
};

// GTK's printing with only its file backend: the others look for printers over
// D-Bus, which a test machine does not have. Put back when the test ends.
class FilePrintingOnly
{
public:
    FilePrintingOnly()
    {
        g_object_get(gtk_settings_get_default(), "gtk-print-backends", &m_saved, nullptr);
        g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
    }
    ~FilePrintingOnly()
    {
        g_object_set(gtk_settings_get_default(), "gtk-print-backends", m_saved, nullptr);
        g_free(m_saved);
    }
    FilePrintingOnly(const FilePrintingOnly&) = delete;
    FilePrintingOnly& operator=(const FilePrintingOnly&) = delete;

private:
    gchar* m_saved = nullptr;
};

// Prints the Summary report of `source` through the program's own print path, from
// A4 print data, to a PDF at `pdf`: the print settings name GTK's "Print to File" and
// the file, as the user's choices in the print dialog would.
void PrintToPdf(const ReportSource& source, const std::string& pdf,
                std::vector<std::string>& faults)
{
    FilePrintingOnly fileOnly;
    wxPrintData printData;
    printData.SetPaperId(wxPAPER_A4);
    printData.SetPrinterName("Print to File");
    printData.ConvertToNative();
    GtkPrintSettings* settings =
        static_cast<wxGtkPrintNativeData*>(printData.GetNativeData())->GetPrintConfig();
    gtk_print_settings_set_printer(settings, "Print to File");
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, ("file://" + pdf).c_str());
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");

    PrintDialogAnswer answer;
    const guint poll = g_timeout_add(100, PrintDialogAnswer::Poll, &answer);
    RealDialogsAllowed() = true;
    PrintReport(nullptr, printData, ReportSummary, 1, source);
    RealDialogsAllowed() = false;
    g_source_remove(poll);

    faults = answer.faults;
    if (!answer.answered)
        faults.push_back("the print dialog was never answered");
}

// A night from 22:41:00 to 06:17:00 with a desaturation every twenty minutes, and a
// comment longer than a line of the page.
struct Night
{
    CSessionData session;
    SessionHeader header;
    ReportSource source;

    Night()
    {
        std::vector<Sample> samples(27360, Sample{64, 96});
        for (size_t start = 600; start + 40 < samples.size(); start += 1200)
            for (size_t i = start; i < start + 30; ++i)
                samples[i] = Sample{80, 86};
        FillSession(session, samples);
        session.RunAnalysis(AnalysisCriteria());
        header.sampleCount = static_cast<uint32_t>(samples.size());
        header.SetStartTime("03/05/24 22:41:00");
        header.SetPatientName("Jane Smith");
        header.SetComments("Woke twice; the sensor was refitted at three and the readings "
                           "after that are steadier than those before it, which the "
                           "artifact ranges of the first hours show.");
        source.session = &session;
        source.header = &header;
    }
};

} // namespace

// The printed page and velora-cli's PDF of the same report are drawn by one renderer
// at two resolutions; whatever the printer's context does with fonts, the two pages
// must agree in everything but the grain.
TEST(PrintedPage, MatchesTheCommandLineReport)
{
    Night night;
    TempDir dir;
    std::string error;
    ASSERT_TRUE(WriteReportPdf(dir / "cli.pdf", ReportSummary, true, night.source, error)) << error;
    std::vector<std::string> faults;
    PrintToPdf(night.source, dir / "printed.pdf", faults);
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;

    const PdfPage cli = ReadFirstPage(dir / "cli.pdf");
    const PdfPage printed = ReadFirstPage(dir / "printed.pdf");
    ASSERT_GT(cli.width, 0);
    ASSERT_GT(printed.width, 0) << "nothing was printed";
    EXPECT_NEAR(printed.width, cli.width, cli.width / 100);
    EXPECT_NEAR(printed.height, cli.height, cli.height / 100);

    const double title = TitleWidth(cli);
    EXPECT_GT(title, cli.width / 4);
    EXPECT_NEAR(TitleWidth(printed), title, title / 100);

    // Every word where the CLI puts it: the k-th occurrence of a text against its
    // k-th occurrence.
    ASSERT_GT(cli.words.size(), 100u);
    EXPECT_EQ(printed.words.size(), cli.words.size());
    std::map<std::string, std::vector<const PdfPage::Word*>> printedWords;
    for (const PdfPage::Word& w : printed.words)
        printedWords[w.text].push_back(&w);
    std::map<std::string, size_t> seen;
    int misplaced = 0;
    for (const PdfPage::Word& w : cli.words) {
        const std::vector<const PdfPage::Word*>& same = printedWords[w.text];
        const size_t k = seen[w.text]++;
        const bool placed = k < same.size() && std::abs(same[k]->x - w.x) <= cli.width / 100 &&
                            std::abs(same[k]->y - w.y) <= cli.height / 100;
        if (!placed && ++misplaced <= 5)
            ADD_FAILURE() << "\"" << w.text << "\" at (" << w.x << ", " << w.y
                          << ") in the CLI's PDF"
                          << (k < same.size() ? " is printed at (" + std::to_string(same[k]->x) +
                                                    ", " + std::to_string(same[k]->y) + ")"
                                              : std::string(" is not printed"));
    }
    EXPECT_EQ(misplaced, 0);

    ASSERT_GE(cli.rules.size(), 5u);
    ASSERT_EQ(printed.rules.size(), cli.rules.size());
    for (size_t i = 0; i < cli.rules.size(); ++i)
        EXPECT_NEAR(printed.rules[i], cli.rules[i], 0.01) << "rule " << i;
}

TEST(PrintedPage, LongCommentsStayInsideTheContentWidth)
{
    Night night;
    // 225 of the 255 characters a comment may have, a word wider than a few and a
    // line break among them.
    night.header.SetComments(wxString('x', 30) + " " + night.header.CommentsText() +
                             " Woke twice again.\nSecond paragraph.");
    TempDir dir;
    std::string error;
    ASSERT_TRUE(WriteReportPdf(dir / "long.pdf", ReportSummary, true, night.source, error))
        << error;
    const PdfPage page = ReadFirstPage(dir / "long.pdf");
    ASSERT_GT(page.width, 0);

    // The content is 85 % of the page wide, centred.
    std::string comments;
    for (const PdfPage::Word& w : page.words) {
        EXPECT_LE(w.right, page.width * 0.925 + 1) << w.text;
        if (w.y > page.words.front().y + 40 && w.y < page.height / 4)
            comments += w.text + " ";
    }
    EXPECT_NE(
        comments.find("Comments: " + wxString('x', 30).ToStdString() + " Woke twice; the sensor"),
        std::string::npos)
        << comments;
    EXPECT_NE(comments.find("first hours show. Woke twice again. Second paragraph. Event Data"),
              std::string::npos)
        << comments;
}
