// Stands in for the oximeter, so that a download can be tried without one: a
// pseudo-terminal takes the place of the bridge's serial node, a folder of our own
// the place of sysfs, and a session file's recording is sent over it at the line's
// own pace, framed as the device frames it.
//
//   velora-sim FOLDER SESSIONFILE

#include "data/session_data.h"
#include "data/session_header.h"
#include "data/session_load.h"
#include "data/start_time.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/init.h>

namespace {

// 19200 baud with a start bit, 8 data bits, parity and a stop bit: 11 bits a byte.
constexpr int kBytesPerSecond = 19200 / 11;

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

std::vector<uint8_t> Frames(const CSessionData& record, const SessionHeader& header)
{
    const int start = StartSecondsOfDay(header.startTime, sizeof header.startTime);
    std::vector<uint8_t> bytes = {0xF2, static_cast<uint8_t>(0x80 | (start / 3600 % 24)),
                                  static_cast<uint8_t>(start % 3600 / 60)};
    for (uint32_t i = 0; i < record.StoredCount(); ++i) {
        const Sample* s = record.SampleAt(i);
        bytes.push_back(static_cast<uint8_t>(0xF0 | (s->pulse >> 7)));
        bytes.push_back(static_cast<uint8_t>(0x80 | (s->pulse & 0x7F)));
        bytes.push_back(static_cast<uint8_t>(s->spo2 & 0x7F));
    }
    // The end of the recording is a header of its own.
    bytes.insert(bytes.end(), {0xF2, 0x80, 0x00});
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: velora-sim FOLDER SESSIONFILE\n");
        return 2;
    }
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 1;

    wxFile file;
    if (!file.Open(wxString::FromUTF8(argv[2]), wxFile::read))
        return 1;
    SessionHeader header;
    CSessionData record;
    if (!LoadSessionFile(file, header, record))
        return 1;

    wxFileName where = wxFileName::DirName(wxString::FromUTF8(argv[1]));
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
    const std::string node = dev + "/ttyUSB0";
    unlink(node.c_str());
    if (symlink(ptsname(master), node.c_str()) != 0) {
        std::perror("velora-sim");
        return 1;
    }

    std::printf("The oximeter is on COM1. Start Velora with\n"
                "  VELORA_DEVICE_DIR=%s VELORA_SYSFS_ROOT=%s velora\n"
                "choose New Session on COM1, then press Enter here to send %u samples.\n",
                dev.c_str(), sys.c_str(), record.StoredCount());
    std::fflush(stdout);
    std::getchar();

    const std::vector<uint8_t> bytes = Frames(record, header);
    const size_t chunk = 64;
    const auto pause = std::chrono::microseconds(1000000 * chunk / kBytesPerSecond);
    for (size_t at = 0; at < bytes.size(); at += chunk) {
        const size_t n = std::min(chunk, bytes.size() - at);
        if (write(master, bytes.data() + at, n) != static_cast<ssize_t>(n)) {
            std::perror("velora-sim");
            return 1;
        }
        std::this_thread::sleep_for(pause);
    }
    std::printf("Sent. Press Enter to unplug the oximeter.\n");
    std::fflush(stdout);
    std::getchar();
    close(master);
    unlink(node.c_str());
    return 0;
}
