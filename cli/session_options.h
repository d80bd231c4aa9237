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

// Adds --name BASE (required; a session base name as the New Session dialog accepts
// it) and --data-dir DIR, the two options of every command that saves as a download
// does.
void AddSaveOptions(CLI::App& command, std::string& name, std::string& dataDir);

// Adds those and the patient options to `command`.
void AddSessionOptions(CLI::App& command, SessionOptions& options);

// The patient's header as the options give it; count and start time are the save's.
SessionHeader PatientHeader(const SessionOptions& options);

// Prints the two paths of a saved session, one a line, at once.
void PrintSaved(const SessionSaveResult& result);
