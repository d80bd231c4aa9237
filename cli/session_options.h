#pragma once

#include "analysis/criteria_input.h"

#include <array>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

class CSessionData;
struct SessionHeader;

// The analysis criteria and artifact marks a command applies to the recording it
// opens, as the Options dialog and a Shift-drag over the graph would.
struct CriteriaOptions
{
    // Empty: the criterion keeps its initial value.
    std::array<std::string, kCriteriaFieldCount> criteria;
    std::vector<std::string> marks;
};

// Adds --desat-drop, --desat-min-duration, --level, --pulse-change,
// --pulse-min-duration and --mark FIRST:LENGTH (repeatable) to `command`.
void AddCriteriaOptions(CLI::App* command, CriteriaOptions& options);

// Opens a recording named on the command line (a session file or an EDF file) with
// the criteria applied and the marks made, in the order given. On refusal the reason
// has been printed on standard error.
bool OpenRecordingFile(const std::string& path, const CriteriaOptions& options,
                       SessionHeader& header, CSessionData& record);
