/*
 * Runs processing on the test thread while one helper thread keeps calling every setter and
 * another acts as the meters, clearing the clip flags and cutting held peaks to a third. The main
 * thread processes 200 blocks of 256 noise samples and requires every output value to stay finite.
 * Clearing running stops both helper loops, and the joins happen before the result is checked.
 */
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

// Settings arrive from other threads and the meters read and reduce the peaks while blocks are processed.
TEST (ReverbEngineThreads, SettersAndMetersRunBesideProcessing)
{
    EngineUnderTest fixture;
    auto& engine = fixture.engine;
    engine.prepare (44100.0);
    applyChurchAmbience (engine);

    std::atomic<bool> running { true };
    std::thread settings ([&]
                          {
                              for (int i = 0; running; ++i)
                              {
                                  // x cycles through 0, 0.01, …, 0.99, so every setter sweeps its
                                  // range each 100 rounds, including zero values such as a 0 Hz
                                  // high cut.
                                  const double x = (i % 100) * 0.01;
                                  engine.setSpread (x);
                                  engine.setDecay (0.5 + x);
                                  engine.setInputDelay (10.0 * x);
                                  engine.setHighDamping (x);
                                  engine.setLowDamping (x);
                                  engine.setDryGain (x);
                                  engine.setWetGain (1.0 - x);
                                  engine.setLowCut (100.0 * x);
                                  engine.setHighCut (20000.0 * x);
                                  engine.setEchoDelayMs (100.0 + x);
                                  fixture.processor.lastBpm = 90.0 + x;
                                  engine.setEchoDelayBeats (0.5 + x);
                                  engine.setEchoFeedback (x);
                                  engine.setEchoGain (x);
                                  // The booleans toggle with periods of 2, 3 and 5 rounds, so
                                  // their combination keeps changing.
                                  engine.setLRCross (i % 2 == 0);
                                  engine.setEchoBounce (x);
                                  engine.setPitch (2.0 * x - 1.0);
                                  engine.setMono (i % 3 == 0);
                                  engine.dryEnabled = i % 5 != 0;
                              }
                          });
    std::thread meters ([&]
                        {
                            while (running)
                                for (int channel = 0; channel < 2; ++channel)
                                {
                                    // The meter thread clears the clip flag and divides the held
                                    // peak while the engine is writing both.
                                    engine.clipped[channel].exchange (false);
                                    engine.heldPeak[channel].store (engine.heldPeak[channel].load() / 3.0);
                                }
                        });

    bool finite = true;
    for (int i = 0; i < 200; ++i)
    {
        auto block = makeNoise (256, 0.5f, i);
        processInPlace (engine, block);
        for (size_t s = 0; s < block.size(); ++s)
            finite = finite && std::isfinite (block.left[s]) && std::isfinite (block.right[s]);
    }
    // This is set only after all 200 blocks; each helper thread sees it at its next loop check.
    running = false;
    settings.join();
    meters.join();
    EXPECT_TRUE (finite);
}
