/*
 * Enlarges controls and then their window; sizing the controls first lets the window measure their
 * final rectangles.
 */
#include "report/dialog_fit.h"

void GiveBestSize(wxWindow& control)
{
    const wxSize best = control.GetBestSize();
    const wxSize size = control.GetSize();
    if (size.x < best.x || size.y < best.y)
        control.SetSize(wxSize(std::max(size.x, best.x), std::max(size.y, best.y)));
}

void GrowToFitChildren(wxTopLevelWindow& window, int margin)
{
    wxSize needed = window.GetClientSize();
    for (const wxWindow* child : window.GetChildren()) {
        // Top-level children have windows of their own and take no room in this client area.
        if (child->IsTopLevel())
            continue;
        const wxRect rect = child->GetRect();
        // GetRight is the last pixel inside, hence the 1.
        needed.x = std::max(needed.x, rect.GetRight() + 1 + margin);
        needed.y = std::max(needed.y, rect.GetBottom() + 1 + margin);
    }
    if (needed != window.GetClientSize())
        window.SetClientSize(needed);
}
