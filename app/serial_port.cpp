/*
 * Wraps a serial reader so that its chunks reach a wx event handler as command events.
 */
#include "app/serial_port.h"

// EventSender reads m_target while m_reader is being constructed, which works because m_target is
// declared, and so initialised, earlier.
CSerialPort::CSerialPort(int tag, int portNumber, wxEvtHandler* target, int eventId,
                         wxEventType eventType, int baudRate, BrokenHandler broken)
    : m_tag(tag), m_eventId(eventId), m_eventType(eventType), m_target(target),
      m_reader(portNumber, baudRate, EventSender(), std::move(broken))
{
}

CSerialPort::CSerialPort(int tag, int portNumber, std::unique_ptr<SerialLine> line,
                         wxEvtHandler* target, int eventId, wxEventType eventType)
    : m_tag(tag), m_eventId(eventId), m_eventType(eventType), m_target(target),
      m_reader(portNumber, std::move(line), EventSender())
{
}

ChunkHandler CSerialPort::EventSender()
{
    if (!m_target)
        return ChunkHandler();
    // The handler keeps this pointer, so the port must stay at one address while its reader runs.
    return [this](unsigned char* bytes, long count) {
        wxCommandEvent event(m_eventType, m_eventId);
        event.SetInt(m_tag);
        event.SetExtraLong(count);
        event.SetClientData(bytes);
        m_target->ProcessEvent(event);
    };
}
