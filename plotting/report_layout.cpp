#include "plotting/report_layout.h"

#include <algorithm>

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
    // From the unit itself rather than the whole points: on a preview page a few
    // hundred units wide, whole points would shrink the text by up to a sixth
    // against the rest of the page.
    l.titlePixels = ReportFontPixels(l.unit / 8.0);
    l.textPixels = ReportFontPixels(l.unit * 9 / 96.0);
    l.colour = colour;
    return l;
}

double ReportFontPixels(double points)
{
    // A font needs a height; a page too small to hold text still draws.
    return std::max(points * 96 / 72, 1.0);
}
