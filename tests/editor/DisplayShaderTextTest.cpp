#include "editor/DisplayShaderTexts.h"

#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace
{
// The text between the raw-string markers of a shader resource, with line ends as single line feeds.
juce::String unframed (const char* data, int size)
{
    const auto text = juce::String::fromUTF8 (data, size).replace ("\r\n", "\n");
    return text.fromFirstOccurrenceOf ("R\"(", false, false).upToLastOccurrenceOf (")\"", false, false);
}
} // namespace

TEST (DisplayShaderTexts, EmbeddedResourcesHoldTheTextsTheDisplayCompiles)
{
    EXPECT_EQ (unframed (BinaryData::display_vert, BinaryData::display_vertSize),
               juce::String (DisplayShaderTexts::vertex));
    EXPECT_EQ (unframed (BinaryData::display_frag, BinaryData::display_fragSize),
               juce::String (DisplayShaderTexts::fragment));
}

