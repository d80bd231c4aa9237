#include "cli/commands.h"
#include "data/patient_entries.h"
#include "data/session_data.h"
#include "data/session_name.h"
#include "data/session_save.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ImportOptions
{
    std::string rawFile;
    std::string name;
    std::string dataDir;
    std::string patient;
    std::string age;
    std::string height;
    std::string weight;
    std::string sex;
    std::string comments;
};

wxString FromArgument(const std::string& text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& reason)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         std::fclose);
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    uint8_t chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    if (std::ferror(file.get())) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

CLI::Validator PositiveEntry(const char* what)
{
    std::string message = std::string("Input error : Invalid ") + what + "!";
    return CLI::Validator(
        [message](std::string& text) {
            return IsValidPositiveEntry(FromArgument(text)) ? std::string() : message;
        },
        "N");
}

const CLI::Validator kSessionName(
    [](std::string& text) {
        return std::string(SessionNameProblem(FromArgument(text)).utf8_str());
    },
    "BASE");

// Replays a captured byte stream as the reception does: three bytes at a time
// through the decoder, one byte further when they are no frame. Every recording is
// saved when its end header arrives, and the last one at the end of the stream, as
// closing the link does when the device stops without an end header.
int RunImport(const ImportOptions& options)
{
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!ReadWholeFile(options.rawFile, bytes, reason)) {
        std::fprintf(stderr, "velora-cli import: cannot read \"%s\": %s\n", options.rawFile.c_str(),
                     reason.c_str());
        return 1;
    }

    PatientEntries entries;
    entries.name = FromArgument(options.patient);
    entries.age = FromArgument(options.age);
    entries.height = FromArgument(options.height);
    entries.weight = FromArgument(options.weight);
    entries.sex = FromArgument(options.sex);
    entries.comments = FromArgument(options.comments);
    SessionHeader header;
    FillPatientHeader(header, entries);

    wxString name = FromArgument(options.name);
    wxString dataDir = FromArgument(options.dataDir);
    CSessionData record;
    auto save = [&]() {
        // A folder the user named is the one the files go to; only the program's own
        // data directory falls back to the per-user one.
        SessionSaveResult result =
            dataDir.empty() ? SaveSessionInDataDirectory(record, header, name)
                            : SaveSessionFiles(record, header, name, dataDir, wxString());
        if (result.outcome == SaveOutcome::Saved) {
            std::printf("%s\n%s\n", static_cast<const char*>(result.sessionPath.fn_str()),
                        static_cast<const char*>(result.csvPath.fn_str()));
            std::fflush(stdout);
        }
        return result.outcome != SaveOutcome::Failed;
    };

    size_t i = 0;
    while (i + 3 <= bytes.size()) {
        DecodeResult decoded = record.DecodeFrame(bytes[i], bytes[i + 1], bytes[i + 2]);
        if (decoded == FrameIgnored) {
            i += 1;
            continue;
        }
        if (decoded == RecordingEnded) {
            if (!save())
                return 1;
            record.Reset();
        }
        i += 3;
    }
    return save() ? 0 : 1;
}

} // namespace

void AddImportCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<ImportOptions>();
    CLI::App* command = app.add_subcommand(
        "import", "Save the recordings of a captured byte stream of the oximeter as session and "
                  "CSV files, as a download does, and print each path written");
    command->add_option("RAWFILE", options->rawFile, "Captured byte stream of the device")
        ->required();
    command->add_option("--name", options->name, "Base name of the session files")
        ->required()
        ->check(kSessionName);
    command->add_option("--data-dir", options->dataDir,
                        "Folder for the files (default: Data in the working directory, or the "
                        "per-user data directory when that cannot be written)");
    command->add_option("--patient", options->patient, "Patient name");
    command->add_option("--age", options->age, "Age in years")->check(PositiveEntry("age"));
    command->add_option("--sex", options->sex, "Sex")->check(CLI::IsMember({"male", "female"}));
    command->add_option("--height", options->height, "Height in cm")
        ->check(PositiveEntry("height"));
    command->add_option("--weight", options->weight, "Weight in kg")
        ->check(PositiveEntry("weight"));
    command->add_option("--comments", options->comments, "Comments");
    command->callback([options, &status]() { status = RunImport(*options); });
}
