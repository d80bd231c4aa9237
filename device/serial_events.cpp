/*
 * Gives each serial event its own wxWidgets type, distinct from the others.
 */
#include "device/serial_events.h"

const wxEventType EVT_SERIAL_BYTES = wxNewEventType();
const wxEventType EVT_RX_PENDING = wxNewEventType();
const wxEventType EVT_PROBE_BYTES = wxNewEventType();
