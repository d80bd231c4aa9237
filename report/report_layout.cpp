#include "report/report_layout.h"

ReportLayout ComputeReportLayout(int32_t pageWidth, int32_t pageHeight, bool colour)
{
    ReportLayout l;
    l.pageWidth = pageWidth;
    l.pageHeight = pageHeight;
    l.unit = pageWidth / 8;
    l.contentWidth = pageWidth * 85 / 100;
    l.contentHeight = pageHeight * 9 / 10;
    l.contentX = (pageWidth - l.contentWidth) / 2;
    l.contentY = (pageHeight - l.contentHeight) / 2;
    l.bodyX = l.contentX;
    l.bodyY = l.contentY;
    l.bodyWidth = l.contentWidth;
    l.bodyHeight = l.contentHeight;
    l.rule = l.unit / 100 + 1;
    l.gap = l.unit / 100 + 1;
    l.labelGap = l.unit / 150 + 1;
    l.penWidth = pageWidth / 600;
    l.titlePoints = l.unit / 8;
    l.textPoints = l.unit * 9 / 96;
    l.titlePixels = ReportFontPixels(l.titlePoints);
    l.textPixels = ReportFontPixels(l.textPoints);
    l.colour = colour;
    return l;
}

int32_t ReportFontPixels(int32_t points)
{
    // Rounded, so that a small preview page loses no more than half a unit.
    const int32_t pixels = (points * 96 + 36) / 72;
    // A font needs a height; a page too small to hold text still draws.
    return pixels > 0 ? pixels : 1;
}
