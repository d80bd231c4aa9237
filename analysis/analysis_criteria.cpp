/*
 * Creates the single shared criteria object from the struct's default values.
 */
#include "analysis/analysis_criteria.h"

AnalysisCriteria g_analysisCriteria;
