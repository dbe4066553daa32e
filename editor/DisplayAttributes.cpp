#include "editor/DisplayAttributes.h"

namespace
{
std::unique_ptr<juce::OpenGLShaderProgram::Attribute> attributeIfPresent (juce::OpenGLShaderProgram& program,
                                                                          const char* name)
{
    if (juce::gl::glGetAttribLocation (program.getProgramID(), name) < 0)
        return {};

    return std::make_unique<juce::OpenGLShaderProgram::Attribute> (program, name);
}
} // namespace

DisplayAttributes::DisplayAttributes (juce::OpenGLShaderProgram& program)
    : position (attributeIfPresent (program, "position")),
      textureCoordIn (attributeIfPresent (program, "textureCoordIn"))
{
}
