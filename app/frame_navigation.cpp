/*
 * Turns the toolbar, the length dialog and the mouse into changes of the visible time window, the
 * cursor and the marked artifacts. Span and move requests end in SetViewSpan and MoveView, which
 * update the display and repaint. With Shift or Ctrl held, left press, motion and release make up
 * one drag: they share the start and current sample index, where -1 means no drag, and the release
 * hands the range to EditArtifactRange.
 */
#include "plotting/display_length.h"
#include "dialogs/display_setup_dlg.h"
#include "app/key_state.h"
#include "app/velora_frm.h"
#include "display/device_display.h"
#include "plotting/time_window.h"
#include "display/trend_graph.h"

#include <algorithm>
#include <cstdlib>

#include <wx/dcclient.h>

namespace {

// The nearest point of `rect` (edges included).
wxPoint ClampInto(const wxPoint& p, const wxRect& rect)
{
    // An empty rectangle has its right edge left of its left one: with left 10 and width 0,
    // GetRight is 9. std::clamp is undefined for such limits, so the upper one is raised to 10.
    return wxPoint(std::clamp(p.x, rect.GetLeft(), std::max(rect.GetLeft(), rect.GetRight())),
                   std::clamp(p.y, rect.GetTop(), std::max(rect.GetTop(), rect.GetBottom())));
}

} // namespace

void VeloraFrm::SetViewSpan(int span)
{
    if (m_view.m_viewState == ViewNotActive)
        return;
    // A download is always shown one minute at a time.
    const int d = m_view.m_viewState == ViewCom ? 60 : span;
    // An unchanged span is skipped. OpenSessionFile therefore asks for 60 and then 3600: if the
    // last file was left at 3600, the second call alone would do nothing for the new one.
    if (d == m_view.m_spanSeconds)
        return;
    const CSessionData& session = *m_view.m_session;
    // All data of an empty session would be a window of no length: show a minute.
    const bool empty = d == -1 && session.Count() == 0;
    const SpanWindow window = WindowForSpan(empty ? 60 : d, session.Count());
    m_view.m_display->ShowTimeWindow(window.formatter, window.length, window.step, session,
                                     m_view.m_viewState != ViewFile, 0);
    // A request for all data is remembered as -1 even where a minute is shown instead, so
    // OnSetLength offers All Data again.
    m_view.m_spanSeconds = span == -1 ? -1 : d;
    PaintView(true, true);
    RefreshToolbar();
}

void VeloraFrm::MoveView(int direction)
{
    if (m_view.m_viewState == ViewNotActive)
        return;
    m_view.m_display->ScrollTimeWindow(*m_view.m_session, direction,
                                       m_view.m_viewState != ViewFile);
    PaintView(true, true);
}

void VeloraFrm::OnSpanButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ID_SPAN_1MIN:
        SetViewSpan(60);
        break;
    case ID_SPAN_10MIN:
        SetViewSpan(600);
        break;
    case ID_SPAN_1HOUR:
        SetViewSpan(3600);
        break;
    default:
        break;
    }
}

void VeloraFrm::OnMoveButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ID_MOVE_LEFT_PAGE:
        MoveView(-2);
        break;
    case ID_MOVE_LEFT_GRID:
        MoveView(-1);
        break;
    case ID_MOVE_RIGHT_GRID:
        MoveView(1);
        break;
    case ID_MOVE_RIGHT_PAGE:
        MoveView(2);
        break;
    default:
        break;
    }
}

void VeloraFrm::OnSetLength(wxCommandEvent& WXUNUSED(event))
{
    CDisplaySetupDlg dialog(this, 1, "Display Setup", wxDefaultPosition, wxDefaultSize,
                            wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxDIALOG_NO_PARENT);
    const int span = m_view.m_spanSeconds;
    if (span >= 1) {
        int hours = 0;
        int minutes = 0;
        SplitDisplayLength(span, hours, minutes);
        dialog.ShowLength(hours, minutes);
    } else if (span == -1) {
        dialog.ShowAllData();
    }
    // The dialog's return code is the span itself: 600 shows ten minutes, and 0 leaves the view as
    // it is.
    const int code = dialog.ShowModal();
    if (code != 0)
        SetViewSpan(code);
}

void VeloraFrm::OnRightDown(wxMouseEvent& event)
{
    if (m_view.m_viewState == ViewNotActive)
        return;
    // Kept for OnMotion, which compares the zone of this press with the zone under the pointer.
    m_rightPress = event.GetPosition();
    if (m_view.m_display->TrackMouse(m_rightPress) != 0)
        PaintView(true, false);
}

void VeloraFrm::OnMotion(wxMouseEvent& event)
{
    if (m_view.m_viewState == ViewNotActive)
        return;
    const wxPoint p = event.GetPosition();
    const bool shift = IsKeyDown(WXK_SHIFT);
    const bool ctrl = IsKeyDown(WXK_CONTROL);

    if (shift || ctrl) {
        // The view is painted first to wipe the previous rectangle, then the new one is drawn on
        // top. With a key held but no press made, the start index is -1 and nothing is drawn.
        m_dragIndex = m_view.m_display->Graph().SampleAtX(p);
        wxClientDC dc(this);
        m_view.m_display->Paint(dc, false, false);
        m_rubberBand = wxRect();
        if (m_dragStartIndex != -1 && m_dragStartIndex != m_dragIndex) {
            // The rectangle stays inside the view, so that painting the view erases
            // all of it: the toolbar strips are never drawn over.
            const wxRect view = m_view.m_display->OuterRect();
            // In a view whose right edge is 499, a drag from x 300 to x 520 is drawn from 300 to
            // 499. wxRect puts the two corners in order, so dragging left or up works too.
            m_rubberBand = wxRect(ClampInto(m_dragAnchor, view), ClampInto(p, view));
            dc.SetClippingRegion(view);
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            // Red marks an addition and cyan a removal. Shift wins when both keys are down,
            // matching the add flag passed in OnLeftUp.
            dc.SetPen(shift ? *wxRED_PEN : *wxCYAN_PEN);
            dc.DrawRectangle(m_rubberBand);
            dc.SetPen(wxNullPen);
            dc.SetBrush(wxNullBrush);
            dc.DestroyClippingRegion();
            m_rubberBandShown = true;
        }
        return;
    }

    // Releasing the keys abandons a drag in progress.
    EraseRubberBand();
    m_dragStartIndex = m_dragIndex = -1;

    // A right drag keeps moving what the press grabbed (the cursor, or the reference
    // level of the margin) only while the pointer stays in that zone.
    if (event.RightIsDown() &&
        m_view.m_display->HitZone(p) == m_view.m_display->HitZone(m_rightPress) &&
        m_view.m_display->TrackMouse(p) != 0)
        PaintView(true, false);
}

void VeloraFrm::OnLeftDown(wxMouseEvent& event)
{
    if (m_view.m_viewState == ViewNotActive)
        return;
    if (IsKeyDown(WXK_SHIFT) || IsKeyDown(WXK_CONTROL)) {
        m_dragAnchor = event.GetPosition();
        // Both indices start equal, so a click without movement counts as no drag and edits
        // nothing.
        m_dragStartIndex = m_dragIndex = m_view.m_display->Graph().SampleAtX(m_dragAnchor);
        return;
    }
    m_dragStartIndex = m_dragIndex = -1;
    m_dragAnchor = wxPoint(-1, -1);
}

void VeloraFrm::OnLeftUp(wxMouseEvent& event)
{
    if (m_view.m_viewState == ViewNotActive)
        return;
    // However it ends, a drag leaves no rectangle behind.
    EraseRubberBand();
    const bool shift = IsKeyDown(WXK_SHIFT);
    if (!shift && !IsKeyDown(WXK_CONTROL)) {
        SetCursor(*wxSTANDARD_CURSOR);
        m_dragStartIndex = m_dragIndex = -1;
        return;
    }
    if (m_dragStartIndex != -1 && m_dragStartIndex != m_dragIndex) {
        const int end = m_view.m_display->Graph().SampleAtX(event.GetPosition());
        m_dragIndex = end;
        // The drag may run either way: from sample 500 back to 380 gives first 380 and length 120.
        EditArtifactRange(std::min(m_dragStartIndex, end), std::abs(end - m_dragStartIndex), shift);
    }
    m_dragStartIndex = m_dragIndex = -1;
}

void VeloraFrm::EraseRubberBand()
{
    // Motion without keys comes through here each time; the flag saves a repaint when no rectangle
    // is on screen.
    if (!m_rubberBandShown)
        return;
    m_rubberBandShown = false;
    m_rubberBand = wxRect();
    PaintView(false, false);
}
