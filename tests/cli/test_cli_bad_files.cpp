#include "data/session_header.h"
#include "tests/support/cli_run.h"
#include "tests/support/session_file_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Files that would hang, flood or abort a careless reader: the real velora-cli in a
// child that is ended if it hangs, and may be held to a memory limit.

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Runs the real velora-cli and collects what it prints. The child is ended after
// 20 s, so that a run that hangs fails. With `limitMemory` it may use 1 GB of
// address space; a program built with AddressSanitizer reserves
// terabytes for its shadow at start, so there the sanitizer's own allocator gets
// the limit instead, and gives null rather than aborting.
CliRun RunCliGuarded(const std::vector<std::string>& args, bool limitMemory = false)
{
    const std::string outPath = TempPath("cli.out");
    const std::string errPath = TempPath("cli.err");
    CliArguments arguments(args);
    std::string asan = "ASAN_OPTIONS=";
    if (const char* inherited = std::getenv("ASAN_OPTIONS"))
        asan += std::string(inherited) + ":";
    asan += "allocator_may_return_null=1:max_allocation_size_mb=1024";

    CliRun run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (limitMemory && kAddressSanitizer) {
            ::putenv(asan.data());
        } else if (limitMemory) {
            const rlimit limit = {1ul << 30, 1ul << 30};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        ::alarm(20);
        ::execv(VELORA_CLI, arguments.Argv());
        ::_exit(127);
    }
    int waited = 0;
    if (pid > 0 && ::waitpid(pid, &waited, 0) == pid && WIFEXITED(waited))
        run.status = WEXITSTATUS(waited);
    run.out = ReadText(outPath);
    run.err = ReadText(errPath);
    return run;
}

} // namespace

// Whatever is not a regular file is refused at once, with one message: a FIFO
// without a writer would block the open, a directory or a kernel file would give
// the system's raw words before the format error.
TEST(CliBadFiles, WhatIsNotARegularFileIsRefusedAtOnce)
{
    const std::string fifo = TempPath("capture.velR");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = TempPath("folder.velR");
    std::filesystem::create_directories(folder);
    for (const std::string& path :
         {fifo, folder, std::string("/proc/self/status"),
          std::string("/sys/kernel/mm/transparent_hugepage/enabled"), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        if (!std::filesystem::exists(path))
            continue;
        CliRun run = RunCliGuarded({"stats", path}, false);
        EXPECT_EQ(run.status, 1) << "a run that hangs is ended after a while";
        EXPECT_EQ(run.err, path + " is not a regular file, can not open it as a session.\n");
        EXPECT_EQ(run.out, "");
    }
}

// A file consistent with its length that announces more samples than memory can
// hold (sparse on disk) is refused with a message and exit 1, never an abort; the
// child runs under a limit of its address space.
TEST(CliBadFiles, AFileTooLargeForMemoryIsRefused)
{
    const struct
    {
        const char* why;
        uint32_t count;
        const char* message;
    } cases[] = {
        {"2^32 - 1 samples: about 43 GB with the analysis series", 0xFFFFFFFFu,
         "Not enough memory to open this file of 4294967295 samples.\n"},
        {"600 million samples: fewer than the machine has, more than the limit", 600000000u,
         "Not enough memory to open this file of 600000000 samples.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string path = TempPath("huge.velR");
        SessionHeader header;
        header.sampleCount = c.count;
        std::vector<uint8_t> bytes(SessionHeader::kSize);
        header.ToBytes(bytes.data());
        WriteBytes(path, bytes);
        std::filesystem::resize_file(path, SessionHeader::kSize + 2ull * c.count);

        CliRun run = RunCliGuarded({"stats", path, "--json"}, true);
        EXPECT_EQ(run.status, 1);
        // The sanitizer's allocator warns before it gives null.
        EXPECT_THAT(run.err, ::testing::EndsWith(c.message));
        EXPECT_EQ(run.out, "");
        std::filesystem::remove(path);
    }
}
