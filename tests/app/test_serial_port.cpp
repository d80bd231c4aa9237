/*
 * Runs a CSerialPort over a fake terminal and checks what its reader thread passes on. Bytes sent
 * from the device side come out as command events, which the Receiver records under a lock while
 * the test thread waits for a byte total. A port without a target must still close promptly. A
 * broken line takes another path: its message is queued for the GUI thread and reaches the log
 * only when the test pumps events.
 */
#include "app/velora_app.h"
#include "data/user_message.h"
#include "device/serial_events.h"
#include "app/serial_port.h"
#include "tests/device/fake_devices.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <wx/app.h>

namespace {

struct Delivered
{
    wxEventType type;
    int id;
    int tag;
    long count;
    std::vector<unsigned char> bytes;
    bool onMainThread;
};

// The frame's side of a download, reduced to recording what arrives.
class Receiver : public wxEvtHandler
{
public:
    Receiver()
    {
        // The event type is a run-time value, so the tag tells Bind which event class the handler
        // takes.
        Bind(wxEventTypeTag<wxCommandEvent>(EVT_SERIAL_BYTES), &Receiver::OnSerialBytes, this);
    }

    bool WaitForBytes(size_t total)
    {
        std::unique_lock<std::mutex> hold(m_lock);
        // The total is checked before sleeping, so bytes that came before the call count too.
        // False means the bound ran out first.
        return m_changed.wait_for(hold, kGenerousBound, [&] { return m_total >= total; });
    }
    std::vector<Delivered> Events()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Returns a copy made under the lock, so a test can walk it while the reader thread may
        // still append.
        return m_events;
    }

private:
    void OnSerialBytes(wxCommandEvent& event)
    {
        const auto* bytes = static_cast<const unsigned char*>(event.GetClientData());
        std::lock_guard<std::mutex> hold(m_lock);
        // The bytes are copied during the call, so the record does not depend on how long the
        // event's buffer lives.
        m_events.push_back(
            {event.GetEventType(), event.GetId(), event.GetInt(), event.GetExtraLong(),
             std::vector<unsigned char>(bytes, bytes + event.GetExtraLong()), wxThread::IsMain()});
        m_total += static_cast<size_t>(event.GetExtraLong());
        m_changed.notify_all();
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Delivered> m_events;
    size_t m_total = 0;
};

class SerialPortTest : public ::testing::Test
{
protected:
    FakeDevices m_devices;
    MessageLog m_messages;
    // Declared after the log it writes to: members are destroyed in reverse order, so the sink
    // goes first.
    ScopedUserMessageSink m_sink{[this](const wxString& text, const wxString& title, long) {
        EXPECT_TRUE(wxThread::IsMain()) << "a message box belongs to the GUI thread";
        m_messages.Add(text, title);
    }};
};

// How the kernel splits a write into reads is its own affair: what holds is that
// every byte arrives, in order, in chunks of at most 16 (the reader's own rule is
// tested over a scripted line).
TEST_F(SerialPortTest, HandsChunksToTheTargetAsCommandEventsOnTheReaderThread)
{
    FakeTerminal& device = m_devices.AddPort(2);
    // Declared before the port and so destroyed after it, which keeps the handler alive as long as
    // the reader may call it.
    Receiver receiver;
    CSerialPort port(7, 2, &receiver, 1, EVT_SERIAL_BYTES, 19200);
    ASSERT_TRUE(port.IsOpen());
    // Twenty bytes cannot fit in one chunk of 16, so at least two events are needed. The values
    // run from 0xF0 to 0xFF and wrap to 0x00 up to 0x03, covering zero and bytes with the top bit
    // set.
    std::vector<unsigned char> sent(20);
    for (size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<unsigned char>(0xF0 + i);
    device.Send(sent);
    ASSERT_TRUE(receiver.WaitForBytes(sent.size()));

    std::vector<unsigned char> received;
    for (const Delivered& e : receiver.Events()) {
        EXPECT_EQ(e.type, EVT_SERIAL_BYTES);
        EXPECT_EQ(e.id, 1);
        EXPECT_EQ(e.tag, 7);
        EXPECT_FALSE(e.onMainThread);
        EXPECT_LE(e.count, 16);
        EXPECT_EQ(e.bytes.size(), static_cast<size_t>(e.count));
        received.insert(received.end(), e.bytes.begin(), e.bytes.end());
    }
    EXPECT_EQ(received, sent);
}

TEST_F(SerialPortTest, APortWithoutTargetDropsWhatItReceives)
{
    FakeTerminal& device = m_devices.AddPort(1);
    auto port = std::make_unique<CSerialPort>(0, 1, nullptr, 0, EVT_PROBE_BYTES, 19200);
    ASSERT_TRUE(port->IsOpen());
    device.Send({1, 2, 3});
    FinishesPromptly([&] { port.reset(); });
}

// The broken connection is told on the GUI thread once it gets there; the port can be
// destroyed before that, without waiting for the user.
TEST_F(SerialPortTest, ABrokenConnectionIsToldOnTheGuiThreadAfterThePortIsGone)
{
    // Empties the queue first, so that a pending event seen later comes from this test.
    PumpEvents();
    FakeTerminal& device = m_devices.AddPort(3);
    Receiver receiver;
    auto port = std::make_unique<CSerialPort>(0, 3, &receiver, 1, EVT_SERIAL_BYTES, 19200);
    ASSERT_TRUE(port->IsOpen());
    device.CloseMaster();

    const auto deadline = std::chrono::steady_clock::now() + kGenerousBound;
    // Looks at the queue without dispatching it, which leaves the message unshown until the port
    // has been destroyed.
    while (!wxTheApp->HasPendingEvents() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(wxTheApp->HasPendingEvents()) << "the message was never queued";
    EXPECT_TRUE(m_messages.Messages().empty()) << "not shown on the reader thread";
    FinishesPromptly([&] { port.reset(); });

    PumpEvents();
    EXPECT_EQ(m_messages.Messages(),
              std::vector<std::string>{
                  "Message: An error happened on Com 3; Connection is broken. Error No.:" +
                  std::to_string(EIO) + "."});
}

} // namespace
