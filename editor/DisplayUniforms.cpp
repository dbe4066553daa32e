/*
 * Finds the display program's uniforms by name once, keeping an empty handle for each name the
 * linked program lacks. set then writes one frame's values into the handles that exist. It writes
 * into the program currently in use, so it must run after that program is bound and before
 * drawing.
 */
#include "editor/DisplayUniforms.h"

#include "editor/DisplayHandle.h"

namespace
{
std::unique_ptr<juce::OpenGLShaderProgram::Uniform> uniformIfPresent (juce::OpenGLShaderProgram& program,
                                                                      const char* name)
{
    // glGetUniformLocation returns -1 for a name that is absent from or unused in the linked
    // program.
    return handleIfPresent<juce::OpenGLShaderProgram::Uniform> (
        program, name, juce::gl::glGetUniformLocation (program.getProgramID(), name));
}
} // namespace

DisplayUniforms::DisplayUniforms (juce::OpenGLShaderProgram& program)
    : clipped (uniformIfPresent (program, "clipped")),
      ticker (uniformIfPresent (program, "ticker")),
      decaySpread (uniformIfPresent (program, "decaySpread")),
      filters (uniformIfPresent (program, "filters")),
      dampingLH (uniformIfPresent (program, "dampingLH")),
      delay (uniformIfPresent (program, "delay"))
{
}

void DisplayUniforms::set (float displayTime, const DisplayUniformValues& values) const
{
    // clipped is always written as 0 here.
    if (clipped != nullptr)
        clipped->set (0.0f);

    // ticker gets the display time exactly as passed, unscaled.
    if (ticker != nullptr)
        ticker->set (displayTime);

    // Paired values go to two-component uniforms, x first.
    if (decaySpread != nullptr)
        decaySpread->set (values.decaySpread.x, values.decaySpread.y);

    if (filters != nullptr)
        filters->set (values.filters.x, values.filters.y);

    if (dampingLH != nullptr)
        dampingLH->set (values.dampingLH.x, values.dampingLH.y);

    if (delay != nullptr)
        delay->set (values.delay);
}
