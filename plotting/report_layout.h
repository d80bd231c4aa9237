#pragma once

#include <cstdint>

// The geometry of one report page, in logical units of the page's device context.
// Everything follows from the page size, so that a printer page and a preview page
// of the same proportions carry the same drawing. All divisions are integer.
struct ReportLayout
{
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    int32_t unit = 0;          // U: the base length, an eighth of the page width
    int32_t contentX = 0;      // CX
    int32_t contentY = 0;      // CY
    int32_t contentWidth = 0;  // CW: 85% of the page width, centred
    int32_t contentHeight = 0; // CH: 90% of the page height, centred
    // Where the body goes: the content area, narrowed from the top by the header.
    int32_t bodyX = 0;
    int32_t bodyY = 0;
    int32_t bodyWidth = 0; // W
    int32_t bodyHeight = 0;
    int32_t rule = 0;     // T: thickness of the rules
    int32_t gap = 0;      // G: space around a rule
    int32_t labelGap = 0; // g: space between a label and its value
    int32_t penWidth = 0; // of every pen; 0 is the device's thinnest line
    int32_t titlePoints = 0;
    int32_t textPoints = 0; // also PS, the spacing between blocks
    double titlePixels = 0; // em heights of the fonts, in logical units
    double textPixels = 0;
    bool colour = true;
};

ReportLayout ComputeReportLayout(int32_t pageWidth, int32_t pageHeight, bool colour);

// The em height in logical units of a report font of `points` points. The report's
// sizes are screen points: p points are p × 96 / 72 units on every page, so that a
// page keeps its proportions on paper, in the preview and in a PDF alike.
double ReportFontPixels(double points);
