#pragma once

#include "display/display_in_rect.h"
#include "plotting/time_labels.h"

#include <cstdint>
#include <memory>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>

class CSessionData;
class CTrendGraph;

// What the view hands the trend graph for a missing or invalid value.
constexpr int kInvalidValue = -1234;

// The colours of the view's traces.
inline wxColour ViewSpO2Colour()
{
    return wxColour(0, 200, 0);
}
inline wxColour ViewPulseColour()
{
    return wxColour(0, 0, 255);
}

// The view of the session slot: a trend graph filling the whole view, fed from the
// session record, drawn through a bitmap of its own so that the window only ever
// receives finished pictures. Over the graph it can show a small translucent
// message box, and it always draws a white one-pixel frame around itself.
class CDeviceDisplay : public CDisplayInRect
{
public:
    CDeviceDisplay(const wxRect& rect, const wxColour& spo2Colour, const wxColour& pulseColour);
    ~CDeviceDisplay() override;

    // `rect` in window coordinates.
    void SetRect(const wxRect& rect) override;
    // The live path of a download: appends every sample of `session` that arrived
    // since the last call, each at its own time (the window follows the newest), and
    // with a device context paints the view, message box included.
    void DrawContent(wxDC* dc, const CSessionData* session) override;
    void Reset() override;

    // Brings the view bitmap up to date and copies it to the window. redraw false:
    // the graph's last picture is used; redraw without rebuild: the graph recomposes
    // cursor and reference lines from its cache; both: complete rendering.
    void Paint(wxDC& dc, bool redraw, bool rebuild);
    // Refills the graph with one window of the session. No painting.
    void ShowTimeWindow(TimeLabelFormatter formatter, int length, int step,
                        const CSessionData& session, bool follow, int shift);
    // -1/+1 move by one tick step, -2/+2 by one window length; anything else does
    // nothing.
    void ScrollTimeWindow(const CSessionData& session, int direction, bool follow);
    // Replaces the graph's artifact marks by the session's ranges, relative to the
    // window's first sample.
    void ShowArtifactRanges(const CSessionData& session);
    // The message box over the graph shows the lines last set, until HideMessage.
    void SetMessage(const wxString& line1, const wxString& line2);
    void SetMessage(const wxString& line1, const wxString& line2, const wxString& line3);
    void HideMessage();
    // Replaces line `index` (from 0) of the message shown; a line the message does
    // not have, and a hidden box, stay as they are.
    void UpdateMessageLine(int index, const wxString& text);
    void SetVisible(bool visible) { m_visible = visible; }
    void SetTimeOffset(int seconds);
    void GetTimeWindow(int* first, int* end) const;
    wxSize GraphSize() const;
    // Point in window coordinates.
    int HitZone(const wxPoint& p) const;
    int TrackMouse(const wxPoint& p);

    // The rectangle last given, in window coordinates.
    const wxRect& OuterRect() const { return m_outerRect; }
    CTrendGraph& Graph() { return *m_graph; }
    const CTrendGraph& Graph() const { return *m_graph; }
    const wxBitmap& Bitmap() const { return m_bitmap; }

private:
    // The tests read what the view remembers through this.
    friend class DeviceDisplayTestAccess;

    bool MessageShown() const { return m_messageLines > 0; }
    void DrawViewFrame(wxDC& dc);
    void DrawMessageBox(wxDC& target, const wxRect& box);

    wxPoint m_origin{0, 0};
    wxRect m_outerRect;
    bool m_visible = true;
    uint32_t m_samplesSeen = 0;
    wxString m_message[5];
    // Lines of the message in use: none while the box is hidden.
    int m_messageLines = 0;
    std::unique_ptr<wxMemoryDC> m_memDc;
    wxBitmap m_bitmap;
    std::unique_ptr<CTrendGraph> m_graph;
};
