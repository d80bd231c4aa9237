#pragma once

// Past a limit on the size of files (ulimit -f) a write fails with EFBIG, which the
// writers tell as the file being too large, rather than the system ending the
// process with half a file and no word. Called once at start; Windows has no such
// limit and nothing to do.
void FailWritesPastFileSizeLimit();
