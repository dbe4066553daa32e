/*
 * Checks that the engine's process path makes no heap allocations once it is prepared, using the
 * counter that wraps this executable's allocator. The first test shows the counter sees
 * allocations at all, so a zero from the second means something.
 */
#include "tests/engine/AllocationCounter.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

TEST (ReverbEngineAllocation, CounterSeesAllocations)
{
    allocationCounter::start();
    auto block = std::make_unique<StereoBlock> (16);
    juce::MemoryBlock memory (1024, true);
    // make_unique allocates the block and its two vectors allocate 16 floats each, three
    // allocations before the memory block's own.
    EXPECT_GE (allocationCounter::stop(), 3);
}

// Steady state: blocks, spread changes and the settings that resize nothing allocate nothing.
TEST (ReverbEngineAllocation, ProcessAllocatesNothingInSteadyState)
{
    EngineUnderTest fixture;
    auto& engine = fixture.engine;
    engine.prepare (48000.0);
    applyChurchAmbience (engine);
    auto block = makeNoise (512, 0.2f);
    processInPlace (engine, block);

    allocationCounter::start();
    for (int i = 0; i < 400; ++i)
    {
        // Spread changes on the tenth block of every fifty and the other setters on the thirtieth,
        // so each happens eight times in the 400 counted blocks.
        if (i % 50 == 10)
            engine.setSpread (0.2 + 0.001 * i);
        if (i % 50 == 30)
        {
            engine.setDecay (1.0 + 0.01 * i);
            engine.setPitch (0.001 * i);
            engine.setHighDamping (0.5);
            engine.setLowDamping (0.1);
            engine.setMono (i % 100 == 30);
            engine.setEchoDelayMs (153.00917866097564); // same length: the ring only restarts
        }
        processInPlace (engine, block);
    }
    EXPECT_EQ (allocationCounter::stop(), 0);
}
