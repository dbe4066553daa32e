#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Program files: the state element as an XML document. A file the user picks is outside input, read only through
// the same guard as host state blocks.
namespace ProgramFile
{
// Far above any real program file (about 2 KB); anything larger is refused without being read whole.
inline constexpr juce::int64 maximumBytes = 1 << 20;

// The file's root element, or none when the file is missing, not a regular file, too large, unreadable, hostile
// or not XML.
std::unique_ptr<juce::XmlElement> read (const juce::File& file);

// Writes the element as a document beside the target and then moves it into place, so that a failed write never
// leaves a half-written file where a good one stood. False when nothing was saved.
bool write (const juce::XmlElement& element, const juce::File& file);
} // namespace ProgramFile
