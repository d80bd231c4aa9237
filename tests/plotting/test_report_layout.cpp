#include "plotting/report_layout.h"

#include <gtest/gtest.h>

TEST(ReportLayout, AnA4PageAt600DotsPerInch)
{
    const ReportLayout l = ComputeReportLayout(4960, 7016, true);
    EXPECT_EQ(l.unit, 620);
    EXPECT_EQ(l.rule, 7);
    EXPECT_EQ(l.gap, 7);
    EXPECT_EQ(l.labelGap, 5);
    EXPECT_EQ(l.penWidth, 8);
    EXPECT_EQ(l.textPoints, 58);
    EXPECT_EQ(l.titlePoints, 77);
    // Screen points: about 77 and 103 units high.
    EXPECT_NEAR(l.textPixels, 77, 1);
    EXPECT_NEAR(l.titlePixels, 103, 1);
    EXPECT_EQ(l.contentWidth, 4216);
    EXPECT_EQ(l.contentX, 372);
    EXPECT_EQ(l.contentHeight, 6314);
    EXPECT_EQ(l.contentY, 351);
    EXPECT_EQ(l.bodyWidth, l.contentWidth);
    EXPECT_EQ(l.bodyY, l.contentY);
}

TEST(ReportLayout, APreviewPageKeepsTheProportions)
{
    const ReportLayout big = ComputeReportLayout(4960, 7016, true);
    const ReportLayout small = ComputeReportLayout(496, 701, true);
    // The fonts keep their share of the page although the points, whole numbers,
    // do not (5 against 58).
    EXPECT_NEAR(small.textPixels * 10, big.textPixels, 1);
    EXPECT_NEAR(small.titlePixels * 10, big.titlePixels, 1);
    EXPECT_NEAR(small.contentWidth * 10, big.contentWidth, 10);
    // A page too small for text still gets a font of one unit.
    EXPECT_EQ(ComputeReportLayout(8, 8, true).textPixels, 1);
}
