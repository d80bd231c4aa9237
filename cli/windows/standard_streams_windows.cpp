/*
 * Flushes both streams before switching them to binary, so LF goes out unchanged.
 */
#include "cli/standard_streams.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>

void WriteStandardStreamsAsBytes()
{
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}
