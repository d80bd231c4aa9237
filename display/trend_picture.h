#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

class CSessionData;
struct SessionHeader;

// The part of a recording a picture shows: all of it, or `length` samples from
// `first`, placed over the recording as the view places a window.
struct TrendPictureWindow
{
    bool wholeRecording = true;
    int first = 0;
    int length = 0;
};

// The view's picture of a session, drawn by the view's own code at `size`: the
// trend graph with its axes, clock-time labels, reference lines at their starting
// levels and artifact bands, in the view's colours, and the view's frame.
wxImage DrawTrendPicture(const CSessionData& session, const SessionHeader& header,
                         const TrendPictureWindow& window, const wxSize& size);

enum class PictureFormat
{
    None,
    Png,
    Svg,
};

// By the path's extension, ".png" or ".svg" in any case.
PictureFormat PictureFormatOf(const wxString& path);

// Writes the picture as a PNG file, or as an SVG file that holds the same pixels
// as an embedded PNG image, as COutputFile writes: a regular file is written under a
// temporary name beside its place and renamed when complete, so a failed write
// leaves nothing half-written and an existing file unharmed. False with `error`
// telling the path and the reason.
bool SaveTrendPicture(const wxImage& picture, PictureFormat format, const wxString& path,
                      wxString& error);
