#include "plotting/axis_ticks.h"

#include "plotting/trend_scale.h"

#include <cstdint>

std::vector<TimeTick> LayoutTimeTicks(int first, int end, int step, int timeOffset, int left,
                                      int right, TimeLabelFormatter formatter,
                                      const std::function<int(const wxString&)>& labelWidth)
{
    std::vector<TimeTick> ticks;
    if (step <= 0 || end <= first)
        return ticks;
    if (!formatter)
        formatter = DefaultTimeLabel;
    int64_t phase = (static_cast<int64_t>(first) + timeOffset) % step;
    if (phase < 0)
        phase += step;
    int64_t t0 = first + (phase == 0 ? 0 : step - phase);
    // A label is drawn centred on its tick, and only where it keeps a space from the
    // last one drawn: a narrow label after a wide one ("0" after "23:00") would
    // otherwise run into it, as a long window's crowded columns showed.
    const int space = labelWidth(" ");
    int lastX = -10000;
    int lastWidth = 0;
    int lastTickX = -10000;
    const int64_t length = static_cast<int64_t>(end) - first;
    for (int64_t t = t0; t < end; t += step) {
        const int x = static_cast<int>((t - first) * (right - left) / length + left);
        // A long window puts many ticks into one pixel column: the first one drawn
        // there already shows all of them, and can only be labelled if it is.
        if (x == lastTickX)
            continue;
        lastTickX = x;
        TimeTick tick;
        tick.t = static_cast<int>(t);
        tick.x = x;
        tick.label = formatter(ClockSecond(t, timeOffset));
        tick.labelWidth = labelWidth(tick.label);
        tick.labelled = tick.x - tick.labelWidth / 2 >= lastX + (lastWidth + 1) / 2 + space;
        if (tick.labelled) {
            lastX = tick.x;
            lastWidth = tick.labelWidth;
        }
        ticks.push_back(tick);
    }
    return ticks;
}

int ValueTickCount(int min, int max, int step)
{
    if (step <= 0)
        return 0;
    int below = max - min - 1;
    int count = below / step + 1;
    return below % step == 0 ? count - 1 : count;
}

std::vector<ValueTick> LayoutValueTicks(int min, int max, int step, int top, int bottom, int row)
{
    std::vector<ValueTick> ticks;
    int lastY = 100000;
    int value = min;
    int y = bottom;
    for (int i = ValueTickCount(min, max, step); i > 0; --i) {
        bool crowded = lastY < y + row || y < row + top;
        ticks.push_back({value, y, !crowded});
        if (!crowded)
            lastY = y;
        value += step;
        y = ValueToY(value, min, max, top, bottom);
    }
    return ticks;
}

int AxisTitleX(int labelX, int titleWidth, int labelMargin, int graphWidth)
{
    if (labelX + titleWidth - 1 + labelMargin > graphWidth)
        return graphWidth + 1 - titleWidth - labelMargin;
    return labelX;
}
