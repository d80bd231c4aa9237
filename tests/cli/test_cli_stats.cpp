/*
 * Runs the command line's "stats" command on session files written for the test, and checks the
 * exit status, the output and the error text of each run. The expected figures are literals worked
 * out from the known night, so a change in the analysis, the rounding or the layout shows as a
 * plain mismatch. The night is checked as JSON, CSV and text, with default and with changed
 * criteria, and in two file layouts. Refused files must exit with 1 and bad arguments with 2. The
 * helpers build the expected tables and pick fields from the CSV table.
 */
#include "tests/cli/cli_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

// Builds an array of arrays of strings. Going through std::vector keeps each row an array: the
// JSON library reads a braced list whose elements are all pairs starting with a string as an
// object, which would happen to two-column tables such as "spo2_data".
json Rows(std::initializer_list<std::vector<std::string>> rows)
{
    json out = json::array();
    for (const auto& row : rows)
        out.push_back(row);
    return out;
}

// The event distribution with all events in one of its 14 ranges and "0" in the others. Row 0 is "
// 99 - 95" and each further row lies 5 points lower, so a lowest value of 85 belongs to row 2.
json Distribution(int row, int events)
{
    const char* labels[] = {"  99 - 95", "  94 - 90", "  89 - 85", "  84 - 80", "  79 - 75",
                            "  74 - 70", "  69 - 65", "  64 - 60", "  59 - 55", "  54 - 50",
                            "  49 - 45", "  44 - 40", "  39 - 35", "  34 - 30"};
    json out = json::array();
    for (int i = 0; i < 14; ++i)
        out.push_back({labels[i], i == row ? std::to_string(events) : "0"});
    return out;
}

} // namespace

TEST(CliStats, AKnownNightGivesItsKnownFigures)
{
    const std::string path = WriteKnownNight("night.velR", 2);
    CliRun run = RunCli({"stats", path, "--json"});
    // Stops here on a failed run, since parsing its output would throw and hide the error text.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const json j = json::parse(run.out);

    EXPECT_EQ(j["samples"], kSamples);
    EXPECT_EQ(j["start_time"], "03/05/24 22:15:00");
    EXPECT_EQ(j["patient"], json::parse(R"({"name": "Müller", "age": 61, "sex": 2,
        "height": 172, "weight": 80, "comments": "Nachtschlaf €"})"));
    EXPECT_EQ(j["criteria"], json::parse(R"({"desat_drop": 4, "desat_min_duration": 10,
        "desat_level": 88, "pulse_change": 6, "pulse_min_duration": 8})"));
    EXPECT_EQ(j["artifact_ranges"], json::array());

    // Each event is its start, the level before it, the extreme it reaches and its length in
    // seconds. The falls alternate: even ones reach 90 in 14 s, odd ones 85 in 24 s. Both branches
    // are written as json so that the conditional has one type.
    json desats = json::array();
    for (int k = 0; k < 12; ++k)
        desats.push_back(k % 2 == 0 ? json{600 + 1000 * k, 97, 90, 14}
                                    : json{600 + 1000 * k, 97, 85, 24});
    EXPECT_EQ(j["desaturation_events"], desats);
    json pulses = json::array();
    for (int k = 0; k < 6; ++k)
        pulses.push_back({900 + 2000 * k, 70, 80, 10});
    EXPECT_EQ(j["pulse_events"], pulses);

    // Twelve falls last 6 * 14 + 6 * 24 = 228 s, which is 3.8 min and 19.0 s on average; 12 in 4
    // hours is 3.0 an hour. The 600 invalid seconds are 4.2% of 14400, and the adjusted index
    // leaves them out: 12 / (13800 / 3600) = 3.1. The pulse column follows the same way from six
    // events of 10 s.
    EXPECT_EQ(j["event_table"], Rows({{"Total Events", "12", "6"},
                                      {"Time In Events(min)", "3.8", "1.0"},
                                      {"Avg. Event Dur.(sec)", "19.0", "10.0"},
                                      {"Index (1/hr)", "3.0", "1.5"},
                                      {"% Artifact", "4.2", "4.2"},
                                      {"Adjusted Index (1/hr)", "3.1", "1.6"}}));
    // Only the six falls to 85 pass the 88% level, so their average low is 85.0, while all twelve
    // falls average (90 + 85) / 2 = 87.5.
    EXPECT_EQ(j["spo2_data"], Rows({{"Basal SpO2(%)", "96.9"},
                                    {"Time(min) < 88%", "0.6"},
                                    {"Events < 88%", "6"},
                                    {"Minimum SpO2(%)", "85"},
                                    {"Avg. Low SpO2(%)", "87.5"},
                                    {"Avg. Low SpO2 < 88%", "85.0"}}));
    EXPECT_EQ(j["pulse_data"],
              Rows({{"Avg Pulse Rate(bpm)", "70.0"}, {"Low Pulse Rate(bpm)", "70"}}));
    // The six falls to 90 count in row 1 and the six to 85 in row 2, so the second cell is set by
    // hand. Both lows are the bottom value of their range, which pins the ranges as inclusive.
    json distribution = Distribution(1, 6);
    distribution[2][1] = "6";
    EXPECT_EQ(j["event_distribution"], distribution);
    // The comparison is strict: the falls reach 85, yet the time below 85 is 0.0.
    EXPECT_EQ(j["time_below"], Rows({{"  100", "100.0"},
                                     {"   95", "1.9"},
                                     {"   90", "0.6"},
                                     {"   85", "0.0"},
                                     {"   80", "0.0"},
                                     {"   75", "0.0"},
                                     {"   70", "0.0"},
                                     {"   65", "0.0"},
                                     {"   60", "0.0"},
                                     {"   55", "0.0"},
                                     {"   50", "0.0"},
                                     {"   45", "0.0"},
                                     {"   40", "0.0"},
                                     {"   35", "0.0"}}));
    EXPECT_EQ(j["duration"], "04:00:00");
    // Invalid seconds do not shorten the analysed time; the artifact marks of the next test do.
    EXPECT_EQ(j["analysed"], "04:00:00");
    EXPECT_EQ(j["criteria_text"],
              json::array({"Desaturation Event: drop in SpO2 by at least 4% for a minimum "
                           "duration of 10 seconds.",
                           "Pulse Event: Change in rate by at least 6 bpm for a minimum duration "
                           "of 8 seconds."}));

    // The same night as a real-time recording answers the same.
    CliRun realTime = RunCli({"stats", WriteKnownNight("night.vel", 5), "--json"});
    ASSERT_EQ(realTime.status, 0) << realTime.err;
    // Compares the raw text, so key order and number formatting must agree as well.
    EXPECT_EQ(realTime.out, run.out);
}

TEST(CliStats, CriteriaAndMarksChangeTheAnswer)
{
    // Drop 8 keeps only the falls to 85; the marks blank the 3600 s event (two
    // touching ranges that join) and the 5600 s one; rises of 10 bpm are not 11.
    CliRun run = RunCli({"stats", WriteKnownNight("marked.velR", 2), "--desat-drop", "8", "--level",
                         "90", "--pulse-change", "11", "--mark", "3590:20", "--mark", "3610:20",
                         "--mark=5590:50", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json j = json::parse(run.out);

    EXPECT_EQ(j["criteria"], json::parse(R"({"desat_drop": 8, "desat_min_duration": 10,
        "desat_level": 90, "pulse_change": 11, "pulse_min_duration": 8})"));
    // A mark is its first sample and its length: 3590:20 ends just before 3610, where the next one
    // starts, so the two are told as one range of 40. The last mark is given with "=" to cover
    // that spelling too.
    EXPECT_EQ(j["artifact_ranges"], json::parse("[[3590, 40], [5590, 50]]"));
    EXPECT_EQ(j["desaturation_events"],
              json::parse("[[1600, 97, 85, 24], [7600, 97, 85, 24], [9600, 97, 85, 24], "
                          "[11600, 97, 85, 24]]"));
    EXPECT_EQ(j["pulse_events"], json::array());
    // Four falls of 24 s make 96 s, or 1.6 min. The marks add 40 + 50 s to the 600 invalid ones,
    // and 690 of 14400 is 4.8%. With no pulse event there is nothing to average, so the duration
    // is "----" while the counts and indices stay 0.
    EXPECT_EQ(j["event_table"], Rows({{"Total Events", "4", "0"},
                                      {"Time In Events(min)", "1.6", "0.0"},
                                      {"Avg. Event Dur.(sec)", "24.0", "----"},
                                      {"Index (1/hr)", "1.0", "0.0"},
                                      {"% Artifact", "4.8", "4.8"},
                                      {"Adjusted Index (1/hr)", "1.1", "0.0"}}));
    EXPECT_EQ(j["spo2_data"], Rows({{"Basal SpO2(%)", "96.9"},
                                    {"Time(min) < 90%", "0.7"},
                                    {"Events < 90%", "4"},
                                    {"Minimum SpO2(%)", "85"},
                                    {"Avg. Low SpO2(%)", "85.0"},
                                    {"Avg. Low SpO2 < 90%", "85.0"}}));
    EXPECT_EQ(j["event_distribution"], Distribution(2, 4));
    EXPECT_EQ(j["duration"], "04:00:00");
    // Four hours less the 90 marked seconds.
    EXPECT_EQ(j["analysed"], "03:58:30");
    EXPECT_EQ(j["criteria_text"][0], "Desaturation Event: drop in SpO2 by at least 8% for a "
                                     "minimum duration of 10 seconds.");
}

TEST(CliStats, PlainTextIsLaidOutLikeTheReportTables)
{
    CliRun run = RunCli({"stats", WriteKnownNight("text.velR", 2)});
    ASSERT_EQ(run.status, 0) << run.err;
    // Each entry must occur as it stands, spaces included, which pins the column widths. Entries
    // that span several lines also pin which line follows which.
    const char* lines[] = {
        "Name: Müller\n",
        "Age: 61  Sex: female  Height / cm : 172  Weight / kg : 80\n",
        "Recording Date(mm/dd/yy): 03/05/24  Time: 22:15:00\n",
        "Duration: 04:00:00  Analysed: 04:00:00\n",
        "Event Data               SpO2  Pulse\n",
        "Total Events               12      6\n",
        "Avg. Event Dur.(sec)     19.0   10.0\n",
        "%SpO2 Data\nBasal SpO2(%)            96.9\nTime(min) < 88%           0.6\n",
        "Pulse Data\nAvg Pulse Rate(bpm)      70.0\nLow Pulse Rate(bpm)        70\n",
        "%SpO2 Level  Events\n  99 - 95        0\n  94 - 90        6\n",
        "Below(%)  Time(%)\n  100     100.0\n   95       1.9\n",
        "Analysis Parameters\nDesaturation Event: drop in SpO2 by at least 4% for a minimum "
        "duration of 10 seconds.\n",
    };
    for (const char* line : lines)
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\nin\n" << run.out;
}

TEST(CliStats, RefusedFilesExitWith1AndTheProgramsMessage)
{
    SessionHeader header = HeaderFor({});
    // Copies the valid header, so that a case differs from it in the first field alone.
    auto withFirstField = [&header](uint32_t size) {
        SessionHeader h = header;
        h.headerSize = size;
        return SessionFileBytes(h, {});
    };
    // Claims 100 samples, while the file built from it below holds one.
    SessionHeader lying = HeaderFor({});
    lying.sampleCount = 100;
    std::vector<uint8_t> cutHeader = SessionFileBytes(header, {});
    cutHeader.resize(200);

    struct Case
    {
        const char* why;
        std::vector<uint8_t> bytes;
        std::string message;
    };
    const std::string notASession = "File format error, can not open this file!\n";
    // A first field other than 344, or one that cannot be read whole, means the file is no
    // session; a right first field with a wrong length means a broken one. The bytes 0x58, 0x01
    // are the low half of 344 (0x0158), so that file fails on its length and not on its value.
    const Case cases[] = {
        {"shorter than the first field", {0x58, 0x01}, notASession},
        {"first field 345", withFirstField(345), notASession},
        {"first field 343", withFirstField(343), notASession},
        {"a header of 344 cut short", cutHeader, "Data file broken.\n"},
        {"a length that fits neither layout", SessionFileBytes(lying, {{70, 95}}),
         "Data file broken.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string path = TempPath("refused.velR");
        WriteBytes(path, c.bytes);
        CliRun run = RunCli({"stats", path, "--json"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.message);
        // Even with --json, a refused file leaves the output empty rather than a partial object.
        EXPECT_EQ(run.out, "");
    }

    const std::string missingPath = TempPath("no-such-file.velR");
    CliRun missing = RunCli({"stats", missingPath});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Can not open " + missingPath + ": No such file or directory.\n");
}

// The file is a valid night, so the arguments alone cause the refusal. Status 2 sets these apart
// from the status 1 of a file that cannot be opened.
TEST(CliStats, UsageErrorsExitWith2)
{
    const std::string path = WriteKnownNight("usage.velR", 2);
    struct Case
    {
        const char* why;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"no file", {"stats"}},
        {"no command", {}},
        {"an unknown option", {"stats", path, "--bogus"}},
        {"a drop longer than two digits", {"stats", path, "--desat-drop", "100"}},
        {"a negative level", {"stats", path, "--level", "-1"}},
        {"letters after a duration", {"stats", path, "--pulse-min-duration", "1a"}},
        {"an empty pulse change", {"stats", path, "--pulse-change", ""}},
        {"a duration longer than three digits", {"stats", path, "--desat-min-duration", "1000"}},
        {"a mark without its length", {"stats", path, "--mark", "5"}},
        {"a mark with a negative first sample", {"stats", path, "--mark", "-1:5"}},
        {"a mark that is not a number", {"stats", path, "--mark", "a:3"}},
        {"a mark beyond any sample index", {"stats", path, "--mark", "99999999999:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err, "");
        // The output may hold other text, but no JSON object.
        EXPECT_EQ(run.out.find('{'), std::string::npos);
    }
}

namespace {

// The last `count` fields of a line of the stats table (the standard indices close
// it, and hold no delimiter).
std::vector<std::string> LastFields(const std::string& line, size_t count)
{
    std::vector<std::string> fields;
    size_t end = line.size();
    for (size_t k = 0; k < count; ++k) {
        // Searches from before the delimiter that closed the previous field. An empty field gives
        // two commas in a row and so an empty string. At the first field of the line rfind finds
        // nothing, and npos + 1 wraps to 0, the start of the line. The line must have at least
        // `count` fields.
        const size_t comma = line.rfind(',', end - 1);
        fields.insert(fields.begin(), line.substr(comma + 1, end - comma - 1));
        end = comma;
    }
    return fields;
}

} // namespace

TEST(CliStats, StandardIndicesOfTheKnownNight)
{
    // Twelve falls from a baseline of 97, to 90 and to 85 in turn, a point every two
    // seconds, and back a point a second; 600 invalid seconds. By hand: the
    // baseline takes in the first seconds of a fall, so a 3-point drop starts at its
    // 7th second (baseline 96.9) and lasts 11 s to 90 and 26 s to 85, 57.9 and 201.4
    // %·s below the baseline; a 4-point drop starts at the 9th second (96.83) and
    // lasts 10 s only in the falls to 85. 84 seconds lie below 90, and the falls hold
    // 1794 points below 97 in all.
    const std::string path = WriteKnownNight("standard.velR", 2);
    CliRun run = RunCli({"stats", path, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json s = json::parse(run.out)["standard"];
    // Valid time only: 14400 - 600 seconds, or 3.83 hours.
    const double hours = 13800 / 3600.0;
    struct Figure
    {
        const char* name;
        double value;
    };
    // The rates divide by valid hours, so odi3 is 12 / 3.83 = 3.13. The area sums 6 * 57.9 + 6 *
    // 201.4 = 1555.8 %·s, which is 25.93 %·min, or 6.76 for each valid hour.
    const Figure figures[] = {
        {"mean_spo2", 97 - 1794 / 13800.0},
        {"t90_percent", 100 * 84 / 13800.0},
        {"ct90_minutes", 84 / 60.0},
        {"odi3", 12 / hours},
        {"odi4", 6 / hours},
        {"desaturation_area", (6 * 57.9 + 6 * 201.4) / 60.0 / hours},
    };
    for (const Figure& f : figures) {
        SCOPED_TRACE(f.name);
        // Checked before the value is read: null would throw, and an integer would convert to
        // double unnoticed.
        ASSERT_TRUE(s[f.name].is_number_float()) << s;
        EXPECT_NEAR(s[f.name].get<double>(), f.value, 1e-6 * f.value);
    }
    EXPECT_EQ(s["valid_seconds"], 13800);
    EXPECT_EQ(s["nadir"], 85);
    // The equality below would also accept 12.0, so the type is checked apart.
    EXPECT_TRUE(s["odi3_events"].is_number_integer());
    EXPECT_EQ(s["odi3_events"], 12);
    EXPECT_EQ(s["odi4_events"], 6);

    // The table carries the same numbers under "standard.<name>".
    CliRun table = RunCli({"stats", path, "--csv"});
    ASSERT_EQ(table.status, 0) << table.err;
    const std::vector<std::string> lines = Lines(table.out);
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::string> names = LastFields(lines[0], 10);
    // The ten standard fields close both lines, so names and values pair up by position.
    const std::vector<std::string> values = LastFields(lines[1], 10);
    for (size_t k = 0; k < names.size(); ++k) {
        SCOPED_TRACE(names[k]);
        ASSERT_EQ(names[k].rfind("standard.", 0), 0u);
        // Drops the nine characters of "standard." to get the JSON key. The cell must equal the
        // JSON text of the number, digit for digit.
        EXPECT_EQ(values[k], s[names[k].substr(9)].dump());
    }

    // The text lists them under their own heading, with their rules.
    CliRun text = RunCli({"stats", path});
    ASSERT_EQ(text.status, 0) << text.err;
    // The leading line breaks tie each entry to the start of a line.
    for (const char* line :
         {"\nStandard Indices\nValid Time(min)         230.0  Seconds with SpO2 from 50 to 100%",
          "\nNadir SpO2(%)              85  Lowest SpO2 of the valid seconds.\n",
          "\nODI 4%(1/hr)              1.6  4% drops per hour of valid time.\n",
          "\n3% Drops                   12  Falls of 3 or more points",
          "\nBaseline: mean SpO2 of the valid seconds among the 120 s before"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << "\nin\n" << text.out;
}

TEST(CliStats, StandardIndicesWithoutValidTimeAreEmpty)
{
    // Every SpO2 value invalid: below 50, 0, or above 100.
    std::vector<Sample> samples(4000, Sample{70, 45});
    // Every third index is alternately even and odd, so 0 and 120 take turns (0 at index 0, 120 at
    // 3), while the samples between keep 45.
    for (size_t i = 0; i < samples.size(); i += 3)
        samples[i].spo2 = i % 2 == 0 ? 0 : 120;
    const std::string path = TempPath("invalid.velR");
    WriteBytes(path, SessionFileBytes(HeaderFor(samples), samples));

    CliRun run = RunCli({"stats", path, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(json::parse(run.out)["standard"],
              json::parse(R"({"valid_seconds": 0, "mean_spo2": null, "nadir": null,
                  "t90_percent": null, "ct90_minutes": null, "odi3": null, "odi4": null,
                  "odi3_events": 0, "odi4_events": 0, "desaturation_area": null})"));

    CliRun table = RunCli({"stats", path, "--csv"});
    ASSERT_EQ(table.status, 0) << table.err;
    const std::vector<std::string> lines = Lines(table.out);
    ASSERT_EQ(lines.size(), 2u);
    // What is null in JSON is an empty cell here, but the counts stay 0. The last cell is empty
    // too, so the line ends in a comma.
    EXPECT_EQ(LastFields(lines[1], 10),
              (std::vector<std::string>{"0", "", "", "", "", "", "", "0", "0", ""}));

    CliRun text = RunCli({"stats", path});
    EXPECT_NE(text.out.find("\nMean SpO2(%)             ----  "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\nDesat. Area(%min/hr)     ----  "), std::string::npos) << text.out;
}
