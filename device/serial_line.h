#pragma once

#include <cstddef>
#include <memory>

// Ports are numbered as the user knows them, "COM 1" to "COM 31".
constexpr int kFirstPortNumber = 1;
constexpr int kLastPortNumber = 31;

// What ended a wait for received bytes.
enum class LineWait
{
    Readable, // bytes may be held; a read tells how many
    Stopped,  // the owner asked the waiter to stop
    Broken,   // the device is gone or the line failed; the error number says why
    Failed    // the wait itself failed; waiting again may work
};

// The platform's side of one open serial port: exclusive use, the line already set
// up, a read of what the driver holds, and a wait for bytes that a stop request from
// another thread ends. The port closes when the object goes.
class SerialLine
{
public:
    virtual ~SerialLine() = default;

    // Bytes the driver holds now, or -1 when the driver cannot tell.
    virtual long BytesHeld() = 0;
    // Reads at most `length` bytes without waiting; -1 on failure with `error` set.
    virtual long ReadHeld(unsigned char* buffer, size_t length, int& error) = 0;
    // Discards whatever the driver holds in either direction.
    virtual void Purge() = 0;
    // Blocks until bytes arrive, the line breaks or RequestStop is called; `error` is
    // set for Broken and Failed.
    virtual LineWait WaitForBytes(int& error) = 0;
    // Ends the current and every later WaitForBytes; safe from any thread.
    virtual void RequestStop() = 0;
};

// Opens port `portNumber` for this program alone with the line settings of the
// oximeter's link (8 data bits, odd parity checked, 1 stop bit, no flow control) at
// `baudRate`, its buffers purged. Null when the port does not exist, another program
// holds it, or it does not take the settings.
std::unique_ptr<SerialLine> OpenSerialLine(int portNumber, int baudRate);

// Whether port `portNumber` is an existing communication device.
bool SerialDeviceExists(int portNumber);

// Whether port `portNumber` exists but the system refuses this user to read and
// write it: the node belongs to other users and no rule gives this one access.
bool PortAccessDenied(int portNumber);
