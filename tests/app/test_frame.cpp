#include "app/icons.h"
#include "app/velora_frm.h"
#include "display/device_display.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

namespace {

class FrameTest : public FrameFixture
{
protected:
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        m_frame->LayoutViews(0, 0, c.w, c.h);
        EXPECT_EQ(m_frame->m_leftStrip->GetRect(), c.left);
        EXPECT_EQ(m_frame->m_rightStrip->GetRect(), c.right);
        EXPECT_EQ(m_frame->m_display[0]->OuterRect(), c.view);
    }
}

TEST_F(FrameTest, StartsInactiveWithOnlyNewSessionUsable)
{
    EXPECT_EQ(m_frame->GetTitle(), "Velora v1.0");
    EXPECT_EQ(m_frame->m_viewState[0], ViewNotActive);
    EXPECT_EQ(m_frame->m_viewLabel[0], " <1> : Not Active.");
    // The control wraps the text to its width, and where it breaks depends on the font.
    wxString shown = m_frame->WxStaticText1->GetLabel();
    shown.Replace("\n", " ");
    EXPECT_EQ(shown, " <1> : Not Active.");
    EXPECT_TRUE(m_frame->WxBitmapButton5->IsEnabled());
    EXPECT_TRUE(Shows(m_frame->WxBitmapButton5, "IActionDis"));

    wxBitmapButton* disabled[] = {m_frame->WxBitmapBtnOption, m_frame->WxBitmapButton15,
                                  m_frame->WxBitmapButton6,   m_frame->WxBitmapButton7,
                                  m_frame->WxBitmapButton9,   m_frame->WxBitmapButton8,
                                  m_frame->WxBitmapButton14};
    for (wxBitmapButton* b : disabled)
        EXPECT_FALSE(b->IsEnabled()) << b->GetName();
    wxBitmapButton* moves[] = {m_frame->WxBitmapButton10, m_frame->WxBitmapButton11,
                               m_frame->WxBitmapButton12, m_frame->WxBitmapButton13};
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
        const char* label;
        const char* actionIcon;
        bool review;
        const char* selected; // the span button showing its "Sel" icon, if any
    };
    const Case cases[] = {
        {"download", ViewCom, 60, " <1> : COM3.\r\n Smith", "IAction", false, nullptr},
        {"file at one minute", ViewFile, 60, " <1> : File. \r\n Smith", "IAction", true, "I1Sel"},
        {"file at ten minutes", ViewFile, 600, nullptr, "IAction", true, "I10Sel"},
        {"file at one hour", ViewFile, 3600, nullptr, "IAction", true, "I60Sel"},
        {"file at half an hour", ViewFile, 1800, nullptr, "IAction", true, "IManualSel"},
        {"file with all data", ViewFile, -1, nullptr, "IAction", true, "IManualSel"},
        {"closed again", ViewNotActive, 60, " <1> : Not Active.", "IActionDis", false, nullptr},
    };
    m_frame->m_patient[0].SetPatientName("Smith");
    m_frame->m_comPort[0] = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const bool changes = m_frame->m_viewState[0] != c.state;
        m_frame->SetViewState(0, c.state);
        if (changes) {
            EXPECT_EQ(m_frame->m_spanSeconds[0], 60) << "every change of state resets the span";
        }
        m_frame->m_spanSeconds[0] = c.span;
        m_frame->RefreshToolbar();

        if (c.label != nullptr) {
            EXPECT_EQ(m_frame->m_viewLabel[0], c.label);
        }
        EXPECT_TRUE(Shows(m_frame->WxBitmapButton5, c.actionIcon));
        EXPECT_TRUE(m_frame->WxBitmapButton5->IsEnabled());
        EXPECT_EQ(m_frame->WxBitmapBtnOption->IsEnabled(), c.review);
        EXPECT_EQ(m_frame->WxBitmapButton14->IsEnabled(), c.review);
        EXPECT_EQ(m_frame->WxBitmapButton15->IsEnabled(), c.review);
        EXPECT_EQ(m_frame->WxBitmapButton10->IsShown(), c.review);
        EXPECT_EQ(m_frame->WxBitmapButton13->IsEnabled(), c.review);

        if (c.review) {
            struct Span
            {
                wxBitmapButton* button;
                const char* plain;
                const char* sel;
            };
            const Span spans[] = {{m_frame->WxBitmapButton6, "I1", "I1Sel"},
                                  {m_frame->WxBitmapButton7, "I10", "I10Sel"},
                                  {m_frame->WxBitmapButton9, "I60", "I60Sel"},
                                  {m_frame->WxBitmapButton8, "IManual", "IManualSel"}};
            for (const Span& s : spans) {
                bool isSelected = std::string(s.sel) == c.selected;
                EXPECT_TRUE(Shows(s.button, isSelected ? s.sel : s.plain)) << s.plain;
            }
        }
        for (wxBitmapButton* b : {m_frame->WxBitmapButton1, m_frame->WxBitmapButton2,
                                  m_frame->WxBitmapButton3, m_frame->WxBitmapButton4})
            EXPECT_FALSE(b->IsShown()) << "view selection never appears";
    }
}

TEST_F(FrameTest, SetViewStateIgnoresOtherSlotsAndRepeats)
{
    m_frame->m_spanSeconds[0] = 600;
    m_frame->SetViewState(0, ViewNotActive);
    EXPECT_EQ(m_frame->m_spanSeconds[0], 600) << "same state: nothing happens";
    m_frame->SetViewState(1, ViewFile);
    EXPECT_EQ(m_frame->m_viewState[0], ViewNotActive);
}

TEST_F(FrameTest, CannotShrinkBelowMinimumAndHasAllIcons)
{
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
        ASSERT_TRUE(bitmap.IsOk()) << name;
        EXPECT_EQ(bitmap.GetWidth(), 32) << name;
        EXPECT_EQ(bitmap.GetHeight(), 32) << name;
    }
}
