/*
 * Draws the trend graph of one recording into a PNG or SVG picture. The checks on the options
 * refuse a bad size, window or output name during parsing, before a recording is opened. RunPlot
 * then reads the same texts again without testing the results, draws the picture in memory and
 * saves it. A failure to open returns the status of that step, a failure to save returns 1.
 */
#include "cli/analysis_options.h"
#include "cli/commands.h"
#include "cli/output_names.h"
#include "cli/recording_files.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "display/headless_drawing.h"
#include "display/trend_picture.h"

#include <cstdio>
#include <memory>
#include <string>

#include <sys/stat.h>

namespace {

// Pictures are drawn in memory: the bound keeps the four bitmaps of the view
// within a few hundred megabytes.
constexpr int kSmallestSide = 100;
constexpr int kLargestSide = 10000;
// Needed besides the limit on each side: 10000x10000 passes that limit but has 100000000 pixels
// against the 16777216 allowed here. At a width of 10000 the greatest height is 1677.
constexpr long long kLargestArea = 4096LL * 4096;

struct PlotOptions
{
    std::string file;
    std::string out;
    std::string window;
    std::string size = "1600x900";
    AnalysisOptions analysis;
};

// Serves both as the check of --size and as its reader. The outputs are set before the limits are
// tested, so after a false result they may hold a refused size.
bool ParseSize(const std::string& text, int& width, int& height)
{
    unsigned w = 0;
    unsigned h = 0;
    char end = 0;
    // The %c catches trailing text: "1600x900a" gives three conversions instead of two. Five
    // digits at most keep the numbers far from overflow, and a sixth digit in the width stops the
    // match at the "x". The search for other characters refuses the spaces and signs that %u would
    // accept.
    if (std::sscanf(text.c_str(), "%5ux%5u%c", &w, &h, &end) != 2 ||
        text.find_first_not_of("0123456789x") != std::string::npos)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return width >= kSmallestSide && width <= kLargestSide && height >= kSmallestSide &&
           height <= kLargestSide && static_cast<long long>(width) * height <= kLargestArea;
}

// The picture's format by the name's extension; standard output, a pipe or a device
// named without one gets a PNG picture.
PictureFormat PlotFormat(const std::string& out)
{
    const PictureFormat format = PictureFormatOf(FromArgument(out));
    // "-" is settled here as PNG, whatever the extension lookup made of it.
    if (format != PictureFormat::None || out == "-")
        return out == "-" ? PictureFormat::Png : format;
    // Without a known extension, only something that exists and is neither a regular file nor a
    // directory gets PNG. A name that does not exist yet fails stat and yields None, which the
    // check of --out turns into an error.
    struct stat info;
    const bool written =
        ::stat(out.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
    return written ? PictureFormat::Png : PictureFormat::None;
}

int RunPlot(const PlotOptions& options)
{
    AnalysedRecording opened;
    if (const int status = OpenRecordingForOutputs("plot", options.file, {{"--out", options.out}},
                                                   options.analysis, opened))
        return status;
    UseDefaultFontWithoutDisplay();

    TrendPictureWindow window;
    if (!options.window.empty()) {
        // The two numbers count only once wholeRecording is off; without --window it keeps its
        // default.
        window.wholeRecording = false;
        ParseWindow(options.window, window.first, window.length);
    }
    int width = 0;
    int height = 0;
    // The result needs no test: a given size has passed this same function as the option's check,
    // and the default 1600x900, with 1440000 pixels, lies within the limits.
    ParseSize(options.size, width, height);
    const wxImage picture =
        DrawTrendPicture(*opened.record, opened.header, window, wxSize(width, height));
    wxString error;
    if (!SaveTrendPicture(picture, PlotFormat(options.out), FromArgument(options.out), error)) {
        std::fprintf(stderr, "velora-cli plot: %s\n", static_cast<const char*>(error.utf8_str()));
        return 1;
    }
    return 0;
}

} // namespace

void AddPlotCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<PlotOptions>();
    CLI::App* command = app.add_subcommand(
        "plot", "Draw the trend graph of a recording as the view draws it, into a PNG or SVG "
                "file (no display needed)");
    command->add_option("FILE", options->file, "Recording file (session, EDF or CSV)")
        ->required()
        ->type_name("");
    command
        ->add_option(
            "--out", options->out,
            "Picture to write: OUT.png or OUT.svg (- for a PNG picture on standard output)")
        ->required()
        ->type_name("OUT")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // CLI11 takes an empty string from a validator as acceptance and other text as the
                // error to show.
                if (PlotFormat(text) != PictureFormat::None)
                    return std::string();
                return "expected a file name ending in .png or .svg, or -, not \"" + text + "\"";
            },
            ""));
    command
        ->add_option("--window", options->window,
                     "LENGTH samples from sample FIRST (default: the whole recording); a "
                     "window reaching past the end ends with the recording, as in the view")
        ->type_name("FIRST:LENGTH")
        ->check(WindowValidator());
    command
        ->add_option("--size", options->size,
                     "Picture size in pixels (default 1600x900; each side 100 to 10000, at most "
                     "4096 x 4096 pixels in all)")
        ->type_name("WIDTHxHEIGHT")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                int width = 0;
                int height = 0;
                if (ParseSize(text, width, height))
                    return std::string();
                return "expected WIDTHxHEIGHT, each from 100 to 10000 and at most 16777216 "
                       "pixels in all, not \"" +
                       text + "\"";
            },
            ""));
    AddAnalysisOptions(*command, options->analysis);
    command->callback([options, &status]() { status = RunPlot(*options); });
}
