#include "dialogs/dialog_fit.h"

#include <algorithm>

#include <wx/control.h>
#include <wx/statbox.h>
#include <wx/toplevel.h>

namespace {

// Space kept between controls that had to move, inside group boxes and at the
// dialog's edges.
constexpr int kGap = 4;
constexpr int kBoxMargin = 10;
constexpr int kDialogMargin = 12;

wxSize AtLeastBestSize(const wxWindow& control, wxSize size)
{
    size.IncTo(control.GetBestSize());
    return size;
}

struct Placed
{
    wxWindow* window;
    wxRect original;
    wxRect rect;
    bool box;
    std::vector<size_t> framed; // indices of the controls a box frames
};

bool SameRow(const wxRect& a, const wxRect& b)
{
    return a.GetTop() <= b.GetBottom() && b.GetTop() <= a.GetBottom();
}

// Moves `later` out of `earlier`'s way, in the direction the original layout had
// it; a box takes what it frames along.
void MoveApart(std::vector<Placed>& placed, size_t earlier, size_t later)
{
    const wxRect& fixed = placed[earlier].rect;
    wxRect& moving = placed[later].rect;
    wxPoint delta;
    if (SameRow(placed[earlier].original, placed[later].original))
        delta.x = fixed.GetRight() + 1 + kGap - moving.x;
    else
        delta.y = fixed.GetBottom() + 1 + kGap - moving.y;
    moving.Offset(delta);
    for (size_t framed : placed[later].framed)
        placed[framed].rect.Offset(delta);
}

bool Framed(const Placed& a, size_t b)
{
    return std::find(a.framed.begin(), a.framed.end(), b) != a.framed.end();
}

// True when the original layout puts a before b: left of it in a row, else above.
bool Before(const Placed& a, const Placed& b)
{
    if (SameRow(a.original, b.original))
        return a.original.x < b.original.x ||
               (a.original.x == b.original.x && a.original.y < b.original.y);
    return a.original.y < b.original.y;
}

void GrowBoxes(std::vector<Placed>& placed)
{
    for (Placed& box : placed) {
        if (!box.box)
            continue;
        for (size_t i : box.framed) {
            const wxRect& inner = placed[i].rect;
            if (inner.GetRight() + kBoxMargin > box.rect.GetRight())
                box.rect.SetRight(inner.GetRight() + kBoxMargin);
            if (inner.GetBottom() + kBoxMargin > box.rect.GetBottom())
                box.rect.SetBottom(inner.GetBottom() + kBoxMargin);
        }
    }
}

// Places the controls from their layout as created, by their best sizes now.
void Fit(wxWindow& dialog, const std::vector<std::pair<wxWindow*, wxRect>>& layout,
         const LongestContent& longest)
{
    std::vector<Placed> placed;
    for (const auto& [child, original] : layout) {
        child->InvalidateBestSize();
        wxRect rect = original;
        rect.SetSize(AtLeastBestSize(*child, rect.GetSize()));
        placed.push_back({child, original, rect, dynamic_cast<wxStaticBox*>(child) != nullptr, {}});
    }
    for (const auto& [control, text] : longest) {
        for (Placed& p : placed) {
            if (p.window != control)
                continue;
            wxSize size = p.rect.GetSize();
            size.IncTo(control->GetSizeFromTextSize(control->GetTextExtent(text).x));
            p.rect.SetSize(size);
        }
    }
    for (Placed& box : placed) {
        if (!box.box)
            continue;
        for (size_t i = 0; i < placed.size(); ++i) {
            if (!placed[i].box && box.original.Contains(placed[i].original))
                box.framed.push_back(i);
        }
    }

    // Pairs are moved apart until none overlap; every move goes right or down, so
    // this ends.
    for (int round = 0; round < 100; ++round) {
        GrowBoxes(placed);
        bool moved = false;
        for (size_t a = 0; a < placed.size(); ++a) {
            for (size_t b = 0; b < placed.size(); ++b) {
                if (a == b || !placed[a].window->IsShown() || !placed[b].window->IsShown() ||
                    Framed(placed[a], b) || Framed(placed[b], a) || !Before(placed[a], placed[b]) ||
                    !placed[a].rect.Intersects(placed[b].rect))
                    continue;
                MoveApart(placed, a, b);
                moved = true;
            }
        }
        if (!moved)
            break;
    }

    for (const Placed& p : placed) {
        if (p.rect != p.window->GetRect())
            p.window->SetSize(p.rect);
    }
    GrowToFitChildren(dialog, kDialogMargin);
}

} // namespace

void GiveBestSize(wxWindow& control)
{
    const wxSize size = control.GetSize();
    const wxSize grown = AtLeastBestSize(control, size);
    if (grown != size)
        control.SetSize(grown);
}

void GrowToFitChildren(wxWindow& window, int margin)
{
    wxSize needed = window.GetClientSize();
    for (const wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        const wxRect rect = child->GetRect();
        needed.IncTo(wxSize(rect.GetRight() + 1 + margin, rect.GetBottom() + 1 + margin));
    }
    if (needed != window.GetClientSize())
        window.SetClientSize(needed);
}

void FitControlsToContent(wxWindow& dialog, const LongestContent& longest)
{
    std::vector<std::pair<wxWindow*, wxRect>> layout;
    for (wxWindow* child : dialog.GetChildren()) {
        if (!child->IsTopLevel())
            layout.push_back({child, child->GetRect()});
    }
    Fit(dialog, layout, longest);
    // GTK knows a control's full size (its theme's borders and padding) only once
    // the window is up: the fit is made again when the dialog is shown.
    dialog.Bind(wxEVT_SHOW, [&dialog, layout, longest](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            Fit(dialog, layout, longest);
    });
}
