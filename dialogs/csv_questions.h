#pragma once

#include "interchange/csv_import.h"

class wxWindow;

// How the program reads a CSV file that does not say all it needs: it asks. The
// seconds between rows of a file without a time column, and the order of day and
// month of dates that read either way, the order the file would otherwise be read in
// chosen first. Cancelling a question leaves the file unopened.
CsvReadOptions CsvQuestions(wxWindow* parent);

// The texts of the questions, for the tests that answer them.
extern const char* const kIntervalQuestion;
extern const char* const kDateOrderQuestion;
