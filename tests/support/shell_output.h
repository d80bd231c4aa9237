#pragma once

#include <cstdio>
#include <string>

// Runs a shell command (the PDF tools of poppler, mostly) and returns what it prints.
inline std::string ShellOutput(const std::string& command)
{
    std::string out;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}
