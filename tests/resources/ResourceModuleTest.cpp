/*
 * Checks the generated resource module against the files it was built from. It covers the names
 * and file names in module order, each resource's bytes followed by a zero, the named arrays
 * against the lookup, and what the images, fonts and shaders contain. allResources is the one
 * table the tests walk, and expectedResources drops the preset document when its file is absent,
 * so counts and indices follow the files present. lookUp copies a resource into a MemoryBlock,
 * which stays empty when nothing is found, and decode turns a resource into an image through the
 * image cache.
 */
#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cstring>
#include <vector>

namespace
{
// One row of the table: the resource name, its source file name, and the pixel size an image must
// decode to.
struct Resource
{
    const char* name;
    const char* file;
    int width = 0, height = 0; // 0 for resources that are not images
};

// The module's resources in its order.
const Resource allResources[] {
    { "Beat_Ticks_png", "Beat_Ticks.png", 161, 143 },
    { "BPM_Off_png", "BPM_Off.png", 96, 64 },
    { "BPM_On_png", "BPM_On.png", 96, 64 },
    { "CrossFeed_Off_png", "CrossFeed_Off.png", 128, 112 },
    { "CrossFeed_On_png", "CrossFeed_On.png", 128, 112 },
    { "DoppioOneRegular_ttf", "DoppioOne-Regular.ttf" },
    { "Dry_Off_png", "Dry_Off.png", 72, 60 },
    { "Dry_On_png", "Dry_On.png", 72, 60 },
    { "Tarnwick_png", "Tarnwick.png", 1024, 1200 },
    { "LR_Cross_Off_png", "LR_Cross_Off.png", 128, 90 },
    { "LR_Cross_On_png", "LR_Cross_On.png", 128, 90 },
    { "MenuOff_png", "MenuOff.png", 128, 52 },
    { "MenuOn_png", "MenuOn.png", 128, 52 },
    { "Meter_png", "Meter.png", 18, 177 },
    { "Meter_Clipped_png", "Meter_Clipped.png", 18, 177 },
    { "NotoSansJPMedium_ttf", "NotoSansJP-Medium.ttf" },
    { "PresetDown_Off_png", "PresetDown_Off.png", 40, 40 },
    { "PresetDown_On_png", "PresetDown_On.png", 40, 40 },
    { "Presets_xml", "Presets.xml" },
    { "PresetUp_Off_png", "PresetUp_Off.png", 40, 40 },
    { "PresetUp_On_png", "PresetUp_On.png", 40, 40 },
    { "display_frag", "display.frag" },
    { "display_vert", "display.vert" },
};

juce::File sourceFile (const char* file)
{
    // Source files are read from the directory TARNWICK_RESOURCE_DIR names, so the bytes compare
    // with what the module was generated from.
    return juce::File (TARNWICK_RESOURCE_DIR).getChildFile (file);
}

// The factory preset document is written separately from the artwork; until it is in resources/ the module is
// built without it, and every other resource must still be there.
std::vector<Resource> expectedResources()
{
    std::vector<Resource> expected;

    // Every row is kept except the preset document when its file is missing, and the table's order
    // is kept, since namedResourceList is compared index by index.
    for (const auto& r : allResources)
        if (std::strcmp (r.file, "Presets.xml") != 0 || sourceFile (r.file).existsAsFile())
            expected.push_back (r);

    return expected;
}

// The copy holds exactly size bytes, without the trailing zero; an unknown name gives an empty
// block, which then compares unequal to any real resource.
juce::MemoryBlock lookUp (const char* name)
{
    int size = -1;
    const auto* data = BinaryData::getNamedResource (name, size);
    return data == nullptr ? juce::MemoryBlock() : juce::MemoryBlock (data, (size_t) size);
}

juce::Image decode (const char* name)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (name, size);
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace

TEST (ResourceModule, ListsEveryResourceInItsOrderWithItsFileName)
{
    const auto expected = expectedResources();
    // A count mismatch stops the test here, before the loop can index past either list.
    ASSERT_EQ (BinaryData::namedResourceListSize, (int) expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_STREQ (BinaryData::namedResourceList[i], expected[i].name);
        EXPECT_STREQ (BinaryData::originalFilenames[i], expected[i].file);
        // The file name is checked both straight from the array and through the name lookup, so
        // the two must agree.
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (expected[i].name), expected[i].file);
    }
}

TEST (ResourceModule, EveryResourceHoldsItsFileBytesFollowedByAZeroByte)
{
    for (const auto& r : expectedResources())
    {
        SCOPED_TRACE (r.name);
        juce::MemoryBlock fileBytes;
        // The source file must load; without it the byte comparison below would mean nothing.
        ASSERT_TRUE (sourceFile (r.file).loadFileAsData (fileBytes));

        int size = -1;
        const auto* data = BinaryData::getNamedResource (r.name, size);
        ASSERT_NE (data, nullptr);
        // The size must equal the file size exactly, which puts the zero byte just outside the
        // reported size.
        ASSERT_EQ ((size_t) size, fileBytes.getSize());
        EXPECT_EQ (std::memcmp (data, fileBytes.getData(), fileBytes.getSize()), 0);
        EXPECT_EQ (data[size], 0) << "a text resource must read as a zero-terminated string";
    }
}

TEST (ResourceModule, NamedArraysAreTheResourcesTheLookupFinds)
{
    // For these resources the named array and its size must hold the same bytes the lookup
    // returns.
    const std::pair<const char*, juce::MemoryBlock> direct[] {
        { "Tarnwick_png", juce::MemoryBlock (BinaryData::Tarnwick_png, (size_t) BinaryData::Tarnwick_pngSize) },
        { "Meter_png", juce::MemoryBlock (BinaryData::Meter_png, (size_t) BinaryData::Meter_pngSize) },
        { "Meter_Clipped_png",
          juce::MemoryBlock (BinaryData::Meter_Clipped_png, (size_t) BinaryData::Meter_Clipped_pngSize) },
        { "NotoSansJPMedium_ttf",
          juce::MemoryBlock (BinaryData::NotoSansJPMedium_ttf, (size_t) BinaryData::NotoSansJPMedium_ttfSize) },
        { "DoppioOneRegular_ttf",
          juce::MemoryBlock (BinaryData::DoppioOneRegular_ttf, (size_t) BinaryData::DoppioOneRegular_ttfSize) },
        { "display_vert", juce::MemoryBlock (BinaryData::display_vert, (size_t) BinaryData::display_vertSize) },
        { "display_frag", juce::MemoryBlock (BinaryData::display_frag, (size_t) BinaryData::display_fragSize) },
    };

    for (const auto& [name, bytes] : direct)
        EXPECT_TRUE (lookUp (name) == bytes) << name;
}

TEST (ResourceImages, EveryImageDecodesAtItsSize)
{
    for (const auto& r : expectedResources())
    {
        // Fonts, the preset document and shaders have width 0 and are skipped.
        if (r.width == 0)
            continue;

        SCOPED_TRACE (r.name);
        const auto image = decode (r.name);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), r.width);
        EXPECT_EQ (image.getHeight(), r.height);

        // The stream keeps its own copy because lookUp returns a temporary that ends with this
        // statement.
        juce::MemoryInputStream stream (lookUp (r.name), true);
        // canUnderstand reads the PNG signature, so each image must be stored as PNG, not merely
        // decode.
        EXPECT_TRUE (juce::PNGImageFormat().canUnderstand (stream));
    }
}

TEST (ResourceImages, MeterImagesAreEightBitRgbWithoutAlpha)
{
    // PNG header: 8-byte signature, IHDR length and tag, width, height, then bit depth and colour type (2 = RGB).
    for (const auto* name : { "Meter_png", "Meter_Clipped_png" })
    {
        const auto bytes = lookUp (name);
        ASSERT_GT (bytes.getSize(), 26u) << name;
        // The offsets add up as 8 signature + 4 length + 4 tag + 4 width + 4 height = 24 for the
        // bit depth, then 25 for the colour type.
        EXPECT_EQ ((int) (juce::uint8) bytes[24], 8) << name;
        EXPECT_EQ ((int) (juce::uint8) bytes[25], 2) << name;
        // The decoded image must agree with the header and carry no alpha.
        EXPECT_FALSE (decode (name).hasAlphaChannel()) << name;
    }
}

TEST (ResourceImages, EveryControlLooksDifferentWhenOn)
{
    const std::pair<const char*, const char*> pairs[] {
        { "BPM_Off_png", "BPM_On_png" },
        { "CrossFeed_Off_png", "CrossFeed_On_png" },
        { "Dry_Off_png", "Dry_On_png" },
        { "LR_Cross_Off_png", "LR_Cross_On_png" },
        { "MenuOff_png", "MenuOn_png" },
        { "PresetDown_Off_png", "PresetDown_On_png" },
        { "PresetUp_Off_png", "PresetUp_On_png" },
    };

    for (const auto& [off, on] : pairs)
    {
        const auto offImage = decode (off), onImage = decode (on);
        // Equal bounds let the loop below index both images with the same x and y.
        ASSERT_EQ (offImage.getBounds(), onImage.getBounds()) << off;

        // For the 40 by 40 preset buttons, for example, more than 160 of the 1600 pixels must
        // differ.
        int changed = 0;

        for (int y = 0; y < offImage.getHeight(); ++y)
            for (int x = 0; x < offImage.getWidth(); ++x)
                changed += offImage.getPixelAt (x, y) != onImage.getPixelAt (x, y) ? 1 : 0;

        // A visible change, not a stray pixel: at least a tenth of the image.
        EXPECT_GT (changed * 10, offImage.getWidth() * offImage.getHeight()) << off;
    }
}

TEST (ResourceFonts, FontsAreTrueTypeFilesOfTheirTypefaces)
{
    struct Font
    {
        const char* name;
        const char* family;
        const char* style;
        const char* sample;
    };

    // Noto Sans JP is there for Japanese program names as well as Latin text.
    const Font fonts[] {
        { "NotoSansJPMedium_ttf", "Noto Sans JP", "Medium", "Tarnwick \xe9\x9f\xb3" },
        { "DoppioOneRegular_ttf", "Doppio One", "Regular", "Tarnwick 4" },
    };

    for (const auto& font : fonts)
    {
        SCOPED_TRACE (font.name);
        const auto bytes = lookUp (font.name);
        ASSERT_GT (bytes.getSize(), 12u);
        // The first four bytes, read big-endian, hold the font's version field.
        EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes.getData()), 0x00010000u) << "TrueType outlines";

        // Loading from memory checks the family and style the file itself declares, whatever fonts
        // the system has installed.
        const auto typeface = juce::Typeface::createSystemTypefaceFor (bytes.getData(), bytes.getSize());
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), juce::String (font.family));
        EXPECT_EQ (typeface->getStyle(), juce::String (font.style));

        const auto text = juce::String::fromUTF8 (font.sample);

        // Each character of the sample except spaces must map to one glyph with a non-empty
        // outline, and a failure names its code point.
        for (auto c : text)
        {
            if (c == ' ')
                continue;

            juce::Array<int> glyphs;
            juce::Array<float> offsets;
            typeface->getGlyphPositions (juce::String::charToString (c), glyphs, offsets);
            ASSERT_EQ (glyphs.size(), 1);
            juce::Path outline;
            EXPECT_TRUE (typeface->getOutlineForGlyph (glyphs[0], outline) && ! outline.isEmpty())
                << "no glyph for U+" << juce::String::toHexString ((int) c);
        }
    }
}

TEST (ResourceShaders, ShaderFilesAreFramedAsRawStringLiterals)
{
    for (const auto* name : { "display_vert", "display_frag" })
    {
        SCOPED_TRACE (name);
        const auto text = lookUp (name).toString();

        // Each shader file must itself open a raw string literal.
        EXPECT_TRUE (text.startsWith ("R\"("));
        EXPECT_TRUE (text.endsWithChar ('\n')) << "the closing marker is followed by a line end";
        // Line ends after the closing marker are trimmed before the marker is checked.
        EXPECT_TRUE (text.trimCharactersAtEnd ("\r\n").endsWith (")\""));

        // The body is everything between the first opening marker and the last closing one.
        const auto body = text.fromFirstOccurrenceOf ("R\"(", false, false).upToLastOccurrenceOf (")\"", false, false);
        EXPECT_TRUE (body.contains ("void main"));
        EXPECT_FALSE (body.contains (")\"")) << "the text must not close the literal early";
    }
}
