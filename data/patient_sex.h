#pragma once

#include <cstdint>

// The patient's sex as every view of a session names it: a code other than 1 or 2
// was not given, and shows as nothing rather than as a guess.
inline const char* SexText(int32_t sex)
{
    return sex == 1 ? "male" : sex == 2 ? "female" : "";
}
