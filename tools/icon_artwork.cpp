#include "tools/icon_artwork.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <wx/brush.h>
#include <wx/font.h>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Framed icons have rounded corners; the frame is two pixels wide, so its inner
// edge stays on whole pixels and reads as a crisp line.
constexpr double kCornerRadius = 4;
constexpr double kFrameWidth = 2;

const wxColour kBlack(0, 0, 0);
const wxColour kGlyphGrey(200, 200, 200);
const wxColour kFrameGreen(46, 168, 64);
const wxColour kYellow(255, 212, 0);
const wxColour kDisabledFill(214, 214, 214);
const wxColour kDisabledFrame(190, 190, 190);
const wxColour kDisabledGlyph(244, 244, 244);
const wxColour kDisabledShadow(168, 168, 168);

// Face, frame and glyph colours of the icons drawn as a glyph on a plate. A disabled
// glyph is embossed: pale on light grey it would vanish without its shadow.
struct Plate
{
    wxColour frame;
    wxColour fill;
    wxColour glyph;
    bool embossed;
};

const Plate kSpanPlain{kFrameGreen, kBlack, kGlyphGrey, false};
const Plate kSpanSelected{kYellow, kBlack, kYellow, false};
const Plate kSpanDisabled{kDisabledFrame, kDisabledFill, kDisabledGlyph, true};
// The move arrows and More Info have no coloured frame: their plate is one colour.
const Plate kYellowOnBlack{kBlack, kBlack, kYellow, false};
const Plate kPaleOnLight{kDisabledFill, kDisabledFill, kDisabledGlyph, true};

using Context = wxGraphicsContext;
using Painter = IconPainter;

void FillPath(Context& gc, const wxGraphicsPath& path, const wxColour& colour,
              wxPolygonFillMode mode = wxODDEVEN_RULE)
{
    gc.SetPen(wxNullPen);
    gc.SetBrush(wxBrush(colour));
    gc.FillPath(path, mode);
}

void FillRounded(Context& gc, double x, double y, double w, double h, double r,
                 const wxColour& colour)
{
    wxGraphicsPath path = gc.CreatePath();
    path.AddRoundedRectangle(x, y, w, h, r);
    FillPath(gc, path, colour);
}

// Strokes the path in the outline colour at twice the outline width and fills it over
// that, so overlapping parts of a shape get one outer outline and no inner seams.
void OutlineAndFill(Context& gc, const wxGraphicsPath& path, const wxGraphicsBrush& fill,
                    const wxColour& outline, double outlineWidth = 1)
{
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(outline).Width(2 * outlineWidth).Join(wxJOIN_ROUND)));
    gc.StrokePath(path);
    gc.SetPen(wxNullPen);
    gc.SetBrush(fill);
    gc.FillPath(path, wxWINDING_RULE);
}

wxGraphicsBrush Gradient(Context& gc, double x1, double y1, double x2, double y2,
                         const wxColour& from, const wxColour& to)
{
    return gc.CreateLinearGradientBrush(x1, y1, x2, y2, from, to);
}

void DrawPlate(Context& gc, const Plate& plate)
{
    FillRounded(gc, 0, 0, kIconSize, kIconSize, kCornerRadius, plate.frame);
    FillRounded(gc, kFrameWidth, kFrameWidth, kIconSize - 2 * kFrameWidth,
                kIconSize - 2 * kFrameWidth, kCornerRadius - kFrameWidth, plate.fill);
}

// Draws the path's glyph on the plate; embossed glyphs get a shadow one pixel down
// and to the right.
void DrawGlyphShape(Context& gc, const wxGraphicsPath& glyph, const Plate& plate)
{
    if (plate.embossed) {
        gc.PushState();
        gc.Translate(1, 1);
        FillPath(gc, glyph, kDisabledShadow, wxWINDING_RULE);
        gc.PopState();
    }
    FillPath(gc, glyph, plate.glyph, wxWINDING_RULE);
}

wxFont GlyphFont()
{
    // Condensed, so that "60" fits inside the frame with two pixels to spare at the
    // height of "1" and "M"; at this size their upright strokes sit nearest to whole
    // pixels, which keeps them sharp.
    return wxFont(wxFontInfo(15).FaceName("DejaVu Sans Condensed").Bold());
}

// The box of the pixels the text covers when drawn at (0, 0); the font's own box
// includes ascent and side bearings, which would put the figures off centre.
wxRect InkBounds(const wxString& text, const wxFont& font)
{
    const int scratch = 64;
    const wxImage image = PaintIcon(
        [&](Context& gc) {
            gc.SetFont(font, *wxWHITE);
            gc.DrawText(text, 0, 0);
        },
        scratch);
    int left = scratch, top = scratch, right = -1, bottom = -1;
    for (int y = 0; y < scratch; ++y)
        for (int x = 0; x < scratch; ++x)
            if (image.GetAlpha(x, y) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
}

// Draws the text with its ink centred on the icon, moved by whole pixels only so that
// the glyphs rasterise exactly as they were measured.
void DrawCentredText(Context& gc, const wxString& text, const Plate& plate)
{
    const wxFont font = GlyphFont();
    const wxRect ink = InkBounds(text, font);
    const double x = std::floor((kIconSize - ink.width) / 2.0) - ink.x;
    const double y = std::floor((kIconSize - ink.height) / 2.0) - ink.y;
    if (plate.embossed) {
        gc.SetFont(font, kDisabledShadow);
        gc.DrawText(text, x + 1, y + 1);
    }
    gc.SetFont(font, plate.glyph);
    gc.DrawText(text, x, y);
}

Painter SpanIcon(const wxString& text, const Plate& plate)
{
    return [=](Context& gc) {
        DrawPlate(gc, plate);
        DrawCentredText(gc, text, plate);
    };
}

// A chevron pointing left with its tip at (tipX, 16): arms at 45 degrees, cut off
// level at the top and bottom, `thickness` pixels wide measured across.
void AddChevron(wxGraphicsPath& path, double tipX, double thickness)
{
    const double reach = 8;
    const double cy = kIconSize / 2.0;
    path.MoveToPoint(tipX, cy);
    path.AddLineToPoint(tipX + reach, cy - reach);
    path.AddLineToPoint(tipX + reach + thickness, cy - reach);
    path.AddLineToPoint(tipX + thickness, cy);
    path.AddLineToPoint(tipX + reach + thickness, cy + reach);
    path.AddLineToPoint(tipX + reach, cy + reach);
    path.CloseSubpath();
}

Painter ArrowIcon(bool pointsRight, int chevrons, const Plate& plate)
{
    return [=](Context& gc) {
        DrawPlate(gc, plate);
        const double thickness = 5;
        const double pitch = 9;
        const double width = 8 + thickness + (chevrons - 1) * pitch;
        const double left = (kIconSize - width) / 2;
        wxGraphicsPath path = gc.CreatePath();
        for (int i = 0; i < chevrons; ++i)
            AddChevron(path, left + i * pitch, thickness);
        if (pointsRight) {
            gc.PushState();
            gc.Translate(kIconSize, 0);
            gc.Scale(-1, 1);
            DrawGlyphShape(gc, path, plate);
            gc.PopState();
        } else {
            DrawGlyphShape(gc, path, plate);
        }
    };
}

Painter InfoIcon(const Plate& plate)
{
    return [=](Context& gc) {
        const double c = kIconSize / 2.0;
        wxGraphicsPath disc = gc.CreatePath();
        disc.AddCircle(c, c, 15.5);
        FillPath(gc, disc, plate.fill);
        wxGraphicsPath ring = gc.CreatePath();
        ring.AddCircle(c, c, 13.5);
        ring.AddCircle(c, c, 11.5);
        if (plate.embossed)
            FillPath(gc, ring, kDisabledShadow);
        else
            FillPath(gc, ring, plate.glyph);

        // A serif i built on whole pixels.
        wxGraphicsPath letter = gc.CreatePath();
        letter.AddCircle(c, 9.5, 2.5);
        letter.AddRectangle(14, 13, 4, 10);
        letter.AddRectangle(12, 13, 6, 2);
        letter.AddRectangle(12, 22, 8, 2);
        DrawGlyphShape(gc, letter, plate);
    };
}

struct PrinterColours
{
    wxColour bodyLight, bodyDark, outline, paper, paperEdge, ink, slot, lamp;
};

const PrinterColours kPrinterColours{
    {150, 150, 156}, {72, 72, 78}, {34, 34, 38}, {255, 255, 255},
    {120, 120, 120}, {90, 90, 90}, {20, 20, 22}, {60, 200, 70},
};
const PrinterColours kPrinterDisabledColours{
    {222, 222, 222}, {200, 200, 200}, {176, 176, 176}, {246, 246, 246},
    {190, 190, 190}, {206, 206, 206}, {180, 180, 180}, {214, 214, 214},
};

Painter PrinterIcon(const PrinterColours& c)
{
    return [=](Context& gc) {
        // The sheet waiting at the back.
        gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(c.paperEdge).Width(1)));
        gc.SetBrush(wxBrush(c.paper));
        gc.DrawRectangle(8.5, 2.5, 15, 11);

        wxGraphicsPath body = gc.CreatePath();
        body.AddRoundedRectangle(2, 11, 28, 14, 3);
        OutlineAndFill(gc, body, Gradient(gc, 0, 11, 0, 25, c.bodyLight, c.bodyDark), c.outline,
                       0.5);
        gc.SetPen(wxNullPen);
        gc.SetBrush(wxBrush(c.slot));
        gc.DrawRectangle(6, 19, 20, 2);
        gc.SetBrush(wxBrush(c.lamp));
        gc.DrawEllipse(24, 14, 3, 3);

        // The printed sheet coming out at the front, with lines of print on it.
        gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(c.paperEdge).Width(1)));
        gc.SetBrush(wxBrush(c.paper));
        gc.DrawRectangle(8.5, 20.5, 15, 10);
        gc.SetPen(wxNullPen);
        gc.SetBrush(wxBrush(c.ink));
        gc.DrawRectangle(11, 23, 10, 1);
        gc.DrawRectangle(11, 25, 10, 1);
        gc.DrawRectangle(11, 27, 7, 1);
    };
}

// A wrench lying along the x axis, centred on the origin, open jaw towards +x.
wxGraphicsPath WrenchPath(Context& gc)
{
    wxGraphicsPath path = gc.CreatePath();
    path.AddRoundedRectangle(-18, -2.5, 26, 5, 2.5);
    const double cx = 12.5, r = 6.5, half = 2.4, depth = 15;
    const double a = std::asin(half / r);
    path.MoveToPoint(depth, -half);
    path.AddLineToPoint(cx + r * std::cos(a), -half);
    path.AddArc(cx, 0, r, -a, a, false);
    path.AddLineToPoint(depth, half);
    path.CloseSubpath();
    return path;
}

Painter OptionIcon()
{
    return [](Context& gc) {
        const wxColour steelLight(226, 228, 232), steelDark(120, 124, 132), outline(40, 42, 48);

        // Screwdriver from bottom left (handle) to top right (tip).
        gc.PushState();
        gc.Translate(16, 16);
        gc.Rotate(-kPi / 4);
        wxGraphicsPath shaft = gc.CreatePath();
        shaft.AddRectangle(-2, -1.5, 17, 3);
        shaft.MoveToPoint(15, -1.5);
        shaft.AddLineToPoint(19, -0.8);
        shaft.AddLineToPoint(19, 0.8);
        shaft.AddLineToPoint(15, 1.5);
        shaft.CloseSubpath();
        OutlineAndFill(gc, shaft, Gradient(gc, 0, -1.5, 0, 1.5, steelLight, steelDark), outline,
                       0.6);
        wxGraphicsPath handle = gc.CreatePath();
        handle.AddRoundedRectangle(-19, -4, 18, 8, 3.5);
        OutlineAndFill(gc, handle,
                       Gradient(gc, 0, -4, 0, 4, wxColour(250, 96, 70), wxColour(170, 28, 20)),
                       outline, 0.6);
        gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(120, 16, 10)).Width(1)));
        gc.StrokeLine(-15, 0, -5, 0);
        gc.PopState();

        // Wrench from bottom right (handle) to top left (jaw), over the screwdriver.
        gc.PushState();
        gc.Translate(16, 16);
        gc.Rotate(-3 * kPi / 4);
        OutlineAndFill(gc, WrenchPath(gc), Gradient(gc, 0, -6, 0, 6, steelLight, steelDark),
                       outline, 0.6);
        gc.PopState();
    };
}

struct GearColours
{
    wxColour light, dark, outline;
};

const GearColours kBlueGear{{110, 178, 246}, {22, 78, 170}, {12, 44, 104}};
const GearColours kGreyGear{{200, 200, 204}, {110, 110, 116}, {70, 70, 76}};

Painter GearIcon(const GearColours& c)
{
    return [=](Context& gc) {
        const double cx = kIconSize / 2.0, cy = kIconSize / 2.0;
        const int teeth = 8;
        const double outer = 14.5, root = 10.5, hole = 4.5;
        const double step = 2 * kPi / teeth;
        const double tipHalf = step * 0.2, baseHalf = step * 0.3;
        // Teeth straight up, down and to the sides give level edges on whole pixels.
        wxGraphicsPath path = gc.CreatePath();
        for (int i = 0; i < teeth; ++i) {
            const double a = i * step;
            const auto point = [&](double radius, double angle) {
                return wxPoint2DDouble(cx + radius * std::cos(angle),
                                       cy + radius * std::sin(angle));
            };
            const wxPoint2DDouble rootStart = point(root, a - baseHalf);
            if (i == 0)
                path.MoveToPoint(rootStart);
            else
                path.AddArc(cx, cy, root, a - step + baseHalf, a - baseHalf, true);
            path.AddLineToPoint(point(outer, a - tipHalf));
            path.AddArc(cx, cy, outer, a - tipHalf, a + tipHalf, true);
            path.AddLineToPoint(point(root, a + baseHalf));
        }
        path.AddArc(cx, cy, root, (teeth - 1) * step + baseHalf, teeth * step - baseHalf, true);
        path.CloseSubpath();

        gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(c.outline).Width(1).Join(wxJOIN_ROUND)));
        gc.SetBrush(Gradient(gc, 4, 2, 28, 30, c.light, c.dark));
        gc.DrawPath(path, wxWINDING_RULE);

        // The hub: a raised ring around a hole that shows the button through it.
        gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(c.outline).Width(1)));
        gc.SetBrush(Gradient(gc, 10, 10, 22, 22, c.dark, c.light));
        gc.DrawEllipse(cx - 7, cy - 7, 14, 14);
        wxGraphicsPath bore = gc.CreatePath();
        bore.AddCircle(cx, cy, hole);
        gc.SetCompositionMode(wxCOMPOSITION_CLEAR);
        gc.FillPath(bore);
        gc.SetCompositionMode(wxCOMPOSITION_OVER);
        gc.SetBrush(wxNullBrush);
        gc.StrokePath(bore);
    };
}

Painter HeartIcon()
{
    return [](Context& gc) {
        wxGraphicsPath heart = gc.CreatePath();
        heart.MoveToPoint(16, 30);
        heart.AddCurveToPoint(6, 23, 1, 17, 1, 10.5);
        heart.AddCurveToPoint(1, 5.5, 4.8, 2, 9.2, 2);
        heart.AddCurveToPoint(12.2, 2, 14.6, 3.8, 16, 6.5);
        heart.AddCurveToPoint(17.4, 3.8, 19.8, 2, 22.8, 2);
        heart.AddCurveToPoint(27.2, 2, 31, 5.5, 31, 10.5);
        heart.AddCurveToPoint(31, 17, 26, 23, 16, 30);
        heart.CloseSubpath();
        OutlineAndFill(gc, heart,
                       Gradient(gc, 6, 2, 24, 30, wxColour(110, 224, 100), wxColour(18, 128, 40)),
                       wxColour(10, 80, 24), 0.5);

        // A sheen on the left lobe.
        gc.SetPen(wxNullPen);
        gc.SetBrush(wxBrush(wxColour(255, 255, 255, 90)));
        gc.DrawEllipse(4.5, 5, 6, 4.5);

        // One beat of an ECG: flat, P wave, QRS spike, T wave, flat.
        const wxPoint2DDouble trace[] = {{0, 17},    {7, 17},  {8.5, 15},  {10, 17}, {12, 17},
                                         {13.5, 20}, {16, 6},  {18.5, 24}, {20, 17}, {22, 17},
                                         {24, 14},   {26, 17}, {32, 17}};
        const size_t n = sizeof trace / sizeof trace[0];
        gc.SetPen(
            gc.CreatePen(wxGraphicsPenInfo(wxColour(8, 60, 18)).Width(3.6).Join(wxJOIN_ROUND)));
        gc.StrokeLines(n, trace);
        gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(*wxWHITE).Width(1.8).Join(wxJOIN_ROUND)));
        gc.StrokeLines(n, trace);
    };
}

Painter UnpluggedIcon()
{
    return [](Context& gc) {
        const wxColour light(200, 200, 200), dark(118, 118, 118), outline(80, 80, 80);

        wxGraphicsPath cable = gc.CreatePath();
        cable.MoveToPoint(0, 28);
        cable.AddCurveToPoint(6, 28, 1, 16, 5, 16);
        gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(outline).Width(4.5).Cap(wxCAP_BUTT)));
        gc.StrokePath(cable);
        gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(light).Width(2.5).Cap(wxCAP_BUTT)));
        gc.StrokePath(cable);

        // The plug, its pins towards the socket it has been pulled out of.
        wxGraphicsPath plug = gc.CreatePath();
        plug.AddRectangle(15, 10, 6, 3);
        plug.AddRectangle(15, 19, 6, 3);
        plug.AddRoundedRectangle(4, 8, 11, 16, 2.5);
        OutlineAndFill(gc, plug, Gradient(gc, 0, 8, 0, 24, light, dark), outline, 0.5);
        gc.SetPen(wxNullPen);
        gc.SetBrush(wxBrush(wxColour(outline.Red(), outline.Green(), outline.Blue(), 120)));
        gc.DrawRectangle(7, 11, 1, 10);
        gc.DrawRectangle(10, 11, 1, 10);

        wxGraphicsPath socket = gc.CreatePath();
        socket.AddRoundedRectangle(25, 5, 6, 22, 2);
        OutlineAndFill(gc, socket, Gradient(gc, 25, 0, 31, 0, light, dark), outline, 0.5);
        gc.SetPen(wxNullPen);
        gc.SetBrush(wxBrush(outline));
        gc.DrawRectangle(25, 10, 3, 3);
        gc.DrawRectangle(25, 19, 3, 3);
    };
}

} // namespace

wxImage PaintIcon(const IconPainter& painter, int size)
{
    wxImage image(size, size);
    image.InitAlpha();
    std::fill(image.GetData(), image.GetData() + size * size * 3, 0);
    std::fill(image.GetAlpha(), image.GetAlpha() + size * size, 0);
    {
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
        painter(*gc);
    }
    return image;
}

IconPainter ProgramIconArtwork()
{
    return HeartIcon();
}

std::vector<IconArtwork> ToolbarIconArtwork()
{
    return {
        {"I0", HeartIcon()},
        {"IAction", GearIcon(kBlueGear)},
        {"IActionDis", GearIcon(kGreyGear)},
        {"IInfo", InfoIcon(kYellowOnBlack)},
        {"IInfoDisabled", InfoIcon(kPaleOnLight)},
        {"IOption", OptionIcon()},
        {"IPrint", PrinterIcon(kPrinterColours)},
        {"IPrintDisabled", PrinterIcon(kPrinterDisabledColours)},
        {"I1", SpanIcon("1", kSpanPlain)},
        {"I1Sel", SpanIcon("1", kSpanSelected)},
        {"I1Disabled", SpanIcon("1", kSpanDisabled)},
        {"I10", SpanIcon("10", kSpanPlain)},
        {"I10Sel", SpanIcon("10", kSpanSelected)},
        {"I10Disabled", SpanIcon("10", kSpanDisabled)},
        {"I60", SpanIcon("60", kSpanPlain)},
        {"I60Sel", SpanIcon("60", kSpanSelected)},
        {"I60Disabled", SpanIcon("60", kSpanDisabled)},
        {"IManual", SpanIcon("M", kSpanPlain)},
        {"IManualSel", SpanIcon("M", kSpanSelected)},
        {"IManualDisabled", SpanIcon("M", kSpanDisabled)},
        {"ILeftPage", ArrowIcon(false, 2, kYellowOnBlack)},
        {"ILeftPageDisabled", ArrowIcon(false, 2, kPaleOnLight)},
        {"ILeftStep", ArrowIcon(false, 1, kYellowOnBlack)},
        {"ILeftStepDisabled", ArrowIcon(false, 1, kPaleOnLight)},
        {"IRightStep", ArrowIcon(true, 1, kYellowOnBlack)},
        {"IRightStepDisabled", ArrowIcon(true, 1, kPaleOnLight)},
        {"IRightPage", ArrowIcon(true, 2, kYellowOnBlack)},
        {"IRightPageDisabled", ArrowIcon(true, 2, kPaleOnLight)},
        {"INotConnected", UnpluggedIcon()},
    };
}
