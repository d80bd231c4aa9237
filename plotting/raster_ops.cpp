/*
 * Combines in place: AND 0xFF with OR 0x00 keeps a byte, AND 0x00 replaces it.
 */
#include "plotting/raster_ops.h"

void CombineAndThenOr(uint8_t* target, const uint8_t* andPass, const uint8_t* orPass, size_t bytes)
{
    for (size_t i = 0; i < bytes; ++i)
        target[i] = static_cast<uint8_t>((target[i] & andPass[i]) | orPass[i]);
}
