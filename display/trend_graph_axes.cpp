/*
 * Draws the frame around the plot into m_dc: the time axis along the bottom, a black line along
 * the top and a value axis on each side. LayoutTimeTicks and LayoutValueTicks decide where ticks
 * and labels go; the code here measures text and places it in the margins. Redraw runs both
 * methods after the traces, so axis lines lie over them.
 */
#include "display/trend_graph.h"

#include "plotting/axis_ticks.h"

namespace {

constexpr int kLongTick = 4;
constexpr int kShortTick = 3;

} // namespace

void CTrendGraph::DrawTimeAxis()
{
    const wxFont savedFont = m_dc.GetFont();
    const wxColour savedText = m_dc.GetTextForeground();
    m_dc.SetFont(wxNORMAL_FONT->Bold());
    m_dc.SetTextForeground(m_timeAxisColour);
    m_dc.SetPen(wxPen(m_timeAxisColour, 1, wxPENSTYLE_SOLID));
    m_dc.DrawLine(m_left, m_bottom, m_right, m_bottom);

    // Measures in whatever font m_dc holds when called, so the bold font has to be selected before
    // the layout runs.
    const auto labelWidth = [this](const wxString& text) { return m_dc.GetTextExtent(text).x; };
    for (const TimeTick& tick :
         LayoutTimeTicks(m_windowFirst, m_windowEnd, m_windowStep, m_timeOffset, m_left, m_right,
                         m_labelFormatter, labelWidth)) {
        if (tick.labelled) {
            m_dc.DrawText(tick.label, tick.x - tick.labelWidth / 2, m_bottom + 3);
            m_dc.DrawLine(tick.x, m_bottom, tick.x, m_bottom - kLongTick);
        } else {
            m_dc.DrawLine(tick.x, m_bottom, tick.x, m_bottom - kShortTick);
        }
    }
    m_dc.SetPen(wxNullPen);
    m_dc.SetTextForeground(savedText);
    m_dc.SetFont(savedFont);

    m_dc.SetPen(*wxBLACK_PEN);
    m_dc.DrawLine(m_left, m_top, m_right, m_top);
    m_dc.SetPen(wxNullPen);
}

void CTrendGraph::DrawValueAxes()
{
    const wxFont savedFont = m_dc.GetFont();
    const wxColour savedText = m_dc.GetTextForeground();
    m_dc.SetFont(wxNORMAL_FONT->Bold());

    const wxSize digits = m_dc.GetTextExtent("123");
    const int half = digits.y / 2;
    // Twice the truncated half, so an odd text height loses a pixel: 15 gives half 7 and row 14.
    const int row = 2 * half;
    // Centres three digits in the left margin: m_left 34 and digits 24 wide give 5. The right
    // margin is equally wide, so the same offset from m_right serves there.
    const int label0 = (m_left - digits.x) / 2;
    const int titleY = half / 2;

    for (int t = 0; t < 2; ++t) {
        // SpO2 on the left with its ticks pointing out to the left, pulse on the right.
        const int axisX = t == 0 ? m_left : m_right;
        const int labelX = t == 0 ? label0 : label0 + m_right;
        const int outward = t == 0 ? -1 : 1;

        m_dc.SetTextForeground(m_axisColour[t]);
        m_dc.SetPen(wxPen(m_axisColour[t], 1, wxPENSTYLE_SOLID));
        m_dc.DrawLine(axisX, m_top, axisX, m_bottom);
        for (const ValueTick& tick :
             LayoutValueTicks(m_min[t], m_max[t], m_step[t], m_top, m_bottom, row)) {
            if (tick.labelled) {
                m_dc.DrawText(FormatValue(tick.value), labelX, tick.y - half);
                m_dc.DrawLine(axisX, tick.y, axisX + outward * kLongTick, tick.y);
            } else {
                m_dc.DrawLine(axisX, tick.y, axisX + outward * kShortTick, tick.y);
            }
        }
        // The maximum gets its label and long tick here, whatever ticks the layout returned.
        m_dc.DrawText(FormatValue(m_max[t]), labelX, m_top - half);
        m_dc.DrawLine(axisX, m_top, axisX + outward * kLongTick, m_top);

        const int titleWidth = m_dc.GetTextExtent(m_axisTitle[t]).x;
        m_dc.DrawText(m_axisTitle[t], AxisTitleX(labelX, titleWidth, label0, m_width), titleY);
        m_dc.SetPen(wxNullPen);
    }
    m_dc.SetFont(savedFont);
    m_dc.SetTextForeground(savedText);
}
