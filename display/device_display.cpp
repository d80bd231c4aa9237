/*
 * Feeds session samples into a trend graph and shows it through an off-screen bitmap. Samples
 * arrive in two ways: ShowTimeWindow refills the graph for one window of the record, and
 * DrawContent appends what came in since. Both keep m_samplesSeen up to date, so a refill followed
 * by live data neither repeats nor loses stored samples. Paint renders the graph into the bitmap,
 * lays the message box and frame over it and copies the result to the window. Drawing uses
 * coordinates from (0, 0), and m_origin holds the view's place in the window.
 */
#include "display/device_display.h"

#include "data/session_data.h"
#include "plotting/raster_ops.h"
#include "plotting/time_window.h"
#include "display/trend_graph.h"

#include <algorithm>
#include <map>
#include <utility>

#include <wx/image.h>

namespace {

constexpr int kMessageBoxWidth = 220;
constexpr int kMessageBoxHeight = 110;

// Displays judge a reading valid from 35 on.
bool IsValidReading(int value)
{
    // One limit serves both SpO2 and pulse: 34 is invalid, 35 is valid.
    return value >= 35;
}

} // namespace

CDeviceDisplay::CDeviceDisplay(const wxRect& rect, const wxColour& spo2Colour,
                               const wxColour& pulseColour)
    : CDisplayInRect(rect, *wxBLACK)
{
    // At least one pixel each way, since a bitmap of zero size is not valid and could not be
    // selected into the DC.
    m_bitmap = wxBitmap(std::max(rect.width, 1), std::max(rect.height, 1));
    m_memDc = std::make_unique<wxMemoryDC>(m_bitmap);
    m_graph = std::make_unique<CTrendGraph>(1, 1, wxBrush(kDisplayWhite), wxColour(192, 192, 192),
                                            0, 300, 60, *wxBLACK, "SpO2 (%)", 100, 70, 5,
                                            spo2Colour, "Pulse (bpm)", 255, 30, 15, pulseColour);
    m_graph->SetTimeRange(TimeLabelMinutes, 0, 600, 60);
    HideMessage();
    // Comes last because it sizes the graph, which must exist by then.
    SetRect(rect);
}

CDeviceDisplay::~CDeviceDisplay()
{
    // Members are destroyed in reverse order, the bitmap before the DC, so the bitmap has to be
    // deselected first.
    m_memDc->SelectObject(wxNullBitmap);
}

void CDeviceDisplay::SetRect(const wxRect& rect)
{
    m_outerRect = rect;
    m_origin = rect.GetTopLeft();
    // The base class works in bitmap coordinates: a view of 300 x 200 at (10, 20) has the
    // rectangle (0, 0, 300, 200) there, and Paint copies it to (10, 20).
    CDisplayInRect::SetRect(wxRect(0, 0, rect.width, rect.height));
    m_graph->SetSize(rect.width, rect.height);
    // The bitmap only ever grows: shrinking the window keeps it, so that growing
    // back costs nothing.
    if (m_bitmap.GetWidth() < rect.width || m_bitmap.GetHeight() < rect.height) {
        // The old bitmap is released from its DC before it is replaced.
        m_memDc->SelectObject(wxNullBitmap);
        m_bitmap = wxBitmap(std::max(rect.width, 1), std::max(rect.height, 1));
        m_memDc = std::make_unique<wxMemoryDC>(m_bitmap);
        m_memDc->SetBackground(*wxWHITE_BRUSH);
        m_memDc->Clear();
    }
}

void CDeviceDisplay::Paint(wxDC& dc, bool redraw, bool rebuild)
{
    // A view laid out to nothing has nothing to show; a blit of no height leaks a
    // cairo surface in wx.
    if (!m_visible || m_outerRect.IsEmpty())
        return;
    m_graph->RenderInto(*m_memDc, wxPoint(0, 0), redraw, rebuild);
    // The box blends with the pixels under it, so the graph must already be in the bitmap. A graph
    // 600 wide puts the box at x = (600 - 220) / 2 = 190.
    if (MessageShown()) {
        wxSize graph = GraphSize();
        DrawMessageBox(*m_memDc,
                       wxRect((graph.x - kMessageBoxWidth) / 2, (graph.y - kMessageBoxHeight) / 2,
                              kMessageBoxWidth, kMessageBoxHeight));
    }
    DrawViewFrame(*m_memDc);
    dc.Blit(m_origin, m_outerRect.GetSize(), m_memDc.get(), wxPoint(0, 0), wxCOPY);
}

void CDeviceDisplay::DrawViewFrame(wxDC& dc)
{
    // A transparent brush keeps the rectangle from painting over the finished picture.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(*wxWHITE, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(Rect());
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

// The box is drawn twice, as an AND mask and an OR mask, and combined with the picture below.
// White in the first pass keeps the graph, and the second pass's background brightens it, which
// gives the translucent look. Text is red in both, so it comes out solid red. The outer two
// outlines are black in both and stay black; the inner two are black only in the first, so they
// show the plain background colour.
void CDeviceDisplay::DrawMessageBox(wxDC& target, const wxRect& box)
{
    const int w = box.width;
    const int h = box.height;
    auto drawPass = [this, w, h](const wxColour& background, int outlines) {
        wxBitmap bitmap(w, h);
        wxMemoryDC dc(bitmap);
        dc.SetFont(wxFont(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
        dc.SetTextForeground(wxColour(255, 0, 0));
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(*wxBLACK_PEN);
        for (int k = 0; k < outlines; ++k)
            dc.DrawRectangle(k, k, w - 2 * k, h - 2 * k);
        dc.SetBrush(wxNullBrush);
        dc.SetPen(wxNullPen);
        // The limit of 5 is the size of m_message. Lines are 18 pixels apart: the third starts at
        // y = 5 + 36 = 41.
        for (int i = 0; i < m_messageLines && i < 5; ++i)
            dc.DrawText(m_message[i], 10, 5 + 18 * i);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    wxImage andPass = drawPass(wxColour(255, 255, 255), 4);
    wxImage orPass = drawPass(wxColour(192, 192, 127), 2);

    wxBitmap under(w, h);
    {
        // The inner scope ends this DC, and with it the selection of the bitmap, before the bitmap
        // is converted.
        wxMemoryDC dc(under);
        dc.Blit(0, 0, w, h, &target, box.x, box.y, wxCOPY);
    }
    wxImage combined = under.ConvertToImage();
    // wxImage holds three bytes per pixel, so all three buffers are w * h * 3 bytes long.
    CombineAndThenOr(combined.GetData(), andPass.GetData(), orPass.GetData(),
                     static_cast<size_t>(w) * h * 3);
    target.DrawBitmap(wxBitmap(combined), box.x, box.y, false);
}

void CDeviceDisplay::ShowTimeWindow(TimeLabelFormatter formatter, int length, int step,
                                    const CSessionData& session, bool follow, int shift)
{
    const uint32_t n = session.Count();
    // Marks the whole record as seen, so the next DrawContent appends only samples that arrive
    // after this refill.
    m_samplesSeen = n;
    // A ring that has wrapped holds its newest samples at logical indices below its
    // capacity: the window is placed over what is stored.
    const uint32_t stored = session.StoredCount();
    const int s = WindowStart(stored, length, m_graph->WindowFirst(), shift, follow);

    // On false the refill is skipped and the artifact marks stay as they were.
    if (!m_graph->SetTimeRange(formatter, s, s + length, step))
        return;
    // Marks are relative to the window's first sample, so the new range must be set before this.
    ShowArtifactRanges(session);
    if (stored == 0 || static_cast<uint32_t>(s) >= stored) {
        m_graph->SetArtifactMarks({});
        return;
    }

    int begin = s;
    const Sample* first = session.SampleAt(static_cast<uint32_t>(s));
    if (s > 0 &&
        (first == nullptr || !IsValidReading(first->spo2) || !IsValidReading(first->pulse))) {
        // The window starts on an invalid sample: it is drawn at the level of the
        // nearest earlier valid one, so the trace does not begin with a jump from the
        // axis minimum.
        for (int k = s - 1; k >= 0; --k) {
            const Sample* earlier = session.SampleAt(static_cast<uint32_t>(k));
            if (earlier != nullptr && IsValidReading(earlier->spo2) &&
                IsValidReading(earlier->pulse)) {
                // With s = 100 invalid and 97 the nearest sample with both readings valid, the
                // pair of 97 is added in place of 100 and the loop below goes on at 101.
                const int pair[2] = {earlier->spo2, earlier->pulse};
                m_graph->AddSample(nullptr, wxPoint(0, 0), pair);
                break;
            }
        }
        begin = s + 1;
    }

    // The end is inclusive: s = 0 and length 600 reach sample 600, or 399 when only 400 are
    // stored. The sum is formed in 64 bits so that it cannot overflow, and stored is not 0 here.
    const int64_t end = std::min<int64_t>(static_cast<int64_t>(s) + length, stored - 1);
    for (int64_t k = begin; k <= end; ++k) {
        const Sample* sample = session.SampleAt(static_cast<uint32_t>(k));
        int pair[2] = {kInvalidValue, kInvalidValue};
        if (sample != nullptr) {
            // Each reading is judged alone, so a valid SpO2 stays visible beside an invalid pulse.
            if (IsValidReading(sample->spo2))
                pair[0] = sample->spo2;
            if (IsValidReading(sample->pulse))
                pair[1] = sample->pulse;
        }
        m_graph->AddSample(nullptr, wxPoint(0, 0), pair);
    }
}

void CDeviceDisplay::ScrollTimeWindow(const CSessionData& session, int direction, bool follow)
{
    // Length, step and label format are taken from the graph, so only the position changes. With a
    // step of 60 and a length of 600, -1 shifts by -60 and 2 by 600.
    const int length = m_graph->WindowEnd() - m_graph->WindowFirst();
    const int step = m_graph->WindowStep();
    int shift;
    switch (direction) {
    case -1:
        shift = -step;
        break;
    case -2:
        shift = -length;
        break;
    case 1:
        shift = step;
        break;
    case 2:
        shift = length;
        break;
    default:
        return;
    }
    ShowTimeWindow(m_graph->LabelFormatter(), length, step, session, follow, shift);
}

void CDeviceDisplay::ShowArtifactRanges(const CSessionData& session)
{
    const int first = m_graph->WindowFirst();
    std::map<int, int> marks;
    // In a window starting at 100, a range from 130 gets key 30; a range that began before the
    // window gets a negative key.
    for (const auto& [start, length] : session.Artifacts())
        marks[start - first] = length;
    m_graph->SetArtifactMarks(std::move(marks));
}

void CDeviceDisplay::DrawContent(wxDC* dc, const CSessionData* session)
{
    if (session == nullptr)
        return;
    const uint32_t n = session->Count();
    if (n <= m_samplesSeen)
        return;
    // Every sample that arrived since the last call takes its own second, so the
    // time axis counts the recording's time. Samples the ring has already dropped
    // (more than its capacity in one batch) cannot be shown.
    const uint32_t stored = session->StoredCount();
    const uint32_t dropped = n - stored;
    // With 1200 samples counted and 1000 stored, 200 are dropped; if 150 were seen, the loop
    // starts at 200, which is logical index 0 of the ring.
    for (uint32_t k = std::max(m_samplesSeen, dropped); k < n; ++k) {
        const Sample* sample = session->SampleAt(k - dropped);
        int pair[2] = {kInvalidValue, kInvalidValue};
        // One invalid reading voids the pair here, unlike in ShowTimeWindow.
        if (sample != nullptr && IsValidReading(sample->spo2) && IsValidReading(sample->pulse)) {
            pair[0] = sample->spo2;
            pair[1] = sample->pulse;
        }
        m_graph->AddSample(nullptr, wxPoint(0, 0), pair);
    }
    m_samplesSeen = n;
    // One picture for the batch, with the message box over it while one is shown.
    if (m_visible && dc != nullptr)
        Paint(*dc, true, true);
}

void CDeviceDisplay::Reset()
{
    HideMessage();
    // Back to zero, so that DrawContent takes the next recording from its first stored sample.
    m_samplesSeen = 0;
    m_graph->Clear();
}

void CDeviceDisplay::SetMessage(const wxString& line1, const wxString& line2)
{
    m_message[0] = line1;
    m_message[1] = line2;
    m_messageLines = 2;
}

void CDeviceDisplay::SetMessage(const wxString& line1, const wxString& line2, const wxString& line3)
{
    // The two-line form sets the count to 2, so the count of 3 has to follow it.
    SetMessage(line1, line2);
    m_message[2] = line3;
    m_messageLines = 3;
}

void CDeviceDisplay::HideMessage()
{
    m_messageLines = 0;
}

void CDeviceDisplay::UpdateMessageLine(int index, const wxString& text)
{
    // A hidden box has a count of 0, so this one check also rejects updates to it.
    if (index >= 0 && index < m_messageLines)
        m_message[index] = text;
}

void CDeviceDisplay::SetTimeOffset(int seconds)
{
    m_graph->SetTimeOffset(seconds);
}

void CDeviceDisplay::GetTimeWindow(int* first, int* end) const
{
    if (first != nullptr)
        *first = m_graph->WindowFirst();
    if (end != nullptr)
        *end = m_graph->WindowEnd();
}

wxSize CDeviceDisplay::GraphSize() const
{
    return wxSize(m_graph->Width(), m_graph->Height());
}

int CDeviceDisplay::HitZone(const wxPoint& p) const
{
    return m_graph->HitZone(p);
}

int CDeviceDisplay::TrackMouse(const wxPoint& p)
{
    const wxPoint local = p - m_origin;
    // Past the right or bottom edge the result is 0 and the graph is not asked.
    if (local.x >= m_graph->Width() || local.y >= m_graph->Height())
        return 0;
    return m_graph->HandleMouse(local);
}
