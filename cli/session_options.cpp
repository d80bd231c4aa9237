/*
 * Declares the command-line options of the commands that save sessions and turns their values into
 * a patient header. The values stay UTF-8 text in SessionOptions while the command line is parsed,
 * and the validators here refuse bad ones at that stage. PatientHeader then converts them and has
 * FillPatientHeader fill the header, so it must be called after parsing.
 */
#include "cli/session_options.h"
#include "data/patient_entries.h"
#include "data/session_name.h"

#include <cstdio>

// The length is passed on, so the text is not measured by a terminating null. Bytes that are not
// valid UTF-8 give an empty wxString.
wxString FromArgument(const std::string& text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

namespace {

// CLI11 takes an empty string from a validator as acceptance and any other text as the error. The
// lambda holds its own copy of the message, because it runs during parsing, long after this
// function has returned.
CLI::Validator PositiveEntry(const char* what)
{
    std::string message = std::string("Input error : Invalid ") + what + "!";
    return CLI::Validator(
        [message](std::string& text) {
            return IsValidPositiveEntry(FromArgument(text)) ? std::string() : message;
        },
        "N");
}

// The problem text is itself the validator's answer: a name without a problem gives an empty text
// and is accepted.
const CLI::Validator kSessionName(
    [](std::string& text) {
        return std::string(SessionNameProblem(FromArgument(text)).utf8_str());
    },
    "BASE");

} // namespace

void AddSaveOptions(CLI::App& command, std::string& name, std::string& dataDir)
{
    command.add_option("--name", name, "Base name of the session files")
        ->required()
        ->check(kSessionName);
    command.add_option("--data-dir", dataDir,
                       "Folder for the files (default: Data in the working directory, or the "
                       "per-user data directory when that cannot be written)");
}

void AddSessionOptions(CLI::App& command, SessionOptions& options)
{
    AddSaveOptions(command, options.name, options.dataDir);
    command.add_option("--patient", options.patient, "Patient name");
    command.add_option("--age", options.age, "Age in years")->check(PositiveEntry("age"));
    command.add_option("--sex", options.sex, "Sex")->check(CLI::IsMember({"male", "female"}));
    command.add_option("--height", options.height, "Height in cm")->check(PositiveEntry("height"));
    command.add_option("--weight", options.weight, "Weight in kg")->check(PositiveEntry("weight"));
    command.add_option("--comments", options.comments, "Comments");
}

SessionHeader PatientHeader(const SessionOptions& options)
{
    PatientEntries entries;
    entries.name = FromArgument(options.patient);
    entries.age = FromArgument(options.age);
    entries.height = FromArgument(options.height);
    entries.weight = FromArgument(options.weight);
    entries.sex = FromArgument(options.sex);
    entries.comments = FromArgument(options.comments);
    SessionHeader header;
    FillPatientHeader(header, entries);
    return header;
}

void PrintSaved(const SessionSaveResult& result)
{
    if (result.outcome != SaveOutcome::Saved)
        return;
    std::printf("%s\n%s\n", static_cast<const char*>(result.sessionPath.utf8_str()),
                static_cast<const char*>(result.csvPath.utf8_str()));
    // Standard output is buffered when it goes to a pipe or a file; without the flush a reader
    // there could wait for the paths until the program ends.
    std::fflush(stdout);
}
