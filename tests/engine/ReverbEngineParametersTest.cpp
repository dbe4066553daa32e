/*
 * Checks which source the engine reads: once a spread change is applied, decay, input delay and
 * damping are recomputed from the processor's raw parameter values, not from the last setter
 * calls. prepare and reset also take the spread from its raw value and leave the change pending
 * until process runs.
 */
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// log2 of 0.001, so exp2 of it times a ratio is 0.001 raised to that ratio.
constexpr double log2OfOneThousandth = -9.965784284662087;
}

// When the lengths change, the settings that depend on them are taken again from the processor's raw values.
TEST (ReverbEngineParameters, SpreadUpdateReappliesDecayInputDelayAndDampingFromTheRawValues)
{
    EngineUnderTest fixture;
    auto& engine = fixture.engine;
    engine.prepare (44100.0);
    setRawParameter (fixture.processor, "parDecay", 2.0f, { 0.1f, 120.0f });
    setRawParameter (fixture.processor, "parTarnDelay", 10.0f, { 0.0f, 1000.0f, 1.0f });
    setRawParameter (fixture.processor, "parHighDamp", 0.25f, { 0.0f, 1.0f });
    setRawParameter (fixture.processor, "parLowDamp", 0.75f, { 0.0f, 1.0f });
    // These setter values differ from the raw ones, so the checks below show which source the
    // engine used.
    engine.setDecay (50.0);
    engine.setInputDelay (0.0);
    engine.setHighDamping (0.0);
    engine.setLowDamping (0.0);

    // The values as the parameters hold them, after their own conversions.
    const auto raw = [&] (const char* identifier)
    { return static_cast<double> (fixture.processor.parameters.getRawParameterValue (identifier)->load()); };
    const double decay = raw ("parDecay");
    const double highT = (1.0 - raw ("parHighDamp")) * (1.0 - raw ("parHighDamp"));
    const double lowT = (1.0 - raw ("parLowDamp")) * (1.0 - raw ("parLowDamp"));
    ASSERT_NEAR (decay, 2.0, 1e-5);

    engine.setSpread (0.3);
    // An empty block is enough for process to apply the pending spread change.
    engine.process (nullptr, nullptr, 0);

    // 10 ms at 44100 Hz is 441 frames, and the ring holds one more.
    EXPECT_EQ (engine.getInputDelay().size, 442);
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE (i);
        const auto& line = engine.getLine (i);
        const double length = line.lengths.load().right;
        EXPECT_DOUBLE_EQ (line.decayGain.load().right, std::pow (0.01, length / (44100.0 * decay)) / std::sqrt (8.0));
        EXPECT_DOUBLE_EQ (line.highDampCoefficient.load().right,
                          std::exp2 (log2OfOneThousandth * length / (44100.0 * 20.0 * highT)));
        EXPECT_DOUBLE_EQ (line.lowDampCoefficient.load().right,
                          1.0 - std::exp2 (log2OfOneThousandth * length / (44100.0 * 200.0 * lowT)));
    }
}

TEST (ReverbEngineParameters, ResetAndPrepareTakeTheSpreadFromItsRawValue)
{
    EngineUnderTest fixture;
    auto& engine = fixture.engine;
    setRawParameter (fixture.processor, "parSpread", 0.25f, { 0.0f, 1.0f });

    engine.prepare (44100.0);
    EXPECT_EQ (engine.getSpread(), 0.25);
    EXPECT_TRUE (engine.isSpreadChangePending());

    engine.setSpread (0.9);
    engine.process (nullptr, nullptr, 0);
    ASSERT_FALSE (engine.isSpreadChangePending());

    engine.reset();
    EXPECT_EQ (engine.getSpread(), 0.25);
    EXPECT_TRUE (engine.isSpreadChangePending());
}
