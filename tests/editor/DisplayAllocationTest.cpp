#include "editor/DisplayUniformValues.h"
#include "tests/editor/DisplayTestSupport.h"
#include "tests/editor/ParameterlessState.h"
#include "tests/engine/AllocationCounter.h"
#include "tests/support/DisplayFrameCapture.h"

#include <gtest/gtest.h>

using namespace DisplayTestSupport;

// The software renderer allocates inside its own draw calls, so a whole frame is measured where it draws nothing:
// the display's own per-frame work is the time step, the parameter reads and the GL calls themselves.
TEST (DisplayAllocation, FrameTimeStepAllocatesNothing)
{
    TarnwickAudioProcessor processor;
    setAnimation (processor, true);
    DisplayWindow window (processor, 32, 16, withManualClock ("not a shader"));
    auto& panel = window.panel;
    ASSERT_TRUE (captureDisplayFrame (panel, 4, 4).isValid());

    int allocations = -1;
    juce::OpenGLContext::getContextAttachedTo (panel)->executeOnGLThread (
        [&] (juce::OpenGLContext&)
        {
            allocationCounter::start();

            for (int i = 0; i < 10; ++i)
            {
                manualClockNow += 20;
                panel.renderOpenGL();
            }

            allocations = allocationCounter::stop();
        },
        true);

    EXPECT_EQ (allocations, 0);
    EXPECT_GT (panel.getDisplayTime(), 0.0);
}

TEST (DisplayAllocation, ParameterReadsAllocateNothing)
{
    TarnwickAudioProcessor processor;
    ParameterlessState bare;

    for (auto* parameters : { &processor.parameters, &bare.parameters })
    {
        allocationCounter::start();
        const auto values = DisplayUniformValues::fromParameters (*parameters);
        EXPECT_EQ (allocationCounter::stop(), 0);
        EXPECT_GT (values.decaySpread.x, 0.0f);
    }
}
