/*
 * A constant table of output fingerprints, one row per recorded run, for a regression test to
 * compare with what the processor produces now. Each row pairs a run's description with a 64-bit
 * hash of its output, the count of samples the run covers, and the raw bits of the last left and
 * right samples.
 */
#pragma once

#include <cstdint>

// Fingerprints of the processor's output for the runs of RecordedOutputTest.cpp, recorded from the engine as it was
// before its arithmetic was made faster: every output sample must stay bit-identical.
struct RecordedOutput
{
    // Describes the run; it reads as a label for a failure message and carries no settings itself.
    const char* name;
    std::uint64_t hash; // FNV-1a over every output sample's bits, then the held peaks and clip flags
    // Count of samples the run covers, kept apart from the hash.
    std::int64_t samples;
    std::uint32_t lastLeft, lastRight; // bits of the last sample of each channel, for a first look at a difference
};

// With inline constexpr, every translation unit that includes this header shares one definition of
// the table. The rows for mono output ("program 36 (mono)", "mono layout" and the switches run
// that turns mono on) store equal bits for lastLeft and lastRight, as identical channels would
// give.
inline constexpr RecordedOutput recordedOutputs[] = {
    { "program 0 at 44.1 kHz, blocks of 512", 0x560bee961f7e473dull, 22050, 0xbc694a18u, 0x3c6e442eu },
    { "program 0 at 22.05 kHz, blocks of 1", 0x1f0877b729ee542full, 5512, 0xbb9cea7du, 0x3b92150eu },
    { "program 0 at 48 kHz, blocks of 7", 0x044f34bc8e592df2ull, 12000, 0x3b803ee3u, 0x3c801334u },
    { "program 0 at 96 kHz, blocks of 4096", 0x50e1490174a3aa17ull, 38400, 0xbceecbccu, 0x38fa61b4u },
    { "program 0 at 48 kHz, mixed and empty blocks", 0xfd0c2b7e1a7afd3dull, 16800, 0xbb89cbbbu, 0x3d103721u },
    { "short lines at 32 kHz", 0xb4cd0f7193f4ea7aull, 4800, 0xbce2ec06u, 0x3ce8dc84u },
    { "short lines at 88.2 kHz", 0xf12be40746fe258eull, 13230, 0x3cd3ddbau, 0xbca1da99u },
    { "short lines at 176.4 kHz", 0xe04581953cde7060ull, 15876, 0x3bb81e95u, 0xbbaf59f6u },
    { "short lines at 192 kHz", 0x02434d8557ef80a8ull, 17280, 0x3c5eebe3u, 0xbca843aau },
    { "program 15 (small room)", 0x84a3c25d430012daull, 14400, 0x3cca225fu, 0xbb0d533cu },
    { "program 28 (beats on)", 0xdbc059d34ed38fbeull, 17640, 0x3ce2fd2bu, 0x3cd5594eu },
    { "program 36 (mono)", 0xda5122076d2225a1ull, 14400, 0xbbda2aa3u, 0xbbda2aa3u },
    { "program 39 (pitch down, long decay)", 0x35ccab9931e38caaull, 17640, 0x3c2540a9u, 0x3c4b9a0cu },
    { "program 49 (pitch up, no bounce)", 0x11c42e8551bb7455ull, 14400, 0xbd3d01fdu, 0x3d836adfu },
    { "program 55 (defaults)", 0xb4f5c283453a2381ull, 13230, 0x00000000u, 0x00000000u },
    { "program 63 (spread 0)", 0x19027b271bd23c70ull, 14400, 0x3b980533u, 0x3d00e82au },
    { "every setting automated between blocks", 0x2b91845472024786ull, 28800, 0x3a43fe1bu, 0x3d2af6f6u },
    { "spread changes with fades, one pending", 0x0ea91cf833f3a9c4ull, 37485, 0x3a06eb20u, 0xbb5acdebu },
    { "pitch up", 0x47137909960faa86ull, 17640, 0x3bc29e41u, 0xbc3b8a9fu },
    { "pitch down", 0x49e42cfea21fe1f7ull, 17640, 0x3b664485u, 0x3b63b0e4u },
    { "pitch moved while playing", 0xa93896fb6ffcc658ull, 19200, 0x3ca9f37du, 0x3ca0786cu },
    { "beats on and off with tempo changes", 0xd8ac28579fd0d622ull, 28800, 0x3cbd687fu, 0xbd002120u },
    { "switches: bounce, cross, mono, dry off", 0x5087e18650a5da5cull, 22042, 0x3c1bb7bcu, 0x3c1bb7bcu },
    { "bypass resets", 0xff74e214023591a7ull, 22624, 0xbc9497b3u, 0xbd36072cu },
    { "prepared again at other rates", 0xc8318861f5b8dd5aull, 18030, 0x3cb8b763u, 0xbb310bfau },
    { "mono layout", 0x74326d7ac594a76dull, 12000, 0x3bffe3d4u, 0x3bffe3d4u },
    { "input that is not finite or subnormal", 0x6572f20ce694be4full, 8820, 0x3c30fbe0u, 0xbcefecb8u },
    { "full-scale output clips", 0xf03b3b4cb5c0010aull, 4410, 0x3f61de55u, 0xbfab5f91u },
    { "input delay and echo at their extremes", 0x5b8b6c7d2398ae3bull, 6615, 0x3c94f1aeu, 0xbc6a597eu },
    { "impulse into a long undamped decay", 0x26875520763e64caull, 17641, 0x3a2dc333u, 0xb9f4a0a8u },
    { "processed before being prepared", 0x4cece25107a67d49ull, 2048, 0x3e790d50u, 0x3e871bccu },
    { "engine alone, separate buffers, subnormals kept", 0x7e6ec967374c5bb3ull, 10240, 0x00066041u, 0x80005a2eu },
};
