#pragma once

#include <cstdint>

struct AnalysisCriteria;
class CSessionData;
class wxFile;
struct SessionHeader;

// Loads a ".velR" or ".vel" session file into `record`, the one way every opener of
// session files reads them. A record that holds samples is reset first. The first
// field must be the header's size; then the header is read and the samples follow
// in whichever layout the file's length fits. On refusal the user has been told
// (through ShowUserMessage), false is returned and `header` is left alone.
bool LoadSessionFile(wxFile& file, SessionHeader& header, CSessionData& record,
                     const AnalysisCriteria& criteria);

// Tells the user that a recording of `count` samples does not fit in the memory.
void TellNoMemoryFor(uint32_t count);
