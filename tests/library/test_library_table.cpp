/*
 * Loads five made-up nights into the library's table, filters or sorts them, and compares the
 * paths of the shown rows in order. One night has no ODI4 and one has no date or patient, so the
 * tests can see where missing values end up. The table keeps its filter and sort order between
 * calls, and the cases of a loop share one table. The last test covers the chart of one patient's
 * nights.
 */
#include "library/library_table.h"

#include <gtest/gtest.h>

namespace {

RecordingSummary Night(const std::string& path, const std::string& patient,
                       const std::string& startKey, std::optional<double> odi4, int samples = 3600)
{
    RecordingSummary r;
    r.path = path;
    r.patientName = patient;
    r.startKey = startKey;
    r.samples = samples;
    r.standard.odi4 = odi4;
    // T90 is set to half the ODI4, so 12.5 gives 6.25, and a night without an ODI4 lacks both
    // figures.
    r.standard.t90Percent = odi4 ? std::optional<double>(*odi4 / 2) : std::nullopt;
    return r;
}

std::vector<std::string> ShownPaths(const CLibraryTable& table)
{
    std::vector<std::string> paths;
    for (size_t i = 0; i < table.ShownCount(); ++i)
        paths.push_back(table.Shown(i).path);
    return paths;
}

using Paths = std::vector<std::string>;

CLibraryTable Nights()
{
    CLibraryTable table;
    table.SetRows({Night("/d/c.velR", "Cy", "2024-03-07 22:00:00", 12.5),
                   Night("/d/a1.velR", "Ann Müller", "2024-03-05 22:15:00", 3.0, 30000),
                   Night("/d/b.velR", "Bob", "2024-03-01 23:00:00", std::nullopt),
                   Night("/d/a2.velR", "ANN MÜLLER", "2024-02-11 21:00:00", 7.25),
                   Night("/d/own.csv", "", "", 1.0)});
    return table;
}

TEST(LibraryTable, FiltersAsTyped)
{
    CLibraryTable table = Nights();
    struct Case
    {
        const char* why;
        const char* typed;
        Paths shown;
    };
    // A new filter has to replace the last one, not narrow it: "2024-03" brings back Cy and Bob,
    // whom "müll" had hidden.
    const Case cases[] = {
        {"nothing typed shows all, in the library's order",
         "",
         {"/d/c.velR", "/d/a1.velR", "/d/b.velR", "/d/a2.velR", "/d/own.csv"}},
        {"a name in another case, with an umlaut", "müll", {"/d/a1.velR", "/d/a2.velR"}},
        {"a month", "2024-03", {"/d/c.velR", "/d/a1.velR", "/d/b.velR"}},
        {"a file name", "own.c", {"/d/own.csv"}},
        {"nothing matches", "zz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        table.SetFilter(c.typed);
        EXPECT_EQ(ShownPaths(table), c.shown);
    }
}

TEST(LibraryTable, SortsByAnyColumnWithMissingFiguresLast)
{
    CLibraryTable table = Nights();
    struct Case
    {
        const char* why;
        int column;
        bool ascending;
        Paths shown;
    };
    // Falling order is not rising order reversed, as the night without an ODI4 stays last both
    // ways. In the duration case four nights tie at 3600 samples and come out as c, b, a2, own:
    // the order given to SetRows, not the date order left by the case before.
    const Case cases[] = {
        {"ODI4 rising; a night without one last",
         kColumnOdi4,
         true,
         {"/d/own.csv", "/d/a1.velR", "/d/a2.velR", "/d/c.velR", "/d/b.velR"}},
        {"ODI4 falling; still last",
         kColumnOdi4,
         false,
         {"/d/c.velR", "/d/a2.velR", "/d/a1.velR", "/d/own.csv", "/d/b.velR"}},
        {"oldest first; the undated last",
         kColumnDate,
         true,
         {"/d/a2.velR", "/d/b.velR", "/d/a1.velR", "/d/c.velR", "/d/own.csv"}},
        {"longest first; equal ones keep the library's order",
         kColumnDuration,
         false,
         {"/d/a1.velR", "/d/c.velR", "/d/b.velR", "/d/a2.velR", "/d/own.csv"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        table.SortBy(c.column, c.ascending);
        EXPECT_EQ(ShownPaths(table), c.shown);
    }
    // Sorting holds while filtering.
    table.SetFilter("ann");
    EXPECT_EQ(ShownPaths(table), (Paths{"/d/a1.velR", "/d/a2.velR"}));
    EXPECT_EQ(table.CellText(0, kColumnDuration), "8:20:00");
    // 7.25 lies exactly halfway between two tenths and is expected to go to the even digit.
    EXPECT_EQ(table.CellText(1, kColumnOdi4), "7.2");
    EXPECT_EQ(LibraryCellText(Night("/x", "", "", std::nullopt), kColumnT90), "----");
}

TEST(LibraryTable, NightsOfOnePatientInDateOrder)
{
    const RecordingSummary a1 = Night("/d/a1.velR", "Ann Müller", "2024-03-05 22:15:00", 3.0);
    const RecordingSummary a2 = Night("/d/a2.velR", "ANN MÜLLER", "2024-02-11 21:00:00", 7.25);
    // The nights go in newest first, so the result shows the sorting, and both spellings of the
    // name count as one patient.
    const std::vector<NightPoint> nights = PatientNights({a1, a2});
    ASSERT_EQ(nights.size(), 2u);
    EXPECT_EQ(nights[0].date, "2024-02-11");
    EXPECT_EQ(nights[1].odi4, 3.0);
    EXPECT_TRUE(PatientNights({a1, Night("/d/b.velR", "Bob", "2024-03-01 23:00:00", 1.0)}).empty());
    EXPECT_TRUE(PatientNights({a1, Night("/d/u.csv", "Ann Müller", "", 1.0)}).empty());

    // 0 lies on the bottom, 10 + 100, and the axis maximum of 20 on the top, 10.
    EXPECT_EQ(ChartY(0, 20, 10, 100), 110);
    EXPECT_EQ(ChartY(20, 20, 10, 100), 10);
    EXPECT_EQ(ChartY(45, 20, 10, 100), 10); // above the axis stays on it
    // A night sits in the middle of its slot: two nights over 100 pixels get slots of 50.
    EXPECT_EQ(ChartX(0, 2, 0, 100), 25);
    EXPECT_EQ(ChartX(1, 2, 0, 100), 75);
}

} // namespace
