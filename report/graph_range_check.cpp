/*
 * Checks four chart limits against fixed bounds.
 */
#include "report/graph_range_check.h"

bool ValidGraphRanges(const std::array<int32_t, 4>& r)
{
    const bool inLimits = r[0] >= 1 && r[0] <= 100 && r[1] >= 0 && r[1] <= 99 && r[2] >= 1 &&
                          r[2] <= 350 && r[3] >= 0 && r[3] <= 349;
    // Equal limits fail, since an axis needs some height.
    return inLimits && r[1] < r[0] && r[3] < r[2];
}
