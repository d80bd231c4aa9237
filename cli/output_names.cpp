/*
 * Compares the identity of each output a command names, not the text of its path, with the input's
 * and with those of the outputs before it, and ends at the first clash with a message.
 */
#include "cli/output_names.h"
#include "data/output_file.h"

#include <cstdio>

namespace {

std::string Shown(const std::string& path)
{
    return path == "-" ? std::string("standard output") : "\"" + path + "\"";
}

} // namespace

bool OutputsAreSeparate(const char* command, const std::string& input,
                        const std::vector<NamedOutput>& outputs)
{
    // An input that is not there is told by the command when it opens it.
    const FileIdentity read = IdentityOf(input);
    // An identity that carries a name stands for a file that is not there, so an empty name means
    // the input exists.
    const bool inputExists = read.name.empty();
    for (size_t i = 0; i < outputs.size(); ++i) {
        const NamedOutput& out = outputs[i];
        if (out.path.empty())
            continue;
        const FileIdentity written = IdentityOf(out.path);
        if (inputExists && written == read) {
            std::fprintf(stderr,
                         "velora-cli %s: %s %s is the recording being read; writing it would "
                         "destroy it. Nothing was written.\n",
                         command, out.option, Shown(out.path).c_str());
            return false;
        }
        // Looking back at earlier outputs tests each pair once: the third output is compared with
        // the first and the second.
        for (size_t j = 0; j < i; ++j) {
            if (!outputs[j].path.empty() && IdentityOf(outputs[j].path) == written) {
                std::fprintf(stderr,
                             "velora-cli %s: %s and %s name one file, %s. Nothing was "
                             "written.\n",
                             command, outputs[j].option, out.option, Shown(out.path).c_str());
                return false;
            }
        }
    }
    return true;
}
