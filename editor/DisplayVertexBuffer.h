#pragma once

#include "editor/DisplayVertex.h"

#include <juce_opengl/juce_opengl.h>

#include <vector>

// The quad that covers the whole display, uploaded once as static vertex and index buffers. Built, used and
// destroyed on the render thread with the context active.
class DisplayVertexBuffer
{
public:
    DisplayVertexBuffer();
    ~DisplayVertexBuffer();

    // Appends the quad's four corners, (0, 0) texture coordinate at the top left, and its two triangles.
    static void createQuad (std::vector<DisplayVertex>& vertices, std::vector<juce::uint32>& indices);

    juce::uint32 vertexBuffer = 0;
    juce::uint32 indexBuffer = 0;
    int numIndices = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DisplayVertexBuffer)
};
