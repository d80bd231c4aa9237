#pragma once

#include "data/session_header.h"
#include "data/session_save.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include <wx/string.h>

// The options by which a command that saves sessions (import, download) names its
// files and fills the patient's header, as the New Session dialog does.
struct SessionOptions
{
    std::string name;
    std::string dataDir;
    std::string patient;
    std::string age;
    std::string height;
    std::string weight;
    std::string sex;
    std::string comments;
};

wxString FromArgument(const std::string& text);

// Adds --name (required), --data-dir and the patient options to `command`.
void AddSessionOptions(CLI::App& command, SessionOptions& options);

// The patient's header as the options give it; count and start time are the save's.
SessionHeader PatientHeader(const SessionOptions& options);

// Prints the two paths of a saved session, one a line, at once.
void PrintSaved(const SessionSaveResult& result);
