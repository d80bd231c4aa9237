// Stands in for the oximeter, so that a download can be tried without one: a
// pseudo-terminal takes the place of the bridge's serial node, a folder of our own
// the place of sysfs, and a session file's recording is sent over it at the line's
// own pace, framed as the device frames it.
//
//   velora-sim [options] FOLDER SESSIONFILE
//
// By default it waits for Enter before sending and again before unplugging; with
// --when-opened it sends as soon as a program has opened the port, and ends when the
// program has closed it. Options shape the stream to try the receiver's faults: a
// recording sent more than once, garbage between frames, no end header, a hang-up.

#include "data/device_frame.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "data/session_load.h"
#include "data/start_time.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/init.h>

namespace {

// A start bit, 8 data bits, parity and a stop bit: 11 bits a byte.
constexpr double kBytesPerSecond = kDeviceBaudRate / 11.0;

bool MakeFolders(const std::string& path)
{
    return wxFileName::Mkdir(wxString::FromUTF8(path.c_str()), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
}

bool WriteText(const std::string& path, const char* text)
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        return false;
    std::fputs(text, file);
    return std::fclose(file) == 0;
}

// sysfs as the kernel lays it out for a bridge on ttyUSB0: the tty's device link
// leads to the usb-serial port, whose USB device two folders up carries the ids.
bool MakeSysfs(const std::string& sys)
{
    const std::string device = sys + "/devices/usb1/1-1";
    const std::string port = device + "/1-1:1.0/ttyUSB0";
    const std::string tty = sys + "/class/tty/ttyUSB0";
    if (!MakeFolders(port) || !MakeFolders(tty) || !WriteText(device + "/idVendor", "10c4\n") ||
        !WriteText(device + "/idProduct", "ea60\n"))
        return false;
    const std::string link = tty + "/device";
    unlink(link.c_str());
    return symlink("../../../devices/usb1/1-1/1-1:1.0/ttyUSB0", link.c_str()) == 0;
}

struct StreamShape
{
    int recordings = 1;   // the recording sent this many times, one after the other
    int garbageEvery = 0; // a byte that is no frame after every N frames (0: none)
    bool endHeader = true;
};

// The bytes of the stream and, for each frame, the offset where it ends.
struct Stream
{
    std::vector<uint8_t> bytes;
    std::vector<size_t> frameEnds;
};

void AddFrame(Stream& stream, const DeviceFrame& frame, int garbageEvery)
{
    AppendFrame(stream.bytes, frame);
    stream.frameEnds.push_back(stream.bytes.size());
    if (garbageEvery > 0 && stream.frameEnds.size() % static_cast<size_t>(garbageEvery) == 0)
        stream.bytes.push_back(0x55);
}

Stream Frames(const CSessionData& record, const SessionHeader& header, const StreamShape& shape)
{
    const int start = StartSecondsOfDay(header.startTime, sizeof header.startTime);
    Stream stream;
    for (int r = 0; r < shape.recordings; ++r) {
        AddFrame(stream, EncodeHeaderFrame(start / 3600 % 24, start % 3600 / 60),
                 shape.garbageEvery);
        for (uint32_t i = 0; i < record.StoredCount(); ++i)
            AddFrame(stream, EncodeFrame(*record.SampleAt(i)), shape.garbageEvery);
        // The end of a recording is a header of its own; a later recording's header
        // ends the one before as well.
        const bool last = r + 1 == shape.recordings;
        if (shape.endHeader || !last)
            AddFrame(stream, kEndOfRecordingFrame, shape.garbageEvery);
    }
    return stream;
}

// Whether a program holds the port open: the master sees a hang-up while no one
// has the other side open.
bool PortOpened(int master)
{
    pollfd fd{master, 0, 0};
    return poll(&fd, 1, 0) >= 0 && (fd.revents & POLLHUP) == 0;
}

// How long the line takes to carry `bytes`.
std::chrono::microseconds LineTime(size_t bytes)
{
    return std::chrono::microseconds(
        static_cast<int64_t>(static_cast<double>(bytes) * 1e6 / kBytesPerSecond));
}

// Sends `bytes` at the line's rate by an absolute schedule: chunk k leaves when the
// line would have carried the bytes before it, so delays under load do not add up.
bool Send(int master, const std::vector<uint8_t>& bytes, size_t end)
{
    const size_t chunk = 64;
    const auto start = std::chrono::steady_clock::now();
    for (size_t at = 0; at < end; at += chunk) {
        std::this_thread::sleep_until(start + LineTime(at));
        const size_t n = std::min(chunk, end - at);
        if (write(master, bytes.data() + at, n) != static_cast<ssize_t>(n)) {
            std::perror("velora-sim");
            return false;
        }
    }
    // The last chunk takes its own time on the line too.
    std::this_thread::sleep_until(start + LineTime(end));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string folderArg;
    std::string sessionArg;
    StreamShape shape;
    bool noEnd = false;
    bool whenOpened = false;
    long hangUpAfter = -1;
    CLI::App app{"velora-sim: stands in for the oximeter on a pseudo-terminal"};
    app.add_option("FOLDER", folderArg, "Folder for the device node and the fake sysfs")
        ->required();
    app.add_option("SESSIONFILE", sessionArg, "Session file whose recording is sent")->required();
    app.add_option("--recordings", shape.recordings, "Send the recording this many times")
        ->check(CLI::Range(1, 100));
    app.add_option("--garbage-every", shape.garbageEvery,
                   "Put a byte that is no frame after every N frames");
    app.add_flag("--no-end", noEnd, "Send no end header after the last recording");
    app.add_option("--hang-up-after", hangUpAfter, "Unplug after N frames");
    app.add_flag("--when-opened", whenOpened,
                 "Send as soon as a program opens the port, and end when it closes it");
    CLI11_PARSE(app, argc, argv);
    shape.endHeader = !noEnd;

    wxInitializer initializer;
    if (!initializer.IsOk())
        return 1;

    wxFile file;
    if (!file.Open(wxString::FromUTF8(sessionArg.c_str()), wxFile::read))
        return 1;
    SessionHeader header;
    CSessionData record;
    if (!LoadSessionFile(file, header, record, AnalysisCriteria()))
        return 1;

    wxFileName where = wxFileName::DirName(wxString::FromUTF8(folderArg.c_str()));
    where.MakeAbsolute();
    const std::string folder = where.GetPath().utf8_string();
    const std::string dev = folder + "/dev";
    const std::string sys = folder + "/sys";
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || !MakeFolders(dev) ||
        !MakeSysfs(sys)) {
        std::perror("velora-sim");
        return 1;
    }
    // Opened and closed once, so that the master reports a hang-up until a program
    // opens the port (a slave never opened reports none).
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    if (slave >= 0)
        close(slave);
    const std::string node = dev + "/ttyUSB0";
    unlink(node.c_str());
    if (symlink(ptsname(master), node.c_str()) != 0) {
        std::perror("velora-sim");
        return 1;
    }

    const Stream stream = Frames(record, header, shape);
    size_t end = stream.bytes.size();
    if (hangUpAfter >= 0 && static_cast<size_t>(hangUpAfter) < stream.frameEnds.size())
        end = hangUpAfter == 0 ? 0 : stream.frameEnds[static_cast<size_t>(hangUpAfter) - 1];

    if (whenOpened) {
        std::printf("The oximeter is on COM1 (VELORA_DEVICE_DIR=%s VELORA_SYSFS_ROOT=%s).\n",
                    dev.c_str(), sys.c_str());
        std::fflush(stdout);
        while (!PortOpened(master))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The program discards what the port holds right after opening it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    } else {
        std::printf("The oximeter is on COM1. Start Velora with\n"
                    "  VELORA_DEVICE_DIR=%s VELORA_SYSFS_ROOT=%s velora\n"
                    "choose New Session on COM1, then press Enter here to send %u samples.\n",
                    dev.c_str(), sys.c_str(), record.StoredCount());
        std::fflush(stdout);
        std::getchar();
    }

    const auto started = std::chrono::steady_clock::now();
    if (!Send(master, stream.bytes, end))
        return 1;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("Sent %zu bytes in %.1f s (the line carries them in %.1f s).\n", end, seconds,
                static_cast<double>(end) / kBytesPerSecond);
    std::fflush(stdout);

    if (end < stream.bytes.size()) {
        std::printf("Unplugged.\n");
    } else if (whenOpened) {
        while (PortOpened(master))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } else {
        std::printf("Press Enter to unplug the oximeter.\n");
        std::fflush(stdout);
        std::getchar();
    }
    close(master);
    unlink(node.c_str());
    return 0;
}
