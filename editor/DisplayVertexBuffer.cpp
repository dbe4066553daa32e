/*
 * Creates one full-screen quad in GPU memory. The constructor builds the vertices and indices in
 * CPU vectors, uploads them into a new array buffer and a new element buffer, and records the
 * index count that draw needs. The destructor deletes both buffers. The GL context must be current
 * on the calling thread for both.
 */
#include "editor/DisplayVertexBuffer.h"

using namespace juce::gl;

DisplayVertexBuffer::DisplayVertexBuffer()
{
    glGenBuffers (1, &vertexBuffer);
    // Binding first matters: glBufferData fills whichever buffer is bound to the target.
    glBindBuffer (GL_ARRAY_BUFFER, vertexBuffer);

    std::vector<DisplayVertex> vertices;
    std::vector<juce::uint32> indices;
    createQuad (vertices, indices);

    glBufferData (GL_ARRAY_BUFFER, (GLsizeiptr) (vertices.size() * sizeof (DisplayVertex)), vertices.data(),
                  GL_STATIC_DRAW);

    // Six indices for the single quad; DisplayShape::draw passes this count to glDrawElements.
    numIndices = (int) indices.size();

    glGenBuffers (1, &indexBuffer);
    glBindBuffer (GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData (GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr) (indices.size() * sizeof (juce::uint32)), indices.data(),
                  GL_STATIC_DRAW);
}

DisplayVertexBuffer::~DisplayVertexBuffer()
{
    glDeleteBuffers (1, &vertexBuffer);
    glDeleteBuffers (1, &indexBuffer);
}

void DisplayVertexBuffer::createQuad (std::vector<DisplayVertex>& vertices, std::vector<juce::uint32>& indices)
{
    // Offsetting by the current size lets several quads share one pair of vectors; with empty
    // vectors, first is 0.
    const auto first = (juce::uint32) vertices.size();

    vertices.push_back ({ { -1.0f, 1.0f, 1.0f }, { 0.0f, 0.0f } });  // top left
    vertices.push_back ({ { 1.0f, 1.0f, 1.0f }, { 1.0f, 0.0f } });   // top right
    vertices.push_back ({ { 1.0f, -1.0f, 1.0f }, { 1.0f, 1.0f } });  // bottom right
    vertices.push_back ({ { -1.0f, -1.0f, 1.0f }, { 0.0f, 1.0f } }); // bottom left

    // Two triangles, top left, top right, bottom right and then bottom right, bottom left, top
    // left, both with the same winding.
    for (const juce::uint32 corner : { 0u, 1u, 2u, 2u, 3u, 0u })
        indices.push_back (first + corner);
}
