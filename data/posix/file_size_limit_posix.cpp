/*
 * With SIGXFSZ ignored, an oversized write fails with EFBIG instead of killing the process.
 */
#include "data/file_size_limit.h"

#include <csignal>

void FailWritesPastFileSizeLimit()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
