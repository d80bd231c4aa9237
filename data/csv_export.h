#pragma once

#include <string>

class CSessionData;

// The CSV text written beside every saved session, for other programs to read: the
// line "SPO2","PULSE", then one line per stored sample, oldest first, SpO2 before
// pulse, every value in double quotes, CR LF after every line.
std::string CsvText(const CSessionData& record);
