#pragma once

#include "app/velora_frm.h"
#include "display/device_display.h"

#include <wx/event.h>

// The main frame's state as its tests (and the download bench, which drives a real
// download) see and set it: the one view's. The program itself never includes
// this header; it works through the frame's public operations alone.
class VeloraFrmTestAccess
{
public:
    explicit VeloraFrmTestAccess(VeloraFrm& frame) : m_frame(frame) {}

    CSessionData& Session() const { return *m_frame.m_view.m_session; }
    SessionHeader& Patient() const { return m_frame.m_view.m_patient; }
    CDeviceDisplay& Display() const { return *m_frame.m_view.m_display; }

    int ViewState() const { return m_frame.m_view.m_viewState; }
    // Sets the state without anything SetViewState does with it: as between
    // opening the link and the state change that follows it.
    void ForceViewState(int state) const { m_frame.m_view.m_viewState = state; }
    int SpanSeconds() const { return m_frame.m_view.m_spanSeconds; }
    void SetSpanSeconds(int span) const { m_frame.m_view.m_spanSeconds = span; }
    const wxString& ViewLabel() const { return m_frame.m_view.m_viewLabel; }

    const wxString& FileName() const { return m_frame.m_view.m_fileName; }
    void SetFileName(const wxString& name) const { m_frame.m_view.m_fileName = name; }
    int ComPort() const { return m_frame.m_view.m_comPort; }
    void SetComPort(int port) const { m_frame.m_view.m_comPort = port; }

    // The download.
    bool HasPort() const { return m_frame.m_view.m_port != nullptr; }
    int LinkError() const { return m_frame.m_view.m_linkError; }
    const wxString& FirstSavedPath() const { return m_frame.m_view.m_firstSavedPath; }
    // Bytes waiting in the receive buffer, and bytes dropped because it was full,
    // read under the frame lock as the reader thread writes them.
    int32_t WaitingBytes() const
    {
        wxCriticalSectionLocker hold(m_frame.m_frameLock);
        return m_frame.m_view.m_rxLength;
    }
    int32_t ReceiveCapacity() const { return m_frame.m_view.m_rxCapacity; }
    int32_t DroppedBytes() const
    {
        wxCriticalSectionLocker hold(m_frame.m_frameLock);
        return m_frame.m_view.m_rxDropped;
    }

    // The timers: whether each runs, and its moment without waiting for it.
    bool EndTimerRunning() const { return m_frame.m_view.m_endTimer.IsRunning(); }
    bool ProgressTimerRunning() const { return m_frame.m_view.m_progressTimer.IsRunning(); }
    bool LiveTimerRunning() const { return m_frame.m_view.m_liveTimer.IsRunning(); }
    void FireEndTimer() const { Fire(m_frame.m_view.m_endTimer); }
    void FireProgressTimer() const { Fire(m_frame.m_view.m_progressTimer); }
    void FireLiveTimer() const { Fire(m_frame.m_view.m_liveTimer); }

    // The artifact drag.
    int DragStartIndex() const { return m_frame.m_dragStartIndex; }
    const wxRect& RubberBand() const { return m_frame.m_rubberBand; }
    bool RubberBandShown() const { return m_frame.m_rubberBandShown; }

    // Printing.
    const AnalysisCriteria& Criteria() const { return m_frame.m_criteria; }
    int32_t ReportType() const { return m_frame.m_reportType; }
    void SetReportType(int32_t type) const { m_frame.m_reportType = type; }
    wxPrintData& PrintData() const { return m_frame.m_printData; }
    int32_t PrintPages() const { return m_frame.m_printPages; }
    void SetPrintPages(int32_t pages) const { m_frame.m_printPages = pages; }
    const std::array<int32_t, 4>& PrintedGraphRanges() const { return m_frame.m_graphRanges; }

private:
    // The timer's event, handled by the frame as when the timer expires.
    void Fire(wxTimer& timer) const
    {
        wxTimerEvent event(timer);
        m_frame.ProcessWindowEvent(event);
    }

    VeloraFrm& m_frame;
};
