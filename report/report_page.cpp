/*
 * Composes whole report pages. RenderReportPage builds a painter for the page, prepares its
 * layout, draws the header and then the body that the report type selects. The header works down
 * from the top of the content area and leaves what remains in m_layout.bodyY and bodyHeight, so it
 * has to run before a body. The bodies here place blocks from there, moving y down by the heights
 * the blocks return.
 */
#include "report/report_page.h"
#include "data/patient_sex.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "plotting/chart_arithmetic.h"
#include "report/report_fonts.h"
#include "plotting/report_page_count.h"
#include "report/report_painter.h"
#include "plotting/text_lines.h"

#include <algorithm>
#include <vector>

#include <wx/dc.h>

namespace {

// Indexed by ReportType, so the order must follow that enum. RenderReportPage checks the range
// before a title is looked up.
const char* const kReportNames[] = {"Summary Report", "OxiMetry Report", "Strip Chart Report",
                                    "Full Study Report", "Standard Indices Report"};

} // namespace

void ReportPainter::DrawReportHeader(int32_t reportType, wxDC& dc)
{
    const SessionHeader& h = *m_source.header;
    const ReportLayout& l = m_layout;
    const int32_t x0 = l.contentX;
    const int32_t y0 = l.contentY;
    const int32_t Q = l.contentWidth / 4;

    dc.SetFont(m_titleFont);
    const wxString title = wxString("SpO2 Report --- ") + kReportNames[reportType];
    dc.DrawText(title, x0, y0);
    const int32_t th = dc.GetTextExtent(title).y;
    DrawRule(dc, wxPoint(x0, y0 + th + l.gap), l.contentWidth, true);

    const int32_t y1 = y0 + th + l.rule + 2 * l.gap;
    // The height of this first row, R, also spaces the rows of patient details below it.
    const int32_t R = DrawLabelValue(dc, "Patient Information", "", wxPoint(x0, y1)).y;
    DrawLabelValue(dc, "Name:", h.PatientNameText(), wxPoint(x0 + Q, y1));

    const int32_t y2 = y1 + R;
    DrawLabelValue(dc, "Age:", wxString::Format("%d", h.age), wxPoint(x0, y2));
    DrawLabelValue(dc, "Sex:", SexText(h.sex), wxPoint(x0 + Q, y2));
    DrawLabelValue(dc, "Height / cm :", wxString::Format("%d", h.height), wxPoint(x0 + 2 * Q, y2));
    DrawLabelValue(dc, "Weight / kg :", wxString::Format("%d", h.weight), wxPoint(x0 + 3 * Q, y2));

    const int32_t y3 = y2 + R;
    const wxString start = h.StartTimeText();
    const wxSize date = DrawLabelValue(dc, "Recording Date", "(mm/dd/yy)", wxPoint(x0, y3));
    const int32_t R3 = date.y;
    // The first eight characters of the start text are printed as the date, matching the mm/dd/yy
    // hint, and the rest as the time. The returned widths chain the pieces along the row.
    const int32_t b = DrawLabelValue(dc, ":", start.Left(8), wxPoint(x0 + date.x, y3)).x;
    DrawLabelValue(dc, "Time:", start.Mid(8), wxPoint(x0 + date.x + b + l.unit / 10, y3));
    DrawLabelValue(dc, "Duration:", wxString::FromUTF8(m_figures.duration),
                   wxPoint(x0 + 2 * Q, y3));
    DrawLabelValue(dc, "Analysed:", wxString::FromUTF8(m_figures.analysed),
                   wxPoint(x0 + 3 * Q, y3));
    DrawRule(dc, wxPoint(x0, y3 + R3 + l.gap), l.contentWidth, true);

    const int32_t y4 = y3 + R3 + l.rule + 2 * l.gap;
    DrawLabelValue(dc, "Comments:", "", wxPoint(x0, y4));
    // A comment wider than the page goes on over as many lines as it needs rather
    // than off the paper's edge; the body follows its last line.
    dc.SetFont(m_textFont);
    const auto width = [&dc](const wxString& text) { return dc.GetTextExtent(text).x; };
    // DrawLabelValue shifts a value by labelGap even when its label is empty, so the lines are
    // broken that much narrower than the content.
    std::vector<wxString> lines =
        BreakIntoLines(h.CommentsText(), l.contentWidth - l.labelGap, width);
    // An empty comment still takes up one row, so the body starts where it would under a comment
    // of one line.
    if (lines.empty())
        lines.emplace_back();
    int32_t y = y4 + R3;
    for (const wxString& line : lines) {
        DrawLabelValue(dc, "", line, wxPoint(x0, y));
        y += R3;
    }

    const int32_t top = y + l.textPoints;
    // Height is reduced by as much as the top moves down, so the bottom edge of the body stays
    // where it was. Both lines depend on the old bodyY, which is why it is replaced last.
    m_layout.bodyHeight -= top - m_layout.bodyY;
    m_layout.bodyY = top;
}

void ReportPainter::DrawSummaryBody(wxDC& dc)
{
    const int32_t W = m_layout.bodyWidth;
    const int32_t T = m_layout.rule;
    const int32_t G = m_layout.gap;
    const int32_t x = m_layout.bodyX;
    int32_t y = m_layout.bodyY;
    const int32_t bottom = m_layout.bodyY + m_layout.bodyHeight;

    const wxSize table = DrawEventTable(dc, wxPoint(x, y));
    DrawLabelValue(dc, "Interpretation", "", wxPoint(x + W / 2, y));
    DrawRule(dc, wxPoint(x, y + table.y + G), W, true);
    // The vertical rule stands 16 rule thicknesses inside the width the table reports, and reaches
    // down to the horizontal rule.
    DrawRule(dc, wxPoint(x + table.x - 16 * T, y), table.y + G, false);

    y += table.y + G + m_layout.textPoints;
    y += DrawCriteriaText(dc, wxPoint(x, y)).y + m_layout.textPoints;
    y += DrawGraphicSummary(dc, wxPoint(x, y)).y;

    // The signature block sits at the foot of the page unless the content reaches it.
    dc.SetFont(m_textFont);
    const int32_t L = dc.GetTextExtent("Imn").y;
    if (y + 4 * L < bottom - 1)
        y = bottom - 1 - 4 * L;
    DrawRule(dc, wxPoint(x, y), 3 * W / 4, true);
    // The first rule ends at 24/32 of the width and this one runs from 25/32 to the right edge,
    // leaving a gap of 1/32 between the signature and the date.
    DrawRule(dc, wxPoint(x + 25 * W / 32, y), 7 * W / 32, true);
    y += T;
    const int32_t w = DrawLabelValue(dc, "Interpreting ", "", wxPoint(x, y)).x;
    DrawLabelValue(dc, "Physician", "", wxPoint(x + w, y));
    DrawLabelValue(dc, "Date", "", wxPoint(x + 25 * W / 32, y));
}

void ReportPainter::DrawOximetryBody(wxDC& dc)
{
    const int32_t W = m_layout.bodyWidth;
    const int32_t x = m_layout.bodyX;
    int32_t y = m_layout.bodyY;

    const wxSize events = DrawEventTable(dc, wxPoint(x, y));
    const wxSize levels = DrawEventDistributionTable(dc, wxPoint(x + W / 2, y));
    const wxSize below = DrawTimeBelowTable(dc, wxPoint(x + 3 * W / 4, y));
    // The tallest of the three tables sets the height of the rules. The tables start at fixed
    // fractions of W, but the vertical rules follow the returned widths, so a change in a table's
    // width moves its rule and not its neighbour.
    const int32_t H = std::max({events.y, levels.y, below.y}) + m_layout.gap;
    const int32_t T = m_layout.rule;
    DrawRule(dc, wxPoint(x, y + H), W, true);
    DrawRule(dc, wxPoint(x + events.x - 16 * T, y), H, false);
    DrawRule(dc, wxPoint(x + events.x + levels.x - 16 * T, y), H, false);

    y += H + m_layout.textPoints;
    y += DrawCriteriaText(dc, wxPoint(x, y)).y + m_layout.textPoints;
    y += DrawGraphicSummary(dc, wxPoint(x, y)).y;
    dc.SetFont(m_textFont);
    y += dc.GetTextExtent("abc").y;
    DrawDistributionCharts(dc, wxPoint(x, y));
}

void ReportPainter::DrawStripChartBody(wxDC& dc)
{
    const int32_t W = m_layout.bodyWidth;
    // Integer arithmetic, dividing first: a width of 1000 gives a chart 274 high. The full study
    // uses 24 in place of 48, which gives 137, so that several strips fit on a page.
    DrawTrendStrip(dc, wxPoint(m_layout.bodyX, m_layout.bodyY), W / 5 * 48 / 35,
                   m_source.windowFirst, m_source.windowLast);
}

void ReportPainter::DrawFullStudyBody(wxDC& dc, int32_t page)
{
    const int32_t W = m_layout.bodyWidth;
    const int32_t x = m_layout.bodyX;
    int32_t y = m_layout.bodyY;
    // Advancing y by each strip's height leaves the page number directly under the last one, even
    // on a page with fewer strips.
    for (const StripWindow& strip : FullStudyStrips(page, m_source.windowFirst, m_source.windowLast,
                                                    m_source.session->Count()))
        y += DrawTrendStrip(dc, wxPoint(x, y), W / 5 * 24 / 35, strip.first, strip.end).y;
    DrawLabelValue(dc, "", wxString::Format("Page  %2d  /  %2d", page, m_source.pageCount),
                   wxPoint(x, y));
}

void RenderReportPage(int32_t reportType, wxDC& dc, const wxSize& pageSize, bool colour,
                      int32_t page, const ReportSource& source)
{
    // The painter keeps a reference to the source, which outlives it here. Its constructor
    // computes the figures, so they are worked out anew for each page.
    ReportPainter painter(source);
    painter.PrepareReportPage(pageSize, colour);
    // The header dereferences source.header and indexes the report names without checks of its
    // own, so this test must come first. A failed test leaves the page blank.
    if (!source.session || !source.header || reportType < ReportSummary ||
        reportType >= kReportTypeCount)
        return;
    // Set before any text is measured, since row heights and column positions come from text
    // extents.
    UseUnhintedTextMetrics(dc);
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    painter.DrawReportHeader(reportType, dc);
    switch (reportType) {
    case ReportSummary:
        painter.DrawSummaryBody(dc);
        break;
    case ReportOximetry:
        painter.DrawOximetryBody(dc);
        break;
    case ReportStripChart:
        painter.DrawStripChartBody(dc);
        break;
    case ReportStandardIndices:
        painter.DrawStandardIndicesBody(dc);
        break;
    // After the range check above, the one type left for this branch is ReportFullStudy, the only
    // body that takes a page number.
    default:
        painter.DrawFullStudyBody(dc, page);
        break;
    }
}
