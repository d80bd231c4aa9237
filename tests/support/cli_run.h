#pragma once

#include "tests/support/session_file_builder.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h> // environ

// What a run of the real velora-cli printed and how it ended.
struct CliRun
{
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The argument vector of a run of the real velora-cli: its path, then `args`.
class CliArguments
{
public:
    explicit CliArguments(const std::vector<std::string>& args) : m_all{VELORA_CLI}
    {
        m_all.insert(m_all.end(), args.begin(), args.end());
        for (std::string& a : m_all)
            m_argv.push_back(a.data());
        m_argv.push_back(nullptr);
    }
    CliArguments(const CliArguments&) = delete;
    CliArguments& operator=(const CliArguments&) = delete;

    char* const* Argv() { return m_argv.data(); }

private:
    std::vector<std::string> m_all;
    std::vector<char*> m_argv; // points into m_all
};

// Runs the real velora-cli without a shell and collects what it prints. Without a
// display: DISPLAY and WAYLAND_DISPLAY are taken out of its environment.
inline CliRun RunCli(const std::vector<std::string>& args, bool withoutDisplay = false)
{
    const std::string outPath = TempPath("cli.out");
    const std::string errPath = TempPath("cli.err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    CliArguments arguments(args);
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const bool display =
            std::strncmp(*e, "DISPLAY=", 8) == 0 || std::strncmp(*e, "WAYLAND_DISPLAY=", 16) == 0;
        if (!(withoutDisplay && display))
            env.push_back(*e);
    }
    env.push_back(nullptr);

    CliRun run;
    pid_t pid = 0;
    int waited = 0;
    if (posix_spawn(&pid, VELORA_CLI, &actions, nullptr, arguments.Argv(), env.data()) == 0 &&
        waitpid(pid, &waited, 0) == pid && WIFEXITED(waited))
        run.status = WEXITSTATUS(waited);
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadText(outPath);
    run.err = ReadText(errPath);
    return run;
}
