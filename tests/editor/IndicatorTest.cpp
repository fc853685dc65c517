// The panel's keys, lamps, displays, program-name strip and help window as a user meets
// them: painted into images, pressed with mouse events, and redrawn only when what they
// show has changed.

#include "EditorTestSupport.h"
#include "editor/Assets.h"
#include "editor/widgets/HelpPanel.h"
#include "editor/widgets/IndicatorRules.h"
#include "editor/widgets/Key.h"
#include "editor/widgets/Lamp.h"
#include "editor/widgets/SevenSeg.h"
#include "editor/widgets/TapeLabel.h"

#include <gtest/gtest.h>

using namespace editortest;
using namespace ol::ui;

namespace
{
// Sizes the component and makes it visible, since JUCE drops repaints of hidden components and the
// repaint counts below rely on them arriving.
template <typename C, typename... Args>
std::unique_ptr<C> shown (int w, int h, Args&&... args)
{
    auto c = std::make_unique<C> (std::forward<Args> (args)...);
    c->setSize (w, h);
    c->setVisible (true);
    return c;
}

// Alpha-weighted mean row of the ink in an image.
float inkCentreY (const juce::Image& image)
{
    double sum = 0.0, weight = 0.0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const double a = image.getPixelAt (x, y).getAlpha();
            sum += a * y;
            weight += a;
        }
    // An image with no ink at all gives -1 rather than dividing by zero.
    return weight > 0.0 ? (float) (sum / weight) : -1.0f;
}
} // namespace

TEST (Key, ActsOnThePressAndLooksPressedUntilTheRelease)
{
    auto key = shown<Key> (46, 46, "key_sq", ">", Palette::keyInk);
    int clicks = 0;
    key->onClick = [&] { ++clicks; };
    const auto up = render (*key);

    // The press and the release below come from the same mouse, so the release can be moved
    // anywhere without starting a new gesture.
    Mouse mouse { *key, { 23, 23 } };
    key->mouseDown (mouse.at ({ 23, 23 }));
    EXPECT_EQ (clicks, 1) << "on the press, not the release";
    EXPECT_TRUE (key->isPressed());
    EXPECT_FALSE (sameImage (render (*key), up)) << "the pressed key looks pressed";

    // The click has already fired on the press, so a release far off the key only lifts it again.
    key->mouseUp (mouse.at ({ 300, -80 }));  // released off the key
    EXPECT_EQ (clicks, 1) << "releasing outside neither cancels nor repeats it";
    EXPECT_FALSE (key->isPressed());
    EXPECT_TRUE (sameImage (render (*key), up));

    key->mouseDown (mouse.at ({ 23, 23 }));
    key->mouseUp (mouse.at ({ 23, 23 }));
    EXPECT_EQ (clicks, 2) << "once per press";

    // Clearing the callback must not stop the key from showing the press.
    key->onClick = nullptr;
    key->mouseDown (mouse.at ({ 23, 23 }));
    EXPECT_TRUE (key->isPressed()) << "a key with nothing to do still goes down";
}

TEST (Key, CaptionSinksOneUnitWithThePressAndSurvivesMissingImages)
{
    // No images under this name: only the caption is drawn.
    auto key = shown<Key> (72, 46, "no_such_key", "DICE", juce::Colours::black);
    key->captionSize = 9.5f;
    // The render is made at four times the size so a one-unit sink spans four pixels and can be
    // measured.
    constexpr float scale = 4.0f;

    const auto up = render (*key, scale);
    ASSERT_GT (inkBounds (up, up.getBounds()).getWidth(), 0) << "the caption is drawn without images";
    key->mouseDown (Mouse { *key, {} }.at ({}));
    const auto down = render (*key, scale);

    // The caption's ink centre moves down by one unit (4 pixels here), with 0.6 pixels of slack
    // for antialiasing.
    EXPECT_NEAR (inkCentreY (down) - inkCentreY (up), 1.0f * scale, 0.15f * scale);
    // 36 is half of the key's 72 width.
    EXPECT_NEAR (inkBounds (up, up.getBounds()).getCentreX(), 36.0f * scale, 1.0f * scale) << "centred";
}

TEST (Lamp, RedrawsOnlyChangesItCanShow)
{
    auto lamp = shown<Lamp> (26, 26);
    auto& repaints = RepaintCounter::install (*lamp);

    // The same sequence as the lamp rule: 0.51 is ignored and the stored level stays 0.5, 0 is
    // taken at once, and 0.015 from dark is not.
    lamp->setBrightness (0.5f);
    EXPECT_EQ (repaints.count, 1);
    lamp->setBrightness (0.51f);
    EXPECT_EQ (lamp->getBrightness(), 0.5f);
    EXPECT_EQ (repaints.count, 1) << "a change of 0.02 or less is not drawn";
    lamp->setBrightness (0.0f);
    EXPECT_EQ (lamp->getBrightness(), 0.0f);
    EXPECT_EQ (repaints.count, 2) << "dark at once";
    lamp->setBrightness (0.015f);
    EXPECT_EQ (lamp->getBrightness(), 0.0f);
    EXPECT_EQ (repaints.count, 2);
}

TEST (Lamp, LitLedGlowsOverTheDarkOne)
{
    auto lamp = shown<Lamp> (26, 26);
    const auto dark = render (*lamp);
    lamp->setBrightness (1.0f);
    const auto lit = render (*lamp);
    lamp->setBrightness (0.5f);
    const auto half = render (*lamp);

    // Pixel (13, 13) is the centre of the 26 x 26 lamp, where the LED sits.
    const auto brightness = [] (const juce::Image& im) { return im.getPixelAt (13, 13).getBrightness(); };
    EXPECT_GT (brightness (lit), brightness (half) + 0.05f);
    EXPECT_GT (brightness (half), brightness (dark) + 0.05f);
    EXPECT_GT (lit.getPixelAt (13, 13).getRed(), 200);
    EXPECT_GT (dark.getPixelAt (13, 13).getAlpha(), 200) << "the dark LED is drawn, not left out";
}

class SevenSegDisplay : public ::testing::Test
{
protected:
    static constexpr float scale = 2.0f;

    // Alpha at the middle of segment k of a cell, in the rendered image.
    static int segmentAlpha (const juce::Image& image, const SevenSeg& display, int cell, int k)
    {
        const auto g = rules::sevenSegGeometry ((float) display.getWidth(), (float) display.getHeight(), display.getDigits());
        const auto middle = rules::segmentLines (g, cell)[(size_t) k].getPointAlongLineProportionally (0.5f)
                                .transformedBy (rules::segmentShear (g.middle));
        return image.getPixelAt ((int) (middle.x * scale), (int) (middle.y * scale)).getAlpha();
    }

    static juce::String litPattern (SevenSeg& display)
    {
        const auto image = render (display, scale);
        juce::String pattern;
        for (int cell = 0; cell < display.getDigits(); ++cell)
        {
            if (cell > 0)
                pattern << " ";
            for (int k = 0; k < 7; ++k)
            {
                const int a = segmentAlpha (image, display, cell, k);
                // Anything neither clearly lit (over 200) nor a faint ghost (6 to 39) prints "?",
                // so a half-drawn or missing segment breaks the pattern.
                pattern << (a > 200 ? "#" : a > 5 && a < 40 ? "." : "?");
            }
        }
        return pattern;
    }
};

TEST_F (SevenSegDisplay, LightsTheDigitsSegmentsOverGhostSegments)
{
    auto display = shown<SevenSeg> (50, 34, 2);

    // Segments a to g of each cell: lit "#" or ghost ".".
    const struct { int value; const char* pattern; } cases[] = {
        { -1, "....... ......." },
        { 7, "....... ###...." },
        { 0, "....... ######." },
        { 37, "####..# ###...." },
        { 100, "######. ######." },
        { 88, "####### #######" },
    };
    for (const auto& c : cases)
    {
        display->setValue (c.value);
        EXPECT_EQ (litPattern (*display), c.pattern) << c.value;
    }

    auto tempo = shown<SevenSeg> (70, 34, 3);
    tempo->setValue (5);
    // On three cells 5 fills only the last cell: a, c, d, f and g.
    EXPECT_EQ (litPattern (*tempo), "....... ....... #.##.##");
}

TEST_F (SevenSegDisplay, RepaintsOnlyOnANewValueAndDrawsNothingWithoutCells)
{
    auto display = shown<SevenSeg> (50, 34, 2);
    auto& repaints = RepaintCounter::install (*display);
    // Setting the same value twice repaints once. Going to -1, which blanks every cell, is a new
    // value and repaints.
    display->setValue (12);
    display->setValue (12);
    EXPECT_EQ (repaints.count, 1);
    display->setValue (-1);
    EXPECT_EQ (repaints.count, 2);

    // A display with no cells draws no ink at all, not even ghost segments.
    auto none = shown<SevenSeg> (50, 34, 0);
    none->setValue (5);
    const auto image = render (*none);
    EXPECT_TRUE (inkBounds (image, image.getBounds(), 0).isEmpty());
}

TEST (TapeLabel, ShowsTheNameInUpperCaseAndOpensOnThePress)
{
    auto label = shown<TapeLabel> (200, 28);
    auto& repaints = RepaintCounter::install (*label);
    label->setText ("Init");
    label->setText ("Init");
    EXPECT_EQ (repaints.count, 1) << "the same name again is not redrawn";
    const auto mixed = render (*label);

    // A lower-case name and its upper-case form render the same pixels.
    label->setText ("INIT");
    EXPECT_TRUE (sameImage (render (*label), mixed));
    EXPECT_FALSE (inkBounds (mixed, mixed.getBounds()).isEmpty());

    int opened = 0;
    // Pressing with no callback set must do nothing; only the press after onClick is set counts.
    label->mouseDown (Mouse { *label, { 50, 14 } }.at ({ 50, 14 }));
    label->onClick = [&] { ++opened; };
    label->mouseDown (Mouse { *label, { 50, 14 } }.at ({ 50, 14 }));
    EXPECT_EQ (opened, 1);
}

TEST (TapeLabel, LongNamesAreSqueezedIntoTheStrip)
{
    auto label = shown<TapeLabel> (200, 28);
    for (const char* name : { "Stereo Split Sweep", "Stereo Split Sweep Of The Evening", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW" })
    {
        label->setText (name);
        const auto image = render (*label);
        const auto ink = inkBounds (image, image.getBounds());
        EXPECT_GE (ink.getX(), 10) << name;
        EXPECT_LE (ink.getRight(), 191) << name << ": inside the 10-unit margins, shadow included";
    }

    // A name a little too long fills the strip instead of losing its end.
    label->setText ("Stereo Split Sweep Of The Evening");
    const auto image = render (*label);
    // The long name's ink reaches past x 175, so it is squeezed to fit rather than cut short.
    EXPECT_GT (inkBounds (image, image.getBounds()).getRight(), 175);
}

TEST (HelpPanel, RepaintsOnlyWhenItsTextsChange)
{
    auto help = shown<HelpPanel> (298, 60);
    auto& repaints = RepaintCounter::install (*help);
    // Repeating the same title, value and sentence does not repaint; a change in any of them does,
    // as the new value shows.
    help->setContent ("CUTOFF", "1.2 KHZ", "Where the filter cuts.");
    help->setContent ("CUTOFF", "1.2 KHZ", "Where the filter cuts.");
    EXPECT_EQ (repaints.count, 1);
    help->setContent ("CUTOFF", "1.3 KHZ", "Where the filter cuts.");
    EXPECT_EQ (repaints.count, 2);
    EXPECT_EQ (help->getValue(), "1.3 KHZ");
}

TEST (HelpPanel, ValueSitsRightAndTheTitleTakesTheLineWithoutOne)
{
    auto help = shown<HelpPanel> (298, 60);
    const juce::String longTitle ("LANE 3 DESTINATION OF THE STEPS AND OF MORE STEPS");
    const juce::Rectangle<int> firstLine (0, 5, 298, 15), below (0, 21, 298, 34);

    help->setContent (longTitle, "120 BPM", "Host tempo. The sequencer follows it.");
    auto image = render (*help);
    // The value box scanned here starts at x 206, just right of where the title area ends (9 + 196
    // = 205).
    const auto value = inkBounds (image, { 206, 5, 92, 15 });
    EXPECT_GT (value.getRight(), 280) << "the value is right-aligned";
    EXPECT_LE (inkBounds (image, { 0, 5, 210, 15 }).getRight(), 206) << "the title leaves the value its 84 units";
    EXPECT_FALSE (inkBounds (image, below).isEmpty()) << "the sentence below";

    // With an empty value and sentence, the title can use the whole line and nothing is drawn
    // below it.
    help->setContent (longTitle, {}, {});
    image = render (*help);
    EXPECT_GT (inkBounds (image, firstLine).getRight(), 230) << "without a value the title uses the whole line";
    EXPECT_TRUE (inkBounds (image, below).isEmpty());
}
