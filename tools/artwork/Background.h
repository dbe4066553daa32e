#pragma once

#include "KnobFace.h"
#include "Typefaces.h"

namespace artwork
{
// The editor body's 1024 by 1200 background: the whole instrument face beneath the controls. The echo-delay knob's
// scale is drawn in milliseconds or in beats; the background image carries the milliseconds.
juce::Image renderBackground (const Typefaces& type, EchoScale echoScale);
} // namespace artwork
