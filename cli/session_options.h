#pragma once

#include "analysis/criteria_input.h"

#include <array>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

class CSessionData;
struct SessionHeader;

// What the commands that analyse a session share: the file, the detection criteria
// (empty: the criterion keeps its initial value) and the artifact ranges to mark.
struct SessionOptions
{
    std::string file;
    std::array<std::string, kCriteriaFieldCount> criteria;
    std::vector<std::string> marks;
};

// Adds FILE, the criteria options and --mark to `command`.
void AddSessionOptions(CLI::App* command, SessionOptions& options);

// Opens the file with the criteria applied, loads and analyses it and marks the
// artifact ranges. Returns 0, or 1 with the message on standard error.
int LoadAnalysedSession(const SessionOptions& options, CSessionData& record, SessionHeader& header);
