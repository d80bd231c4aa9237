/*
 * Renders a session into an image through the view's own display class, and saves an image as PNG
 * or as an SVG wrapped around that PNG. Both formats pass through EncodePng, so they carry the
 * same pixels. The file's bytes are built completely in memory before COutputFile is involved, so
 * a failed encoding never touches the target path.
 */
#include "display/trend_picture.h"

#include "data/output_file.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "data/start_time.h"
#include "display/device_display.h"
#include "plotting/time_window.h"

#include <wx/base64.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/mstream.h>

namespace {

bool EncodePng(const wxImage& picture, std::string& bytes)
{
    // wxImage can save only types that have a registered handler. It is added on first need, and
    // wxImage then owns it, so it is not deleted here.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxMemoryOutputStream stream;
    if (!picture.SaveFile(stream, wxBITMAP_TYPE_PNG))
        return false;
    // CopyTo writes straight into the string's buffer, which must have its full size first.
    bytes.resize(stream.GetSize());
    stream.CopyTo(bytes.data(), bytes.size());
    return true;
}

std::string SvgHolding(const wxImage& picture, const std::string& png)
{
    const std::string w = std::to_string(picture.GetWidth());
    const std::string h = std::to_string(picture.GetHeight());
    const wxString base64 = wxBase64Encode(png.data(), png.size());
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
           w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n<image width=\"" + w +
           "\" height=\"" + h +
           "\" image-rendering=\"pixelated\" xlink:href=\"data:image/png;base64," +
           std::string(base64.ToAscii()) + "\"/>\n</svg>\n";
}

} // namespace

wxImage DrawTrendPicture(const CSessionData& session, const SessionHeader& header,
                         const TrendPictureWindow& window, const wxSize& size)
{
    CDeviceDisplay view(wxRect(wxPoint(0, 0), size), ViewSpO2Colour(), ViewPulseColour());
    view.SetTimeOffset(StartSecondsOfDay(header.startTime, sizeof header.startTime));
    // As the frame does: all data of an empty session is a minute long.
    const uint32_t count = session.StoredCount();
    // For a whole recording, 0 samples give 60 and 500 give -1; otherwise the requested length
    // goes through unchanged.
    const int span = window.wholeRecording ? (count == 0 ? 60 : -1) : window.length;
    const SpanWindow shown = WindowForSpan(span, count);
    // A new view's window starts at sample 0, so the shift is the first sample.
    view.ShowTimeWindow(shown.formatter, shown.length, shown.step, session, false,
                        window.wholeRecording ? 0 : window.first);

    wxBitmap bitmap(size);
    {
        // The block destroys the memory DC first, so the bitmap is no longer selected when its
        // pixels are read.
        wxMemoryDC dc(bitmap);
        view.Paint(dc, true, true);
    }
    return bitmap.ConvertToImage();
}

PictureFormat PictureFormatOf(const wxString& path)
{
    // The extension comes without its dot and in lower case, so "Trend.PNG" gives Png; a path
    // without an extension gives None.
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == "png")
        return PictureFormat::Png;
    return extension == "svg" ? PictureFormat::Svg : PictureFormat::None;
}

bool SaveTrendPicture(const wxImage& picture, PictureFormat format, const wxString& path,
                      wxString& error)
{
    std::string bytes;
    // None is tested first, so such a path is refused without encoding anything.
    if (format == PictureFormat::None || !EncodePng(picture, bytes)) {
        error = wxString::Format("Cannot write \"%s\": a picture is a .png or .svg file.", path);
        return false;
    }
    if (format == PictureFormat::Svg)
        bytes = SvgHolding(picture, bytes);

    COutputFile file(path);
    // Commit runs only after a successful Write; if either fails, the file object supplies the
    // reason.
    if (!file.Write(bytes) || !file.Commit()) {
        error = file.Error();
        return false;
    }
    return true;
}
