#pragma once

#include "data/session_data.h"
#include "data/session_header.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

// Session files for tests: the header's raw bytes, then each sample as a 2-byte
// ".velR" record or a 5-byte ".vel" record whose first three bytes are filler.
inline std::vector<uint8_t> SessionFileBytes(const SessionHeader& header,
                                             const std::vector<Sample>& samples, int recordSize = 2)
{
    std::vector<uint8_t> bytes(SessionHeader::kSize);
    header.ToBytes(bytes.data());
    for (const Sample& s : samples) {
        if (recordSize == 5)
            bytes.insert(bytes.end(), {0xAA, 0x55, 0xAA});
        bytes.push_back(s.pulse);
        bytes.push_back(s.spo2);
    }
    return bytes;
}

// A header that announces exactly these samples.
inline SessionHeader HeaderFor(const std::vector<Sample>& samples)
{
    SessionHeader header;
    header.sampleCount = static_cast<uint32_t>(samples.size());
    header.SetStartTime("03/05/24 12:30:00");
    return header;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return;
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A path in this test process's own temporary folder, removed when the process
// ends.
inline std::string TempPath(const std::string& name)
{
    struct Folder
    {
        Folder() : path("/tmp/velora-test-" + std::to_string(::getpid()))
        {
            std::filesystem::create_directories(path);
        }
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::string path;
    };
    static const Folder folder;
    return folder.path + "/" + name;
}
