/*
 * Holds the state a report page is drawn with and the small text and rule helpers that the larger
 * blocks build on. The constructor computes the figures, and PrepareReportPage then sets layout,
 * fonts and pens, which the drawing methods rely on. The helpers change the font, pen or brush of
 * the dc and do not restore them, so callers set their own again.
 */
#include "report/report_painter.h"
#include "plotting/chart_arithmetic.h"
#include "report/report_fonts.h"

#include "data/session_data.h"
#include "data/session_header.h"

#include <algorithm>

#include <wx/dc.h>

ReportPainter::ReportPainter(const ReportSource& source) : m_source(source)
{
    // Without a session or a header the figures keep their default values.
    if (source.session && source.header)
        m_figures = ComputeReportFigures(*source.session, *source.header, source.criteria);
}

void ReportPainter::PrepareReportPage(const wxSize& pageSize, bool colour)
{
    // A fresh layout also restores the full body area that DrawReportHeader cuts down.
    m_layout = ComputeReportLayout(pageSize.x, pageSize.y, colour);
    const double text = m_layout.textPixels;
    m_titleFont = ReportFont(m_layout.titlePixels, wxFONTWEIGHT_BOLD, wxFONTSTYLE_ITALIC);
    m_textFont = ReportFont(text, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL);
    m_labelFont = ReportFont(text, wxFONTWEIGHT_BOLD, wxFONTSTYLE_NORMAL);
    m_valueFont = ReportFont(text, wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL, "Courier New");

    const int width = m_layout.penWidth;
    m_framePen = wxPen(*wxBLACK, width, wxPENSTYLE_SOLID);
    m_spo2Pen = wxPen(colour ? wxColour(0, 200, 0) : *wxBLACK, width, wxPENSTYLE_SOLID);
    m_pulsePen = wxPen(colour ? wxColour(0, 0, 255) : *wxBLACK, width, wxPENSTYLE_SOLID);
    m_levelPen = wxPen(*wxBLACK, width, wxPENSTYLE_DOT);
}

wxSize ReportPainter::DrawLabelValue(wxDC& dc, const wxString& label, const wxString& value,
                                     const wxPoint& at)
{
    dc.SetFont(m_labelFont);
    const wxSize l = dc.GetTextExtent(label);
    if (!label.empty())
        dc.DrawText(label, at);
    dc.SetFont(m_textFont);
    const wxSize v = dc.GetTextExtent(value);
    if (!value.empty())
        dc.DrawText(value, at.x + l.x + m_layout.labelGap, at.y);
    // An empty text measures 0 high; the row still has the height of a line.
    const int height = std::max({l.y, v.y, dc.GetCharHeight()});
    // The gap is left out of the width: a label of 40 and a value of 30 return 70, though with a
    // gap of 2 the value ends at 72.
    return wxSize(l.x + v.x, height);
}

wxSize ReportPainter::DrawCell(wxDC& dc, const wxString& text, const wxPoint& at,
                               const wxFont& font, size_t minLength)
{
    wxString padded = text;
    // Longer text is kept whole, never cut. Padding lines figures up on the right only in a font
    // of fixed width, such as m_valueFont.
    if (padded.length() < minLength)
        padded.Prepend(wxString(' ', minLength - padded.length()));
    dc.SetFont(font);
    dc.DrawText(padded, at);
    return dc.GetTextExtent(padded);
}

void ReportPainter::DrawRule(wxDC& dc, const wxPoint& at, int32_t length, bool horizontal)
{
    dc.SetPen(m_framePen);
    dc.SetBrush(*wxBLACK_BRUSH);
    if (horizontal)
        dc.DrawRectangle(at.x, at.y, length, m_layout.rule);
    else
        dc.DrawRectangle(at.x, at.y, m_layout.rule, length);
}

int32_t ReportPainter::StartOfDay() const
{
    return m_source.header ? ReportStartOfDay(m_source.header->StartTimeText().utf8_string()) : 0;
}
