#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class CSessionData;
struct AnalysisCriteria;
struct SessionHeader;
struct StandardFigures;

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

// The flattening of any object of these figures into named cells, as StatsCells
// does: nested objects give "patient.name", "standard.odi4".
std::vector<StatsCell> JsonCells(const nlohmann::ordered_json& object);

// The objects "patient" and "standard" of `stats --json`, for whatever else prints
// the same figures (the library's list).
nlohmann::ordered_json PatientJson(const std::string& name, int32_t age, int32_t sex,
                                   int32_t height, int32_t weight, const std::string& comments);
nlohmann::ordered_json StandardJson(const StandardFigures& figures);
