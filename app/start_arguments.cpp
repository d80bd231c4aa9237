/*
 * Sorts the command line into one action, with a file name or an error text where needed.
 * Arguments are taken in order and the first one that settles the matter ends the parsing, so "a b
 * --help" reports a second file and never reaches the help.
 */
#include "app/start_arguments.h"

StartArguments ParseStartArguments(const std::vector<std::string>& args)
{
    StartArguments result;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        // Only the first "--" is dropped; a second one is taken as a file name.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            return {StartArguments::Help, std::string(), std::string()};
        } else if (!optionsEnded && arg == "--version") {
            // The size test lets a lone "-" through as a file name.
            return {StartArguments::Version, std::string(), std::string()};
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            return {StartArguments::Usage, std::string(), "unknown option " + arg};
        } else if (!result.file.empty()) {
            // Tested before emptiness, so an empty second argument is reported as a second file.
            return {StartArguments::Usage, std::string(), "only one session file can be opened"};
        } else if (arg.empty()) {
            return {StartArguments::Usage, std::string(), "the file name is empty"};
        } else {
            result.file = arg;
        }
    }
    return result;
}

std::string StartUsage()
{
    return "Usage: velora [FILE]\n"
           "Review pulse-oximetry recordings; FILE, any recording Velora opens (a session "
           "file, .velR or .vel, an EDF or EDF+ recording, or a CSV file of readings), opens "
           "at start.\n"
           "  -h, --help  print this help and exit\n"
           "  --version   print the version and exit\n";
}
