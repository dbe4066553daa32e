#include <BinaryData.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace
{
// The name hash the lookup is specified by: h = 31 h + c over the name's bytes taken as signed 8-bit values,
// wrapping at 32 bits.
std::uint32_t nameHash (const char* name)
{
    std::uint32_t h = 0;

    for (const auto* c = name; *c != 0; ++c)
        h = 31u * h + (std::uint32_t) (std::int32_t) (signed char) *c;

    return h;
}
} // namespace

TEST (ResourceLookup, HashIsTheSignedPolynomialOfThirtyOne)
{
    EXPECT_EQ (nameHash ("Meter_png"), 1066123347u);
    EXPECT_EQ (nameHash ("abc"), 96354u);
}

TEST (ResourceLookup, FindsAResourceByTheHashOfItsNameAlone)
{
    // Names that share the hash of "Meter_png" get the meter image: the lookup compares hashes, not names. The last
    // one only collides when its byte 0xE9 counts as -23, as a signed byte.
    for (const auto* name : { "Meter_png", "NFter_png", "Q\xe9ter_png" })
    {
        SCOPED_TRACE (name);
        ASSERT_EQ (nameHash (name), nameHash ("Meter_png"));

        int size = -1;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), BinaryData::Meter_png);
        EXPECT_EQ (size, BinaryData::Meter_pngSize);
    }

    int size = -1;
    EXPECT_EQ (BinaryData::getNamedResource ("DoppioOneRegular_ttf", size), BinaryData::DoppioOneRegular_ttf);
    EXPECT_EQ (size, BinaryData::DoppioOneRegular_ttfSize);
}

TEST (ResourceLookup, UnknownNullOrEmptyNamesFindNothing)
{
    // A file name is not a resource name, and names are case-sensitive.
    for (const auto* name : { "Meter.png", "meter_png", "Meter_png ", "", static_cast<const char*> (nullptr) })
    {
        SCOPED_TRACE (name == nullptr ? "null" : name);
        int size = 123;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), nullptr);
        EXPECT_EQ (size, 0);
    }
}

TEST (ResourceLookup, OriginalFileNameComparesWholeNames)
{
    EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename ("DoppioOneRegular_ttf"), "DoppioOne-Regular.ttf");
    EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename ("display_frag"), "display.frag");

    // Unlike the data lookup, a name with the same hash finds nothing here.
    for (const auto* name : { "NFter_png", "Meter.png", "" })
        EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename (name), nullptr) << name;
}
