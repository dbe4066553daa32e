#pragma once

#include <juce_core/juce_core.h>

// The help panel's texts, keyed by component name.
namespace HelpTexts
{
// The text for a component name (exact, case-sensitive match), or null when the name has none.
const char* find (const juce::String& componentName) noexcept;
} // namespace HelpTexts
