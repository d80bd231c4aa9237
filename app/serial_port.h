#pragma once

#include "device/serial_reader.h"

#include <wx/event.h>

// A COM port whose reader hands every chunk of received bytes to `target` as a
// wxCommandEvent: type and id as given, GetInt = tag, GetExtraLong = byte count (0 to
// 16), GetClientData = the bytes, valid only during the call. The event is processed
// by calling the target's ProcessEvent on the reader thread, so the handler must only
// do work that is safe there. With no target the bytes are dropped.
//
// wxCommandEvent belongs to wx's GUI library; the port itself (SerialReader) does not.
class CSerialPort
{
public:
    // `broken`, when given, is told of a broken connection (on the reader thread)
    // instead of the user.
    CSerialPort(int tag, int portNumber, wxEvtHandler* target, int eventId, wxEventType eventType,
                int baudRate, BrokenHandler broken = BrokenHandler());
    // Over a line the owner opened itself (tests hand in a scripted one).
    CSerialPort(int tag, int portNumber, std::unique_ptr<SerialLine> line, wxEvtHandler* target,
                int eventId, wxEventType eventType);

    bool IsOpen() const { return m_reader.IsOpen(); }
    long Read(void* buffer, long length) { return m_reader.Read(buffer, length); }

private:
    ChunkHandler EventSender();

    int m_tag;
    int m_eventId;
    wxEventType m_eventType;
    wxEvtHandler* m_target;
    // Last, so that its reader stops before the members it reads go.
    SerialReader m_reader;
};
