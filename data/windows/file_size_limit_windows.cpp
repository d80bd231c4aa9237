/*
 * Does nothing on Windows, so calling it changes no state.
 */
#include "data/file_size_limit.h"

void FailWritesPastFileSizeLimit() {}
