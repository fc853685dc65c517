/*
 * Checks that each of the three font makers returns its embedded typeface at the requested height.
 * It also checks that every character the panel prints has a real outline in each font. The table
 * pairs each maker with the family and style its typeface must report.
 */
#include "editor/Assets.h"

#include <gtest/gtest.h>

namespace
{
struct FontCase
{
    const char* maker;
    juce::Font (*make) (float);
    const char* family;
    const char* style;
};

const FontCase fontCases[] = {
    { "uiFont", ol::ui::uiFont, "Roboto Condensed", "Medium" },
    { "boldFont", ol::ui::boldFont, "Roboto Condensed", "Bold" },
    { "monoFont", ol::ui::monoFont, "JetBrains Mono", "Bold" },
};

TEST (PanelFonts, EachMakerUsesItsEmbeddedTypefaceAtTheGivenHeight)
{
    for (const auto& f : fontCases)
    {
        SCOPED_TRACE (f.maker);
        const auto font = f.make (9.2f);
        EXPECT_FLOAT_EQ (font.getHeight(), 9.2f);

        const auto typeface = font.getTypefacePtr();
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), f.family);
        EXPECT_EQ (typeface->getStyle(), f.style);
    }
}

TEST (PanelFonts, EveryGlyphThePanelPrintsIsInEachFont)
{
    // All printable ASCII (captions, values, help sentences, "<", ">", "/", "+", "-", ":",
    // "%", "#", ".") and the middle dot of the subtitle and the hint line.
    juce::String glyphs;

    // Starts just past the space, because a space has no outline; its width is checked at the end
    // instead.
    for (juce::juce_wchar c = 0x21; c <= 0x7e; ++c)
        glyphs << juce::String::charToString (c);

    glyphs << juce::String::charToString (0x00b7);

    for (const auto& f : fontCases)
    {
        SCOPED_TRACE (f.maker);
        const auto typeface = f.make (12.0f).getTypefacePtr();

        // A character the font lacks comes out as its "missing" glyph.
        juce::Path missing;
        // This character is taken as one the fonts do not define, so its outline serves as the
        // reference for a missing glyph.
        typeface->getOutlineForGlyph (0xe000, missing);

        for (auto c : glyphs)
        {
            juce::Path outline;
            typeface->getOutlineForGlyph ((int) c, outline);
            EXPECT_FALSE (outline.isEmpty()) << juce::String::charToString (c);
            // A glyph fails if it is empty or draws exactly the same path as that missing-glyph
            // reference.
            EXPECT_FALSE (outline == missing) << juce::String::charToString (c);
        }

        EXPECT_GT (f.make (12.0f).getStringWidthFloat (" "), 0.0f);
    }
}
} // namespace
