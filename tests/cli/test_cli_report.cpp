/*
 * Has velora-cli print reports as PDF files and checks them through the poppler tools, which turn
 * a PDF back into text, a page count or pixels. The expected figures come mostly from `stats
 * --json` run on the same night with the same options, so the report and the stats command are
 * held to one set of numbers. The tests share one recording, written once before the first of them
 * and only read afterwards. Bad options must end with status 2 and unusable files with status 1,
 * with no PDF left behind in either case.
 */
#include "tests/cli/cli_fixture.h"
#include "tests/support/shell_output.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <regex>

namespace {

using json = nlohmann::json;

// The -layout option keeps the text of a table row together on one line, which the row patterns
// below depend on. The path goes into a shell command between single quotes, so it may not contain
// one itself.
std::string PdfText(const std::string& pdf)
{
    return ShellOutput("pdftotext -layout '" + pdf + "' -");
}

// Gives -1 when pdfinfo prints no page count, for instance because there is no PDF; no expected
// count equals that, so the comparison fails instead of throwing.
int PdfPages(const std::string& pdf)
{
    std::smatch m;
    const std::string info = ShellOutput("pdfinfo '" + pdf + "'");
    return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

// Puts a backslash before each character that has a meaning in a pattern; `$&` in the replacement
// is the matched character. "Index (1/hr)" becomes "Index \(1/hr\)" and is then found as it
// stands.
std::string Escaped(const std::string& text)
{
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

// Every row of a figure table of `stats --json`: its label, then its values in
// order, on one line of the page's text.
void ExpectRowsPrinted(const std::string& text, const json& rows)
{
    for (const json& row : rows) {
        std::string label = row[0].get<std::string>();
        // The indent of a label serves the display only, and the PDF text may place it
        // differently.
        label.erase(0, label.find_first_not_of(' '));
        std::string pattern = "(^|\\s)" + Escaped(label);
        for (size_t k = 1; k < row.size(); ++k)
            pattern += "\\s+" + Escaped(row[k].get<std::string>());
        // The row must be bounded by white space on both sides. Without that a last value of 1
        // would also be found at the start of 12, and a wrong figure could pass.
        EXPECT_TRUE(std::regex_search(text, std::regex(pattern + "(\\s|$)")))
            << "row not printed: " << row.dump();
    }
}

// Keeps the result of the run together with the path of the PDF it was told to write, so a test
// can check the status first and then open the file.
struct ReportRun
{
    CliRun run;
    std::string pdf;
};

// The file name is built from the type and the number of extra arguments: a strip with two of them
// goes to strip2.pdf, with three to strip3.pdf. Two calls that agree in both write to the same
// file, so a test that needs both PDFs at once must differ in one.
ReportRun Report(const std::string& file, const std::string& type,
                 std::vector<std::string> more = {})
{
    ReportRun r;
    r.pdf = TempPath(type + std::to_string(more.size()) + ".pdf");
    std::vector<std::string> args = {"report", file, "--type", type, "--out", r.pdf};
    args.insert(args.end(), more.begin(), more.end());
    r.run = RunCli(args);
    return r;
}

class CliReport : public ::testing::Test
{
protected:
    // Runs once for the whole suite, before its first test. The recording is shared, so a test
    // that needs other samples or another header writes a file of its own.
    static void SetUpTestSuite() { s_night = WriteKnownNight("report-night.velR", 2); }
    static std::string s_night;
};
std::string CliReport::s_night;

TEST_F(CliReport, EachReportHasItsTitleAndThePatientBlock)
{
    const struct
    {
        const char* type;
        const char* title;
    } cases[] = {
        {"summary", "SpO2 Report --- Summary Report"},
        {"oximetry", "SpO2 Report --- OxiMetry Report"},
        {"strip", "SpO2 Report --- Strip Chart Report"},
        {"full", "SpO2 Report --- Full Study Report"},
        {"indices", "SpO2 Report --- Standard Indices Report"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const ReportRun r = Report(s_night, c.type);
        ASSERT_EQ(r.run.status, 0) << r.run.err;
        // A report that succeeds has nothing to say on standard error.
        EXPECT_EQ(r.run.err, "");
        const std::string text = PdfText(r.pdf);
        EXPECT_NE(text.find(c.title), std::string::npos) << text;
        // The patient block must be the same in all five reports. Two of the items hold characters
        // outside ASCII, which come back from the PDF only if its text is stored as characters and
        // not just as shapes.
        for (const char* item : {"Name:Müller", "Age:61", "Sex:female", "Height / cm :172",
                                 "Weight / kg :80", "03/05/24", "Time: 22:15:00",
                                 "Duration:04:00:00", "Analysed:04:00:00", "Nachtschlaf €"})
            EXPECT_NE(text.find(item), std::string::npos) << item;
    }
}

TEST_F(CliReport, EveryFigureOfTheTablesIsTheFigureOfStats)
{
    // Criteria and artifact marks other than the defaults, so that a page that
    // computed its own figures would differ.
    const std::vector<std::string> options = {"--level", "90",       "--desat-drop", "5",
                                              "--mark",  "3000:600", "--mark",       "9000:120"};
    std::vector<std::string> stats = {"stats", s_night, "--json"};
    // The very same options go to stats and to report; if they differed, the tables could not be
    // compared.
    stats.insert(stats.end(), options.begin(), options.end());
    const CliRun figures = RunCli(stats);
    ASSERT_EQ(figures.status, 0) << figures.err;
    const json j = json::parse(figures.out);

    for (const char* type : {"summary", "oximetry"}) {
        SCOPED_TRACE(type);
        const ReportRun r = Report(s_night, type, options);
        ASSERT_EQ(r.run.status, 0) << r.run.err;
        const std::string text = PdfText(r.pdf);
        // These three tables and the criteria sentences belong to both types; the distribution and
        // the times below a level are looked for in the oximetry report alone.
        ExpectRowsPrinted(text, j["event_table"]);
        ExpectRowsPrinted(text, j["spo2_data"]);
        ExpectRowsPrinted(text, j["pulse_data"]);
        for (const json& sentence : j["criteria_text"])
            EXPECT_NE(text.find(sentence.get<std::string>()), std::string::npos) << sentence;
        EXPECT_NE(text.find("Analysed:" + j["analysed"].get<std::string>()), std::string::npos);
        if (std::string(type) == "oximetry") {
            ExpectRowsPrinted(text, j["event_distribution"]);
            ExpectRowsPrinted(text, j["time_below"]);
        }
    }
}

TEST_F(CliReport, StandardIndicesStandBesideTheReportsFiguresOfALikeName)
{
    const ReportRun r = Report(s_night, "indices");
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    EXPECT_EQ(PdfPages(r.pdf), 1);
    const std::string text = PdfText(r.pdf);
    // Each index with its number, its figure, the report's figure and that figure's
    // value, on one line.
    for (const char* row : {
             R"(1\s+Valid Time\(min\)\s+230\.0\s+Analysed:\s+04:00:00)",
             R"(3\s+Nadir SpO2\(%\)\s+85\s+Minimum SpO2\(%\)\s+85)",
             R"(5\s+CT90\(min\)\s+1\.4\s+Time\(min\) < 88%\s+0\.6)",
             R"(7\s+ODI 4%\(1/hr\)\s+1\.6\s+Index \(1/hr\)\s+3\.0)",
             R"(8\s+3% Drops\s+12\n)",
         })
        EXPECT_TRUE(std::regex_search(text, std::regex(row))) << row << "\nin\n" << text;
    // The notes that explain the differences are matched word for word. An Index of 3.0 over the
    // four hours recorded, for example, comes from 12 falls.
    for (const char* line : {
             " 3 Lowest SpO2 of the valid seconds.",
             "Baseline: mean SpO2 of the valid seconds among the 120 s before",
             "Index counts every monotone fall of 4 or more points over 10 to 180 s, with no "
             "baseline, per hour of recording.",
             "Minimum SpO2 is the lowest low of an event, and 100 when there is no event.",
             "Time(min) < 88% counts only the seconds inside events.",
             "Graphic Summary",
             "Drops",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(CliReport, FullStudyHasThreeWindowsAPage)
{
    // Four hours: 14400 samples, 1800 a page at a 10-minute window.
    const ReportRun tenMinutes = Report(s_night, "full", {"--window", "600:600"});
    // Three windows of 600 samples fill a page, and 14400 / 1800 gives 8 full pages with no
    // remainder. The footer must name the same total as the PDF itself.
    ASSERT_EQ(tenMinutes.run.status, 0) << tenMinutes.run.err;
    EXPECT_EQ(PdfPages(tenMinutes.pdf), 8);
    EXPECT_TRUE(std::regex_search(PdfText(tenMinutes.pdf), std::regex("Page\\s+8\\s+/\\s+8")));
    const ReportRun hour = Report(s_night, "full");
    // Without --window the night needs two pages, as three one-hour windows a page would give:
    // 14400 / 10800, rounded up.
    EXPECT_EQ(PdfPages(hour.pdf), 2);
    EXPECT_EQ(PdfPages(Report(s_night, "summary").pdf), 1);
}

TEST_F(CliReport, SexNotGivenPrintsNothing)
{
    std::vector<Sample> samples = KnownNight();
    // Shortened before the header is made, so that the header describes the 600 samples that are
    // written.
    samples.resize(600);
    SessionHeader header = HeaderFor(samples);
    header.sex = 0;
    const std::string path = TempPath("nosex.velR");
    WriteBytes(path, SessionFileBytes(header, samples));
    const ReportRun r = Report(path, "summary");
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    const std::string text = PdfText(r.pdf);
    // The label stays and only its value is left out. Since "female" contains "male", neither word
    // may occur anywhere on the page.
    EXPECT_NE(text.find("Sex:"), std::string::npos);
    EXPECT_EQ(text.find("female"), std::string::npos);
    EXPECT_EQ(text.find("male"), std::string::npos);
}

TEST_F(CliReport, MonoDrawsNoColour)
{
    // Renders the first page at a low resolution and counts its clearly coloured pixels. If the
    // tool gives no output the count is 0, which alone would look like a page without colour; the
    // check on the coloured report below shows that the rendering works.
    auto colouredPixels = [](const std::string& pdf) {
        const std::string ppm = ShellOutput("pdftoppm -r 40 -f 1 -l 1 '" + pdf + "'");
        // P6 header: magic, width, height, maximum, then RGB bytes.
        size_t at = 0;
        // Steps past four fields, each ended by one space or newline. After a header such as
        // "P6\n330 467\n255\n" the position is that of the first red byte.
        for (int field = 0; field < 4; ++field)
            at = ppm.find_first_of(" \n", at) + 1;
        int coloured = 0;
        for (size_t i = at; i + 2 < ppm.size(); i += 3) {
            const int r = static_cast<uint8_t>(ppm[i]);
            const int g = static_cast<uint8_t>(ppm[i + 1]);
            const int b = static_cast<uint8_t>(ppm[i + 2]);
            // Grey has three equal channels, and so have the softened edges of black lines. A
            // pixel counts only when its strongest and weakest channel lie more than 60 apart:
            // 200, 40, 40 differs by 160 and counts.
            coloured += std::max({r, g, b}) - std::min({r, g, b}) > 60;
        }
        return coloured;
    };
    // A level below the SpO2 range: no red line either.
    const ReportRun colour = Report(s_night, "strip", {"--level", "60"});
    const ReportRun mono = Report(s_night, "strip", {"--mono", "--level", "60"});
    ASSERT_EQ(mono.run.status, 0) << mono.run.err;
    // Both reports use the same level, so --mono is the only difference between them. Both files
    // are still there because their argument counts differ.
    EXPECT_GT(colouredPixels(colour.pdf), 300);
    EXPECT_EQ(colouredPixels(mono.pdf), 0);
}

TEST_F(CliReport, BadOptionsAreUsageErrors)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--window", "600"},                  // no length
        {"--window", "600:0"},                // an empty window
        {"--window", "a:600"},                // not a number
        {"--window", "-5:600"},               // before the recording
        {"--graph-ranges", "101,70,120,50"},  // SpO2 maximum above 100
        {"--graph-ranges", "100,100,120,50"}, // SpO2 minimum above 99
        {"--graph-ranges", "90,90,120,50"},   // minimum not below maximum
        {"--graph-ranges", "100,70,60,80"},   // pulse minimum above maximum
        {"--graph-ranges", "100,70,120"},     // three ranges
        {"--type", "weekly"},
    };
    for (const auto& more : cases) {
        SCOPED_TRACE(more[0] + " " + more[1]);
        std::vector<std::string> args = {"report", s_night, "--out", TempPath("bad.pdf")};
        // The case that tests the type brings its own; a second --type on the line would blur
        // which of the two was refused.
        if (more[0] != "--type")
            args.insert(args.end(), {"--type", "summary"});
        args.insert(args.end(), more.begin(), more.end());
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.status, 2) << run.err;
        // Checked after each run and on the same name, so the case that wrote a file is the one
        // reported.
        EXPECT_FALSE(std::filesystem::exists(TempPath("bad.pdf")));
    }
}

TEST_F(CliReport, WindowsThatWouldPrintNothingOrTooMuchAreRefused)
{
    // 1203 samples: a Full Study of a 2-sample window has 201 pages, one more than
    // is written without asking.
    std::vector<Sample> samples = KnownNight();
    // Three windows of 2 samples make 6 a page, and 1203 / 6 = 200.5 rounds up to 201.
    samples.resize(1203);
    const std::string path = TempPath("short.velR");
    WriteBytes(path, SessionFileBytes(HeaderFor(samples), samples));

    // Samples are numbered 0 to 1202, so a window at 1203 is the first that shows nothing. The
    // start of 2147483647 is the largest 32-bit signed value: adding the length to it no longer
    // fits that type, and the refusal must still name the start correctly.
    const struct
    {
        const char* why;
        std::vector<std::string> options;
        std::vector<std::string> said;
    } cases[] = {
        {"a strip past the end would be an empty page",
         {"--type", "strip", "--window", "1203:600"},
         {"starts at sample 1203", "it has 1203 samples", "empty page"}},
        {"far past the end",
         {"--type", "strip", "--window", "2147483647:1"},
         {"starts at sample 2147483647"}},
        {"a 2-sample window: more pages than anyone prints by chance",
         {"--type", "full", "--window", "0:2"},
         {"201 pages", "--allow-many-pages"}},
        {"the flag does not make an empty strip printable",
         {"--type", "strip", "--window", "5000:60", "--allow-many-pages"},
         {"starts at sample 5000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::string> args = {"report", path, "--out", TempPath("refused.pdf")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.status, 2) << run.err;
        for (const std::string& text : c.said)
            EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(TempPath("refused.pdf")));
    }

    // Said on purpose, they are all written.
    const ReportRun many = Report(path, "full", {"--window", "0:2", "--allow-many-pages"});
    ASSERT_EQ(many.run.status, 0) << many.run.err;
    EXPECT_EQ(PdfPages(many.pdf), 201);
    // A window from inside the recording past its end prints as the view shows it.
    const ReportRun tail = Report(path, "strip", {"--window", "1200:600"});
    ASSERT_EQ(tail.run.status, 0) << tail.run.err;
    EXPECT_EQ(PdfPages(tail.pdf), 1);
}

TEST_F(CliReport, TheLongestWindowCostsNoMoreThanTheRecording)
{
    // Memory is capped for the run: a report that held its window would need 8 GB
    // for each chart. (Under AddressSanitizer an address-space limit cannot hold,
    // so its own limits stand in.)
#if defined(__SANITIZE_ADDRESS__)
    const std::string limit = "ASAN_OPTIONS=\"$ASAN_OPTIONS:hard_rss_limit_mb=1500:"
                              "max_allocation_size_mb=512\" ";
#else
    // ulimit counts in units of 1024 bytes, so this is about 1.5 GB. It applies to the shell that
    // sets it and to what that shell starts, which is why the command follows in the same line and
    // is not run through RunCli.
    const std::string limit = "ulimit -v 1500000; ";
#endif
    for (const char* type : {"strip", "full"}) {
        SCOPED_TRACE(type);
        const std::string pdf = TempPath(std::string("longest-") + type + ".pdf");
        // The program's own messages are thrown away and the shell prints its exit status, so the
        // captured text is just "0" and a newline on success. In the full report three such
        // windows come to more than a 32-bit integer holds, yet one page has to be enough.
        const std::string status =
            ShellOutput(limit + VELORA_CLI + " report '" + s_night + "' --type " + type +
                        " --out '" + pdf + "' --window 0:2147483647 2>/dev/null; echo $?");
        EXPECT_EQ(status, "0\n");
        EXPECT_EQ(PdfPages(pdf), 1);
    }
}

TEST_F(CliReport, RefusedFileOrUnwritableOutputLeavesNoPdf)
{
    const std::string folder = TempPath("out");
    std::filesystem::create_directories(folder);

    // A recording that cannot be opened ends the run with status 1, and the PDF it was to become
    // must not appear in the folder.
    const CliRun missing = RunCli(
        {"report", TempPath("none.velR"), "--type", "summary", "--out", folder + "/missing.pdf"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Can not open"), std::string::npos) << missing.err;

    // A folder where the PDF should go is refused before any page is drawn.
    std::filesystem::create_directories(folder + "/taken.pdf");
    // The path is a directory, so the message gives the system's own reason for it. The whole of
    // standard error is compared: nothing else may be printed.
    const CliRun taken =
        RunCli({"report", s_night, "--type", "summary", "--out", folder + "/taken.pdf"});
    EXPECT_EQ(taken.status, 1);
    EXPECT_EQ(taken.err, "velora-cli: Cannot write " + folder + "/taken.pdf: Is a directory\n");

    const CliRun noFolder =
        RunCli({"report", s_night, "--type", "summary", "--out", folder + "/no/such/folder.pdf"});
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_EQ(noFolder.err, "velora-cli: Cannot write " + folder +
                                "/no/such/folder.pdf: No such file or directory\n");

    // Lists what the three failed runs left. Only the directory made by the test may be there, so
    // a partly written or temporary file under any name is found too.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"taken.pdf"});
}

} // namespace

namespace {

TEST_F(CliReport, NeedsNoDisplay)
{
    const std::string pdf = TempPath("headless.pdf");
    // Removes the X11 and the Wayland variable from the environment of this one command, so the
    // result does not depend on whether the tests themselves run on a desktop.
    const std::string status =
        ShellOutput(std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + VELORA_CLI + " report '" +
                    s_night + "' --type oximetry --out '" + pdf + "' 2>/dev/null; echo $?");
    EXPECT_EQ(status, "0\n");
    // Status 0 alone would not show that the page was drawn, so its title is looked for as well.
    EXPECT_NE(PdfText(pdf).find("OxiMetry Report"), std::string::npos);
}

} // namespace
