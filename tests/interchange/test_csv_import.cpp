/*
 * Feeds small CSV texts to the importer and checks the samples, start time, note or refusal that
 * come back. The larger tests are tables: a loop parses each text into fresh outputs and compares
 * them with what the row expects. Expected samples are written one per second, so a file with a
 * row every 4 s appears as four equal samples for each row. The last two tests go through a real
 * file into a session header and record, where the analysis, the message to the user and the state
 * left after a refusal can be checked as well.
 */
#include "interchange/csv_import.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "data/user_message.h"
#include "tests/support/session_file_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/file.h>

namespace {

// Samples written as {pulse, spo2}, as they are stored.
using Samples = std::vector<Sample>;

// One row of a file held for n seconds: Repeat({61, 97}, 4) is what a row with SpO2 97 and pulse
// 61 becomes when the rows are 4 s apart.
Samples Repeat(Sample s, size_t n)
{
    return Samples(n, s);
}

// Strings the parts together in the order given, so an expected recording can be written as runs
// of equal seconds with gaps between them.
Samples Join(std::initializer_list<Samples> parts)
{
    Samples all;
    for (const Samples& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The sample expected for a second that no row covers, 0 in both signals; a cell without a usable
// reading gives the same 0, but in its own signal alone.
constexpr Sample kNone{0, 0};

// Options as a user in a day-first country has them, who has said nothing of the file.
CsvReadOptions DayFirstLocale()
{
    // The locale's order is a last resort, used when neither the dates nor the steps between rows
    // decide. The explicit order, the interval and the two questions keep their defaults, so a
    // test that needs them sets them on the returned copy.
    CsvReadOptions options;
    options.localeOrder = CsvDateOrder::DayFirst;
    return options;
}

// Prints SpO2 before pulse, the reverse of how a sample is stored, so that {61, 97} shows as
// (97,61), like the row in most of the files here. Comparing these texts makes a failure print
// both recordings in full.
std::string Show(const Samples& samples)
{
    std::string text;
    for (const Sample& s : samples)
        text += "(" + std::to_string(s.spo2) + "," + std::to_string(s.pulse) + ")";
    return text;
}

} // namespace

// The step between rows is found from the file: the most common difference counts, and each row's
// sample is held for that many seconds, the last row's too. Rows at 22:15:58 and 22:16:00 are 2 s
// apart and give two samples each, four in all.
TEST(CsvImport, ReadsEachTimeFormAndIntervalToOneSampleASecond)
{
    struct Case
    {
        const char* why;
        std::string text;
        Samples samples;
        // Month/day/year and a 24-hour clock, whatever form the file used; empty where the file
        // has no clock time to start from.
        const char* start;
    };
    // Two rows worth tracing. Times 0, 4, 8, 13, 17 have steps 4, 4, 5, 4, so 4 wins: the row at 8
    // covers 8 to 11, second 12 is left at 0, and the row at 17 runs to 20, 21 samples in all. In
    // the device limits case 130 and 300 are beyond what a sample holds (127 and 255) and become 0
    // rather than the nearest limit, while 96.6 rounds to 97 and 61.4 to 61.
    const Case cases[] = {
        {"ISO 8601 every second",
         "Time,SpO2(%),Pulse Rate(bpm)\n2024-03-05T22:15:00,97,61\n2024-03-05T22:15:01,96,62\n"
         "2024-03-05T22:15:02,95,63\n",
         {{61, 97}, {62, 96}, {63, 95}},
         "03/05/24 22:15:00"},
        {"a consumer ring's export: quoted AM/PM times every 2 s, a motion column beside",
         "Time,Oxygen Level,Pulse Rate,Motion\n\"10:15:58PM Mar 05, 2024\",97,61,0\n"
         "\"10:16:00PM Mar 05, 2024\",96,62,3\n",
         {{61, 97}, {61, 97}, {62, 96}, {62, 96}},
         "03/05/24 22:15:58"},
        {"AM/PM across midnight: 12 AM is hour 0 of the next day",
         "Time,Oxygen Level,Pulse Rate\n\"11:59:58PM Dec 31, 2023\",97,61\n"
         "\"12:00:00AM Jan 01, 2024\",96,62\n",
         {{61, 97}, {61, 97}, {62, 96}, {62, 96}},
         "12/31/23 23:59:58"},
        {"day first every 4 s, semicolons between the fields",
         "Date/Time;SpO2;PR\n05/03/2024 22:15:00;97;61\n05/03/2024 22:15:04;96;62\n",
         Join({Repeat({61, 97}, 4), Repeat({62, 96}, 4)}), "03/05/24 22:15:00"},
        {"seconds since the start give no clock time",
         "Time (s),SpO2,HR\n0,97,61\n1,96,62\n2.0,95,63\n",
         {{61, 97}, {62, 96}, {63, 95}},
         ""},
        {"a gap: seconds no row covers are 0",
         "Time,SpO2,PR\n2024-03-05 22:15:00,97,61\n2024-03-05 22:15:01,97,61\n"
         "2024-03-05 22:15:02,97,61\n2024-03-05 22:15:06,95,63\n2024-03-05 22:15:07,95,63\n",
         Join({Repeat({61, 97}, 3), Repeat(kNone, 3), Repeat({63, 95}, 2)}), "03/05/24 22:15:00"},
        {"columns in another order are found by name",
         "bpm,SpO2,Timestamp\n61,97,2024-03-05T22:15:00\n62,96,2024-03-05T22:15:01\n",
         {{61, 97}, {62, 96}},
         "03/05/24 22:15:00"},
        {"a byte-order mark and Windows line ends",
         "\xEF\xBB\xBFTime,SpO2,Pulse\r\n2024-03-05T22:15:00,97,61\r\n"
         "2024-03-05T22:15:01,96,62\r\n",
         {{61, 97}, {62, 96}},
         "03/05/24 22:15:00"},
        {"Velora's own CSV: a row a second, no start",
         "\"SPO2\",\"PULSE\"\r\n\"98\",\"72\"\r\n\"96\",\"133\"\r\n",
         {{72, 98}, {133, 96}},
         ""},
        {"no reading marked, out of range, rounded: stored as the device stores them",
         "Time,SpO2,PR\n0,--,61\n1,,62\n2,130,300\n3,96.6,61.4\n4,-5,0\n",
         {{61, 0}, {62, 0}, {0, 0}, {61, 97}, {0, 0}},
         ""},
        {"the most common step decides; a longer step leaves a second uncovered",
         "Time,SpO2,PR\n0,90,60\n4,91,61\n8,92,62\n13,93,63\n17,94,64\n",
         Join({Repeat({60, 90}, 4),
               Repeat({61, 91}, 4),
               Repeat({62, 92}, 4),
               {kNone},
               Repeat({63, 93}, 4),
               Repeat({64, 94}, 4)}),
         ""},
        {"a time in UTC starts at the local clock (TZ=UTC here), an offset is taken off",
         "Time,SpO2,PR\n2024-03-05T22:15:00.000+01:00,97,61\n2024-03-05T22:15:01.000+01:00,96,62\n",
         {{61, 97}, {62, 96}},
         "03/05/24 21:15:00"},
        {"blank lines and a spreadsheet's empty rows are skipped",
         "\nTime,SpO2,PR\n\n0,97,61\n,,\n1,96,62\n\n",
         {{61, 97}, {62, 96}},
         ""},
        {"one row stands for one second",
         "Time,SpO2,PR\n2024-03-05T22:15:00,97,61\n",
         {{61, 97}},
         "03/05/24 22:15:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Made anew for each case, so samples or a start time left by the case before cannot pass
        // for this one's result.
        ImportedRecording read;
        wxString message;
        // A refused file ends the whole test here, since there is nothing to compare; the
        // importer's message is printed to say why.
        ASSERT_TRUE(ParseCsvRecording(c.text, DayFirstLocale(), read, message)) << message;
        EXPECT_EQ(Show(read.samples), Show(c.samples));
        EXPECT_EQ(read.startTime.Text(), c.start);
    }
}

// The layouts that consumer oximeters, monitors and European spreadsheets write, each
// read exactly; the note says which order of day and month was taken where the file
// could not say.
TEST(CsvImport, ReadsTheDialectsOfOtherProgramsExactly)
{
    // Four sets of options that differ in one point each, so a case shows which setting made the
    // difference. Here the locale is the sole hint.
    CsvReadOptions monthFirstLocale;
    monthFirstLocale.localeOrder = CsvDateOrder::MonthFirst;
    CsvReadOptions dayFirstAsked = monthFirstLocale;
    // The locale stays month first while the user asks for day first: the case that uses this
    // shows that the explicit order wins over the locale.
    dayFirstAsked.dateOrder = CsvDateOrder::DayFirst;
    CsvReadOptions everyTwoSeconds = monthFirstLocale;
    // Stands in for the missing time column: with it, a file of two rows gives four samples.
    everyTwoSeconds.interval = 2;
    const CsvReadOptions dayFirstLocale = DayFirstLocale();

    struct Case
    {
        const char* why;
        std::string text;
        // Held by reference, so the option objects above must stay as they are until the loop has
        // run; changing one between the table and the loop would change its cases.
        const CsvReadOptions& options;
        Samples samples;
        const char* start;
        // Compared word for word, and empty where nothing had to be assumed. The dates quoted in
        // it come from the file's first row.
        const char* note;
    };
    // The order of day and month is settled in steps: 13/03 cannot be month first, so the row
    // 12/03 before it becomes 12 March as well, against the month-first locale. Dots count as day
    // first even there, but with a note, as 05.03 would fit both ways. In the file split at
    // semicolons a comma inside a cell is a decimal comma: 95,5 rounds to 96, 95,4 to 95 and 60,5
    // to 61.
    const Case cases[] = {
        {"a date column beside the time column; 11/13 can only be month first",
         "Date,Time,SpO2(%),Pulse "
         "Rate(bpm)\n11/13/2026,23:59:59,97,61\n11/14/2026,00:00:00,96,62\n",
         dayFirstLocale,
         {{61, 97}, {62, 96}},
         "11/13/26 23:59:59",
         ""},
        {"an ISO date column beside a 12-hour clock",
         "Date,Time,SpO2,Pulse\n2024-03-05,10:15:00 PM,97,61\n2024-03-05,10:15:01 PM,96,62\n",
         monthFirstLocale,
         {{61, 97}, {62, 96}},
         "03/05/24 22:15:00",
         ""},
        {"a later row proves day first: 12 March runs into 13 March",
         "Time,SpO2,PR\n12/03/2024 23:59:59,97,61\n13/03/2024 00:00:00,96,62\n",
         monthFirstLocale,
         {{61, 97}, {62, 96}},
         "03/12/24 23:59:59",
         ""},
        {"the step proves day first: month first, 3 May to 4 May would be 3 March to 3 April",
         "Time,SpO2,PR\n03/05/2024 23:59:59,97,61\n04/05/2024 00:00:00,96,62\n",
         monthFirstLocale,
         {{61, 97}, {62, 96}},
         "05/03/24 23:59:59",
         ""},
        {"nothing decides: the locale's order, and the note says so",
         "Time,SpO2,PR\n03/05/2024 22:15:00,97,61\n03/05/2024 22:15:01,96,62\n",
         monthFirstLocale,
         {{61, 97}, {62, 96}},
         "03/05/24 22:15:00",
         "The dates of this file read either way, day first or month first; Velora read them "
         "month first, as the user's locale writes dates: 03/05/2024 is 2024-03-05."},
        {"the same file where dates are written day first",
         "Time,SpO2,PR\n03/05/2024 22:15:00,97,61\n03/05/2024 22:15:01,96,62\n",
         dayFirstLocale,
         {{61, 97}, {62, 96}},
         "05/03/24 22:15:00",
         "The dates of this file read either way, day first or month first; Velora read them "
         "day first, as the user's locale writes dates: 03/05/2024 is 2024-05-03."},
        {"the user's order settles it, without a note",
         "Time,SpO2,PR\n03/05/2024 22:15:00,97,61\n03/05/2024 22:15:01,96,62\n",
         dayFirstAsked,
         {{61, 97}, {62, 96}},
         "05/03/24 22:15:00",
         ""},
        {"the day equals the month: either order reads the same, nothing to say",
         "Time,SpO2,PR\n03/03/2024 22:15:00,97,61\n",
         monthFirstLocale,
         {{61, 97}},
         "03/03/24 22:15:00",
         ""},
        {"semicolons, decimal commas and dotted dates, which are day first",
         "Zeit;SpO2 (%);Puls (bpm)\n05.03.2024 22:15:00;95,5;61,4\n05.03.2024 22:15:01;95,4;"
         "60,5\n",
         monthFirstLocale,
         {{61, 96}, {61, 95}},
         "03/05/24 22:15:00",
         "The dates of this file read either way, day first or month first; Velora read them "
         "day first, as dates written with dots are: 05.03.2024 is 2024-03-05."},
        {"a date column after the time column, as a ring's export writes it",
         "Time,Date,SpO2,PR\n10:15:00PM,\"Mar 05, 2024\",97,61\n",
         monthFirstLocale,
         {{61, 97}},
         "03/05/24 22:15:00",
         ""},
        {"a comma-separated file whose quoted cells have decimal commas",
         "Time,SpO2,PR\n0,\"95,5\",\"61,4\"\n",
         monthFirstLocale,
         {{61, 96}},
         "",
         ""},
        {"tabs and decimal commas, seconds with a comma too",
         "Time\tSpO2\tPR\n0\t97,4\t61\n1,0\t96,6\t62\n",
         monthFirstLocale,
         {{61, 97}, {62, 97}},
         "",
         ""},
        {"a monitor's Sats and Rate with no time column, every 2 s as the user says",
         "Sats,Rate\n100,99\n98,97\n",
         everyTwoSeconds,
         {{99, 100}, {99, 100}, {97, 98}, {97, 98}},
         "",
         ""},
        {"the user's interval holds for Velora's own columns too",
         "SPO2,PULSE\n98,72\n",
         everyTwoSeconds,
         {{72, 98}, {72, 98}},
         "",
         ""},
        {"names in capitals, spaces, units in brackets or after them",
         "  TIME , spo2 [%] ,PULSE bpm,Resp Rate\n0,97,61,16\n",
         monthFirstLocale,
         {{61, 97}},
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ImportedRecording read;
        wxString message;
        ASSERT_TRUE(ParseCsvRecording(c.text, c.options, read, message)) << message;
        EXPECT_EQ(Show(read.samples), Show(c.samples));
        EXPECT_EQ(read.startTime.Text(), c.start);
        // Checked for the empty case too: a note on a file that was never in doubt is a failure.
        EXPECT_EQ(read.note, c.note);
    }
}

// What the user settles, and how it can go against the file.
TEST(CsvImport, TheUsersAnswersSettleWhatTheFileLeavesOpen)
{
    // Undecidable on purpose: 3 and 5 both fit as a month, they differ, and the rows are 1 s apart
    // in either order. Changing a day to 13 or above would settle the order and the question would
    // not be asked.
    const std::string ambiguous =
        "Time,SpO2,PR\n03/05/2024 22:15:00,97,61\n03/05/2024 22:15:01,96,62\n";
    CsvReadOptions options = DayFirstLocale();
    CsvDateOrder proposed = CsvDateOrder::Undecided;
    wxString example;
    // Notes what the importer proposes and which date it shows. Both variables are captured by
    // reference, so they must outlive the calls made with these options.
    options.askDateOrder = [&](CsvDateOrder order, const wxString& date) {
        proposed = order;
        example = date;
        // The opposite of the proposal, so that the start of 5 March below can come from this
        // answer alone and not from the locale.
        return CsvDateOrder::MonthFirst;
    };
    ImportedRecording read;
    wxString message;
    ASSERT_TRUE(ParseCsvRecording(ambiguous, options, read, message)) << message;
    EXPECT_EQ(proposed, CsvDateOrder::DayFirst) << "the locale's order is proposed";
    EXPECT_EQ(example, "03/05/2024");
    EXPECT_EQ(read.startTime.Text(), "03/05/24 22:15:00");
    // An order chosen in answer to the question still leaves a note, unlike one set in the options
    // beforehand, which leaves none.
    EXPECT_NE(read.note.Find("month first, as chosen"), wxNOT_FOUND) << read.note;

    // A file that decides is not asked about.
    proposed = CsvDateOrder::Undecided;
    ASSERT_TRUE(
        ParseCsvRecording("Time,SpO2,PR\n13/05/2024 22:15:00,97,61\n", options, read, message));
    // Still the value set just above: had the question been asked, the callback would have put the
    // proposed order here.
    EXPECT_EQ(proposed, CsvDateOrder::Undecided);

    // Declined questions refuse the file with nothing to tell.
    options.askDateOrder = [](CsvDateOrder, const wxString&) { return CsvDateOrder::Undecided; };
    // Undecided as an answer means the user backed out. The result is false with an empty message,
    // which lets a caller tell a cancelled import from a file that could not be read.
    EXPECT_FALSE(ParseCsvRecording(ambiguous, options, read, message));
    EXPECT_EQ(message, "");
    int asked = 0;
    // The comma operator counts the call and then returns 0, the answer that declines. No file
    // here has dates, so the order callback set above plays no part.
    options.askInterval = [&asked] { return ++asked, 0; };
    EXPECT_FALSE(ParseCsvRecording("Sats,Rate\n100,99\n", options, read, message));
    EXPECT_EQ(message, "");
    // Asked once and not again after the refusal.
    EXPECT_EQ(asked, 1);
    // An accepted answer works like the interval option: one row held for 4 s gives four samples.
    options.askInterval = [] { return 4; };
    ASSERT_TRUE(ParseCsvRecording("Sats,Rate\n100,99\n", options, read, message));
    EXPECT_EQ(read.samples.size(), 4u);

    // An order given against the file's own dates, and an interval Velora cannot
    // hold rows for, are refused, not turned round.
    CsvReadOptions given;
    // No question is set here, just an order given in advance. 13/05 has no month 13, and although
    // day first would fit, the user's word is not overruled; the file is refused.
    given.dateOrder = CsvDateOrder::MonthFirst;
    EXPECT_FALSE(
        ParseCsvRecording("Time,SpO2,PR\n13/05/2024 22:15:00,97,61\n", given, read, message));
    EXPECT_EQ(message, "Line 2: the time \"13/05/2024 22:15:00\" is no date when it is read "
                       "month first.");
    // The order set above stays in force but does not matter, as this file has no dates. An
    // interval of 3 is refused before a row is turned into samples, with the accepted values
    // named.
    given.interval = 3;
    EXPECT_FALSE(ParseCsvRecording("Sats,Rate\n100,99\n", given, read, message));
    EXPECT_EQ(message, "Rows 3 seconds apart cannot be read; Velora reads rows every 1, 2 or 4 "
                       "seconds.");
}

// Each file must be refused with a message that names the line or column at fault, and must leave
// no samples behind. A half-read recording would be worse than none, because the user could take
// it for the whole night.
TEST(CsvImport, RefusesWhatItCannotReadWithoutGuessing)
{
    struct Case
    {
        const char* why;
        std::string text;
        const char* message; // the start of the message
    };
    const Case cases[] = {
        {"an empty file", "", "The file holds no readings: it is empty."},
        {"no SpO2 column", "Time,Pulse Rate\n0,61\n",
         "This CSV file has no SpO2 column. Velora needs a header row naming a time column"},
        {"no pulse column", "Time,SpO2\n0,97\n", "This CSV file has no pulse column."},
        {"no time column, and not Velora's own two columns", "SpO2(%),Pulse Rate(bpm)\n97,61\n",
         "This CSV file has no time column. Velora opens it when it is told the seconds between "
         "its rows (1, 2 or 4); otherwise Velora needs a header row"},
        {"a rate that is not the pulse is not taken for it", "Time,SpO2,Resp Rate\n0,97,16\n",
         "This CSV file has no pulse column."},
        {"two SpO2 columns cannot be told apart", "Time,SpO2,SpO2(%),PR\n0,97,96,61\n",
         "This CSV file has two SpO2 columns, \"SpO2\" and \"SpO2(%)\": Velora cannot tell which "
         "one holds the readings."},
        {"two pulse columns cannot be told apart", "Time,SpO2,PR,HR\n0,97,61,62\n",
         "This CSV file has two pulse columns, \"PR\" and \"HR\""},
        {"readings where the names should be", "97,61\n96,62\n",
         "This CSV file has no header row: its first line holds numbers, not names."},
        {"a time in no known form", "Time,SpO2,PR\nyesterday,97,61\n",
         "Line 2: the time \"yesterday\" is not in a form Velora reads: ISO 8601"},
        {"a date that does not exist", "Time,SpO2,PR\n2024-02-30T22:00:00,97,61\n",
         "Line 2: the time \"2024-02-30T22:00:00\" is not in a form Velora reads"},
        {"dates that can be read in no one order",
         "Time,SpO2,PR\n13/01/2024 22:00:00,97,61\n01/13/2024 22:00:01,96,62\n",
         "Line 3: the time \"01/13/2024 22:00:01\" is no date when it is read day first."},
        {"forms mixed within the file", "Time,SpO2,PR\n2024-03-05T22:15:00,97,61\n1,96,62\n",
         "Line 3: the time \"1\" is not in the form of the first row's time (ISO 8601"},
        {"times that run backwards", "Time,SpO2,PR\n0,97,61\n5,96,62\n3,95,63\n",
         "Line 4: the time is not later than the time of line 3; the rows must be in order of "
         "time."},
        {"rows more than a day apart",
         "Time,SpO2,PR\n2024-03-05T22:15:00,97,61\n2024-03-07T22:15:00,96,62\n",
         "Lines 2 and 3 are more than a day apart"},
        {"rows every 30 s", "Time,SpO2,PR\n0,97,61\n30,96,62\n60,95,63\n",
         "The rows of this CSV file are 30 seconds apart; Velora reads rows every 1, 2 or 4 "
         "seconds."},
        {"an SpO2 cell that is no number", "Time,SpO2,PR\n0,ok,61\n",
         "Line 2: the SpO2 value \"ok\" is not a number."},
        {"a pulse cell that is no number", "Time,SpO2,PR\n0,97,6l\n",
         "Line 2: the pulse value \"6l\" is not a number."},
        {"a row cut short", "Time,SpO2,PR\n0,97,61\n1,96\n",
         "Line 3 has 2 fields, fewer than the header's columns."},
        {"a quoted field left open", "Time,SpO2,PR\n\"10:15:58PM Mar 05, 2024,97,61\n",
         "Line 2: a quoted field is not closed."},
        {"a header and nothing else", "Time,SpO2,PR\r\n",
         "This CSV file has a header row but no rows of readings."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ImportedRecording read;
        wxString message;
        EXPECT_FALSE(ParseCsvRecording(c.text, DayFirstLocale(), read, message));
        // Compares just the start, so the long advice at the end of some messages can be reworded
        // freely. substr stops at the end of a shorter message, which then simply differs; the
        // full text is printed on failure.
        EXPECT_EQ(message.ToStdString().substr(0, std::string(c.message).size()), c.message)
            << message;
        EXPECT_TRUE(read.samples.empty());
    }
}

TEST(CsvImport, OnlyTextLooksLikeACsvFile)
{
    // Holds what lies outside plain printable text and is still accepted: the byte-order mark, a
    // tab and Windows line ends. A \x escape takes in as many hex digits as follow; the T ends it
    // here, but a header beginning with "Date" would need the literal split after the mark.
    const std::string text = "\xEF\xBB\xBFTime,SpO2,PR\r\n0,97,61\t\r\n";
    EXPECT_TRUE(LooksLikeCsvText(text.data(), text.size()));
    // Zero bytes and a control byte mark this as binary. The array has no terminator, so the
    // length must come from sizeof.
    const char session[] = {0x58, 0x01, 0x00, 0x00};
    EXPECT_FALSE(LooksLikeCsvText(session, sizeof session));
    // The length 6 is needed because the text has zero bytes inside: built from the pointer alone,
    // the string would end after the T with three bytes.
    const std::string utf16 = std::string("\xFF\xFET\0i\0", 6);
    EXPECT_FALSE(LooksLikeCsvText(utf16.data(), utf16.size()));
}

// A day and a half at 2 s: longer than the store, opened in full as a long session
// file is, the header telling the count.
TEST(CsvImport, ALongRecordingGrowsTheStore)
{
    std::string text = "Time,SpO2,PR\n";
    const int rows = 65000;
    // SpO2 runs through 90 to 97 and pulse through 60 to 109, so neighbouring rows differ and a
    // lost or shifted row shows in the last sample.
    for (int i = 0; i < rows; ++i)
        text += std::to_string(2 * i) + "," + std::to_string(90 + i % 8) + "," +
                std::to_string(60 + i % 50) + "\n";
    const std::string path = TempPath("long.csv");
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));

    CSessionData record;
    SessionHeader header;
    // A name from an earlier session, which the import has to clear, since a CSV file names no
    // patient.
    header.SetPatientName("left over");
    wxFile file(path);
    ASSERT_TRUE(ImportCsvFile(file, header, record, AnalysisCriteria()));
    EXPECT_EQ(record.Count(), 2u * rows);
    // At least, not exactly: the store may grow by more than the recording needs.
    EXPECT_GE(record.Capacity(), 2u * rows);
    EXPECT_EQ(record.StoredCount(), 2u * rows);
    EXPECT_EQ(header.sampleCount, 2u * rows);
    EXPECT_EQ(header.PatientNameText(), "");
    // Times counted in seconds from the start carry no clock, so the header's start stays empty.
    EXPECT_EQ(header.StartTimeText(), "");
    // Second 129999 is the later half of row 64999, the last one: SpO2 90 + 7 = 97 and pulse 60 +
    // 49 = 109.
    const Sample* last = record.SampleAt(2 * rows - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->spo2, 90 + (rows - 1) % 8);
    EXPECT_EQ(last->pulse, 60 + (rows - 1) % 50);
    EXPECT_FALSE(record.Analysis().m_spo2Series.empty()) << "the analysis pass ran";
}

TEST(CsvImport, ARefusedFileIsToldAndChangesNothing)
{
    std::vector<std::pair<std::string, std::string>> told;
    // Catches the messages while it is in scope. It is declared after the list it fills, so it is
    // destroyed first and never writes to a list that is gone.
    ScopedUserMessageSink sink([&told](const wxString& text, const wxString& title, long) {
        told.push_back({text.ToStdString(), title.ToStdString()});
    });
    const std::string bad = "Time,SpO2\n0,97\n";
    const std::string path = TempPath("refused.csv");
    WriteBytes(path, std::vector<uint8_t>(bad.begin(), bad.end()));

    CSessionData record;
    SessionHeader header;
    header.SetPatientName("kept");
    wxFile file(path);
    EXPECT_FALSE(ImportCsvFile(file, header, record, AnalysisCriteria()));
    // One message, not one from the parser and another from the caller; the entry is read next, so
    // the test must stop if it is missing.
    ASSERT_EQ(told.size(), 1u);
    // rfind with position 0 can match at the very start alone, which makes this a "starts with"
    // test. The first line says what failed and the parser's own message follows.
    EXPECT_EQ(
        told[0].first.rfind("Cannot open this CSV file.\nThis CSV file has no pulse column.", 0),
        0u)
        << told[0].first;
    EXPECT_EQ(told[0].second, "Message");
    // The name set before the import is still there: the header is not cleared until the file has
    // been read, in contrast to the successful import above.
    EXPECT_EQ(header.PatientNameText(), "kept");
    EXPECT_EQ(record.Count(), 0u);
}
