#include "editor/DisplayAttributes.h"
#include "editor/DisplayShaderTexts.h"
#include "editor/DisplayUniforms.h"
#include "tests/editor/DisplayTestSupport.h"
#include "tests/support/DisplayFrameCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

using namespace DisplayTestSupport;

namespace
{
constexpr int windowWidth = 32, windowHeight = 16;

// The display time after frames at these gaps in milliseconds, with animation on throughout.
double timeAfter (std::initializer_list<juce::uint32> gaps)
{
    double time = 0.0;

    for (auto gap : gaps)
        time += (double) std::min (gap, 50u) * (double) 0.001f;

    return time;
}

// One frame through the display's own render path; small, since only its time matters here.
void renderFrame (MainPanel& panel)
{
    ASSERT_TRUE (captureDisplayFrame (panel, 4, 4).isValid());
}

// Runs f on the display's GL thread with its context active, and waits for it.
template <typename Function>
void onGLThread (MainPanel& panel, Function&& f)
{
    auto* context = juce::OpenGLContext::getContextAttachedTo (panel);
    ASSERT_NE (context, nullptr);
    context->executeOnGLThread ([&] (juce::OpenGLContext&) { f(); }, true);
}

int programsHeldBy (MainPanel& panel)
{
    int programs = -1;
    onGLThread (panel, [&] { programs = panel.getNumShaderPrograms(); });
    return programs;
}

bool everyPixelHasAlpha (const juce::Image& image, juce::uint8 alpha)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != alpha)
                return false;

    return true;
}
} // namespace

TEST (DisplayComponent, CostsNoContextUntilShownOnTheDesktop)
{
    TarnwickAudioProcessor processor;
    MainPanel panel (processor);
    panel.setBounds (0, 0, windowWidth, windowHeight);

    EXPECT_EQ (juce::OpenGLContext::getContextAttachedTo (panel), nullptr);
    EXPECT_EQ (panel.getDisplayTime(), 0.0);
}

TEST (DisplayComponent, FirstFrameAdvancesTheTimeByAtMostOneStepSinceConstruction)
{
    struct Case
    {
        juce::uint32 contextDelay;
        double expectedTime;
    };

    // However long the context takes to come up, the first frame counts at most 50 ms.
    for (const auto& c : { Case { 20, timeAfter ({ 20 }) }, Case { 30000, timeAfter ({ 50 }) } })
    {
        SCOPED_TRACE (c.contextDelay);
        TarnwickAudioProcessor processor;
        setAnimation (processor, true);
        DisplayWindow window (processor, windowWidth, windowHeight, withManualClock(), false);

        manualClockNow += c.contextDelay;
        window.show();
        renderFrame (window.panel);

        EXPECT_DOUBLE_EQ (window.panel.getDisplayTime(), c.expectedTime);
    }
}

TEST (DisplayComponent, TimeFollowsTheClockInCappedStepsOnlyWhileAnimated)
{
    TarnwickAudioProcessor processor;
    setAnimation (processor, true);
    DisplayWindow window (processor, windowWidth, windowHeight, withManualClock());
    auto& panel = window.panel;
    renderFrame (panel);
    ASSERT_EQ (panel.getDisplayTime(), 0.0);

    // A ten-second gap counts as one step; frames 20 ms apart count fully.
    manualClockNow += 10000;
    renderFrame (panel);
    manualClockNow += 20;
    renderFrame (panel);
    EXPECT_DOUBLE_EQ (panel.getDisplayTime(), timeAfter ({ 10000, 20 }));

    // Frozen while animation is off, however much time passes and however many frames are drawn.
    setAnimation (processor, false);

    for (int i = 0; i < 3; ++i)
    {
        manualClockNow += 5000;
        renderFrame (panel);
    }

    EXPECT_DOUBLE_EQ (panel.getDisplayTime(), timeAfter ({ 10000, 20 }));

    // The counter was still followed, so switching on again continues without a jump.
    setAnimation (processor, true);
    manualClockNow += 20;
    renderFrame (panel);
    EXPECT_DOUBLE_EQ (panel.getDisplayTime(), timeAfter ({ 10000, 20, 20 }));

    // Across the counter's wrap the true elapsed time counts.
    manualClockNow = 0xfffffff0u;
    renderFrame (panel);
    manualClockNow = 0x10u;
    renderFrame (panel);
    EXPECT_DOUBLE_EQ (panel.getDisplayTime(), timeAfter ({ 10000, 20, 20, 50, 32 }));

    // While animated, the display's own timer asks for frames: the time moves without any frame asked for here.
    manualClockNow += 30;
    EXPECT_TRUE (runMessagesUntil ([&] { return panel.getDisplayTime() > timeAfter ({ 10000, 20, 20, 50, 32 }); }));
    EXPECT_DOUBLE_EQ (panel.getDisplayTime(), timeAfter ({ 10000, 20, 20, 50, 32, 30 }));
}

TEST (DisplayComponent, ProgramLinksWithEveryHandleButClipped)
{
    TarnwickAudioProcessor processor;
    setAnimation (processor, false);
    DisplayWindow window (processor, windowWidth, windowHeight, withManualClock());

    bool linked = false;
    juce::StringArray present, absent;

    onGLThread (window.panel, [&]
    {
        auto* context = juce::OpenGLContext::getCurrentContext();
        juce::OpenGLShaderProgram program (*context);
        linked = program.addVertexShader (juce::OpenGLHelpers::translateVertexShaderToV3 (DisplayShaderTexts::vertex))
                 && program.addFragmentShader (
                     juce::OpenGLHelpers::translateFragmentShaderToV3 (DisplayShaderTexts::fragment))
                 && program.link();

        if (! linked)
            return;

        const DisplayAttributes attributes (program);
        const DisplayUniforms uniforms (program);
        const std::pair<const char*, bool> handles[] {
            { "position", attributes.position != nullptr },
            { "textureCoordIn", attributes.textureCoordIn != nullptr },
            { "clipped", uniforms.clipped != nullptr },
            { "ticker", uniforms.ticker != nullptr },
            { "decaySpread", uniforms.decaySpread != nullptr },
            { "filters", uniforms.filters != nullptr },
            { "dampingLH", uniforms.dampingLH != nullptr },
            { "delay", uniforms.delay != nullptr },
        };

        for (const auto& [name, exists] : handles)
            (exists ? present : absent).add (name);
    });

    ASSERT_TRUE (linked);
    EXPECT_EQ (present.joinIntoString (" "), "position textureCoordIn ticker decaySpread filters dampingLH delay");
    EXPECT_EQ (absent.joinIntoString (" "), "clipped");
    EXPECT_EQ (programsHeldBy (window.panel), 1);
    EXPECT_TRUE (everyPixelHasAlpha (captureDisplayFrame (window.panel, 8, 4), 255));
}

TEST (DisplayComponent, FragmentTextThatFailsLeavesTheDisplayEmptyAndTheRestWorking)
{
    TarnwickAudioProcessor processor;
    setAnimation (processor, true);
    DisplayWindow window (processor, windowWidth, windowHeight,
                          withManualClock ("void main() { gl_FragColor = vec4 (1.0) }"));
    auto& panel = window.panel;

    // Nothing is drawn over the cleared frame, and no program is kept.
    EXPECT_TRUE (everyPixelHasAlpha (captureDisplayFrame (panel, 8, 4), 0));
    EXPECT_EQ (programsHeldBy (panel), 0);

    // Frames still run on the display's timer and move the time.
    manualClockNow += 20;
    EXPECT_TRUE (runMessagesUntil ([&] { return panel.getDisplayTime() > 0.0; }));

    // The help panel over it still works.
    panel.infoPanel.showHelpFor ("parDecay");
    panel.infoPanel.setVisible (true);
    EXPECT_TRUE (panel.infoPanel.isVisible());
    runMessagesFor (100);
}

TEST (DisplayComponent, ReopenedContextBuildsOneProgramAndKeepsTheTime)
{
    TarnwickAudioProcessor processor;
    setAnimation (processor, true);
    DisplayWindow window (processor, windowWidth, windowHeight, withManualClock());
    auto& panel = window.panel;

    manualClockNow += 10000;
    renderFrame (panel);
    ASSERT_EQ (programsHeldBy (panel), 1);

    // Hiding the window closes the context, showing it creates a new one.
    window.setVisible (false);
    EXPECT_EQ (juce::OpenGLContext::getContextAttachedTo (panel), nullptr);
    window.setVisible (true);

    renderFrame (panel);
    EXPECT_EQ (programsHeldBy (panel), 1);
    EXPECT_DOUBLE_EQ (panel.getDisplayTime(), timeAfter ({ 10000 }));

    manualClockNow += 20;
    renderFrame (panel);
    EXPECT_DOUBLE_EQ (panel.getDisplayTime(), timeAfter ({ 10000, 20 }));
    EXPECT_TRUE (everyPixelHasAlpha (captureDisplayFrame (panel, 8, 4), 255));
}
