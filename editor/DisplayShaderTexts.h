#pragma once

// The display's vertex and fragment shader texts, in the older GLSL style that the framework translates for the
// context's version. The same texts are embedded as the resources display_vert and display_frag.
namespace DisplayShaderTexts
{
extern const char* const vertex;
extern const char* const fragment;
} // namespace DisplayShaderTexts
