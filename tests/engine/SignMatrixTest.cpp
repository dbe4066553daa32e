#include "engine/SignMatrix.h"

#include <gtest/gtest.h>

// Column j of the matrix is its response to the unit vector j; entry (i, j) is -1 when i and j share an odd number of
// set bits.
TEST (SignMatrix, IsTheWalshHadamardMatrixInNaturalOrder)
{
    const std::array<const char*, 8> rows { "++++++++", "+-+-+-+-", "++--++--", "+--++--+",
                                             "++++----", "+-+--+-+", "++----++", "+--+-++-" };
    for (size_t j = 0; j < 8; ++j)
    {
        std::array<double, 8> values {};
        values[j] = 1.0;
        applySignMatrix (values);
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ (values[i], rows[i][j] == '+' ? 1.0 : -1.0) << "entry " << i << ", " << j;
    }
}

TEST (SignMatrix, SumsEachRowOfSignedInputs)
{
    std::array<double, 8> values { 1, 2, 4, 8, 16, 32, 64, 128 };
    applySignMatrix (values);
    EXPECT_EQ (values[0], 255.0);
    EXPECT_EQ (values[1], 1 - 2 + 4 - 8 + 16 - 32 + 64 - 128);
    EXPECT_EQ (values[7], 1 - 2 - 4 + 8 - 16 + 32 + 64 - 128);
}
