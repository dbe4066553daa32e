#pragma once

// One vertex of the display's quad as the GPU reads it: position x, y, z, then texture coordinate u, v, packed.
struct DisplayVertex
{
    float position[3];
    float textureCoord[2];
};

static_assert (sizeof (DisplayVertex) == 20, "the vertex buffer's stride and offsets assume a packed 20-byte record");
