#pragma once

#include <string>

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
