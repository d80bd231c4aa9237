#include "app/start_arguments.h"
#include "app/velora_app.h"
#include "data/file_size_limit.h"

#include <cstdio>
#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(VeloraFrmApp);

// The command line is read before the toolkit starts: help and version need no
// display, and an option is never taken for a file name.
int main(int argc, char** argv)
{
    const StartArguments start =
        ParseStartArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (start.action) {
    case StartArguments::Help:
        std::fputs(StartUsage().c_str(), stdout);
        return 0;
    case StartArguments::Version:
        std::printf("velora %s\n", VELORA_VERSION);
        return 0;
    case StartArguments::Usage:
        std::fprintf(stderr, "velora: %s\n%s", start.error.c_str(), StartUsage().c_str());
        return 2;
    case StartArguments::Run:
        break;
    }
    // A save past a size limit is told, not a crash with the download unsaved.
    FailWritesPastFileSizeLimit();
    VeloraFrmApp::SetStartFile(wxString::FromUTF8(start.file));
    return wxEntry(argc, argv);
}
