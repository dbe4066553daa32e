#pragma once

#include "editor/DisplayAttributes.h"
#include "editor/DisplayShape.h"
#include "editor/DisplayUniforms.h"
#include "editor/InfoPanel.h"

#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <memory>

class TarnwickAudioProcessor;

// The animated display: a picture of the current settings drawn by a fragment shader on the render thread of its
// own OpenGL context, with the help panel as a child drawn over it.
class MainPanel : public juce::Component,
                  public juce::OpenGLRenderer,
                  public juce::Timer
{
public:
    explicit MainPanel (TarnwickAudioProcessor& processor);

    // Replacements that exist for tests: a millisecond counter to stand in for the system's, and a fragment text to
    // compile in place of the display's own. A null member keeps the normal one.
    struct TestOverrides
    {
        juce::uint32 (*millisecondCounter)() = nullptr;
        const char* fragmentShaderText = nullptr;
    };
    MainPanel (TarnwickAudioProcessor& processor, TestOverrides overrides);

    ~MainPanel() override;

    void newOpenGLContextCreated() override;
    void renderOpenGL() override;
    void openGLContextClosing() override;
    void timerCallback() override;

    // Asks for a frame with the current settings: now while the window can be seen, otherwise as soon as it can be
    // seen again. The editor body's way to show a change.
    void requestFrame();

    // The display time in seconds; readable from any thread.
    double getDisplayTime() const noexcept { return ticker.load (std::memory_order_relaxed); }
    // Linked programs held; render thread only.
    int getNumShaderPrograms() const noexcept { return shaders.size(); }

private:
    // While the window cannot be seen, this light timer stands in for the animation timer: it only asks the window
    // system whether the window can be seen again, and draws nothing.
    class VisibilityWatch : public juce::Timer
    {
    public:
        explicit VisibilityWatch (MainPanel& p) : panel (p) {}
        void timerCallback() override { panel.resumeOnceSeen(); }

    private:
        MainPanel& panel;
    };

    void createShaders();
    void resumeOnceSeen();
    void repaintWindowIfNewlySeen();

    const char* vertexShader = nullptr;
    const char* fragmentShader = nullptr;
    TarnwickAudioProcessor& processor;
    const char* const fragmentShaderOverride;
    juce::uint32 (*const millisecondCounter)();
    juce::uint32 lastTime;
    // Written by the render thread only; atomic so that it can be read elsewhere.
    std::atomic<double> ticker { 0.0 };

public:
    InfoPanel infoPanel;

private:
    juce::OpenGLContext openGLContext;
    juce::OwnedArray<juce::OpenGLShaderProgram> shaders;
    std::unique_ptr<DisplayShape> shape;
    std::unique_ptr<DisplayAttributes> attributes;
    std::unique_ptr<DisplayUniforms> uniforms;
    VisibilityWatch visibilityWatch { *this };
    // The native window that the timers last found seen, null while none is; message thread only.
    void* windowSeen = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainPanel)
};
