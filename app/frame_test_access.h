#pragma once

#include "app/velora_frm.h"
#include "display/device_display.h"

#include <wx/event.h>

// The main frame's state as its tests (and the download bench, which drives a real
// download) see and set it: slot 0, the only one. The program itself never includes
// this header; it works through the frame's public operations alone.
class VeloraFrmTestAccess
{
public:
    explicit VeloraFrmTestAccess(VeloraFrm& frame) : m_frame(frame) {}

    CSessionData& Session() const { return *m_frame.m_session[0]; }
    SessionHeader& Patient() const { return m_frame.m_patient[0]; }
    CDeviceDisplay& Display() const { return *m_frame.m_display[0]; }

    int ViewState() const { return m_frame.m_viewState[0]; }
    // Sets the state without anything SetViewState does with it: as between
    // opening the link and the state change that follows it.
    void ForceViewState(int state) const { m_frame.m_viewState[0] = state; }
    int SpanSeconds() const { return m_frame.m_spanSeconds[0]; }
    void SetSpanSeconds(int span) const { m_frame.m_spanSeconds[0] = span; }
    const wxString& ViewLabel() const { return m_frame.m_viewLabel[0]; }

    const wxString& FileName() const { return m_frame.m_fileName[0]; }
    void SetFileName(const wxString& name) const { m_frame.m_fileName[0] = name; }
    int ComPort() const { return m_frame.m_comPort[0]; }
    void SetComPort(int port) const { m_frame.m_comPort[0] = port; }

    // The download.
    bool HasPort() const { return m_frame.m_port[0] != nullptr; }
    int LinkError() const { return m_frame.m_linkError[0]; }
    const wxString& FirstSavedPath() const { return m_frame.m_firstSavedPath[0]; }
    // Bytes waiting in the receive buffer, and bytes dropped because it was full,
    // read under the frame lock as the reader thread writes them.
    int32_t WaitingBytes() const
    {
        wxCriticalSectionLocker hold(m_frame.m_frameLock);
        return m_frame.m_rxLength[0];
    }
    int32_t ReceiveCapacity() const { return m_frame.m_rxCapacity[0]; }
    int32_t DroppedBytes() const
    {
        wxCriticalSectionLocker hold(m_frame.m_frameLock);
        return m_frame.m_rxDropped[0];
    }

    // The timers: whether each runs, and its moment without waiting for it.
    bool EndTimerRunning() const { return m_frame.m_endTimer[0].IsRunning(); }
    bool ProgressTimerRunning() const { return m_frame.m_progressTimer[0].IsRunning(); }
    bool LiveTimerRunning() const { return m_frame.m_liveTimer[0].IsRunning(); }
    void FireEndTimer() const { Fire(m_frame.m_endTimer[0]); }
    void FireProgressTimer() const { Fire(m_frame.m_progressTimer[0]); }
    void FireLiveTimer() const { Fire(m_frame.m_liveTimer[0]); }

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
