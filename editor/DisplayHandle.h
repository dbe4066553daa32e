#pragma once

#include <juce_opengl/juce_opengl.h>

#include <memory>

// A handle of a linked program (an attribute or a uniform), made only when the program has the name: the location
// the driver gives for it is 0 or more.
template <typename Handle>
std::unique_ptr<Handle> handleIfPresent (juce::OpenGLShaderProgram& program, const char* name, int location)
{
    if (location < 0)
        return {};

    return std::make_unique<Handle> (program, name);
}
