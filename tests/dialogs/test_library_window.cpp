/*
 * Runs the library window inside a full frame, over a temporary folder of recordings and a library
 * database of its own. The fixture writes three nights, opens the window and waits until its scan
 * has delivered them. The scan works on another thread and reports through events, so the tests
 * have to pump events before they look at the table or the list. User actions are sent as list,
 * toolbar and menu events, and results are read back from the list's cells, the chart's nights and
 * the frame's session.
 */
#include "dialogs/library_window.h"
#include "tests/data/temp_dir.h"
#include "tests/library/library_fixture.h"
#include "tests/support/frame_fixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <wx/dcclient.h>
#include <wx/dcscreen.h>
#include <wx/dcmemory.h>
#include <wx/textctrl.h>

namespace {

// Tests address rows by number, which relies on the opening order, newest night first: row 0 is
// Bob's of 6 March, row 1 Ann's of 5 March, row 2 Ann's of 11 February.
class LibraryWindowTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        std::filesystem::create_directories(data);
        WriteNight(data + "/ann1.velR", "Ann Müller", "03/05/24 22:15:00", 2);
        // Start times are month/day/year, so 02/11/24 shows as 2024-02-11. The last argument is
        // the length in seconds: 7200 gives 2:00:00, and without it a night lasts one hour. The
        // nights also differ in ODI4: Bob's is lowest, Ann's March night comes next and her
        // February night is highest.
        WriteNight(data + "/ann2.velR", "Ann Müller", "02/11/24 21:00:00", 6, 7200);
        WriteNight(data + "/bob.velR", "Bob", "03/06/24 23:00:00", 1);
        // The database and the folders to scan have to be set before the window opens, since its
        // scan needs both.
        m_frame->SetLibrary(library, {data});
        m_window = m_frame->ShowLibrary();
        WaitForUpdate();
    }
    void TearDown() override
    {
        // Waits for the frame's library work before the frame goes; the temporary folder is
        // removed later still, with the fixture's members.
        m_frame->WaitForLibrary();
        FrameFixture::TearDown();
    }

    // The window's own scan runs on its thread; its results arrive as events.
    void WaitForRows(size_t rows)
    {
        // The loop gives up quietly after a minute, so callers must check the row count
        // themselves.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Neither condition is enough alone: rows can come in while the scan is still running, and
        // the scan can be over before a recording added by the frame has arrived.
        while ((m_window->Updating() || m_window->Table().RowCount() < rows) &&
               std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            PumpEvents();
        }
        PumpEvents();
    }
    void WaitForUpdate()
    {
        // Both steps are needed, as WaitForRows also returns on timeout. A failed ASSERT_EQ leaves
        // just this function, not the test that called it.
        WaitForRows(3);
        ASSERT_EQ(m_window->Table().RowCount(), 3u);
    }

    // Reads the cells as shown, in the present sort and filter order, as UTF-8 so that names such
    // as Müller compare equal to the literals.
    std::vector<std::string> Column(int column)
    {
        std::vector<std::string> cells;
        for (long i = 0; i < m_window->List().GetItemCount(); ++i)
            cells.push_back(std::string(m_window->List().GetItemText(i, column).utf8_str()));
        return cells;
    }

    // Sends the event a click on the heading would cause, through the list's handler chain, so the
    // window's own handler sorts.
    void ClickColumn(int column)
    {
        wxListEvent click(wxEVT_LIST_COL_CLICK, ID_LIBRARY_LIST);
        click.m_col = column;
        click.SetEventObject(&m_window->List());
        m_window->List().GetEventHandler()->ProcessEvent(click);
    }

    void Activate(long row)
    {
        wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, ID_LIBRARY_LIST);
        activate.m_itemIndex = row;
        activate.SetEventObject(&m_window->List());
        m_window->List().GetEventHandler()->ProcessEvent(activate);
    }

    // Must stay first: the two paths below are built from it, and members are initialised in the
    // order they are declared.
    TempDir dir;
    std::string data = dir / "Data";
    std::string library = dir / "library.sqlite";
    CLibraryWindow* m_window = nullptr;
};

using Cells = std::vector<std::string>;

TEST_F(LibraryWindowTest, FiltersSortsAndChartsAPatientsNights)
{
    EXPECT_EQ(Column(kColumnDate), (Cells{"2024-03-06", "2024-03-05", "2024-02-11"}));
    EXPECT_EQ(Column(kColumnDuration), (Cells{"1:00:00", "1:00:00", "2:00:00"}));

    // Each key press filters at once.
    m_window->Filter().ChangeValue("ANN");
    // ChangeValue sends no text event but AppendText does, so the filter runs on "ANN m". That it
    // finds Ann Müller shows that case is ignored.
    m_window->Filter().AppendText(" m");
    PumpEvents();
    EXPECT_EQ(Column(kColumnPatient), (Cells{"Ann Müller", "Ann Müller"}));

    // A click on a heading sorts by it, a second click the other way.
    m_window->Filter().SetValue("");
    ClickColumn(kColumnOdi4);
    const Cells rising = Column(kColumnOdi4);
    EXPECT_EQ(Column(kColumnPatient), (Cells{"Bob", "Ann Müller", "Ann Müller"}));
    ClickColumn(kColumnOdi4);
    EXPECT_EQ(Column(kColumnOdi4), (Cells{rising[2], rising[1], rising[0]}));

    // Two nights of one patient selected together: the chart shows them by date.
    m_window->List().Select(0);
    // The list is now sorted by falling ODI4, so rows 0 and 1 are Ann's two nights and row 2 is
    // Bob's.
    m_window->List().Select(1);
    PumpEvents();
    ASSERT_EQ(m_window->ChartNights().size(), 2u);
    EXPECT_EQ(m_window->ChartNights()[0].date, "2024-02-11");
    EXPECT_GT(m_window->ChartNights()[0].odi4.value_or(0),
              m_window->ChartNights()[1].odi4.value_or(0));
    // A night of another patient with them: no chart.
    m_window->List().Select(2);
    PumpEvents();
    EXPECT_TRUE(m_window->ChartNights().empty());
    // Leaves Ann's two nights selected, so a screenshot taken below has a chart to show.
    m_window->List().Select(2, false);
    PumpEvents();

    // To look at the window: VELORA_SCREENSHOT=file.png
    if (const char* shot = std::getenv("VELORA_SCREENSHOT")) {
        m_window->SetSize(800, 600);
        m_window->Raise();
        // Gives the desktop about 400 ms (20 rounds of 20 ms) to resize, raise and paint the
        // window before its pixels are copied.
        for (int i = 0; i < 20; ++i) {
            PumpEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The screen's pixels: what the user sees, the list's rows included.
        auto save = [](wxWindow& window, const std::string& file) {
            wxScreenDC screen;
            const wxRect rect = window.GetScreenRect();
            wxBitmap picture(rect.GetSize());
            wxMemoryDC memory(picture);
            memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
            // A bitmap has to be released from the memory DC before it can be relied on elsewhere,
            // here for saving.
            memory.SelectObject(wxNullBitmap);
            picture.SaveFile(file, wxBITMAP_TYPE_PNG);
        };
        save(*m_window, shot);
    }
}

TEST_F(LibraryWindowTest, OpensANightForReviewAndAsksBeforeClosingAnother)
{
    // Row 0 is Bob's night. No session is shown yet, so no question is expected.
    Activate(0);
    EXPECT_EQ(Inside().ViewState(), ViewFile);
    EXPECT_EQ(Inside().Patient().PatientNameText(), "Bob");

    // As New Session does: the shown session is closed only when the user agrees.
    wxTEST_DIALOG(Activate(1),
                  ExpectMessageBox("Close this session at view<1> ?", "Close confirm", wxID_NO));
    EXPECT_EQ(Inside().Patient().PatientNameText(), "Bob");
    wxTEST_DIALOG(Activate(1),
                  ExpectMessageBox("Close this session at view<1> ?", "Close confirm", wxID_YES));
    EXPECT_EQ(Inside().ViewState(), ViewFile);
    EXPECT_EQ(Inside().Patient().PatientNameText(), wxString::FromUTF8("Ann Müller"));
}

TEST_F(LibraryWindowTest, ARecordingOpenedElsewhereJoinsTheLibrary)
{
    // Lies outside the scanned folder, so the row can only come from opening the file in the
    // frame.
    const std::string other = dir / "other.velR";
    WriteNight(other, "Cy", "04/01/24 22:00:00", 0);
    ASSERT_TRUE(m_frame->OpenReviewFile(other));
    m_frame->WaitForLibrary();
    WaitForRows(4);
    EXPECT_EQ(m_window->Table().RowCount(), 4u);
}

TEST_F(LibraryWindowTest, ARecordingAddedDuringAScanDoesNotCutItShort)
{
    m_window->Close();
    // The closed window may be deleted while events are handled, so m_window must not be used
    // until ShowLibrary has set it again.
    PumpEvents();
    // Enough nights that the scan is still reading when the other recording is in.
    for (int i = 0; i < 200; ++i)
        WriteNight(data + "/more" + std::to_string(i) + ".velR", "Dot", "01/01/24 22:00:00", i % 3,
                   8 * 3600);
    const std::string other = dir / "other.velR";
    WriteNight(other, "Cy", "04/01/24 22:00:00", 0);
    m_window = m_frame->ShowLibrary();
    ASSERT_TRUE(m_frame->OpenReviewFile(other));
    m_frame->WaitForLibrary();
    // 204 rows are the fixture's 3, the 200 written here and the one opened in the frame. A scan
    // cut short by that one would end with fewer.
    WaitForRows(204);
    EXPECT_EQ(m_window->Table().RowCount(), 204u);
}

TEST_F(LibraryWindowTest, CtrlLAndTheToolbarButtonShowOneWindow)
{
    ASSERT_NE(ToolbarControl(ID_LIBRARY), nullptr);
    EXPECT_TRUE(ToolbarControl(ID_LIBRARY)->IsEnabled());
    Click(ID_LIBRARY);
    // ShowLibrary returns the window already open, so an equal pointer shows that the button made
    // no second one.
    EXPECT_EQ(m_frame->ShowLibrary(), m_window);
    // A keyboard shortcut reaches the frame as a menu event with the command's id, so that event
    // is sent directly.
    wxCommandEvent key(wxEVT_MENU, ID_LIBRARY);
    m_frame->ProcessWindowEvent(key);
    EXPECT_EQ(m_frame->ShowLibrary(), m_window);
    // Closed while its scan may still run: the next press makes a new one.
    m_window->Close();
    PumpEvents();
    m_window = m_frame->ShowLibrary();
    WaitForUpdate();
}

} // namespace
