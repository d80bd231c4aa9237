#pragma once

#include "analysis/criteria_input.h"
#include "cli/csv_options.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

class CSessionData;

// The analysis criteria and artifact marks that the commands reading a session
// share (stats, plot): each criterion as the Options dialog takes it, and
// --mark FIRST:LENGTH as a Shift-drag over the graph marks it; and how a CSV file
// that does not say it itself is read.
struct AnalysisOptions
{
    // Empty: the criterion keeps its initial value.
    std::array<std::string, kCriteriaFieldCount> criteria;
    std::vector<std::string> marks;
    CsvOptions csv;
};

void AddAnalysisOptions(CLI::App& command, AnalysisOptions& options);

// The criteria the options give, each one not given at its initial value; the
// desaturation level goes into the record. Before the session is loaded, so that the
// analysis pass of the load is already the one that counts.
AnalysisCriteria ApplyCriteriaOptions(const AnalysisOptions& options, CSessionData& record);
// After it is loaded, in the order given; each mark analyses the session again by
// `criteria`.
void ApplyMarkOptions(const AnalysisOptions& options, const AnalysisCriteria& criteria,
                      CSessionData& record);

// FIRST:LENGTH, two whole non-negative numbers that fit a sample index.
bool ParseSampleRange(const std::string& text, int32_t& first, int32_t& length);
CLI::Validator SampleRangeValidator();

// --window FIRST:LENGTH of the commands that draw the view's window: a sample range
// of at least one sample.
bool ParseWindow(const std::string& text, int32_t& first, int32_t& length);
CLI::Validator WindowValidator();
