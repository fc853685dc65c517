// The help sentences: one for every key the panel hands out, each readable in full in the
// help panel's sentence area, drawn the way the help panel draws it.

#include "editor/Assets.h"
#include "editor/HelpTexts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const char* const helpKeys[] = {
    "cutoff", "res", "drive", "circuit", "typeA", "spacing", "resB", "bOn", "typeB", "routing",
    "fA", "fD", "fS", "fR", "aA", "aD", "aS", "aR", "fAmt", "vca", "trigSrc", "sens", "accent",
    "follow", "laneDest", "laneDepth", "laneSteps", "laneRate", "laneSwing", "laneSmooth",
    "laneGate", "laneTrigF", "laneTrigA", "dir", "lfoRate", "lfoDepth", "lfoSync", "lfo2Rate",
    "lfo2Depth", "lfo2Sync", "shape", "to", "quant", "key", "scale", "drift", "mix", "out",
    "edit", "page", "dice", "lane", "keys", "layer0", "layer1", "layer2", "layer3", "layer4",
    "layer5", "tape", "prev", "next", "save", "scope", "vu", "tempo",
};

// The help panel's sentence area at its 298 x 60 size: up to three lines of uiFont 11 in
// (9, 21, 280, 34), squeezed to no less than 85 % of the natural width.
const juce::Rectangle<float> sentenceArea { 9.0f, 21.0f, 280.0f, 34.0f };
constexpr int sentenceLines = 3;
constexpr float sentenceMinScale = 0.85f;

// Lays the sentence out as drawFittedText does and tells whether it reads in full: every
// character there (no ellipsis in their place), lines broken only at blanks or after a
// hyphen, at most three lines, all inside the area.
testing::AssertionResult fitsTheSentenceArea (const juce::String& sentence)
{
    const auto font = ol::ui::uiFont (11.0f);

    juce::GlyphArrangement fitted;
    fitted.addFittedText (font, sentence, sentenceArea.getX(), sentenceArea.getY(), sentenceArea.getWidth(),
                          sentenceArea.getHeight(), juce::Justification::topLeft, sentenceLines, sentenceMinScale);

    // The lines as laid out, by baseline; the blanks where they break are dropped.
    juce::StringArray lines;
    float lastBaseline = -1.0f;
    for (int i = 0; i < fitted.getNumGlyphs(); ++i)
    {
        const auto& g = fitted.getGlyph (i);
        if (lines.isEmpty() || std::abs (g.getBaselineY() - lastBaseline) > 1.0f)
            lines.add ({});
        lastBaseline = g.getBaselineY();
        lines.set (lines.size() - 1, lines[lines.size() - 1] + juce::String::charToString (g.getCharacter()));
    }

    juce::String rejoined;
    for (const auto& line : lines)
        rejoined << (rejoined.isEmpty() || rejoined.endsWithChar ('-') ? "" : " ") << line;

    const auto box = fitted.getBoundingBox (0, -1, true);

    if (rejoined != sentence.trim())
        return testing::AssertionFailure() << "reads \"" << lines.joinIntoString (" / ") << "\"";
    if (lines.size() > sentenceLines)
        return testing::AssertionFailure() << lines.size() << " lines";
    if (! sentenceArea.expanded (0.5f).contains (box))
        return testing::AssertionFailure() << "spills out to " << box.toString();
    return testing::AssertionSuccess();
}
} // namespace

TEST (HelpTexts, EveryKeyHasASentenceThatFitsTheHelpPanel)
{
    for (const auto* key : helpKeys)
    {
        const juce::String sentence (ol::ui::helpText (key));
        EXPECT_TRUE (sentence.isNotEmpty()) << key;
        EXPECT_TRUE (fitsTheSentenceArea (sentence)) << key << ": " << sentence;
    }

    EXPECT_TRUE (fitsTheSentenceArea (ol::ui::defaultHelpSentence));

    // The measure itself: a fourth line's worth, or one word wider than the area, does not fit.
    const juce::String cutoff (ol::ui::helpText ("cutoff"));
    EXPECT_FALSE (fitsTheSentenceArea (cutoff + " " + cutoff + " " + cutoff));
    EXPECT_FALSE (fitsTheSentenceArea ("Short. " + juce::String::repeatedString ("W", 80)));
}

TEST (HelpTexts, SentencesAreTheirKeysOwnAndUnknownKeysHaveNone)
{
    EXPECT_STREQ (ol::ui::helpText ("prev"), "Previous factory program.");
    EXPECT_STREQ (ol::ui::helpText ("layer3"), "RATCHET: repeats the step 1 to 4 times inside its slot.");
    EXPECT_STREQ (ol::ui::helpText ("out"), ol::ui::helpText ("vu"));
    EXPECT_STREQ (ol::ui::helpText ("lfoSync"), ol::ui::helpText ("lfo2Sync"));

    // Exact keys only: a wrong case, a stray blank or a layer beyond the sixth find nothing.
    for (const auto* key : { "", "Cutoff", "cutoff ", "layer6", "layer", "help" })
    {
        ASSERT_NE (ol::ui::helpText (key), nullptr) << key;
        EXPECT_STREQ (ol::ui::helpText (key), "") << key;
    }
}
