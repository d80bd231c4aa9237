#pragma once

#include "analysis/analysis_criteria.h"
#include "analysis/standard_indices.h"

#include <string>
#include <vector>

class CSessionData;
struct SessionHeader;

constexpr const char* kStandardIndicesHeading = "Standard Indices";
// What every drop is measured against; the drops' rules refer to it.
constexpr const char* kBaselineRule =
    "Baseline: mean SpO2 of the valid seconds among the 120 s before, when 60 or more are valid.";

// One standard index as the program shows it: its label and figure, the rule that
// makes it, and the report figure of a like name that a reader may take it for,
// with a line saying how the two differ. A figure that cannot be given is "----".
struct StandardFigure
{
    std::string label;
    std::string value;
    std::string rule;
    std::string lookalike; // the report figure's label, or empty when none is alike
    std::string lookalikeValue;
    std::string difference;
};

// The standard indices of the session's last analysis pass beside the report's
// figures of the same pass: valid time, mean, nadir, T90, CT90, ODI 3% and 4%, the
// drops counted, desaturation area.
std::vector<StandardFigure> ComputeStandardFigures(const CSessionData& session,
                                                   const SessionHeader& header,
                                                   const AnalysisCriteria& criteria);
