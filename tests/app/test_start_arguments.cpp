/*
 * Checks the command line at two levels. A table of argument lists goes straight through
 * ParseStartArguments, and then the real program is run through a shell with no display, to
 * compare its exit status and what it writes to each stream.
 */
#include "app/start_arguments.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include <sys/wait.h>

TEST(StartArguments, OptionsAreNeverTakenForFiles)
{
    struct Case
    {
        const char* why;
        std::vector<std::string> args;
        StartArguments::Action action;
        std::string file;
    };
    const Case cases[] = {
        {"no file: an empty program", {}, StartArguments::Run, ""},
        {"a file opens at start", {"night.velR"}, StartArguments::Run, "night.velR"},
        {"help", {"--help"}, StartArguments::Help, ""},
        {"short help", {"-h"}, StartArguments::Help, ""},
        {"help wins over a file before it", {"night.velR", "--help"}, StartArguments::Help, ""},
        {"version", {"--version"}, StartArguments::Version, ""},
        {"an unknown option", {"--bogus"}, StartArguments::Usage, ""},
        {"an unknown short option", {"-x"}, StartArguments::Usage, ""},
        {"two files", {"a.velR", "b.velR"}, StartArguments::Usage, ""},
        {"an empty name", {""}, StartArguments::Usage, ""},
        {"a file that starts with a dash, after --",
         {"--", "--help"},
         StartArguments::Run,
         "--help"},
        {"a lone dash is a name", {"-"}, StartArguments::Run, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const StartArguments start = ParseStartArguments(c.args);
        EXPECT_EQ(start.action, c.action);
        EXPECT_EQ(start.file, c.file);
        // The error text is set for Usage and empty for the other actions, so a caller can rely on
        // either one.
        EXPECT_EQ(start.error.empty(), c.action != StartArguments::Usage);
    }
}

namespace {

struct ProgramRun
{
    // Stays -1 when the pipe cannot be opened or the command does not exit normally, a value no
    // exit status can have.
    int status = -1;
    std::string out;
};

// Runs the real program without a display and reads one of its streams.
ProgramRun RunVelora(const std::string& args, bool standardError)
{
    ProgramRun run;
    // The order of the redirections matters: standard error is pointed at the pipe first, and only
    // then is standard output thrown away. The other way round both would be lost. The arguments
    // reach the shell unquoted.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " VELORA_PROGRAM " " + args +
                                (standardError ? " 2>&1 >/dev/null" : " 2>/dev/null");
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[512];
    size_t got = 0;
    // Reads to the end of the stream before closing, so the program can't be stopped by a full or
    // broken pipe.
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, got);
    // pclose gives a wait status, not an exit code, so it has to be decoded.
    const int status = ::pclose(pipe);
    if (WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

} // namespace

TEST(StartArguments, HelpAndVersionPrintAndExitWithoutADisplay)
{
    const ProgramRun help = RunVelora("--help", false);
    EXPECT_EQ(help.status, 0);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(help.out.rfind("Usage: velora [FILE]\n", 0), 0u) << help.out;
    for (const char* option : {"--help", "-h", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option << " is not told";
    EXPECT_EQ(RunVelora("--help", true).out, "") << "help is no error";

    const ProgramRun version = RunVelora("--version", false);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("velora ", 0), 0u) << version.out;
    // The first newline must also be the last character, so nothing may follow the version line.
    EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << "one line";

    // A mistyped option is told on standard error, with the usage the help prints.
    const ProgramRun bogus = RunVelora("--bogus", true);
    EXPECT_EQ(bogus.status, 2);
    EXPECT_EQ(bogus.out, "velora: unknown option --bogus\n" + help.out);
    // The same run seen from standard output, which must stay empty so that a script reading it
    // gets no usage text.
    EXPECT_EQ(RunVelora("--bogus", false).out, "");
}
