#pragma once

#include <string>
#include <vector>

class CSessionData;
struct AnalysisCriteria;
struct SessionHeader;

// The statistics of an analysed session as `velora-cli stats` prints them: plain
// text laid out like the report's tables, or one JSON object. Header texts are
// given in UTF-8.
std::string StatsText(const CSessionData& session, const SessionHeader& header,
                      const AnalysisCriteria& criteria);
std::string StatsJson(const CSessionData& session, const SessionHeader& header,
                      const AnalysisCriteria& criteria);

// The same figures as the JSON object, as named cells in its order: one row of the
// table that `stats --csv` prints for many nights.
struct StatsCell
{
    std::string name;
    std::string value;
};
std::vector<StatsCell> StatsCells(const CSessionData& session, const SessionHeader& header,
                                  const AnalysisCriteria& criteria);
