#pragma once

#include "editor/DisplayAttributes.h"
#include "editor/DisplayVertexBuffer.h"

#include <juce_opengl/juce_opengl.h>

// The display's geometry: one vertex buffer holding the full-screen quad. Render thread only.
class DisplayShape
{
public:
    DisplayShape();

    // Draws every vertex buffer with the attributes that exist, leaving them disabled afterwards.
    void draw (const DisplayAttributes& attributes) const;

    juce::OwnedArray<DisplayVertexBuffer> vertexBuffers;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DisplayShape)
};
