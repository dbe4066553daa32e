#include "editor/MainPanel.h"

#include "editor/DisplayShaderTexts.h"
#include "editor/DisplayUniformValues.h"
#include "editor/WindowVisibility.h"
#include "processor/TarnwickAudioProcessor.h"

using namespace juce::gl;

namespace
{
// A component name without a help text: applies the help font and leaves the panel empty and hidden.
const char* const nameWithoutHelp = "";

// The animation's frame period, which is also how soon a window seen again is drawn.
constexpr int framePeriodMs = 50;
} // namespace

MainPanel::MainPanel (TarnwickAudioProcessor& p) : MainPanel (p, TestOverrides {}) {}

MainPanel::MainPanel (TarnwickAudioProcessor& p, TestOverrides overrides)
    : processor (p),
      fragmentShaderOverride (overrides.fragmentShaderText),
      millisecondCounter (overrides.millisecondCounter != nullptr ? overrides.millisecondCounter
                                                                  : &juce::Time::getMillisecondCounter),
      lastTime (millisecondCounter())
{
    openGLContext.setOpenGLVersionRequired (juce::OpenGLContext::openGL3_2);

    addAndMakeVisible (infoPanel);
    infoPanel.showHelpFor (nameWithoutHelp);
    infoPanel.setBounds (24, 24, 928, 354);
    infoPanel.setVisible (false);
    infoPanel.setInterceptsMouseClicks (false, false);
    infoPanel.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xc0000020));

    // No native context exists until the framework shows this component on a desktop window.
    openGLContext.setRenderer (this);
    openGLContext.attachTo (*this);
    openGLContext.setContinuousRepainting (false);
    openGLContext.setSwapInterval (0);
}

MainPanel::~MainPanel()
{
    // Closes the context, which releases the GL objects with the context active, before any member goes.
    openGLContext.detach();
}

void MainPanel::newOpenGLContextCreated()
{
    createShaders();
    // The framework sets its own interval while it creates the context.
    openGLContext.setSwapInterval (0);
    startTimer (framePeriodMs);
}

void MainPanel::createShaders()
{
    vertexShader = DisplayShaderTexts::vertex;
    fragmentShader = fragmentShaderOverride != nullptr ? fragmentShaderOverride : DisplayShaderTexts::fragment;

    auto program = std::make_unique<juce::OpenGLShaderProgram> (openGLContext);

    if (! program->addVertexShader (juce::OpenGLHelpers::translateVertexShaderToV3 (vertexShader))
        || ! program->addFragmentShader (juce::OpenGLHelpers::translateFragmentShaderToV3 (fragmentShader))
        || ! program->link())
        return;

    program->use();
    auto& linked = *shaders.add (std::move (program));
    shape = std::make_unique<DisplayShape>();
    attributes = std::make_unique<DisplayAttributes> (linked);
    uniforms = std::make_unique<DisplayUniforms> (linked);
}

void MainPanel::renderOpenGL()
{
    // Unsigned arithmetic keeps the difference right across a wrap of the counter.
    const auto now = millisecondCounter();
    const auto elapsed = (juce::uint32) (now - lastTime);
    lastTime = now;

    // A long gap (a slow context start, a hidden window) moves the picture on by one step only.
    if (processor.animateDisplay.load (std::memory_order_relaxed))
        ticker.store (ticker.load (std::memory_order_relaxed) + (double) juce::jmin (elapsed, 50u) * (double) 0.001f,
                      std::memory_order_relaxed);

    if (shaders.isEmpty())
        return;

    glEnable (GL_BLEND);
    glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    shaders.getFirst()->use();
    uniforms->set ((float) ticker.load (std::memory_order_relaxed),
                   DisplayUniformValues::fromParameters (processor.parameters));
    shape->draw (*attributes);

    glBindBuffer (GL_ARRAY_BUFFER, 0);
    glBindBuffer (GL_ELEMENT_ARRAY_BUFFER, 0);
}

void MainPanel::openGLContextClosing()
{
    shaders.clear();
    shape.reset();
    attributes.reset();
    uniforms.reset();
}

void MainPanel::timerCallback()
{
    // A host may hide our window by hiding its own window around it. The framework does not notice, and the
    // window system tells only whoever listens to the host's window, so no event reaches us; frames for a window
    // no one sees would only take the host's processor time. The animation stops, and a light watch polls for the
    // window's return at the animation's own period: one question to the window system, on the message thread
    // where both timers run, and no frame.
    if (! WindowVisibility::canBeSeen (*this))
    {
        windowSeen = nullptr;
        stopTimer();
        visibilityWatch.startTimer (framePeriodMs);
        return;
    }

    repaintWindowIfNewlySeen();

    if (processor.animateDisplay.load (std::memory_order_relaxed))
        repaint();
}

void MainPanel::requestFrame()
{
    // While the window cannot be seen, the frame waits for the watch, which draws the settings of that moment.
    if (WindowVisibility::canBeSeen (*this))
        repaint();
}

void MainPanel::resumeOnceSeen()
{
    if (! WindowVisibility::canBeSeen (*this))
        return;

    visibilityWatch.stopTimer();
    repaintWindowIfNewlySeen();
    // The settings may have changed while hidden: draw now. After the long gap the display time moves on by one
    // step only.
    repaint();
    startTimer (framePeriodMs);
}

void MainPanel::repaintWindowIfNewlySeen()
{
    // The window system keeps nothing drawn into a window that cannot be seen, and should expose the window when it
    // can be seen again; a host has been seen to show the window with no exposure that reached the framework, which
    // left the face unpainted around the display (drawn by its own context) until the mouse moved. So the first
    // time the timers find a window seen, and each time it is seen again after they found it hidden, the whole
    // window is painted once. A new window counts as never seen: its first paint may have been made before its host
    // showed it, and it may be seen already by the first tick. Repainting the window draws no frame of the display.
    auto* peer = getPeer();
    auto* window = peer != nullptr ? peer->getNativeHandle() : nullptr;

    if (window == windowSeen)
        return;

    windowSeen = window;
    getTopLevelComponent()->repaint();
}
