/*
 * Fills a small display rectangle on a white bitmap and samples single pixels to check the
 * outline, the interior, the surroundings and the state left in the device context.
 */
#include "display/display_in_rect.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>

namespace {

// The least a display is: a rectangle and a colour.
class PlainDisplay : public CDisplayInRect
{
public:
    // An off-origin rectangle with unequal sides exposes swapped coordinates.
    PlainDisplay() : CDisplayInRect(wxRect(2, 3, 5, 4), *wxBLACK) {}
    void DrawContent(wxDC*, const CSessionData*) override {}
};

} // namespace

TEST(DisplayInRect, FillRectPaintsOutlineAndInteriorThenDeselects)
{
    PlainDisplay display;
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
    // The rectangle covers x from 2 to 6 and y from 3 to 6, so 7 is the first position outside
    // either way.
    EXPECT_EQ(PixelAt(bitmap, 7, 5), *wxWHITE);
    EXPECT_EQ(PixelAt(bitmap, 4, 7), *wxWHITE);
}
