#include "app/display_length.h"
#include "app/display_setup_dlg.h"
#include "app/key_state.h"
#include "app/velora_frm.h"
#include "display/device_display.h"
#include "display/time_window.h"
#include "display/trend_graph.h"

#include <algorithm>
#include <cstdlib>

#include <wx/dcclient.h>

namespace {

// The nearest point of `rect` (edges included).
wxPoint ClampInto(const wxPoint& p, const wxRect& rect)
{
    return wxPoint(std::clamp(p.x, rect.GetLeft(), std::max(rect.GetLeft(), rect.GetRight())),
                   std::clamp(p.y, rect.GetTop(), std::max(rect.GetTop(), rect.GetBottom())));
}

} // namespace

void VeloraFrm::SetViewSpan(int span)
{
    const int s = m_selectedView;
    if (m_viewState[s] == ViewNotActive)
        return;
    // A download is always shown one minute at a time.
    const int d = m_viewState[s] == ViewCom ? 60 : span;
    if (d == m_spanSeconds[s])
        return;
    const CSessionData& session = *m_session[s];
    // All data of an empty session would be a window of no length: show a minute.
    const bool empty = d == -1 && session.Count() == 0;
    const SpanWindow window = WindowForSpan(empty ? 60 : d, session.Count());
    m_display[s]->ShowTimeWindow(window.formatter, window.length, window.step, session,
                                 m_viewState[s] != ViewFile, 0);
    m_spanSeconds[s] = span == -1 ? -1 : d;
    PaintView(true, true);
    RefreshToolbar();
}

void VeloraFrm::MoveView(int direction)
{
    const int s = m_selectedView;
    if (m_viewState[s] == ViewNotActive)
        return;
    m_display[s]->ScrollTimeWindow(*m_session[s], direction, m_viewState[s] != ViewFile);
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
    const int span = m_spanSeconds[m_selectedView];
    if (span >= 1) {
        int hours = 0;
        int minutes = 0;
        SplitDisplayLength(span, hours, minutes);
        dialog.WxEditHour->SetValue(wxString::Format("%d", hours));
        dialog.WxEditMin->SetValue(wxString::Format("%d", minutes));
    } else if (span == -1) {
        dialog.WxCheckBoxAllData->SetValue(true);
        dialog.WxEditHour->Enable(false);
        dialog.WxEditMin->Enable(false);
    }
    const int code = dialog.ShowModal();
    if (code != 0)
        SetViewSpan(code);
}

void VeloraFrm::OnRightDown(wxMouseEvent& event)
{
    const int s = m_selectedView;
    if (m_viewState[s] == ViewNotActive)
        return;
    m_rightPress = event.GetPosition();
    if (m_display[s]->TrackMouse(m_rightPress) != 0)
        PaintView(true, false);
}

void VeloraFrm::OnMotion(wxMouseEvent& event)
{
    const int s = m_selectedView;
    if (m_viewState[s] == ViewNotActive)
        return;
    const wxPoint p = event.GetPosition();
    const bool shift = IsKeyDown(WXK_SHIFT);
    const bool ctrl = IsKeyDown(WXK_CONTROL);

    if (shift || ctrl) {
        m_dragIndex = m_display[s]->Graph().SampleAtX(p);
        wxClientDC dc(this);
        m_display[s]->Paint(dc, false, false);
        m_rubberBand = wxRect();
        if (m_dragStartIndex != -1 && m_dragStartIndex != m_dragIndex) {
            // The rectangle stays inside the view, so that painting the view erases
            // all of it: the toolbar strips are never drawn over.
            const wxRect view = m_display[s]->OuterRect();
            m_rubberBand = wxRect(ClampInto(m_dragAnchor, view), ClampInto(p, view));
            dc.SetClippingRegion(view);
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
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
    if (event.RightIsDown() && m_display[s]->HitZone(p) == m_display[s]->HitZone(m_rightPress) &&
        m_display[s]->TrackMouse(p) != 0)
        PaintView(true, false);
}

void VeloraFrm::OnLeftDown(wxMouseEvent& event)
{
    const int s = m_selectedView;
    if (m_viewState[s] == ViewNotActive)
        return;
    if (IsKeyDown(WXK_SHIFT) || IsKeyDown(WXK_CONTROL)) {
        m_dragAnchor = event.GetPosition();
        m_dragStartIndex = m_dragIndex = m_display[s]->Graph().SampleAtX(m_dragAnchor);
        return;
    }
    m_dragStartIndex = m_dragIndex = -1;
    m_dragAnchor = wxPoint(-1, -1);
}

void VeloraFrm::OnLeftUp(wxMouseEvent& event)
{
    const int s = m_selectedView;
    if (m_viewState[s] == ViewNotActive)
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
        const int end = m_display[s]->Graph().SampleAtX(event.GetPosition());
        m_dragIndex = end;
        EditArtifactRange(std::min(m_dragStartIndex, end), std::abs(end - m_dragStartIndex), shift);
    }
    m_dragStartIndex = m_dragIndex = -1;
}

void VeloraFrm::EraseRubberBand()
{
    if (!m_rubberBandShown)
        return;
    m_rubberBandShown = false;
    m_rubberBand = wxRect();
    PaintView(false, false);
}
