/*
 * Runs the registered benchmarks in one process, starting wx first and shutting it down afterwards
 * if it came up; without a display the run still goes on.
 */
#include <benchmark/benchmark.h>

#include <cstdio>

#include <wx/app.h>
#include <wx/image.h>

namespace {

class BenchApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxImage::AddHandler(new wxPNGHandler);
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken out the flags it knows, so an argument still left is unknown.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Drawing benchmarks need wx's GUI; the others run without it.
    wxApp::SetInstance(new BenchApp);
    bool gui = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    if (!gui)
        std::fprintf(stderr, "no display: drawing benchmarks will be skipped\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gui) {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
    return 0;
}
