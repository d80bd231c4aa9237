#include "cli/standard_streams.h"

// POSIX streams carry bytes as they are.
void WriteStandardStreamsAsBytes() {}
