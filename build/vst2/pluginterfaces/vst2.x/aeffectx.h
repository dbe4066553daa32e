// Everything lives in aeffect.h; JUCE includes both names.
#pragma once
#include "aeffect.h"
