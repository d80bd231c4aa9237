#pragma once

#include <string>
#include <vector>

// What the program's command line asks for: `velora [FILE]`, `--help`, `--version`.
// Read before the toolkit starts, so that help and version need no display.
struct StartArguments
{
    enum Action
    {
        Run,     // start, and open `file` when it is not empty
        Help,    // print the usage on standard output, exit 0
        Version, // print the version on standard output, exit 0
        Usage,   // print `error` and the usage on standard error, exit 2
    };
    Action action = Run;
    std::string file;
    std::string error;
};

// `args` without the program's name. A FILE that starts with '-' can be given
// after "--".
StartArguments ParseStartArguments(const std::vector<std::string>& args);

std::string StartUsage();
