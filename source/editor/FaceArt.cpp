// The panel's printing, drawn once per panel into an image at twice the design size:
// title, rules, section boxes, every scale, legend and caption, the step editor's marks,
// the hint line and the VU scale. Nothing here depends on a parameter or the processor.

#include "editor/Assets.h"
#include "editor/FaceArtGeometry.h"
#include "editor/Panel.h"

namespace ol::ui
{
namespace
{
using namespace faceart;
using juce::Justification;
using Rect = juce::Rectangle<float>;

// Every printed mark uses cream at one of three opacities: text strongest at 0.9, ticks at 0.75,
// and box outlines and the hint faintest at 0.62.
const juce::Colour textColour = Palette::cream.withAlpha (0.9f);
const juce::Colour boxColour = Palette::cream.withAlpha (0.62f);
const juce::Colour markColour = Palette::cream.withAlpha (0.75f);
const juce::Colour hintColour = Palette::cream.withAlpha (0.62f);
const juce::Colour vuInk (0xff1c1a17);
const juce::Colour vuRed (0xffb3261a);

juce::String withMiddleDot (const char* before, const char* after)
{
    // Three blanks either side of U+00B7, spelled in UTF-8.
    return juce::String (before) + juce::String::fromUTF8 ("   \xc2\xb7   ") + juce::String (after);
}

// Empty text returns before any font is set, so the context keeps whatever font it had.
void print (juce::Graphics& g, const PrintedText& t)
{
    if (t.text.isEmpty())
        return;

    g.setFont (t.bold ? boldFont (t.height) : uiFont (t.height));

    // Zero kerning takes the plain drawText path. drawTextKerned puts the font back afterwards, so
    // either branch leaves the chosen font set.
    if (t.kerning != 0.0f)
        drawTextKerned (g, t.text, t.area, t.justification, t.kerning);
    else
        g.drawText (t.text, t.area, t.justification, false);
}

void fillTriangle (juce::Graphics& g, const std::array<juce::Point<float>, 3>& corners)
{
    juce::Path p;
    p.addTriangle (corners[0], corners[1], corners[2]);
    g.fillPath (p);
}

// Measures the bounding box of the laid-out glyphs, so the font's extra kerning is counted. The
// huge maximum width keeps the line from ever being curtailed.
float titleWidth (const juce::Font& font, const juce::String& title)
{
    juce::GlyphArrangement glyphs;
    glyphs.addCurtailedLineOfText (font, title, 0.0f, 0.0f, 1.0e10f, false);
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}

void drawSectionBoxes (juce::Graphics& g)
{
    // One font for every title, kerning included, so titleWidth measures exactly the spacing that
    // drawText later prints.
    const auto font = boldFont (12.5f).withExtraKerningFactor (0.2f);

    for (const auto& section : panelSections)
    {
        const float tw = titleWidth (font, section.title);
        g.setColour (boxColour);
        // The outline is open where the title sits, and the gap comes from the measured width.
        // Butt caps keep the stroke ends from reaching into the gap.
        g.strokePath (sectionOutline (section, tw), juce::PathStrokeType (0.9f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        g.setColour (textColour);
        g.setFont (font);
        g.drawText (section.title, sectionTitleArea (section, tw), Justification::centredLeft, false);
    }
}

void drawKnobScale (juce::Graphics& g, const ControlSpec& knob)
{
    // Eleven positions, 0 to 10. knobTick decides for each one whether it is a line or the bipolar
    // centre triangle.
    for (int i = 0; i <= 10; ++i)
    {
        const auto tick = knobTick (knob, i);
        if (tick.isTriangle)
            fillTriangle (g, tick.corners);
        else
            g.drawLine (tick.line, tick.thickness);
    }

    for (const auto& text : knobTexts (knob))
        print (g, text);
}

void drawSelectorScale (juce::Graphics& g, const ControlSpec& selector)
{
    for (const auto& position : selectorLabels (selector))
    {
        // A dot 2.4 units across, centred on the point selectorLabels gives. It is drawn in the
        // colour the caller set.
        g.fillEllipse (position.dot.x - 1.2f, position.dot.y - 1.2f, 2.4f, 2.4f);
        print (g, position.label);
    }

    print (g, selectorCaption (selector));
}

void drawFaderScale (juce::Graphics& g, const ControlSpec& fader)
{
    for (int i = 0; i <= 10; ++i)
        g.fillRect (faderTick (fader, i));

    print (g, faderCaption (fader));
}

void drawControlPrinting (juce::Graphics& g)
{
    for (const auto& spec : controlTable)
    {
        // Reset for each control; every branch below draws in it, including the selector dots.
        g.setColour (textColour);

        switch (spec.kind)
        {
            case knobL:
            case knobM:
            case knobS:   drawKnobScale (g, spec); break;
            case selL:    drawSelectorScale (g, spec); break;
            case toggle2:
            case toggle3: for (const auto& t : toggleTexts (spec)) print (g, t); break;
            case fader:   drawFaderScale (g, spec); break;
            // Other control kinds get no printed scale here.
            default:      break;
        }
    }
}

void drawGroupLabel (juce::Graphics& g, juce::Colour text, const juce::String& label, float x1, float x2, float y)
{
    // groupLabel returns both the caption box and the underline, which reaches 10 units past x1
    // and x2.
    const auto placed = groupLabel (label, x1, x2, y);
    g.setColour (text);
    print (g, placed.text);
    g.setColour (Palette::orange);
    g.fillRect (placed.underline);
}

void drawWindowCaption (juce::Graphics& g, juce::Colour text, Box window, const char* caption, bool above)
{
    g.setColour (text);
    print (g, windowCaption (window, caption, above));
}

void drawStepMarkings (juce::Graphics& g)
{
    g.setColour (markColour);
    // Five marks per column, at quarters of the slider travel. stepSliderMark makes the even ones
    // longer.
    for (int column = 0; column < stepColumns; ++column)
        for (int i = 0; i <= 4; ++i)
            g.fillRect (stepSliderMark (column, i));

    // One bracket per four columns. Integer division drops columns beyond the last full group.
    for (int group = 0; group < stepColumns / 4; ++group)
    {
        const auto bracket = stepGroup (group);
        g.setColour (Palette::orange);
        for (const auto& bar : bracket.bars)
            g.fillRect (bar);
        g.setColour (textColour);
        print (g, bracket.number);
    }
}

void drawVuScale (juce::Graphics& g)
{
    // The save state removes the clip again afterwards. Meanwhile, the arcs and labels are cut to
    // the meter window.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (vuMeterBox.x, vuMeterBox.y, vuMeterBox.w, vuMeterBox.h);

    const auto pivot = vuPivot();
    // The scale is split at the 0 dB angle. A thin arc runs from -33 degrees up to the 0 dB mark,
    // and a thick red band runs from there to +33. vuAngle uses the same clockwise-from-up sweep,
    // so the ticks land on the arcs.
    const float zero = juce::degreesToRadians (vuAngle (0.0f));
    const float end = juce::degreesToRadians (33.0f);

    juce::Path scale, redBand;
    scale.addCentredArc (pivot.x, pivot.y, 68.0f, 68.0f, 0.0f, -end, zero, true);
    redBand.addCentredArc (pivot.x, pivot.y, 69.2f, 69.2f, 0.0f, zero, end, true);
    g.setColour (vuInk);
    g.strokePath (scale, juce::PathStrokeType (0.9f));
    g.setColour (vuRed);
    g.strokePath (redBand, juce::PathStrokeType (3.0f));

    g.setFont (uiFont (6.8f));
    for (const auto& mark : vuMarks)
    {
        const float a = vuAngle (mark.level);
        // Marks above 0 dB are red, matching the band.
        g.setColour (mark.level > 0.0f ? vuRed : vuInk);
        // Each tick runs from the arc at radius 68 out to 73.5. Its label is centred at radius 79
        // in a 16 x 8 box.
        g.drawLine ({ pointAt (pivot, 68.0f, a), pointAt (pivot, 73.5f, a) }, 0.9f);
        const auto p = pointAt (pivot, 79.0f, a);
        g.drawText (mark.label, Rect (p.x - 8.0f, p.y - 4.0f, 16.0f, 8.0f), Justification::centred, false);
    }

    g.setColour (vuInk);
    print (g, { "VU", { 1238.0f, 754.0f, 28.0f, 11.0f }, Justification::centred, 0.0f, 9.5f, true });
}

// Texts at fixed places: the title block, the labels over the top displays and the
// legends of the lane and step sections.
void drawFixedTexts (juce::Graphics& g)
{
    g.setColour (textColour);
    print (g, { "ORLUNE", { 54.0f, 15.0f, 260.0f, 36.0f }, Justification::centredLeft, 0.34f, 31.0f, true });
    print (g, { withMiddleDot ("SEQUENTIAL FILTER", "MODEL Q8"), { 56.0f, 52.0f, 340.0f, 13.0f }, Justification::centredLeft, 0.22f, 9.2f });

    g.setColour (Palette::orange);
    // A double rule under the title block: a 1.6-unit bar and a 0.6-unit hairline, with 1.8 units
    // between them.
    g.fillRect (Rect (48.0f, 75.0f, 1264.0f, 1.6f));
    g.fillRect (Rect (48.0f, 78.4f, 1264.0f, 0.6f));

    g.setColour (textColour);
    // The explicit pair type on the first element fixes the list's element type, so the others can
    // be written as plain braces.
    for (const auto& [text, area] : { std::pair<const char*, Rect> { "PROGRAM", { 412.0f, 12.0f, 98.0f, 11.0f } },
                                      { "TEMPO", { 1134.0f, 12.0f, 118.0f, 11.0f } },
                                      { "POWER", { 1254.0f, 57.0f, 60.0f, 11.0f } } })
        print (g, { text, area, Justification::centred, 0.16f, 9.0f });
}

void drawLegends (juce::Graphics& g)
{
    drawGroupLabel (g, textColour, "FILTER", 980.0f, 1070.0f, 124.0f);
    drawGroupLabel (g, textColour, "AMP", 1122.0f, 1212.0f, 124.0f);
    drawGroupLabel (g, textColour, "LFO 1", 992.0f, 1292.0f, 424.0f);
    drawGroupLabel (g, textColour, "LFO 2", 992.0f, 1292.0f, 532.0f);

    drawWindowCaption (g, textColour, lfo1ShapeBox, "SHAPE", true);
    drawWindowCaption (g, textColour, lfo1DestBox, "TO", true);
    drawWindowCaption (g, textColour, lfo2ShapeBox, "SHAPE", true);
    drawWindowCaption (g, textColour, lfo2DestBox, "TO", true);
    drawWindowCaption (g, textColour, keyWindowBox, "KEY", false);
    drawWindowCaption (g, textColour, scaleWindowBox, "SCALE", false);

    g.setColour (textColour);
    print (g, { "DIRECTION", { 174.0f, 654.0f, 116.0f, 14.0f }, Justification::centred, 0.1f, 10.6f });
    print (g, { "TRIGGER ENVELOPE", { 196.0f, 696.0f, 140.0f, 13.0f }, Justification::centred, 0.08f, 10.6f });
    g.setColour (Palette::orange);
    // A 1-unit orange rule under the trigger envelope legend.
    g.fillRect (Rect (208.0f, 711.0f, 116.0f, 1.0f));

    g.setColour (textColour);
    print (g, { "1-16", { 450.0f, 610.0f, 44.0f, 12.0f }, Justification::centredLeft, 0.04f, 9.2f });
    print (g, { "17-32", { 450.0f, 634.0f, 44.0f, 12.0f }, Justification::centredLeft, 0.04f, 9.2f });
    print (g, { "PAGE", { 392.0f, 655.0f, 80.0f, 14.0f }, Justification::centred, 0.1f, 10.6f });
}

void drawHint (juce::Graphics& g)
{
    g.setColour (hintColour);
    print (g, { withMiddleDot ("DRAG ACROSS THE SLIDERS TO DRAW", "KEYS SWITCH STEPS ON AND OFF"),
                { 496.0f, 766.0f, 460.0f, 12.0f }, Justification::centred, 0.12f, 8.8f });
}
} // namespace

void Panel::renderFaceArt()
{
    // Twice the design size in each direction, cleared to transparent.
    juce::Image art (juce::Image::ARGB, panelWidth * 2, panelHeight * 2, true, juce::NativeImageType());

    {
        juce::Graphics g (art);
        // The 2x transform lets every drawing function below work in design units while the pixels
        // are at double resolution.
        g.addTransform (juce::AffineTransform::scale (2.0f));

        // Each step sets its own colour, and each font is set by print or directly, so steps
        // depend on one another only where later drawing paints over earlier drawing.
        drawFixedTexts (g);
        drawSectionBoxes (g);
        drawControlPrinting (g);
        drawLegends (g);
        drawStepMarkings (g);
        drawHint (g);
        drawVuScale (g);
    }

    // Assigned after the Graphics context has gone out of scope at the end of the block, so the
    // stored image holds the finished drawing.
    faceArt = art;
}
} // namespace ol::ui
