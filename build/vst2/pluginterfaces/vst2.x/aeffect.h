// VST2 interface for JUCE's VST2 client and host, taken from Debian's fst headers.
//
// Two of fst's structs are smaller than the ones VST2 hosts and JUCE allocate and fill, so JUCE would write past
// their ends; fst's declarations are renamed out of the way here and the structs declared again at full size:
// - VstSpeakerArrangement: fst has a flexible speakers[] array, JUCE sizes and fills eight inline speakers as soon
//   as a host exchanges speaker arrangements.
// - VstPinProperties: fst ends after shortLabel, hosts reserve 48 more bytes, and JUCE writes a ninth byte (the
//   terminating zero) after the eight of shortLabel when it names a channel.
//
// JUCE includes this file inside its own namespace, so it must not include any standard header itself.
#pragma once

#define FST2VST 1
#define FST_DONT_DEPRECATE_UNKNOWN 1
#define t_fstSpeakerArrangement t_fstFlexibleSpeakerArrangement
#define VstSpeakerArrangement FstFlexibleVstSpeakerArrangement
#define VstPinProperties FstShortVstPinProperties
#include <pluginterfaces/fst/fst.h>
#undef VstPinProperties
#undef VstSpeakerArrangement
#undef t_fstSpeakerArrangement

typedef struct VstSpeakerArrangement
{
    int type;
    int numChannels;
    t_fstSpeakerProperties speakers[8];
} VstSpeakerArrangement;

typedef struct VstPinProperties
{
    char label[64];
    int flags;
    int arrangementType;
    char shortLabel[8];
    char future[48];
} VstPinProperties;
