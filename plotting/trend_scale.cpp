/*
 * Converts between samples, values and pixels by linear scaling. Drawing truncates in 64-bit
 * integers, while reading a position back from the mouse or a pixel rounds in floating point.
 */
#include "plotting/trend_scale.h"

#include <cmath>
#include <cstdlib>

namespace {

// Adds one half and truncates toward zero; a fraction that is not a number (a plot
// of no height) counts as `low`.
int RoundWithin(double value, int low, int high)
{
    // Written as a negation because every comparison with NaN is false, so NaN ends here too.
    if (!(value >= low))
        return low;
    if (value > high)
        return high;
    int rounded = static_cast<int>(std::trunc(value + 0.5));
    return rounded > high ? high : rounded;
}

} // namespace

int ValueToY(int value, int min, int max, int top, int bottom)
{
    // Needs max different from min. On an axis of 50 to 100 between y 0 and 100, the value 80
    // lands at 100 - 30 * 100 / 50 = 40.
    int64_t magnitude = std::llabs(static_cast<int64_t>(value));
    return static_cast<int>(bottom - (magnitude - min) * (bottom - top) / (max - min));
}

int PointToX(int64_t k, int span, int left, int right)
{
    return static_cast<int>(left + static_cast<int64_t>(right - left) * k / span);
}

int LevelAtY(int y, int min, int max, int top, int bottom)
{
    double level = min + static_cast<double>(max - min) * (bottom - y) / (bottom - top);
    return RoundWithin(level, min, max);
}

int PointIndexAtX(int x, int span, int left, int right)
{
    double index = static_cast<double>(x - left) * span / (right - left);
    return static_cast<int>(std::trunc(index + 0.5));
}

int SampleAtX(int x, int windowFirst, int plotted, int span, int left, int right)
{
    // These two exits also ensure right > left for the division in PointIndexAtX.
    if (x <= left)
        return windowFirst;
    if (x >= right)
        return windowFirst + plotted;
    return windowFirst + PointIndexAtX(x, span, left, right);
}

int ClockSecond(int64_t index, int timeOffset)
{
    // The remainder takes the sign of the sum, so a negative one is lifted by a day.
    int64_t second = (index + timeOffset) % 86400;
    return static_cast<int>(second < 0 ? second + 86400 : second);
}
