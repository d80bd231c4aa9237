// Draws the icons of the main frame and its toolbar and writes each as a 32 x 32 PNG
// with an alpha channel. The build embeds the PNGs that are committed; run this after
// changing the artwork and commit what it writes.
//
//   xvfb-run -a velora-make-icons resources/icons [--sheet /tmp/icons-sheet.png]
//
// The sheet shows every icon four times enlarged, with its name and its real size on
// a button-coloured patch, so that the artwork can be judged at a glance.
//
// The program's icon for the desktop's menus and file managers is the same heart,
// drawn afresh at each size of the hicolor icon theme rather than scaled from 32
// pixels, so that it stays sharp:
//
//   xvfb-run -a velora-make-icons --program-icon packaging/icons/hicolor

#include "tools/icon_artwork.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <cstdio>
#include <iterator>
#include <vector>

namespace {

wxBitmap ContactSheet(const std::vector<IconArtwork>& icons, const std::vector<wxImage>& images)
{
    const int zoom = 4, columns = 6, pad = 12;
    const int cellW = kIconSize * zoom + 2 * pad + 48, cellH = kIconSize * zoom + 2 * pad + 18;
    const int rows = static_cast<int>((icons.size() + columns - 1) / columns);
    wxBitmap sheet(columns * cellW, rows * cellH, 24);
    wxMemoryDC dc(sheet);
    dc.SetBackground(wxBrush(wxColour(150, 150, 150)));
    dc.Clear();
    dc.SetFont(wxFontInfo(9).FaceName("DejaVu Sans"));
    dc.SetTextForeground(*wxBLACK);
    for (size_t i = 0; i < icons.size(); ++i) {
        const int x = static_cast<int>(i % columns) * cellW + pad;
        const int y = static_cast<int>(i / columns) * cellH + pad;
        const wxImage big =
            images[i].Scale(kIconSize * zoom, kIconSize * zoom, wxIMAGE_QUALITY_NEAREST);
        dc.DrawBitmap(wxBitmap(big), x, y, true);
        // Real size on a patch of a button's face colour.
        const int patchX = x + kIconSize * zoom + 6;
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(246, 245, 244)));
        dc.DrawRectangle(patchX, y, 40, 40);
        dc.DrawBitmap(wxBitmap(images[i]), patchX + 4, y + 4, true);
        dc.DrawText(icons[i].name, x, y + kIconSize * zoom + 3);
    }
    dc.SelectObject(wxNullBitmap);
    return sheet;
}

int Run(const wxString& folder, const wxString& sheetPath)
{
    if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        std::fprintf(stderr, "cannot create %s\n", static_cast<const char*>(folder.utf8_str()));
        return 1;
    }
    const std::vector<IconArtwork> icons = ToolbarIconArtwork();
    std::vector<wxImage> images;
    for (const IconArtwork& icon : icons) {
        images.push_back(PaintIcon(icon.paint));
        const wxString path = wxFileName(folder, wxString(icon.name) + ".png").GetFullPath();
        if (!images.back().SaveFile(path, wxBITMAP_TYPE_PNG)) {
            std::fprintf(stderr, "cannot write %s\n", static_cast<const char*>(path.utf8_str()));
            return 1;
        }
    }
    std::printf("wrote %zu icons to %s\n", icons.size(),
                static_cast<const char*>(folder.utf8_str()));
    if (!sheetPath.empty()) {
        if (!ContactSheet(icons, images).SaveFile(sheetPath, wxBITMAP_TYPE_PNG)) {
            std::fprintf(stderr, "cannot write %s\n",
                         static_cast<const char*>(sheetPath.utf8_str()));
            return 1;
        }
        std::printf("wrote the contact sheet %s\n", static_cast<const char*>(sheetPath.utf8_str()));
    }
    return 0;
}

// The sizes at which desktops look for an application's icon in the hicolor theme.
constexpr int kProgramIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
const char* const kProgramIconName = "org.velora.Velora";

int WriteProgramIcons(const wxString& theme)
{
    const IconPainter heart = ProgramIconArtwork();
    for (int size : kProgramIconSizes) {
        const double scale = static_cast<double>(size) / kIconSize;
        const wxImage image = PaintIcon(
            [&](wxGraphicsContext& gc) {
                gc.Scale(scale, scale);
                heart(gc);
            },
            size);
        wxFileName path(theme, wxString(kProgramIconName) + ".png");
        path.AppendDir(wxString::Format("%dx%d", size, size));
        path.AppendDir("apps");
        if (!wxFileName::Mkdir(path.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) ||
            !image.SaveFile(path.GetFullPath(), wxBITMAP_TYPE_PNG)) {
            std::fprintf(stderr, "cannot write %s\n",
                         static_cast<const char*>(path.GetFullPath().utf8_str()));
            return 1;
        }
    }
    std::printf("wrote the program icon at %zu sizes to %s\n", std::size(kProgramIconSizes),
                static_cast<const char*>(theme.utf8_str()));
    return 0;
}

// Drawing text needs the GUI toolkit, so the tool runs as a wx application whose run
// is the drawing; the base class's command-line parsing is skipped on purpose.
class MakeIconsApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxImage::AddHandler(new wxPNGHandler);
        return true;
    }
    int OnRun() override
    {
        wxString folder, sheet;
        for (int i = 1; i < argc; ++i) {
            if (argv[i] == "--program-icon" && i + 1 < argc && argc == 3)
                return WriteProgramIcons(argv[++i]);
            if (argv[i] == "--sheet" && i + 1 < argc)
                sheet = argv[++i];
            else if (folder.empty() && !argv[i].StartsWith("-"))
                folder = argv[i];
            else
                return Usage();
        }
        return folder.empty() ? Usage() : Run(folder, sheet);
    }

private:
    static int Usage()
    {
        std::fprintf(stderr, "usage: velora-make-icons ICON_FOLDER [--sheet SHEET.png]\n"
                             "       velora-make-icons --program-icon HICOLOR_FOLDER\n");
        return 2;
    }
};

} // namespace

wxIMPLEMENT_APP_CONSOLE(MakeIconsApp);
