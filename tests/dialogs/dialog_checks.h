#pragma once

#include <gtest/gtest.h>

#include <wx/statbox.h>
#include <wx/toplevel.h>

// Every control of `window` shows whole on GTK: at least its best size, inside the
// client area, and apart from every other control except the group boxes that
// frame them.
inline void ExpectControlsShowWhole(wxTopLevelWindow& window)
{
    const wxRect client(wxPoint(0, 0), window.GetClientSize());
    const wxWindowList& children = window.GetChildren();
    for (const wxWindow* control : children) {
        SCOPED_TRACE(control->GetName());
        const wxSize best = control->GetBestSize();
        EXPECT_GE(control->GetSize().x, best.x);
        EXPECT_GE(control->GetSize().y, best.y);
        EXPECT_TRUE(client.Contains(control->GetRect()));
        if (dynamic_cast<const wxStaticBox*>(control) != nullptr)
            continue;
        for (const wxWindow* other : children) {
            if (other == control || dynamic_cast<const wxStaticBox*>(other) != nullptr)
                continue;
            EXPECT_FALSE(control->GetRect().Intersects(other->GetRect()))
                << "overlaps " << other->GetName();
        }
    }
}
