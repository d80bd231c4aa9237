/*
 * Takes a set of entries that passes, spoils one or more fields and checks which message
 * CheckNewSessionEntries gives. Downloads and reviews go through the same call but differ in the
 * port and in what the file name means. Where several fields are wrong at once, the case pins down
 * the order of the checks. A second table covers the port number and baud rate returned with
 * accepted entries.
 */
#include "data/new_session_entries.h"
#include "data/session_name.h"
#include "tests/data/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// An empty message stands for acceptance, so the tables compare this text like that of a refusal.
const char* const kAccepted = "";

// A download's entries that pass every check.
NewSessionEntries Download()
{
    NewSessionEntries entries;
    entries.isNewSession = true;
    entries.port = "COM5";
    entries.model = "RX1/RX2";
    entries.fileName = "Smith_202403150230";
    return entries;
}

// A stored session opened again: the port may be empty, and the file name is a whole path instead
// of a bare session name. Built on Download so that the shared fields stay the same in both.
NewSessionEntries Review()
{
    NewSessionEntries entries = Download();
    entries.isNewSession = false;
    entries.port = "";
    entries.fileName = "/home/clinic/Data/Smith.velR";
    return entries;
}

} // namespace

TEST(NewSessionEntries, ChecksInOrderAndGivesTheFirstMessage)
{
    TempDir data;
    // Three ways for a name to be taken: a session file, a CSV file without its session, and a
    // folder bearing the session file's name. The cases below enter these names without their
    // extensions.
    WriteBytes(data / "Taken.velR", "x");
    WriteBytes(data / "OnlyCsv.csv", "x");
    wxFileName::Mkdir(data / "Folder.velR");

    struct Case
    {
        const char* why;
        NewSessionEntries entries;
        // The exact text expected, or kAccepted when the entries pass.
        const char* message;
    };
    // Takes the entries by value and returns the changed copy, so a row shows just what differs
    // from a passing set and no case affects another.
    auto with = [](NewSessionEntries e, auto change) {
        change(e);
        return e;
    };
    const Case cases[] = {
        {"a download with every optional field empty", Download(), kAccepted},
        {"age zero", with(Download(), [](auto& e) { e.age = "0"; }), "Input error : Invalid age!"},
        {"negative age", with(Download(), [](auto& e) { e.age = "-5"; }),
         "Input error : Invalid age!"},
        {"letters after the age", with(Download(), [](auto& e) { e.age = "12a"; }),
         "Input error : Invalid age!"},
        {"a leading blank is read over", with(Download(), [](auto& e) { e.age = " 12"; }),
         kAccepted},
        {"a trailing blank is not", with(Download(), [](auto& e) { e.age = "12 "; }),
         "Input error : Invalid age!"},
        {"height", with(Download(), [](auto& e) { e.height = "0"; }),
         "Input error : Invalid height!"},
        {"weight", with(Download(), [](auto& e) { e.weight = "12a"; }),
         "Input error : Invalid weight!"},
        {"age is told before height and weight",
         with(Download(),
              [](auto& e) {
                  // All three entries are invalid, so only the order of the checks can select the
                  // age message.
                  e.weight = "x";
                  e.height = "x";
                  e.age = "x";
              }),
         "Input error : Invalid age!"},
        {"height is told before weight",
         with(Download(),
              [](auto& e) {
                  // Age stays empty, which is valid, so height is the first entry to fail.
                  e.weight = "x";
                  e.height = "x";
              }),
         "Input error : Invalid height!"},
        {"a download needs a port", with(Download(), [](auto& e) { e.port = ""; }),
         "Connection error : invalid COM number!"},
        {"the port is told before the model",
         with(Download(),
              [](auto& e) {
                  // The empty model would be refused as well; getting the port's message shows
                  // that the port is checked first.
                  e.port = "";
                  e.model = "";
              }),
         "Connection error : invalid COM number!"},
        {"unknown model", with(Download(), [](auto& e) { e.model = "RX3"; }),
         "Device Error, Please Choose Your Device Model."},
        {"the model is told before the file name",
         with(Download(),
              [](auto& e) {
                  e.model = "";
                  // This name would be refused for its slash if the check got as far as the file
                  // name.
                  e.fileName = "../x";
              }),
         "Device Error, Please Choose Your Device Model."},
        {"a name with a slash leads out of the data directory",
         with(Download(), [](auto& e) { e.fileName = "../Smith"; }),
         "Input error : Invalid file name!"},
        {"a name with a backslash", with(Download(), [](auto& e) { e.fileName = "a\\b"; }),
         "Input error : Invalid file name!"},
        {"a control character", with(Download(), [](auto& e) { e.fileName = "a\tb"; }),
         "Input error : Invalid file name!"},
        {"the parent folder, though it exists, is refused as a name",
         with(Download(), [](auto& e) { e.fileName = ".."; }), "Input error : Invalid file name!"},
        {"no name at all would mean not saving", with(Download(), [](auto& e) { e.fileName = ""; }),
         "Input error : Invalid file name!"},
        {"a name too long for the suffix of a second save",
         with(Download(),
              [](auto& e) { e.fileName = wxString(wxUniChar('a'), kMaxSessionNameBytes + 1); }),
         "Input error : File name too long!"},
        {"a session of that name", with(Download(), [](auto& e) { e.fileName = "Taken"; }),
         "File already exists, please use another file name."},
        {"only its CSV file is left", with(Download(), [](auto& e) { e.fileName = "OnlyCsv"; }),
         "File already exists, please use another file name."},
        {"a folder where the session file would go",
         with(Download(), [](auto& e) { e.fileName = "Folder"; }),
         "File already exists, please use another file name."},
        {"a review needs no port", Review(), kAccepted},
        {"a review still checks the age", with(Review(), [](auto& e) { e.age = "0"; }),
         "Input error : Invalid age!"},
        {"a review still checks the model", with(Review(), [](auto& e) { e.model = ""; }),
         "Device Error, Please Choose Your Device Model."},
        {"a review needs a path", with(Review(), [](auto& e) { e.fileName = ""; }),
         "Please enter a file name."},
        {"a review path is no session name and may exist",
         with(Review(), [&](auto& e) { e.fileName = wxString(data / "Taken.velR"); }), kAccepted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The data directory is where a download's name is looked up, so the files made above
        // decide the cases about taken names.
        NewSessionCheck check = CheckNewSessionEntries(c.entries, KnownDeviceModels(), data.Path());
        EXPECT_EQ(check.message, c.message);
        // Accepted() must agree with the message: true exactly when the expected text is empty.
        EXPECT_EQ(check.Accepted(), *c.message == '\0');
    }
}

TEST(NewSessionEntries, PortNumberAndBaudRate)
{
    struct Case
    {
        const char* why;
        // Selects the base entries. The two ports without a number are tried on a review, which
        // needs no port and so is accepted with number 0.
        bool isNewSession;
        const char* port;
        // Read from what follows "COM": "COM12" gives 12.
        int32_t number;
    };
    const Case cases[] = {
        {"the number after COM", true, "COM5", 5},
        {"two digits", true, "COM12", 12},
        {"not a number after COM is left 0", false, "COMx", 0},
        {"too short to hold a number, in review", false, "COM", 0},
    };
    TempDir data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        NewSessionEntries entries = c.isNewSession ? Download() : Review();
        entries.port = c.port;
        NewSessionCheck check = CheckNewSessionEntries(entries, KnownDeviceModels(), data.Path());
        EXPECT_TRUE(check.Accepted()) << check.message;
        EXPECT_EQ(check.portNumber, c.number);
        // The rate is the same in every case, whatever the port and the kind of session.
        EXPECT_EQ(check.baudRate, 19200);
    }
}
