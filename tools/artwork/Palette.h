#pragma once

#include <juce_graphics/juce_graphics.h>

// The one palette of the instrument face: charcoal panels, warm off-white engraving, amber lamps and light
// spun-aluminium knob faces, on which the editor's dark pointers stand out.
namespace artwork::palette
{
inline const juce::Colour panelTop { 0xff2a2c31 };
inline const juce::Colour panelBottom { 0xff1f2024 };
inline const juce::Colour recess { 0xff1a1b1e };
inline const juce::Colour recessShadow { 0xff0c0d0e };
inline const juce::Colour recessHighlight { 0xff3a3d43 };
inline const juce::Colour engraving { 0xffe8e2d4 };
inline const juce::Colour engravingShadow { 0xff08090a };
inline const juce::Colour scaleText { 0xffa7a193 };
inline const juce::Colour scaleTick { 0xffc9c2b1 };
inline const juce::Colour accent { 0xffe9a23b };
inline const juce::Colour lampOn { 0xffffb640 };
inline const juce::Colour lampGlow { 0xffff9a1e };
inline const juce::Colour lampOff { 0xff3a2816 };
inline const juce::Colour keyTop { 0xff41444b };
inline const juce::Colour keyBottom { 0xff2b2d32 };
inline const juce::Colour keyEdge { 0xff09090a };
inline const juce::Colour keyHighlight { 0xff60646c };
inline const juce::Colour knobFace { 0xffd8d4ca };
inline const juce::Colour knobRim { 0xff8c8880 };
inline const juce::Colour screen { 0xff050607 };
inline const juce::Colour screenGrid { 0xff0e1419 };
inline const juce::Colour field { 0xffe3e3d7 }; // the category box's own background colour
} // namespace artwork::palette
