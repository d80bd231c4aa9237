#pragma once

#include "plotting/report_figures.h"
#include "plotting/report_layout.h"
#include "report/report_source.h"

#include <cstdint>
#include <map>
#include <vector>

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

class wxDC;

// Draws the parts of a report page: the layout of the page with its pens and fonts,
// the text helpers, the charts, the tables and the bodies of the four reports. One
// painter serves one page; every figure it prints comes from ComputeReportFigures,
// the same figures `velora-cli stats` prints.
class ReportPainter
{
public:
    explicit ReportPainter(const ReportSource& source);

    // Page layout, pens and fonts for a page of `pageSize` logical units.
    void PrepareReportPage(const wxSize& pageSize, bool colour);
    const ReportLayout& Layout() const { return m_layout; }

    // The label in the label font and, g further on, the value in the text font, both
    // with their top at `at`. Returns the two widths together and the larger height.
    wxSize DrawLabelValue(wxDC& dc, const wxString& label, const wxString& value,
                          const wxPoint& at);
    // The text, padded on the left with spaces to `minLength` characters.
    wxSize DrawCell(wxDC& dc, const wxString& text, const wxPoint& at, const wxFont& font,
                    size_t minLength);
    // A rule of thickness T from `at`, horizontal or vertical.
    void DrawRule(wxDC& dc, const wxPoint& at, int32_t length, bool horizontal);

    // Charts. `gridPen` null draws the grid dashed with the frame pen; `bands` null
    // draws no artifact bands. The chart's width stands for `span` samples when that
    // is more than the values (see ChartTrace).
    void DrawChart(wxDC& dc, const wxRect& rect, const std::vector<int32_t>& values, int32_t max,
                   int32_t min, int32_t step, const wxPen& pen, int32_t level, bool greyInvalid,
                   const wxPen* gridPen, int32_t threshold, const std::map<int32_t, int32_t>* bands,
                   int64_t span = 0);
    void DrawEventStrip(wxDC& dc, const wxRect& rect, int64_t total,
                        const std::map<int, int>& spans, bool plain, int64_t offset);
    wxSize DrawReportTimeAxis(wxDC& dc, const wxRect& rect, int64_t total, int32_t interval,
                              int64_t startSeconds, bool plain);

    // Blocks: each is drawn with its top-left corner at `at` and returns its size.
    // `drops`, when given, adds a strip of them under the desaturation events.
    wxSize DrawGraphicSummary(wxDC& dc, const wxPoint& at,
                              const std::map<int, int>* drops = nullptr);
    wxSize DrawTrendStrip(wxDC& dc, const wxPoint& at, int32_t chartHeight, uint32_t first,
                          uint32_t end);
    wxSize DrawDistributionCharts(wxDC& dc, const wxPoint& at);
    wxSize DrawEventTable(wxDC& dc, const wxPoint& at);
    wxSize DrawEventDistributionTable(wxDC& dc, const wxPoint& at);
    wxSize DrawTimeBelowTable(wxDC& dc, const wxPoint& at);
    wxSize DrawCriteriaText(wxDC& dc, const wxPoint& at);

    // The title, the patient block and the comments; narrows the body area.
    void DrawReportHeader(int32_t reportType, wxDC& dc);
    void DrawSummaryBody(wxDC& dc);
    void DrawOximetryBody(wxDC& dc);
    void DrawStripChartBody(wxDC& dc);
    void DrawFullStudyBody(wxDC& dc, int32_t page);
    void DrawStandardIndicesBody(wxDC& dc);

    wxFont m_titleFont;
    wxFont m_textFont;
    wxFont m_labelFont;
    wxFont m_valueFont; // the text font in "Courier New", for figures that line up
    wxPen m_framePen;
    wxPen m_spo2Pen;
    wxPen m_pulsePen;
    wxPen m_levelPen;

private:
    int32_t StartOfDay() const;
    wxSize DrawFigureColumnTable(wxDC& dc, const wxPoint& at, const char* heading,
                                 const char* valueHeading, int32_t valueX,
                                 const std::vector<FigureRow>& rows);

    const ReportSource& m_source;
    ReportFigures m_figures;
    ReportLayout m_layout;
};
