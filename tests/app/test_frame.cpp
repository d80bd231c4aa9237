/*
 * Checks the main frame's geometry, its toolbar and what GTK logs while a frame starts. The
 * fixture supplies a live frame in m_frame; the tests drive it through its own calls, reach its
 * inner state through Inside() and find toolbar controls by id. The layout and toolbar tests run a
 * table of cases against one frame, so a row starts from what the row before it left behind. The
 * start-up test uses no fixture, because its log listener has to exist before the frame does.
 */
#include "app/icons.h"
#include "app/velora_frm.h"
#include "display/device_display.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <string>
#include <vector>

namespace {

class FrameTest : public FrameFixture
{
protected:
    // Loads the icon anew by name and compares it with the button's normal-state bitmap, so a test
    // can name the picture it expects.
    bool Shows(wxBitmapButton* button, const char* icon)
    {
        return SameBitmap(button->GetBitmapLabel(), LoadIconBitmap(icon));
    }
};

} // namespace

TEST_F(FrameTest, LayoutViewsPlacesStripsAndAnEvenView)
{
    struct Case
    {
        const char* why;
        int w, h;
        wxRect left, right, view;
    };
    // The view's height is the even part of h less 40, and the strips take what remains: 561 gives
    // 560 - 40 = 520 and strips of 561 - 520 = 41. The left strip stays 200 wide and the right one
    // gets the rest of the even width, 784 - 200 = 584. For 101 by 21 the same sums put the strips
    // at 20 - 40 = -20 with height 21 + 20 = 41, while the view's height and the right strip's
    // width (100 - 200) stop at 0.
    const Case cases[] = {
        {"odd height: the strips take the extra row",
         784,
         561,
         {0, 520, 200, 41},
         {200, 520, 584, 41},
         {0, 0, 784, 520}},
        {"odd width: rounded down to even",
         785,
         560,
         {0, 520, 200, 40},
         {200, 520, 584, 40},
         {0, 0, 784, 520}},
        {"narrower than the left strip, as a window manager may first size the frame: "
         "nothing of negative size",
         101,
         21,
         {0, -20, 200, 41},
         {200, -20, 0, 41},
         {0, 0, 100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Calling the layout directly lets a case use a size that the window itself need not have.
        m_frame->LayoutViews(0, 0, c.w, c.h);
        EXPECT_EQ(ToolbarControl<wxPanel>(ID_LEFT_STRIP)->GetRect(), c.left);
        EXPECT_EQ(ToolbarControl<wxPanel>(ID_RIGHT_STRIP)->GetRect(), c.right);
        EXPECT_EQ(Inside().Display().OuterRect(), c.view);
    }
}

TEST_F(FrameTest, StartsInactiveWithOnlyNewSessionUsable)
{
    EXPECT_EQ(m_frame->GetTitle(), "Velora v1.0");
    EXPECT_EQ(Inside().ViewState(), ViewNotActive);
    EXPECT_EQ(Inside().ViewLabel(), " <1> : Not Active.");
    // The control wraps the text to its width, and where it breaks depends on the font.
    wxString shown = ToolbarControl<wxStaticText>(ID_STATUS_TEXT)->GetLabel();
    // Turning the line breaks back into spaces makes the comparison independent of where the text
    // was wrapped.
    shown.Replace("\n", " ");
    EXPECT_EQ(shown, " <1> : Not Active.");
    EXPECT_TRUE(ToolbarControl(ID_NEW_SESSION)->IsEnabled());
    // The "Dis" icon tells that no session is active; the button itself stays enabled, since it is
    // the way to start one.
    EXPECT_TRUE(Shows(ToolbarControl(ID_NEW_SESSION), "IActionDis"));

    wxBitmapButton* disabled[] = {ToolbarControl(ID_OPTIONS),    ToolbarControl(ID_MORE_INFO),
                                  ToolbarControl(ID_SPAN_1MIN),  ToolbarControl(ID_SPAN_10MIN),
                                  ToolbarControl(ID_SPAN_1HOUR), ToolbarControl(ID_SPAN_MANUAL),
                                  ToolbarControl(ID_PRINT)};
    for (wxBitmapButton* b : disabled)
        EXPECT_FALSE(b->IsEnabled()) << b->GetName();
    // Unlike the buttons above, which are visible but disabled, the move buttons are hidden until
    // a session is under review.
    wxBitmapButton* moves[] = {ToolbarControl(ID_MOVE_LEFT_PAGE), ToolbarControl(ID_MOVE_LEFT_GRID),
                               ToolbarControl(ID_MOVE_RIGHT_GRID),
                               ToolbarControl(ID_MOVE_RIGHT_PAGE)};
    for (wxBitmapButton* b : moves)
        EXPECT_FALSE(b->IsShown()) << b->GetName();
}

TEST_F(FrameTest, ToolbarFollowsTheViewState)
{
    struct Case
    {
        const char* why;
        int state;
        int span; // set after the state change, which resets it to 60
        // A null label means that the row does not check it.
        const char* label;
        const char* actionIcon;
        bool review;
        const char* selected; // the span button showing its "Sel" icon, if any
    };
    // The order matters: of the five file rows only the first changes the state, and the others
    // just vary the span. Spans of 60, 600 and 3600 have a button of their own; 1800 and -1 have
    // none and so select the manual one.
    const Case cases[] = {
        {"download", ViewCom, 60, " <1> : COM3.\r\n Smith", "IAction", false, nullptr},
        {"file at one minute", ViewFile, 60, " <1> : File. \r\n Smith", "IAction", true, "I1Sel"},
        {"file at ten minutes", ViewFile, 600, nullptr, "IAction", true, "I10Sel"},
        {"file at one hour", ViewFile, 3600, nullptr, "IAction", true, "I60Sel"},
        {"file at half an hour", ViewFile, 1800, nullptr, "IAction", true, "IManualSel"},
        {"file with all data", ViewFile, -1, nullptr, "IAction", true, "IManualSel"},
        {"closed again", ViewNotActive, 60, " <1> : Not Active.", "IActionDis", false, nullptr},
    };
    // The name and the port go in first because the labels expected below are built from them.
    Inside().Patient().SetPatientName("Smith");
    Inside().SetComPort(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // This has to be read before SetViewState, after which the two states would be equal in
        // any case.
        const bool changes = Inside().ViewState() != c.state;
        m_frame->SetViewState(c.state);
        if (changes) {
            EXPECT_EQ(Inside().SpanSeconds(), 60) << "every change of state resets the span";
        }
        // The span is set behind the toolbar's back, so RefreshToolbar must run before the icons
        // are compared.
        Inside().SetSpanSeconds(c.span);
        m_frame->RefreshToolbar();

        if (c.label != nullptr) {
            EXPECT_EQ(Inside().ViewLabel(), c.label);
        }
        EXPECT_TRUE(Shows(ToolbarControl(ID_NEW_SESSION), c.actionIcon));
        EXPECT_TRUE(ToolbarControl(ID_NEW_SESSION)->IsEnabled());
        EXPECT_EQ(ToolbarControl(ID_OPTIONS)->IsEnabled(), c.review);
        EXPECT_EQ(ToolbarControl(ID_PRINT)->IsEnabled(), c.review);
        EXPECT_EQ(ToolbarControl(ID_MORE_INFO)->IsEnabled(), c.review);
        EXPECT_EQ(ToolbarControl(ID_MOVE_LEFT_PAGE)->IsShown(), c.review);
        EXPECT_EQ(ToolbarControl(ID_MOVE_RIGHT_PAGE)->IsEnabled(), c.review);

        // Rows without review have a null selected, which must not reach the string comparison
        // below.
        if (c.review) {
            struct Span
            {
                wxBitmapButton* button;
                const char* plain;
                const char* sel;
            };
            const Span spans[] = {{ToolbarControl(ID_SPAN_1MIN), "I1", "I1Sel"},
                                  {ToolbarControl(ID_SPAN_10MIN), "I10", "I10Sel"},
                                  {ToolbarControl(ID_SPAN_1HOUR), "I60", "I60Sel"},
                                  {ToolbarControl(ID_SPAN_MANUAL), "IManual", "IManualSel"}};
            for (const Span& s : spans) {
                // Wrapping one side in std::string compares the text and not the pointers. At a
                // span of 600, selected is "I10Sel", so the ten-minute button must show that icon
                // and the other three their plain ones.
                bool isSelected = std::string(s.sel) == c.selected;
                EXPECT_TRUE(Shows(s.button, isSelected ? s.sel : s.plain)) << s.plain;
            }
        }
        // The four view buttons have consecutive ids, counted up from ID_SELECT_VIEW1.
        for (wxBitmapButton* b :
             {ToolbarControl(ID_SELECT_VIEW1), ToolbarControl(ID_SELECT_VIEW1 + 1),
              ToolbarControl(ID_SELECT_VIEW1 + 2), ToolbarControl(ID_SELECT_VIEW1 + 3)})
            EXPECT_FALSE(b->IsShown()) << "view selection never appears";
    }
}

TEST_F(FrameTest, SetViewStateIgnoresARepeat)
{
    // Any value other than 60 will do here: a reset to 60 would then be noticed.
    Inside().SetSpanSeconds(600);
    m_frame->SetViewState(ViewNotActive);
    EXPECT_EQ(Inside().SpanSeconds(), 600) << "same state: nothing happens";
}

TEST_F(FrameTest, CannotShrinkBelowMinimumAndHasAllIcons)
{
    // The request is below the minimum in both directions, and the events are pumped so that the
    // size read next is the settled one.
    m_frame->SetSize(300, 200);
    PumpEvents();
    EXPECT_GE(m_frame->GetSize().x, 800);
    EXPECT_GE(m_frame->GetSize().y, 600);

    const char* icons[] = {"I0",
                           "IAction",
                           "IActionDis",
                           "IInfo",
                           "IInfoDisabled",
                           "IOption",
                           "IPrint",
                           "IPrintDisabled",
                           "I1",
                           "I1Sel",
                           "I1Disabled",
                           "I10",
                           "I10Sel",
                           "I10Disabled",
                           "I60",
                           "I60Sel",
                           "I60Disabled",
                           "IManual",
                           "IManualSel",
                           "IManualDisabled",
                           "ILeftPage",
                           "ILeftPageDisabled",
                           "ILeftStep",
                           "ILeftStepDisabled",
                           "IRightStep",
                           "IRightStepDisabled",
                           "IRightPage",
                           "IRightPageDisabled",
                           "INotConnected"};
    for (const char* name : icons) {
        wxBitmap bitmap = LoadIconBitmap(name);
        // An assertion, because the size of a bitmap that failed to load cannot be asked for.
        ASSERT_TRUE(bitmap.IsOk()) << name;
        EXPECT_EQ(bitmap.GetWidth(), 32) << name;
        EXPECT_EQ(bitmap.GetHeight(), 32) << name;
    }
}

namespace {

// What GTK says as a warning or a critical while it lives: each is a fault of ours.
class GtkComplaints
{
public:
    // Listens to the "Gtk" log domain only, at the two levels named. GLib hands the pointer to
    // this object back to Collect as its last argument.
    GtkComplaints()
        : m_handler(g_log_set_handler(
              "Gtk", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING), Collect, this))
    {
    }
    // Without the removal GLib would go on calling Collect with a pointer to a dead object.
    ~GtkComplaints() { g_log_remove_handler("Gtk", m_handler); }
    // A copy would remove the same handler a second time, while GLib would still know only the
    // first object's address.
    GtkComplaints(const GtkComplaints&) = delete;
    GtkComplaints& operator=(const GtkComplaints&) = delete;

    std::vector<std::string> messages;

private:
    // Static, since GLib takes a plain function pointer; the object arrives through self. The text
    // is copied into a std::string because it belongs to the caller.
    static void Collect(const gchar*, GLogLevelFlags, const gchar* message, gpointer self)
    {
        static_cast<GtkComplaints*>(self)->messages.push_back(message);
    }
    guint m_handler;
};

} // namespace

TEST(FrameStart, GtkHasNothingToComplainAbout)
{
    // Declared before the frame, so that messages from its construction are caught too.
    GtkComplaints complaints;
    // As the program makes its frame at start.
    auto* frame =
        new VeloraFrm(nullptr, 1, "Velora", wxDefaultPosition, wxDefaultSize, kVeloraFrameStyle);
    frame->SetMinSize(wxSize(800, 600));
    frame->SetSize(800, 600);
    frame->Centre(wxBOTH);
    frame->Show(true);
    PumpEvents();
    // A window manager's first size for a new frame may be below its minimum, which
    // Xvfb alone never gives: the layout of that size.
    frame->LayoutViews(0, 0, 101, 21);
    PumpEvents();
    // Destroy only schedules the deletion of a top-level window. The pump after it lets the
    // deletion happen while the listener is still in place.
    frame->Destroy();
    PumpEvents();
    // Comparing with an empty list, not a count, makes a failure print the messages themselves.
    EXPECT_EQ(complaints.messages, std::vector<std::string>());
}
