#pragma once

#include <juce_opengl/juce_opengl.h>

#include <memory>

// The vertex attribute handles of the display's program; a handle is empty when the program lacks that name.
class DisplayAttributes
{
public:
    explicit DisplayAttributes (juce::OpenGLShaderProgram& program);

    std::unique_ptr<juce::OpenGLShaderProgram::Attribute> position;
    std::unique_ptr<juce::OpenGLShaderProgram::Attribute> textureCoordIn;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DisplayAttributes)
};
