// VST2 interface for JUCE's VST2 client and host, taken from Debian's fst headers.
//
// fst declares VstSpeakerArrangement with a flexible speakers[] array, but JUCE sizes and fills it with eight
// inline speakers (the layout every VST2 host uses). Left as it is, JUCE writes past the end of the allocation as
// soon as a host exchanges speaker arrangements. fst's own declaration is renamed out of the way here and the
// struct is declared again with the inline array.
//
// JUCE includes this file inside its own namespace, so it must not include any standard header itself.
#pragma once

#define FST2VST 1
#define FST_DONT_DEPRECATE_UNKNOWN 1
#define t_fstSpeakerArrangement t_fstFlexibleSpeakerArrangement
#define VstSpeakerArrangement FstFlexibleVstSpeakerArrangement
#include <pluginterfaces/fst/fst.h>
#undef VstSpeakerArrangement
#undef t_fstSpeakerArrangement

typedef struct VstSpeakerArrangement
{
    int type;
    int numChannels;
    t_fstSpeakerProperties speakers[8];
} VstSpeakerArrangement;
