#pragma once

// Makes standard output and error carry the bytes the program writes, so that a
// command's output is the same on every system: Windows' C library would otherwise
// turn each line end into CR LF.
void WriteStandardStreamsAsBytes();
