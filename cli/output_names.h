#pragma once

#include <string>
#include <vector>

// An output named on the command line: the option that names it and the name.
struct NamedOutput
{
    const char* option;
    std::string path;
};

// Before anything is written: an output that is the file the command reads, or two
// outputs that name one file, would destroy a recording or one another, whatever
// names or links lead there. Such a command is refused with a message on standard
// error (false); the command then exits with 2. Outputs left empty are not named.
bool OutputsAreSeparate(const char* command, const std::string& input,
                        const std::vector<NamedOutput>& outputs);
