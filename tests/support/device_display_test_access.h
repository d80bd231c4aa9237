#pragma once

#include "display/device_display.h"

#include <cstdint>

// What the tests read of a device view beyond what its callers need: how far it has
// followed its session, and its message box: whether it is shown and its lines.
class DeviceDisplayTestAccess
{
public:
    explicit DeviceDisplayTestAccess(const CDeviceDisplay& view) : m_view(view) {}

    uint32_t SamplesSeen() const { return m_view.m_samplesSeen; }
    const wxString& MessageLine(int index) const { return m_view.m_message[index]; }
    bool MessageShown() const { return m_view.MessageShown(); }

private:
    const CDeviceDisplay& m_view;
};

inline DeviceDisplayTestAccess Inside(const CDeviceDisplay& view)
{
    return DeviceDisplayTestAccess(view);
}
