/*
 * Checks that DisplayUniformValues::fromParameters turns each picture parameter's plain value into
 * its uniform, and that a state lacking the parameters gives fixed defaults.
 */
#include "editor/DisplayUniformValues.h"
#include "tests/editor/ParameterlessState.h"
#include "tests/processor/ProcessorTestSupport.h"

#include <gtest/gtest.h>

using ProcessorTestSupport::setPlain;

TEST (DisplayUniformValues, FollowTheParameters)
{
    using V = DisplayUniformValues;

    // read picks the one uniform component a case checks; within is the allowed error, wider where
    // the expected value is rounded, as 0.3848 with 1e-4.
    struct Case
    {
        const char* parameterID;
        float plainValue;
        float (*read) (const V&);
        float expected, within;
    };

    // Each expected value differs from the default for a parameter the state lacks, so a failed lookup shows.
    const Case cases[] {
        { ParameterIds::decay, 120.0f, [] (const V& v) { return v.decaySpread.x; }, 1.5f, 1.0e-6f },
        { ParameterIds::decay, 4.0f, [] (const V& v) { return v.decaySpread.x; }, 0.3848f, 1.0e-4f },
        { ParameterIds::decay, 0.1f, [] (const V& v) { return v.decaySpread.x; }, 0.08799f, 1.0e-5f },
        { ParameterIds::spread, 0.25f, [] (const V& v) { return v.decaySpread.y; }, 0.25f, 1.0e-6f },
        { ParameterIds::lowCut, 11500.0f, [] (const V& v) { return v.filters.x; }, 0.5f, 1.0e-6f },
        { ParameterIds::highCut, 23000.0f, [] (const V& v) { return v.filters.y; }, 1.0f, 1.0e-6f },
        { ParameterIds::lowDamp, 0.3f, [] (const V& v) { return v.dampingLH.x; }, 0.3f, 1.0e-6f },
        { ParameterIds::highDamp, 0.7f, [] (const V& v) { return v.dampingLH.y; }, 0.7f, 1.0e-6f },
        { ParameterIds::inputDelay, 1000.0f, [] (const V& v) { return v.delay; }, 0.5f, 1.0e-6f },
        { ParameterIds::inputDelay, 250.0f, [] (const V& v) { return v.delay; }, 0.25f, 1.0e-6f },
    };

    // One processor for every case: each case sets only its own parameter, so earlier cases'
    // values stay in place while later cases run.
    TarnwickAudioProcessor processor;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.parameterID) + " " + juce::String (c.plainValue));
        setPlain (processor, c.parameterID, c.plainValue);
        // Values are built afresh from the parameters after each change, so every case sees its
        // own setting.
        EXPECT_NEAR (c.read (DisplayUniformValues::fromParameters (processor.parameters)), c.expected, c.within);
    }
}

TEST (DisplayUniformValues, ParametersTheStateLacksTakeTheirDefaults)
{
    // A state without the parameters, so each lookup fails and the defaults come through.
    ParameterlessState bare;
    const auto values = DisplayUniformValues::fromParameters (bare.parameters);

    EXPECT_EQ (values.decaySpread, juce::Point<float> (0.5f, 0.5f));
    // The filter defaults are 0 and 0.2, not both zero, so a mix-up between the low and high
    // fields would show.
    EXPECT_EQ (values.filters, juce::Point<float> (0.0f, 0.2f));
    EXPECT_EQ (values.dampingLH, juce::Point<float> (0.0f, 0.0f));
    EXPECT_EQ (values.delay, 0.0f);
}
