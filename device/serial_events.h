#pragma once

#include <wx/event.h>

// Command events of the serial link, made once at program start. A chunk of received
// bytes (EVT_SERIAL_BYTES) is handed over synchronously in the reader thread; the
// frame then posts EVT_RX_PENDING to decode on the GUI thread. EVT_PROBE_BYTES goes
// to nobody: a probe port has no target.
extern const wxEventType EVT_SERIAL_BYTES;
extern const wxEventType EVT_RX_PENDING;
extern const wxEventType EVT_PROBE_BYTES;
