/*
 * Tests the lookup of embedded panel images: resourceNameHash; findImageData, which maps a name to
 * its bytes and byte count by hash alone; and loadImage, which decodes an image by base name
 * through a cache. The cases pin the hash arithmetic and check that each expected image is found
 * with its own hash and data. They also check that unknown names give null and a zero count, and
 * that colliding names are taken.
 */
#include "editor/Assets.h"
#include "ResourceNameHash.h"
#include "unit/PanelImageTable.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using ol::assets::findImageData;
using ol::assets::resourceNameHash;

struct HashCase
{
    const char* name;
    uint32_t hash;
};

TEST (ResourceNameHash, TakesEachByteAsSignedAndWrapsAt32Bits)
{
    // The hash is h × 31 plus each byte read as signed, wrapping at 32 bits; the empty name gives
    // 0.
    const HashCase cases[] = {
        { "face_png", 0x1DA04147u },
        { "led_on_png", 0x8705F07Du }, // -2029653891 as a signed value
        { "\xC3\xA9", 0xFFFFF846u },   // -61 x 31 - 87 = -1978
        { "", 0u },
    };

    for (const auto& c : cases)
        EXPECT_EQ (resourceNameHash (c.name), c.hash) << c.name;
}

TEST (FindImageData, FindsEveryPanelImageUnderItsOwnName)
{
    std::set<uint32_t> hashes;
    std::set<const char*> data;

    for (const auto& image : ol::test::expectedImages)
    {
        // Resource names are the base plus _png.
        const auto name = std::string (image.base) + "_png";
        int numBytes = -1;
        const char* bytes = findImageData (name.c_str(), numBytes);

        ASSERT_NE (bytes, nullptr) << name;
        EXPECT_GT (numBytes, 8) << name;
        hashes.insert (resourceNameHash (name.c_str()));
        data.insert (bytes);
    }

    // Equal set sizes mean no two images share a hash or a data pointer.
    EXPECT_EQ (hashes.size(), std::size (ol::test::expectedImages));
    EXPECT_EQ (data.size(), std::size (ol::test::expectedImages));
}

TEST (FindImageData, RefusesNamesItDoesNotHoldAndClearsTheCount)
{
    for (const char* name : { (const char*) nullptr, "", "face", "face.png", "nothing", "face_png_png", "\xff\xfe" })
    {
        // The count starts at 1234 so a refusal is seen to reset it to 0.
        int numBytes = 1234;
        EXPECT_EQ (findImageData (name, numBytes), nullptr) << (name == nullptr ? "(null)" : name);
        EXPECT_EQ (numBytes, 0);
    }
}

TEST (FindImageData, TheHashAloneDecides)
{
    int faceBytes = 0;
    const char* face = findImageData ("face_png", faceBytes);

    // "gB" and "j" followed by the byte 0xE5 (-27) weigh the same as "fa": 103 x 31 + 66 and
    // 106 x 31 - 27 are both 102 x 31 + 97. The second only collides with signed bytes.
    for (const char* twin : { "gBce_png", "j\xE5" "ce_png" })
    {
        int numBytes = 0;
        EXPECT_EQ (findImageData (twin, numBytes), face) << twin;
        EXPECT_EQ (numBytes, faceBytes);
    }
}

TEST (LoadImage, DecodesByBaseNameAndGivesNullForAnythingElse)
{
    const auto face = ol::ui::loadImage ("face");
    ASSERT_TRUE (face.isValid());
    EXPECT_EQ (face.getWidth(), 2720);
    EXPECT_EQ (face.getHeight(), 1600);

    // Loads share one decoded image through the cache.
    EXPECT_EQ (ol::ui::loadImage ("face").getPixelData(), face.getPixelData());

    // Only the exact base name loads; the resource name and a capitalised name give null.
    for (const char* name : { "nothing", "", "face_png", "Face" })
        EXPECT_FALSE (ol::ui::loadImage (name).isValid()) << name;
}
} // namespace
