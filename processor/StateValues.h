#pragma once

#include "processor/ParameterIds.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

// What a state element holds, read without the processor. Host states, program files and factory programs are
// all read through here before anything is applied.
struct StateValues
{
    int uiHeight = 0;
    int currentProgram = 0;
    juce::String programName;

    // The stored normalised value of each parameter, in parameter order, held within 0..1; empty where the element
    // does not name the parameter.
    std::array<std::optional<float>, ParameterIds::inOrder.size()> parameters;
};

// Missing entries read as 0, an empty name and no stored value; text that is no number reads as 0.
StateValues readStateValues (const juce::XmlElement& xml);

