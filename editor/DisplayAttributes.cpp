/*
 * Looks up the display program's vertex attributes by name once, keeping a handle only for each
 * name the linked program reports.
 */
#include "editor/DisplayAttributes.h"

#include "editor/DisplayHandle.h"

namespace
{
std::unique_ptr<juce::OpenGLShaderProgram::Attribute> attributeIfPresent (juce::OpenGLShaderProgram& program,
                                                                          const char* name)
{
    // glGetAttribLocation returns -1 for a name the linked program lacks, which handleIfPresent
    // turns into an empty pointer.
    return handleIfPresent<juce::OpenGLShaderProgram::Attribute> (
        program, name, juce::gl::glGetAttribLocation (program.getProgramID(), name));
}
} // namespace

DisplayAttributes::DisplayAttributes (juce::OpenGLShaderProgram& program)
    : position (attributeIfPresent (program, "position")),
      textureCoordIn (attributeIfPresent (program, "textureCoordIn"))
{
}
