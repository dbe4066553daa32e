/*
 * Holds the display's geometry as a list of vertex buffers and draws them with the shader's
 * attributes. For each buffer, draw binds its vertex and index objects, points each present
 * attribute at its field in the interleaved DisplayVertex records, issues one indexed triangle
 * draw and then disables the attributes again. The GL context must be current and the display's
 * program in use.
 */
#include "editor/DisplayShape.h"

#include <cstddef>

using namespace juce::gl;

namespace
{
// OpenGL takes an attribute's offset into the bound array buffer as a pointer value, so the byte
// count is cast rather than pointing at memory.
const void* byteOffset (std::size_t offset)
{
    return reinterpret_cast<const void*> (offset);
}
} // namespace

DisplayShape::DisplayShape()
{
    vertexBuffers.add (new DisplayVertexBuffer());
}

void DisplayShape::draw (const DisplayAttributes& attributes) const
{
    // One whole vertex, 20 bytes, separates consecutive values of each attribute: position starts
    // at byte 0 and the texture coordinate at byte 12.
    constexpr auto stride = (GLsizei) sizeof (DisplayVertex);

    for (const auto* buffer : vertexBuffers)
    {
        glBindBuffer (GL_ARRAY_BUFFER, buffer->vertexBuffer);
        glBindBuffer (GL_ELEMENT_ARRAY_BUFFER, buffer->indexBuffer);

        if (attributes.position != nullptr)
        {
            glVertexAttribPointer (attributes.position->attributeID, 3, GL_FLOAT, GL_FALSE, stride,
                                   byteOffset (offsetof (DisplayVertex, position)));
            glEnableVertexAttribArray (attributes.position->attributeID);
        }

        if (attributes.textureCoordIn != nullptr)
        {
            glVertexAttribPointer (attributes.textureCoordIn->attributeID, 2, GL_FLOAT, GL_FALSE, stride,
                                   byteOffset (offsetof (DisplayVertex, textureCoord)));
            glEnableVertexAttribArray (attributes.textureCoordIn->attributeID);
        }

        // GL_UNSIGNED_INT matches the juce::uint32 indices; nullptr means offset 0 into the bound
        // element buffer.
        glDrawElements (GL_TRIANGLES, buffer->numIndices, GL_UNSIGNED_INT, nullptr);

        // Leaves the attribute arrays disabled, so later drawing in the same context does not read
        // through these pointers.
        if (attributes.position != nullptr)
            glDisableVertexAttribArray (attributes.position->attributeID);

        if (attributes.textureCoordIn != nullptr)
            glDisableVertexAttribArray (attributes.textureCoordIn->attributeID);
    }
}
