#pragma once

#include <cstddef>
#include <cstdint>

// The translucent message box is drawn in two passes that a raster device would
// combine with AND and then OR; cairo contexts cannot, so the passes are combined
// here, byte by byte over RGB data of equal size.
void CombineAndThenOr(uint8_t* target, const uint8_t* andPass, const uint8_t* orPass, size_t bytes);
