#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <fstream>

#if defined(__linux__) && ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)

namespace
{
// Caps this process's address space a little above what it uses now, so that large allocations fail.
void limitAddressSpace (size_t headroomBytes)
{
    std::ifstream statm ("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    const auto used = pages * static_cast<size_t> (sysconf (_SC_PAGESIZE));
    const rlimit limit { used + headroomBytes, used + headroomBytes };
    setrlimit (RLIMIT_AS, &limit);
}
} // namespace

// Runs in a child process: a ring, a line or a buffer that cannot be allocated keeps what it had.
TEST (ReverbEngineFailure, FailedAllocationsKeepThePreviousStorage)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EngineUnderTest fixture;
    auto& engine = fixture.engine;
    engine.prepare (192000.0);
    engine.setEchoDelayMs (100.0);
    fixture.processor.lastBpm = 30.0;

    EXPECT_EXIT (
        {
            limitAddressSpace (32u << 20);
            bool kept = true;

            // 16 beats at 30 beats per minute: 6144000 frames, 98 MB.
            const void* echoData = engine.getEcho().storage->getData();
            engine.setEchoDelayBeats (16.0);
            kept = kept && engine.getEcho().size == 19200 && engine.getEcho().storage->getData() == echoData;

            SampleBuffer buffer;
            buffer.setLength (50000000);
            kept = kept && buffer.getLength() == 8192 && buffer.getCapacity() == 8193;

            TailLine line;
            kept = kept && ! line.reserveFrames (50000000) && ! line.hasStorage();

            auto block = makeNoise (4096, 0.5f);
            processInPlace (engine, block);
            kept = kept && std::isfinite (peakOf (block.left));
            std::_Exit (kept ? 0 : 1);
        },
        testing::ExitedWithCode (0),
        "");
}

#endif
