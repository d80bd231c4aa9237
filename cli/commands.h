#pragma once

#include <CLI/CLI.hpp>

// Each command of velora-cli adds itself to the application. Its callback runs
// after parsing and leaves the process exit status in `status`: 0 success, 1 a file
// refused or unreadable (with the program's message on standard error), 2 a usage
// error.
void AddStatsCommand(CLI::App& app, int& status);
void AddImportCommand(CLI::App& app, int& status);
void AddExportCommand(CLI::App& app, int& status);
void AddReportCommand(CLI::App& app, int& status);
void AddConvertCommand(CLI::App& app, int& status);
// Draws with wx's GUI classes, without a display.
void AddPlotCommand(CLI::App& app, int& status);
void AddDownloadCommand(CLI::App& app, int& status);
void AddLibraryCommand(CLI::App& app, int& status);
