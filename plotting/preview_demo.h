#pragma once

#include <cstdint>

struct AnalysisCriteria;
class CSessionData;
struct SessionHeader;

// The sample recording that the Print Settings dialog pictures its reports with: two
// hours from 23:30, with a few desaturations and pulse-rate surges, made from a fixed
// seed so that the pictures are the same on every run. The record is analysed by
// `criteria`.
constexpr uint32_t kPreviewDemoSeconds = 2 * 3600;
// The stretch the pictures treat as the view's window (Strip Chart, Full Study).
constexpr uint32_t kPreviewDemoWindowFirst = 1200;
constexpr uint32_t kPreviewDemoWindowLast = 1800;

void BuildPreviewDemo(CSessionData& record, SessionHeader& header,
                      const AnalysisCriteria& criteria);
