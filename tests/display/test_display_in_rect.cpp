#include "display/display_in_rect.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>

namespace {

class RecordingDisplay : public CDisplayInRect
{
public:
    RecordingDisplay() : CDisplayInRect(wxRect(2, 3, 5, 4), *wxBLACK) {}
    void DrawContent(wxDC* dc, void* data) override
    {
        ++m_calls;
        m_lastDc = dc;
        m_lastData = data;
    }
    int m_calls = 0;
    wxDC* m_lastDc = nullptr;
    void* m_lastData = &m_calls;
};

} // namespace

TEST(DisplayInRect, DrawHandsTheDcOnWithoutData)
{
    RecordingDisplay display;
    display.Draw(nullptr);
    EXPECT_EQ(display.m_calls, 0);

    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    display.Draw(&dc);
    EXPECT_EQ(display.m_calls, 1);
    EXPECT_EQ(display.m_lastDc, &dc);
    EXPECT_EQ(display.m_lastData, nullptr);
}

TEST(DisplayInRect, FillRectPaintsOutlineAndInteriorThenDeselects)
{
    RecordingDisplay display;
    wxBitmap bitmap(10, 10);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        display.FillRect(dc, *wxRED, *wxBLUE);
        EXPECT_FALSE(dc.GetPen().IsOk());
        EXPECT_FALSE(dc.GetBrush().IsOk());
    }
    // The rectangle (2, 3) of 5 by 4; its corners are anti-aliased.
    EXPECT_EQ(PixelAt(bitmap, 4, 3), *wxRED);
    EXPECT_EQ(PixelAt(bitmap, 2, 5), *wxRED);
    EXPECT_EQ(PixelAt(bitmap, 6, 4), *wxRED);
    EXPECT_EQ(PixelAt(bitmap, 4, 6), *wxRED);
    EXPECT_EQ(PixelAt(bitmap, 4, 5), *wxBLUE);
    EXPECT_EQ(PixelAt(bitmap, 7, 5), *wxWHITE);
    EXPECT_EQ(PixelAt(bitmap, 4, 7), *wxWHITE);
    EXPECT_EQ(kDisplayWhite, wxColour(255, 255, 255));
}
