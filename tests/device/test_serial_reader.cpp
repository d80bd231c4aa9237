/*
 * Checks SerialReader, which reads a port on its own thread, against fake terminals and against a
 * scripted line. Bytes come back through the chunk handler into a ChunkLog, and error texts
 * through the message sink into a MessageLog. As the reader thread fills these logs, tests wait
 * with a time limit, or end the reader, before they compare. A log is declared before the reader
 * that writes to it, so that it outlives the reader.
 */
#include "data/user_message.h"
#include "device/serial_reader.h"
#include "tests/device/fake_devices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <numeric>

namespace {

// The chunks a reader handed over, as the reader thread delivered them.
class ChunkLog
{
public:
    ChunkHandler Handler()
    {
        return [this](unsigned char* bytes, long count) {
            std::lock_guard<std::mutex> hold(m_lock);
            m_sizes.push_back(count);
            m_bytes.insert(m_bytes.end(), bytes, bytes + count);
            m_changed.notify_all();
        };
    }
    // Until `total` bytes have come and the last chunk was not a full one.
    bool WaitForRun(size_t total)
    {
        std::unique_lock<std::mutex> hold(m_lock);
        // A full chunk of 16 means the reader will read again, so only a shorter one, which may be
        // empty, marks the end of a run. For 32 bytes the total is reached at the second chunk,
        // but the wait goes on until the third, empty one.
        return m_changed.wait_for(hold, kGenerousBound, [&] {
            return m_bytes.size() >= total && !m_sizes.empty() && m_sizes.back() < 16;
        });
    }
    std::vector<long> Sizes()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_sizes;
    }
    std::vector<unsigned char> Bytes()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_bytes;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<long> m_sizes;
    std::vector<unsigned char> m_bytes;
};

std::vector<unsigned char> Counting(size_t count)
{
    std::vector<unsigned char> bytes(count);
    // The count wraps after 255, so Counting(256) holds each byte value once, and longer runs
    // start again at 0.
    std::iota(bytes.begin(), bytes.end(), static_cast<unsigned char>(0));
    return bytes;
}

class SerialReaderTest : public ::testing::Test
{
protected:
    FakeDevices m_devices;
    MessageLog m_messages;
    // Declared after m_messages because the sink writes to it: members are destroyed in reverse
    // order, so the sink goes first.
    ScopedUserMessageSink m_sink{
        [this](const wxString& text, const wxString& title, long) { m_messages.Add(text, title); }};
};

TEST_F(SerialReaderTest, PassesEveryByteValueUnchanged)
{
    FakeTerminal& device = m_devices.AddPort(3);
    ChunkLog log;
    SerialReader reader(3, 19200, log.Handler());
    ASSERT_TRUE(reader.IsOpen());
    // Bytes a cooked terminal would translate or act on: CR, NL, XON/XOFF, ^C, DEL, 0xFF.
    const std::vector<unsigned char> all = Counting(256);
    device.Send(all);
    ASSERT_TRUE(log.WaitForRun(all.size()));
    EXPECT_EQ(log.Bytes(), all);
}

TEST_F(SerialReaderTest, StopsPromptlyWhenTheDeviceIsSilent)
{
    m_devices.AddPort(1);
    // Held by pointer so that the destructor, which stops the reader, can be run and timed on its
    // own.
    auto reader = std::make_unique<SerialReader>(1, 19200, ChunkHandler());
    ASSERT_TRUE(reader->IsOpen());
    FinishesPromptly([&] { reader.reset(); });
    EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(SerialReaderTest, ABrokenConnectionIsToldOnceAndStoppingThenDoesNotWait)
{
    FakeTerminal& device = m_devices.AddPort(2);
    auto reader = std::make_unique<SerialReader>(2, 19200, ChunkHandler());
    ASSERT_TRUE(reader->IsOpen());
    device.CloseMaster();
    // The message comes from the reader thread, so it has to arrive before the reader is stopped;
    // otherwise the stop could win and nothing would be told.
    ASSERT_TRUE(m_messages.WaitForCount(1));
    FinishesPromptly([&] { reader.reset(); });
    EXPECT_EQ(m_messages.Messages(),
              std::vector<std::string>{
                  "Message: An error happened on Com 2; Connection is broken. Error No.:" +
                  std::to_string(EIO) + "."});
}

TEST_F(SerialReaderTest, APortHeldByAnotherOpenerStaysClosed)
{
    FakeTerminal& device = m_devices.AddPort(1);
    ChunkLog log;
    SerialReader first(1, 19200, log.Handler());
    ASSERT_TRUE(first.IsOpen());
    {
        // The inner scope ends the refused reader before any bytes are sent, so the checks after
        // it also cover what its destructor does to the port.
        SerialReader second(1, 19200, log.Handler());
        EXPECT_FALSE(second.IsOpen());
        unsigned char byte;
        EXPECT_EQ(second.Read(&byte, 1), 0);
    }
    // The refused opener took nothing away from the one holding the port.
    device.Send({0xF2, 0x8C, 0x1E});
    ASSERT_TRUE(log.WaitForRun(3));
    EXPECT_EQ(log.Bytes(), (std::vector<unsigned char>{0xF2, 0x8C, 0x1E}));
}

TEST_F(SerialReaderTest, OnlyExistingCharacterDevicesOfPortsOneTo31Open)
{
    m_devices.AddPort(1);
    WriteBytes(m_devices.Node(4), "not a device");
    m_devices.AddPort(32); // ttyUSB31, beyond COM 31
    struct Case
    {
        const char* why;
        int port;
        bool exists;
    };
    const Case cases[] = {
        {"a pseudo-terminal behind the node", 1, true},
        {"no node at all", 2, false},
        {"a regular file where the node should be", 4, false},
        {"port numbers start at 1", 0, false},
        {"a port above 31 is never used, even with a node", 32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The lookup and the opening have to agree for each port. For 32 a pseudo-terminal is
        // behind the node, so only the range of port numbers can refuse it.
        EXPECT_EQ(SerialDeviceExists(c.port), c.exists);
        SerialReader reader(c.port, 19200, ChunkHandler());
        EXPECT_EQ(reader.IsOpen(), c.exists);
    }
}

// A line that plays a script of wait outcomes, then waits for the stop request.
// Bytes arrive in the driver as told: before each read the next count of
// `arrivals` joins what it holds, counting up from 0.
class ScriptedLine : public SerialLine
{
public:
    explicit ScriptedLine(std::deque<LineWait> script, std::deque<size_t> arrivals = {})
        : m_script(std::move(script)), m_arrivals(std::move(arrivals))
    {
    }

    long BytesHeld() override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // This is where a script's arrivals come in. With {16, 20} the first read takes 16, then
        // 20 more join, and the next reads take 16 and 4; the short 4 ends the run.
        if (!m_arrivals.empty()) {
            m_held += m_arrivals.front();
            m_arrivals.pop_front();
        }
        return static_cast<long>(m_held);
    }
    long ReadHeld(unsigned char* buffer, size_t length, int&) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        const size_t n = std::min(length, m_held);
        for (size_t i = 0; i < n; ++i)
            buffer[i] = m_nextByte++;
        m_held -= n;
        return static_cast<long>(n);
    }
    void Purge() override {}
    LineWait WaitForBytes(int& error) override
    {
        std::unique_lock<std::mutex> hold(m_lock);
        if (!m_script.empty()) {
            LineWait next = m_script.front();
            m_script.pop_front();
            error = EINVAL;
            return next;
        }
        // The reader asks for another wait only when it has dealt with the previous outcome, so by
        // now the chunks and messages of the whole script have been delivered.
        m_scriptDone = true;
        m_changed.notify_all();
        // The condition is tested before sleeping, so a stop requested earlier is not missed. The
        // wait releases m_lock, which lets RequestStop and WaitForScriptDone take it.
        m_changed.wait(hold, [&] { return m_stopped; });
        return LineWait::Stopped;
    }
    void RequestStop() override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stopped = true;
        m_changed.notify_all();
    }
    bool WaitForScriptDone()
    {
        std::unique_lock<std::mutex> hold(m_lock);
        return m_changed.wait_for(hold, kGenerousBound, [&] { return m_scriptDone; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<LineWait> m_script;
    std::deque<size_t> m_arrivals;
    size_t m_held = 0;
    unsigned char m_nextByte = 0;
    bool m_scriptDone = false;
    bool m_stopped = false;
};

// What the driver holds when the reader wakes is handed over in chunks of at most 16,
// read after read while a read fills a whole chunk.
TEST_F(SerialReaderTest, HandsOverChunksOfSixteenUntilAShortRead)
{
    struct Case
    {
        const char* why;
        std::deque<size_t> arrivals; // bytes that join the driver's before each read
        std::vector<long> chunks;
    };
    const Case cases[] = {
        {"a short burst is one chunk", {5}, {5}},
        {"40 bytes: two full chunks and the rest", {40}, {16, 16, 8}},
        {"a multiple of 16 ends with an empty chunk", {32}, {16, 16, 0}},
        {"exactly one chunk's worth", {16}, {16, 0}},
        {"bytes arriving during a run join it", {16, 20}, {16, 16, 4}},
        {"a wake-up that finds nothing hands over an empty chunk", {0}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto line =
            std::make_unique<ScriptedLine>(std::deque<LineWait>{LineWait::Readable}, c.arrivals);
        // Taken before the move: the reader takes over the line, and the reference may be used
        // only while that reader lives, hence the inner scope.
        ScriptedLine& script = *line;
        ChunkLog log;
        {
            SerialReader reader(1, std::move(line), log.Handler());
            ASSERT_TRUE(reader.IsOpen());
            ASSERT_TRUE(script.WaitForScriptDone());
        }
        EXPECT_EQ(log.Sizes(), c.chunks);
        // The arrivals form one run of counting bytes, so {16, 20} must come back as Counting(36),
        // with nothing lost, doubled or out of order where chunks meet.
        const size_t total = std::accumulate(c.arrivals.begin(), c.arrivals.end(), size_t{0});
        EXPECT_EQ(log.Bytes(), Counting(total));
    }
}

TEST_F(SerialReaderTest, AFailedWaitIsToldAndTheReaderKeepsWaiting)
{
    struct Case
    {
        const char* why;
        std::deque<LineWait> script;
        size_t messages;
    };
    const Case cases[] = {
        {"one failure", {LineWait::Failed}, 1},
        {"a run of failures is told once, not once per try",
         {LineWait::Failed, LineWait::Failed, LineWait::Failed},
         1},
        {"a wait that worked in between starts a new run",
         {LineWait::Failed, LineWait::Readable, LineWait::Failed},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case has its own log and sink, so messages of an earlier case do not add to its
        // count.
        MessageLog log;
        ScopedUserMessageSink sink(
            [&log](const wxString& text, const wxString& title, long) { log.Add(text, title); });
        auto line = std::make_unique<ScriptedLine>(c.script);
        ScriptedLine& script = *line;
        {
            SerialReader reader(1, std::move(line), ChunkHandler());
            ASSERT_TRUE(reader.IsOpen());
            ASSERT_TRUE(script.WaitForScriptDone());
        }
        // Repeating one text c.messages times checks wording and number together. Failed,
        // Readable, Failed gives two, as the working wait ends the first run of failures.
        EXPECT_EQ(log.Messages(),
                  std::vector<std::string>(c.messages, "Message: Error Waiting Event"));
    }
}

} // namespace
