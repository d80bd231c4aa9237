/*
 * Drives the stats, convert and plot commands of velora-cli over recordings the tests build or
 * read, and checks exit status, output text and written files. Samples are made in memory, written
 * as a session file or as some form of CSV text, and then handed to the program by path. The
 * session file serves as the reference: its JSON figures must equal those of the CSV forms of the
 * same samples. Across the tests, status 0 means done, 1 means that an input or output was
 * refused, and 2 means that the command line itself was wrong.
 */
#include "data/session_header.h"
#include "tests/data/temp_dir.h"
#include "tests/support/cli_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

using json = nlohmann::json;

// Two hours in which every kind of figure moves: desaturations of 6 and 11 points
// that fall a point every two seconds and climb back a point a second, pulse rises
// of 12 bpm, and two minutes without readings.
std::vector<Sample> Night()
{
    // A Sample is pulse first, then SpO2, so the resting state is 64 bpm at 97 %. The CSV writers
    // below put the columns in other orders and name the fields for that reason.
    std::vector<Sample> samples(7200, Sample{64, 97});
    // Eight rounds, t0 = 300, 1200 and so on up to 6600. The last round writes no further than
    // 6600 + 224 = 6824, inside the 7200 samples; a shorter night or a later pulse rise has to
    // keep that true.
    for (size_t t0 = 300; t0 + 60 < samples.size(); t0 += 900) {
        // Even rounds fall 6 points and odd ones 11: t0 = 300 gives 300 / 900 = 0, so 6, and t0 =
        // 1200 gives 1, so 11. The lows are therefore 91 and 86.
        const int depth = (t0 / 900) % 2 == 0 ? 6 : 11;
        // The integer division holds each value for two seconds: j = 1 and 2 give 96, j = 3 and 4
        // give 95, and with a depth of 6, j = 11 and 12 give the low of 91.
        for (int j = 1; j <= 2 * depth; ++j)
            samples[t0 + j].spo2 = static_cast<uint8_t>(97 - (j + 1) / 2);
        // The climb starts in the second after the low, at 97 - depth + 1, and is back at 97 when
        // i reaches depth, so the level before the next fall is the resting one again.
        for (int i = 1; i <= depth; ++i)
            samples[t0 + 2 * depth + i].spo2 = static_cast<uint8_t>(97 - depth + i);
        // The pulse goes from 64 up to 76 in 12 s and back down in the next 12 s. It starts 200 s
        // after t0, long after the deepest fall has recovered at t0 + 33, so the two kinds of
        // event do not overlap.
        for (int j = 1; j <= 12; ++j) {
            samples[t0 + 200 + j].pulse = static_cast<uint8_t>(64 + j);
            samples[t0 + 212 + j].pulse = static_cast<uint8_t>(76 - j);
        }
    }
    // Zero in both fields stands for no reading. This has to come after the loop, because the
    // round at t0 = 3900 raises the pulse from 4101 on and would otherwise put values back into
    // the gap. That round's desaturation ends at 3918 and stays whole.
    for (size_t i = 4000; i < 4120; ++i)
        samples[i] = Sample{0, 0};
    return samples;
}

// Writes the samples as a session file in the temporary folder and returns its path. `start` is
// text in the order month, day, year, so "03/05/24 22:30:00" is 5 March; the same form comes back
// as start_time in the JSON.
std::string WriteSession(const std::string& name, const std::vector<Sample>& samples,
                         const char* start)
{
    // The header is derived from the samples that follow it, so it must be made from the same
    // vector that is written.
    SessionHeader header = HeaderFor(samples);
    header.SetStartTime(start);
    const std::string path = TempPath(name);
    WriteBytes(path, SessionFileBytes(header, samples));
    return path;
}

// Turns the text into bytes one by one, so that line ends, a byte-order mark and a missing last
// newline reach the program exactly as the test spells them.
std::string WriteText(const std::string& name, const std::string& text)
{
    const std::string path = TempPath(name);
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
    return path;
}

// The clock `seconds` after 22:30:00 on 5 March 2024.
struct Clock
{
    int day;
    int hour;
    int minute;
    int second;
};

// Counts from midnight of 5 March, so passing 24:00 carries into the day. Second 5400 gives t =
// 86400, which is day 6 at 00:00:00, and the last second of Night(), 7199, is day 6 at 00:29:59.
// The month is never carried, so the result holds only up to 31 March.
Clock ClockAfter(int seconds)
{
    const int t = 22 * 3600 + 30 * 60 + seconds;
    return {5 + t / 86400, t % 86400 / 3600, t % 3600 / 60, t % 60};
}

// "10:30:05PM Mar 05, 2024", quoted as CSV quotes a field with a comma.
std::string ClockMonthTime(int seconds)
{
    // On a 12-hour clock both midnight and noon are written as 12, which the remainder alone would
    // give as 0. Second 5400 becomes "12:00:00AM Mar 06, 2024", so a night that crosses midnight
    // also tests this corner of the import.
    const Clock c = ClockAfter(seconds);
    char text[40];
    std::snprintf(text, sizeof text, "\"%02d:%02d:%02d%s Mar %02d, 2024\"",
                  c.hour % 12 == 0 ? 12 : c.hour % 12, c.minute, c.second,
                  c.hour < 12 ? "AM" : "PM", c.day);
    return text;
}

// The form a consumer finger or ring oximeter exports: quoted AM/PM times, "--" for
// no reading, a motion column beside; one row every `step` seconds.
std::string ConsumerCsv(const std::vector<Sample>& samples, int step)
{
    // The oxygen column comes before the pulse, the reverse of the fields in Sample, and the extra
    // Motion column is one that the import has to pass over.
    std::string text = "Time,Oxygen Level,Pulse Rate,Motion\r\n";
    // With a step of 2 the odd samples are left out. The table then describes the same night only
    // if each odd sample equals the one before it, which callers must see to.
    for (size_t i = 0; i < samples.size(); i += static_cast<size_t>(step)) {
        // Each cell is judged by itself, so a second with a pulse and no SpO2 keeps its pulse and
        // gets "--" for the other value.
        auto cell = [](int v) { return v == 0 ? std::string("--") : std::to_string(v); };
        text += ClockMonthTime(static_cast<int>(i)) + "," + cell(samples[i].spo2) + "," +
                cell(samples[i].pulse) + ",0\r\n";
    }
    return text;
}

// Gives the figures of one file as parsed JSON. A failed run is recorded with EXPECT, since ASSERT
// cannot be used in a function that returns a value, and yields a null value. Two failed runs
// would compare equal, but the test has failed by then.
json StatsJson(const std::string& path)
{
    CliRun run = RunCli({"stats", path, "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.status == 0 ? json::parse(run.out) : json();
}

// Splits one line at the commas outside quotes and removes the quotes. The line `"b, the
// ring.csv",ok` gives two fields, an empty line gives one empty field, and a comma at the end
// gives an empty last field.
std::vector<std::string> SplitCsvLine(const std::string& line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a doubled quote stands for one quote character. It must be tried before
        // the plain quote, which would close the field and open it again and so lose the
        // character.
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"')
            fields.back() += line[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// Turns a CSV table into one map per row, from column name to value, so tests can ask for a figure
// without knowing its position. Text with no lines, or with a heading alone, gives no rows. Lines
// are cut before quotes are looked at, so a quoted field may not hold a line break.
std::vector<std::map<std::string, std::string>> ReadTable(const std::string& text)
{
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(SplitCsvLine(line));
    std::vector<std::map<std::string, std::string>> rows;
    for (size_t r = 1; r < lines.size(); ++r) {
        EXPECT_EQ(lines[r].size(), lines[0].size()) << "row " << r;
        std::map<std::string, std::string> row;
        // Stops at the shorter of the two lines, so a row of the wrong length is reported by the
        // check above and does not lead to a read past the end.
        for (size_t k = 0; k < lines[0].size() && k < lines[r].size(); ++k)
            row[lines[0][k]] = lines[r][k];
        rows.push_back(row);
    }
    return rows;
}

} // namespace

// Every time form at its interval gives the figures of the session file of the same
// samples: the import changes nothing the analysis sees.
TEST(CliRecordings, CsvFilesGiveTheFiguresOfTheSameSession)
{
    const std::vector<Sample> night = Night();
    // The whole JSON object is the reference, start time included. Any figure that stats learns to
    // print later is compared as well, without a change here.
    const json expected = StatsJson(WriteSession("night.velR", night, "03/05/24 22:30:00"));

    // A file with a row every two seconds cannot carry values that change each second, so this
    // night gets a reference of its own, made from samples that lose nothing when every other one
    // is dropped.
    std::vector<Sample> pairs = night; // each value held for two seconds
    for (size_t i = 1; i < pairs.size(); i += 2)
        pairs[i] = pairs[i - 1];
    const json expectedPairs = StatsJson(WriteSession("pairs.velR", pairs, "03/05/24 22:30:00"));

    // Three forms are built in one pass. They write a missing reading as 0, where ConsumerCsv
    // writes "--", so both spellings of the gap are covered.
    std::string iso = "Timestamp,SpO2(%),PR\n";
    // Begins with the three bytes of the UTF-8 byte-order mark, uses semicolons, quotes its
    // headings and ends lines with CR LF. No option gives the date order: the dates run from
    // 05/03/2024 to 06/03/2024 at midnight, which are neighbouring days only when read day first.
    std::string dayFirst = "\xEF\xBB\xBF\"Date/Time\";\"SpO2\";\"HR\"\r\n";
    std::string seconds = "bpm,SpO2,Time (s)\n";
    for (size_t i = 0; i < night.size(); ++i) {
        const Clock c = ClockAfter(static_cast<int>(i));
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", c.hour, c.minute, c.second);
        const std::string day = (c.day < 10 ? "0" : "") + std::to_string(c.day);
        const std::string spo2 = std::to_string(night[i].spo2);
        const std::string pulse = std::to_string(night[i].pulse);
        iso += "2024-03-" + day + "T" + clock + "," + spo2 + "," + pulse + "\n";
        dayFirst += day + "/03/2024 " + clock + ";" + spo2 + ";" + pulse + "\r\n";
        seconds += pulse + "," + spo2 + "," + std::to_string(i) + "\n";
    }
    struct Case
    {
        const char* why;
        std::string path;
        // Refers to one of the two references above, which outlive the table; the JSON is not
        // copied for each case.
        const json& same;
        const char* start;
    };
    const Case cases[] = {
        {"ISO 8601 every second", WriteText("iso.csv", iso), expected, "03/05/24 22:30:00"},
        {"AM/PM every second", WriteText("ampm.csv", ConsumerCsv(night, 1)), expected,
         "03/05/24 22:30:00"},
        {"day first with a byte-order mark", WriteText("dmy.csv", dayFirst), expected,
         "03/05/24 22:30:00"},
        {"seconds since the start, columns swapped", WriteText("seconds.csv", seconds), expected,
         ""},
        {"AM/PM every 2 s", WriteText("ampm2.csv", ConsumerCsv(pairs, 2)), expectedPairs,
         "03/05/24 22:30:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        json j = StatsJson(c.path);
        // The start is checked on its own, then replaced by the reference's, because a file that
        // counts seconds from zero has none. After that the objects must be equal in full.
        EXPECT_EQ(j["start_time"], c.start);
        j["start_time"] = c.same["start_time"];
        EXPECT_EQ(j, c.same);
    }
}

namespace {

// LC_ALL set for the runs of velora-cli within the guard's lifetime.
class ScopedLocaleVariable
{
public:
    // LC_ALL overrides the other locale variables, so setting this one is enough to fix the locale
    // whatever the machine running the tests has set.
    explicit ScopedLocaleVariable(const char* value)
    {
        const char* old = std::getenv("LC_ALL");
        // Unset and empty are different states, and only the flag tells them apart when the old
        // one is put back. The old value is copied into a string because setenv may invalidate the
        // pointer that getenv gave.
        m_had = old != nullptr;
        m_old = m_had ? old : "";
        setenv("LC_ALL", value, 1);
    }
    // Runs also when an ASSERT leaves the test early, so one failing case does not pass its locale
    // on to later tests.
    ~ScopedLocaleVariable()
    {
        if (m_had)
            setenv("LC_ALL", m_old.c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    // A copy would restore the variable a second time, at the wrong moment.
    ScopedLocaleVariable(const ScopedLocaleVariable&) = delete;
    ScopedLocaleVariable& operator=(const ScopedLocaleVariable&) = delete;

private:
    bool m_had = false;
    std::string m_old;
};

} // namespace

// Dates that read either way follow the locale, which standard error names; the
// option settles them, and one that the file's own dates contradict is refused.
TEST(CliRecordings, DateOrderOfACsvFile)
{
    // Both rows can be 5 March or 3 May and both readings are one second apart, so nothing in the
    // file decides between them.
    const std::string ambiguous = WriteText(
        "ambiguous.csv", "Time,SpO2,PR\n03/05/2024 22:15:00,97,61\n03/05/2024 22:15:01,96,62\n");
    // Midnight turns 12/03 into 13/03. No month is 13, so the second row settles the order for the
    // first one too.
    const std::string decided = WriteText(
        "decided.csv", "Time,SpO2,PR\n12/03/2024 23:59:59,97,61\n13/03/2024 00:00:00,96,62\n");
    const std::string monthFirstNote =
        "velora-cli: " + ambiguous +
        ": The dates of this file read either way, day first or month first; Velora read them "
        "month first, as the user's locale writes dates: 03/05/2024 is 2024-03-05. "
        "--date-order dmy or mdy reads them otherwise.\n";
    struct Case
    {
        const char* why;
        const char* locale;
        std::vector<std::string> args;
        const char* start;
        bool noted;
    };
    // The expected starts are themselves written month first: "03/05/24" is 5 March, the
    // month-first reading, and "05/03/24" is 3 May, the day-first one. The option appears both
    // before and after the file name, so its place on the line does not matter.
    const Case cases[] = {
        {"C is month first, and says so",
         "C.UTF-8",
         {"stats", ambiguous, "--json"},
         "03/05/24 22:15:00",
         true},
        {"a day-first locale, installed or not",
         "de_DE.UTF-8",
         {"stats", ambiguous, "--json"},
         "05/03/24 22:15:00",
         true},
        {"the option settles it, with nothing to say",
         "C.UTF-8",
         {"stats", ambiguous, "--json", "--date-order", "dmy"},
         "05/03/24 22:15:00",
         false},
        {"the option against the locale",
         "de_DE.UTF-8",
         {"stats", "--date-order", "mdy", ambiguous, "--json"},
         "03/05/24 22:15:00",
         false},
        {"the file decides whatever the locale",
         "en_US.UTF-8",
         {"stats", decided, "--json"},
         "03/12/24 23:59:59",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedLocaleVariable locale(c.locale);
        CliRun run = RunCli(c.args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(json::parse(run.out)["start_time"], c.start);
        // The JSON is parsed from standard output while the note goes to standard error, so a
        // script that reads the figures is not disturbed by it.
        EXPECT_EQ(run.err.empty(), !c.noted) << run.err;
    }
    {
        // The full wording is compared once, in a fixed locale, because the note says which order
        // the locale led to.
        ScopedLocaleVariable locale("C.UTF-8");
        EXPECT_EQ(RunCli({"stats", ambiguous}).err, monthFirstNote);
    }

    CliRun against = RunCli({"stats", decided, "--date-order", "mdy"});
    EXPECT_EQ(against.status, 1);
    EXPECT_NE(against.err.find("Line 3: the time \"13/03/2024 00:00:00\" is no date when it is "
                               "read month first."),
              std::string::npos)
        << against.err;
    CliRun unknown = RunCli({"stats", ambiguous, "--date-order", "ymd"});
    EXPECT_EQ(unknown.status, 2);
}

// A monitor's "Sats,Rate" with no time column opens with the seconds between its
// rows given, and without a start; without them, the refusal says what is missing.
TEST(CliRecordings, IntervalOfACsvFileWithoutTimes)
{
    TempDir dir;
    const std::string sats = WriteText("monitor.txt", "Sats,Rate\n97,61\n96,62\n");
    CliRun refused = RunCli({"stats", sats});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("This CSV file has no time column. Velora opens it when it is "
                               "told the seconds between its rows (1, 2 or 4)"),
              std::string::npos)
        << refused.err;

    // Two rows held for two seconds each make four samples. Knowing the interval does not supply a
    // clock time, so the start stays empty.
    CliRun stats = RunCli({"stats", sats, "--json", "--interval", "2"});
    ASSERT_EQ(stats.status, 0) << stats.err;
    EXPECT_EQ(json::parse(stats.out)["samples"], 4);
    EXPECT_EQ(json::parse(stats.out)["start_time"], "");

    CliRun convert = RunCli(
        {"convert", sats, "--interval", "4", "--name", "monitor", "--data-dir", dir / "out"});
    ASSERT_EQ(convert.status, 0) << convert.err;
    // At 4 s each row is written four times: the saved file has one line per second, eight for the
    // two rows.
    EXPECT_EQ(ReadBytes(dir / "out/monitor.csv"),
              "\"SPO2\",\"PULSE\"\r\n"
              "\"97\",\"61\"\r\n\"97\",\"61\"\r\n\"97\",\"61\"\r\n\"97\",\"61\"\r\n"
              "\"96\",\"62\"\r\n\"96\",\"62\"\r\n\"96\",\"62\"\r\n\"96\",\"62\"\r\n");

    // A number outside the allowed set, zero, and a word all get the same message, and count as
    // wrong usage, not as a refused file.
    for (const char* bad : {"3", "0", "two"}) {
        SCOPED_TRACE(bad);
        CliRun run = RunCli({"stats", sats, "--interval", bad});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("expected 1, 2 or 4 seconds between rows"), std::string::npos)
            << run.err;
    }
}

// Many nights in one table: one row per file, the same figures as --json, a refused
// file listed as refused and told on standard error, the others still counted.
TEST(CliRecordings, StatsCsvPutsManyNightsInOneTable)
{
    // The refused file is put between the good ones and the missing one last, to show that a
    // failure does not end the run and that rows keep the order of the arguments. The comma in the
    // second name makes the table quote its file column.
    const std::string session = WriteSession("a.velR", Night(), "03/05/24 22:30:00");
    const std::string csv = WriteText("b, the ring.csv", ConsumerCsv(Night(), 1));
    const std::string refused = WriteText("c.csv", "Time,SpO2\n0,97\n");
    const std::string missing = TempPath("d.velR");

    CliRun run = RunCli({"stats", session, refused, csv, missing, "--csv", "--level", "90"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("velora-cli: " + refused +
                           ": Cannot open this CSV file.\nThis CSV file has no pulse column."),
              std::string::npos)
        << run.err;
    EXPECT_NE(
        run.err.find("velora-cli: " + missing + ": Can not open " + missing + ": No such file"),
        std::string::npos)
        << run.err;

    const auto rows = ReadTable(run.out);
    ASSERT_EQ(rows.size(), 4u);
    // The first 43 characters are exactly these five column names; scripts may rely on their order
    // at the start of the heading.
    EXPECT_EQ(run.out.substr(0, 43), "file,status,samples,start_time,patient.name");
    const std::string files[] = {session, refused, csv, missing};
    const char* statuses[] = {"ok", "refused", "ok", "refused"};
    for (size_t r = 0; r < 4; ++r) {
        SCOPED_TRACE(files[r]);
        EXPECT_EQ(rows[r].at("file"), files[r]);
        EXPECT_EQ(rows[r].at("status"), statuses[r]);
    }
    // A refused file keeps all the columns but leaves the figures empty, so it cannot be mistaken
    // for a night whose figures are zero.
    for (const auto& [name, value] : rows[1]) {
        if (name != "file" && name != "status") {
            EXPECT_EQ(value, "") << name;
        }
    }

    // Every figure of the JSON object is in the row, under its table, label and column.
    CliRun single = RunCli({"stats", session, "--json", "--level", "90"});
    ASSERT_EQ(single.status, 0);
    const json j = json::parse(single.out);
    const auto& row = rows[0];
    EXPECT_EQ(row.at("samples"), "7200");
    EXPECT_EQ(row.at("start_time"), j["start_time"]);
    EXPECT_EQ(row.at("criteria.desat_level"), "90");
    EXPECT_EQ(row.at("duration"), j["duration"]);
    EXPECT_EQ(row.at("analysed"), j["analysed"]);
    EXPECT_EQ(row.at("criteria_text.desaturation"), j["criteria_text"][0]);
    int figures = 0;
    for (const char* table :
         {"event_table", "spo2_data", "pulse_data", "event_distribution", "time_below"}) {
        for (const json& line : j[table]) {
            std::string label = line[0].get<std::string>();
            // Labels in the JSON may be indented with spaces for display; the column names carry
            // them without the indent.
            label = label.substr(label.find_first_not_of(' '));
            for (size_t k = 1; k < line.size(); ++k) {
                std::string name = std::string(table) + "." + label;
                // A line of three entries is a label with an SpO2 and a pulse value, and gives two
                // columns such as "event_table.Total Events.SpO2". A line of two has one value and
                // needs no such ending.
                if (line.size() == 3)
                    name += k == 1 ? ".SpO2" : ".Pulse";
                ASSERT_EQ(row.count(name), 1u) << name;
                EXPECT_EQ(row.at(name), line[k]) << name;
                ++figures;
            }
        }
    }
    // Comes to 48. Without this total an empty table would pass, because the loops would have
    // nothing to compare.
    EXPECT_EQ(figures, 12 + 6 + 2 + 14 + 14);
    // The events, one "start:start value:end value:duration" each.
    const std::string& events = row.at("desaturation_events");
    // Events are separated by single spaces, so there is one more event than there are spaces.
    // This holds only for a night with at least one event, which Night() provides.
    EXPECT_EQ(std::to_string(std::count(events.begin(), events.end(), ' ') + 1),
              row.at("event_table.Total Events.SpO2"))
        << events;
    EXPECT_EQ(events.substr(0, events.find(' ')), j["desaturation_events"][0][0].dump() + ":" +
                                                      j["desaturation_events"][0][1].dump() + ":" +
                                                      j["desaturation_events"][0][2].dump() + ":" +
                                                      j["desaturation_events"][0][3].dump());
    // The CSV file of the same night counts the same.
    EXPECT_EQ(rows[2].at("event_table.Total Events.SpO2"), row.at("event_table.Total Events.SpO2"));

    // Two readable files give status 0 and a silent standard error, which ties the status 1 above
    // to the refused files and not to the use of several files.
    CliRun allRead = RunCli({"stats", session, csv, "--csv"});
    EXPECT_EQ(allRead.status, 0) << allRead.err;
    EXPECT_EQ(allRead.err, "");
    CliRun both = RunCli({"stats", session, "--csv", "--json"});
    EXPECT_EQ(both.status, 2);
    CliRun several = RunCli({"stats", session, csv});
    EXPECT_EQ(several.status, 2);
    EXPECT_NE(several.err.find("several files need --csv"), std::string::npos);
}

TEST(CliRecordings, ConvertSavesAnyRecordingAsADownloadDoes)
{
    TempDir dir;
    const std::vector<Sample> night = Night();
    const std::string csv = WriteText("ring.csv", ConsumerCsv(night, 1));
    CliRun run = RunCli({"convert", csv, "--name", "ring", "--data-dir", dir / "out"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Standard output names the written files, one per line, session file first. The newline is
    // part of each joined name here, as / binds more tightly than +.
    EXPECT_EQ(run.out, dir / "out/ring.velR\n" + dir / "out/ring.csv\n");

    // The session file holds the samples and the file's start; the CSV beside it is
    // Velora's own, which opens again without a start.
    const std::string velR = ReadBytes(dir / "out/ring.velR");
    // Each sample takes two bytes after the fixed header, so 7200 samples add 14400 bytes. As an
    // ASSERT it also makes sure that the header can be read from the string.
    ASSERT_EQ(velR.size(), SessionHeader::kSize + 2 * night.size());
    const SessionHeader header =
        SessionHeader::FromBytes(reinterpret_cast<const uint8_t*>(velR.data()));
    EXPECT_EQ(header.StartTimeText(), "03/05/24 22:30:00");
    EXPECT_EQ(header.sampleCount, night.size());
    EXPECT_EQ(StatsJson(dir / "out/ring.velR"), StatsJson(csv));
    // The start is the one thing that the saved CSV loses; once it is filled in, all the figures
    // must agree with those of the source.
    json own = StatsJson(dir / "out/ring.csv");
    EXPECT_EQ(own["start_time"], "");
    own["start_time"] = "03/05/24 22:30:00";
    EXPECT_EQ(own, StatsJson(csv));

    // The name is taken: the suffix of a download; a session file keeps its patient.
    CliRun again =
        RunCli({"convert", dir / "out/ring.velR", "--name", "ring", "--data-dir", dir / "out"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("ring_new_at__"), std::string::npos) << again.out;

    // Refused input, or a folder that cannot be made, writes nothing and exits 1.
    const std::string bad = WriteText("bad.csv", "Time,PR\n0,61\n");
    CliRun refused = RunCli({"convert", bad, "--name", "bad", "--data-dir", dir / "out2"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("no SpO2 column"), std::string::npos) << refused.err;
    // The folder is absent because the input was refused before anything was created for the
    // output.
    EXPECT_FALSE(std::filesystem::exists(dir / "out2"));
    WriteBytes(dir / "file", std::string("x"));
    // Here --data-dir names an existing regular file, so no folder can be made there, whatever
    // rights the user has.
    CliRun blocked = RunCli({"convert", csv, "--name", "x", "--data-dir", dir / "file"});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_NE(blocked.err.find("Cannot create the folder"), std::string::npos) << blocked.err;
    // A name with a path in it would put files outside the chosen folder, and is turned down as
    // wrong usage.
    CliRun badName = RunCli({"convert", csv, "--name", "../x", "--data-dir", dir / "out"});
    EXPECT_EQ(badName.status, 2);
}

namespace {

// Reads four bytes, highest first: 00 00 06 40 gives 1600. The cast to an unsigned byte matters
// where char is signed, since a byte of 0x80 or more would otherwise fill the upper bits with
// ones. The caller must make sure that at + 4 bytes exist.
uint32_t BigEndian(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k)
        v = (v << 8) | static_cast<uint8_t>(bytes[at + k]);
    return v;
}

} // namespace

// The pictures are drawn without a display; the pixels are compared with the
// view's in the GUI tests.
TEST(CliRecordings, PlotWritesAPictureWithoutADisplay)
{
    TempDir dir;
    const std::string night = WriteSession("plot.velR", Night(), "03/05/24 22:30:00");
    CliRun png = RunCli({"plot", night, "--out", dir / "night.png"}, true);
    ASSERT_EQ(png.status, 0) << png.err;
    const std::string bytes = ReadBytes(dir / "night.png");
    // A PNG file opens with an 8-byte signature, then the length and type of its first chunk, 4
    // bytes each. Width and height therefore stand at 16 and 20, and 24 bytes are the least that
    // can be read here.
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_EQ(BigEndian(bytes, 16), 1600u);
    EXPECT_EQ(BigEndian(bytes, 20), 900u);

    // The ending selects the format and is accepted in capitals. --window and --mark both take a
    // start and a length, so this picture shows the second hour with a mark of 60 s inside it.
    CliRun svg = RunCli({"plot", night, "--out", dir / "hour.SVG", "--window", "3600:3600",
                         "--size", "800x450", "--mark", "3700:60", "--level", "90"},
                        true);
    ASSERT_EQ(svg.status, 0) << svg.err;
    const std::string text = ReadBytes(dir / "hour.SVG");
    EXPECT_EQ(text.substr(0, 5), "<?xml");
    EXPECT_NE(text.find("width=\"800\" height=\"450\""), std::string::npos);
    EXPECT_NE(text.find("data:image/png;base64,iVBORw0KGgo"), std::string::npos);

    // A folder that cannot be written: a message, exit 1, nothing left behind, and an
    // earlier picture of the same name is not harmed.
    WriteBytes(dir / "file", std::string("x"));
    // The parent of the output path is a regular file, so writing fails even for a user who may
    // write anywhere, which a folder without write permission would not ensure.
    CliRun blocked = RunCli({"plot", night, "--out", dir / "file/night.png"}, true);
    EXPECT_EQ(blocked.status, 1);
    EXPECT_EQ(blocked.err,
              "velora-cli plot: Cannot write " + dir / "file/night.png: Not a directory\n");
    CliRun refused =
        RunCli({"plot", WriteText("x.csv", "Time,SpO2\n0,97\n"), "--out", dir / "night.png"}, true);
    EXPECT_EQ(refused.status, 1);
    // Byte for byte the picture of the first run, although the refused run was given the same
    // output name.
    EXPECT_EQ(ReadBytes(dir / "night.png"), bytes);
    size_t entries = 0;
    // The check for a regular file adds 1 or 0. Any leftover temporary file in the folder would
    // raise the count above three.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        entries += entry.is_regular_file();
    EXPECT_EQ(entries, 3u) << "night.png, hour.SVG and the blocking file, no part files";

    struct Case
    {
        const char* why;
        std::vector<std::string> args;
    };
    // All of these must be turned down with status 2 and some message. The two sizes fail for
    // different reasons: 99 is too small for one side, while 9000x9000 is too large as a whole, at
    // 81 million pixels.
    const Case usage[] = {
        {"no --out", {"plot", night}},
        {"a picture of another kind", {"plot", night, "--out", dir / "x.jpg"}},
        {"a window of no length", {"plot", night, "--out", dir / "x.png", "--window", "10:0"}},
        {"a window without its length", {"plot", night, "--out", dir / "x.png", "--window", "10"}},
        {"a size too small", {"plot", night, "--out", dir / "x.png", "--size", "99x500"}},
        {"a size too large in all", {"plot", night, "--out", dir / "x.png", "--size", "9000x9000"}},
        {"a size that is no size", {"plot", night, "--out", dir / "x.png", "--size", "800 x 600"}},
    };
    for (const Case& c : usage) {
        SCOPED_TRACE(c.why);
        CliRun run = RunCli(c.args, true);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err, "");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

namespace {

// Reads one number from the start of each line. Lines that begin with anything but a digit or a
// dot, such as a heading, are skipped and take no place in the result, so an index equals a second
// only where every data line is a number.
std::vector<double> ReadNumbers(const std::string& path)
{
    std::vector<double> numbers;
    std::istringstream in(ReadBytes(path));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '.'))
            numbers.push_back(std::atof(line.c_str()));
    }
    return numbers;
}

// Rounds to the nearest whole number, halves upwards, and turns whatever falls outside 1 to
// `largest` into 0, the sign for no reading: 96.5 gives 97, 0.4 gives 0, and 300 with a largest of
// 255 gives 0. `largest` may not exceed 255, or the cast would wrap.
uint8_t InRange(double value, int largest)
{
    const double rounded = std::floor(value + 0.5);
    return rounded >= 1 && rounded <= largest ? static_cast<uint8_t>(rounded) : 0;
}

// SpO2 at 1 Hz, one value a line; the pulse of second t from the R-wave interval
// around its middle (60 / RR), 0 where no interval covers it.
std::vector<Sample> CodiNight(const std::string& sao, const std::string& rtimes)
{
    const std::vector<double> spo2 = ReadNumbers(sao);
    const std::vector<double> r = ReadNumbers(rtimes);
    std::vector<Sample> samples(spo2.size(), Sample{0, 0});
    size_t k = 0;
    for (size_t t = 0; t < spo2.size(); ++t) {
        const double middle = static_cast<double>(t) + 0.5;
        // Moves on to the last beat at or before the middle of this second. k never goes back, so
        // the beats are walked once for the whole night; their times have to be in ascending
        // order.
        while (k + 1 < r.size() && r[k + 1] <= middle)
            ++k;
        // Now r[k] <= middle < r[k + 1], so the interval is above zero and the division is sound.
        // Beats at 10.0 and 10.8 s give second 10 a pulse of 60 / 0.8 = 75. Before the first beat
        // and after the last one the pulse stays 0.
        if (k + 1 < r.size() && r[k] <= middle)
            samples[t].pulse = InRange(60.0 / (r[k + 1] - r[k]), 255);
        samples[t].spo2 = InRange(spo2[t], 127);
    }
    return samples;
}

// "Sats,Rate" every 2 s: each row held for two seconds.
std::vector<Sample> PaediatricNight(const std::string& path)
{
    std::vector<Sample> samples;
    std::istringstream in(ReadBytes(path));
    std::string line;
    // The first line is the heading and is dropped unread.
    std::getline(in, line);
    while (std::getline(in, line)) {
        const size_t comma = line.find(',');
        if (comma == std::string::npos)
            continue;
        // The file has SpO2 first and the pulse after the comma, the reverse of Sample. atof stops
        // at the comma and gives 0 for text that is no number, which InRange then keeps as no
        // reading.
        const Sample s{InRange(std::atof(line.c_str() + comma + 1), 255),
                       InRange(std::atof(line.c_str()), 127)};
        samples.push_back(s);
        samples.push_back(s);
    }
    return samples;
}

// The environment variable wins over the folder compiled in by the macro of the same name. A
// variable that is set but empty still counts as set.
std::string RealDataFolder()
{
    const char* named = std::getenv("VELORA_REAL_DATA");
    return named != nullptr ? named : VELORA_REAL_DATA;
}

} // namespace

// Real recordings, which the project does not keep: when they are at hand, each is
// written as the session file Velora would make of it and as the CSV file a consumer
// oximeter writes, and both give the same figures.
TEST(CliRecordings, RealRecordingsAsConsumerCsvGiveTheSessionsFigures)
{
    const std::string folder = RealDataFolder();
    // The README stands for the whole set. This check has to come before the table below, which
    // reads all the recordings as it is built.
    if (!std::filesystem::exists(folder + "/README.md"))
        GTEST_SKIP() << "no real recordings in " << folder << " (set VELORA_REAL_DATA)";
    struct Night
    {
        const char* name;
        std::vector<Sample> samples;
        int step;
    };
    const Night nights[] = {
        {"codi-1", CodiNight(folder + "/codi-1-sao.csv", folder + "/codi-1-rtimes.csv"), 1},
        {"codi-2", CodiNight(folder + "/codi-2-sao.csv", folder + "/codi-2-rtimes.csv"), 1},
        {"paediatric", PaediatricNight(folder + "/oximetry-paediatric-sats-rate.txt"), 2},
    };
    for (const Night& night : nights) {
        SCOPED_TRACE(night.name);
        // Guards the comparison: a file that is missing or not understood would give a short or
        // empty night, and two empty nights would agree.
        ASSERT_GT(night.samples.size(), 6000u);
        const json session = StatsJson(
            WriteSession(std::string(night.name) + ".velR", night.samples, "03/05/24 22:30:00"));
        const json csv = StatsJson(
            WriteText(std::string(night.name) + ".csv", ConsumerCsv(night.samples, night.step)));
        EXPECT_EQ(csv, session);
        EXPECT_EQ(csv["samples"], night.samples.size());
        // Samples held in pairs make the session, the CSV with a row every 2 s and the monitor's
        // own file three descriptions of one night, so all three must give the same figures apart
        // from the start.
        if (night.step == 2) {
            // The monitor's own file, which has no times, read every 2 s.
            CliRun own = RunCli({"stats", folder + "/oximetry-paediatric-sats-rate.txt", "--json",
                                 "--interval", "2"});
            ASSERT_EQ(own.status, 0) << own.err;
            json ownFigures = json::parse(own.out);
            EXPECT_EQ(ownFigures["start_time"], "");
            ownFigures["start_time"] = session["start_time"];
            EXPECT_EQ(ownFigures, session);
        }
        // Prints the main figures so that a person can see what the real nights contain; nothing
        // is checked here.
        std::printf("%s: %zu s, desaturations %s, pulse events %s, basal SpO2 %s, minimum %s\n",
                    night.name, night.samples.size(),
                    csv["event_table"][0][1].get<std::string>().c_str(),
                    csv["event_table"][0][2].get<std::string>().c_str(),
                    csv["spo2_data"][0][1].get<std::string>().c_str(),
                    csv["spo2_data"][3][1].get<std::string>().c_str());
    }
}
