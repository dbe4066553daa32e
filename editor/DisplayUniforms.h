#pragma once

#include "editor/DisplayUniformValues.h"

#include <juce_opengl/juce_opengl.h>

#include <memory>

// The uniform handles of the display's program; a handle is empty when the program lacks that name.
class DisplayUniforms
{
public:
    explicit DisplayUniforms (juce::OpenGLShaderProgram& program);

    // Sets every uniform that exists, for the program in use.
    void set (float displayTime, const DisplayUniformValues& values) const;

    std::unique_ptr<juce::OpenGLShaderProgram::Uniform> clipped;
    std::unique_ptr<juce::OpenGLShaderProgram::Uniform> ticker;
    std::unique_ptr<juce::OpenGLShaderProgram::Uniform> decaySpread;
    std::unique_ptr<juce::OpenGLShaderProgram::Uniform> filters;
    std::unique_ptr<juce::OpenGLShaderProgram::Uniform> dampingLH;
    std::unique_ptr<juce::OpenGLShaderProgram::Uniform> delay;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DisplayUniforms)
};
