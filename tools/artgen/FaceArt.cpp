// The panel face: a dark, finely textured panel between wooden end cheeks, with a well,
// slot, recess or window under every control and display the panel layout places. No
// lettering: the printing is drawn over it at run time.

#include "PanelArt.h"
#include "Shading.h"

#include <cmath>

namespace artgen
{
using namespace juce;
using namespace ol::ui;

namespace
{
const Colour panelColour (0xff2b2926);
const Colour recessColour (0xff1a1917);
const Colour windowFrame (0xff1f1e1c);

Rectangle<float> toRect (Box b) noexcept { return { (float) b.x, (float) b.y, (float) b.w, (float) b.h }; }

Colour scaled (Colour c, float factor) noexcept
{
    return Colour::fromFloatRGBA (jlimit (0.0f, 1.0f, c.getFloatRed() * factor),
                                  jlimit (0.0f, 1.0f, c.getFloatGreen() * factor),
                                  jlimit (0.0f, 1.0f, c.getFloatBlue() * factor), 1.0f);
}

// The panel: a dark warm grey under two scales of smooth, faint noise, a touch lighter at the top.
Colour panelSurface (float x, float y, const ValueNoise& coarse, const ValueNoise& fine)
{
    const float light = 1.035f - 0.05f * y / (float) panelHeight;
    const float grain = 0.022f * (coarse.at (x / 70.0f, y / 70.0f) - 0.5f) + 0.012f * (fine.at (x / 7.0f, y / 7.0f) - 0.5f);
    return scaled (panelColour, light + grain);
}

// A wooden cheek board: grain running along the board, fine growth lines that wander
// slowly across it, a few darker streaks, a satin band where the rounded board catches
// the light, darker towards both edges.
Colour woodSurface (float x, float y, float boardLeft, const ValueNoise& grain, const ValueNoise& streaks)
{
    const float u = (x - boardLeft) / cheekWidth;
    const float g = grain.at (x * 0.42f, y * 0.018f) * 0.7f + grain.at (x * 1.1f + 40.0f, y * 0.05f) * 0.3f;
    const float streak = smoothstep (0.62f, 0.80f, streaks.at (x * 0.22f, y * 0.006f));
    const float satin = 0.16f * std::exp (-std::pow ((u - 0.32f) / 0.16f, 2.0f));
    const float round = 0.72f + 0.28f * std::sin (MathConstants<float>::pi * jlimit (0.0f, 1.0f, u));

    const float wander = 9.0f * (streaks.at (x * 0.03f + 17.0f, y * 0.0045f) - 0.5f);
    const float ring = 0.5f + 0.5f * std::sin (MathConstants<float>::twoPi * ((x - boardLeft) + wander) / 2.6f);
    const float lines = std::pow (ring, 8.0f) * (0.6f + 0.4f * grain.at (x * 0.3f + 90.0f, y * 0.03f));

    const float shade = (0.70f + 0.50f * g) * (1.0f - 0.35f * streak) * (1.0f - 0.22f * lines) * round + satin;
    return Colour::fromFloatRGBA (jlimit (0.0f, 1.0f, 0.42f * shade), jlimit (0.0f, 1.0f, 0.245f * shade),
                                  jlimit (0.0f, 1.0f, 0.135f * shade), 1.0f);
}

void drawCheekEdges (Graphics& g)
{
    const float left = cheekWidth, right = (float) panelWidth - cheekWidth;

    // The cheeks stand above the panel: the left one casts a shadow onto it, the inner
    // side of the right one faces the light.
    g.setGradientFill (ColourGradient (Colours::black.withAlpha (0.45f), { left, 0.0f },
                                       Colours::black.withAlpha (0.0f), { left + 7.0f, 0.0f }, false));
    g.fillRect (Rectangle<float> (left, 0.0f, 7.0f, (float) panelHeight));
    g.setColour (Colours::black.withAlpha (0.7f));
    g.fillRect (Rectangle<float> (left - 0.8f, 0.0f, 0.8f, (float) panelHeight));
    g.setColour (Colours::white.withAlpha (0.10f));
    g.fillRect (Rectangle<float> (1.0f, 0.0f, 0.8f, (float) panelHeight));

    g.setColour (Colour (0xff7a4f30).withAlpha (0.85f));
    g.fillRect (Rectangle<float> (right, 0.0f, 1.6f, (float) panelHeight));
    g.setColour (Colours::black.withAlpha (0.7f));
    g.fillRect (Rectangle<float> (right - 0.6f, 0.0f, 0.6f, (float) panelHeight));
    g.setColour (Colours::black.withAlpha (0.35f));
    g.fillRect (Rectangle<float> ((float) panelWidth - 1.2f, 0.0f, 1.2f, (float) panelHeight));

    // The panel's top edge catches the light, its bottom edge falls away.
    g.setColour (Colours::white.withAlpha (0.08f));
    g.fillRect (Rectangle<float> (left, 0.0f, right - left, 0.8f));
    g.setColour (Colours::black.withAlpha (0.45f));
    g.fillRect (Rectangle<float> (left, (float) panelHeight - 1.0f, right - left, 1.0f));
}

void drawKnobWell (Graphics& g, const ControlSpec& c)
{
    const auto centre = Point<float> ((float) c.x, (float) c.y);
    drawRecess (g, circle (centre, knobWellRadius (c.kind)), recessColour, 1.6f);
}

void drawSlot (Graphics& g, float x, float top, float travel)
{
    const auto slot = Rectangle<float> (x - faderSlotHalfWidth, top - faderSlotOverrun,
                                        faderSlotHalfWidth * 2.0f, travel + faderSlotOverrun * 2.0f);
    drawRecess (g, roundedBox (slot, faderSlotHalfWidth), Colour (0xff0b0b0a), 1.3f);
}

void drawToggleRecess (Graphics& g, Point<float> centre)
{
    drawRecess (g, circle (centre, toggleRecessRadius), recessColour, 1.3f);

    // A flat washer the nut is tightened down on.
    const auto area = Rectangle<float> (toggleRecessRadius * 2.0f, toggleRecessRadius * 2.0f).withCentre (centre);
    g.setGradientFill (lightGradient (area, Colour (0xff6c6a64), Colour (0xff2c2b28)));
    g.strokePath (circle (centre, toggleRecessRadius - 1.6f), PathStrokeType (1.6f));
}

// A display window: a raised dark frame around a recessed face of the given colour.
void drawWindow (Graphics& g, Rectangle<float> area, float corner, float frame, Colour face)
{
    drawRaised (g, roundedBox (area.expanded (frame), corner + frame), windowFrame, 1.4f);
    drawRecess (g, roundedBox (area, corner), face, 1.4f);
}

// The meter's ivory dial, lit from the upper left and darker towards its edges.
void drawMeterFace (Graphics& g, Rectangle<float> area)
{
    drawRaised (g, roundedBox (area.expanded (4.0f), 5.0f), windowFrame, 1.4f);
    g.setGradientFill (lightGradient (area, Colour (0xffeee5cc), Colour (0xffc9bc98)));
    g.fillRect (area);
    ColourGradient vignette (Colours::transparentBlack, area.getCentre().translated (0.0f, area.getHeight() * 0.3f),
                             Colours::black.withAlpha (0.22f), area.getTopLeft(), true);
    g.setGradientFill (vignette);
    g.fillRect (area);
    innerShadow (g, roundedBox (area, 1.0f), { 0.8f, 1.2f }, 2.0f, 0.6f);
}

// The key openings: a dark gap around each key's body.
void drawKeyOpening (Graphics& g, Point<float> centre, KeyFace face)
{
    const float height = face.height + keySkirt;
    const auto opening = Rectangle<float> (face.width, height).withCentre (centre).expanded (1.6f);
    drawRecess (g, roundedBox (opening, jmin (face.width, face.height) * 0.1f + 1.6f), Colour (0xff0e0d0c), 1.0f);
}

Point<float> centreOf (Box b) noexcept { return toRect (b).getCentre(); }

// A domed screw head in a countersunk hole, its slot at an angle.
void drawScrew (Graphics& g, Point<float> c, float slotDegrees)
{
    const float radius = 3.2f;
    drawRecess (g, circle (c, radius + 0.8f), recessColour, 0.8f);
    const auto area = Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (c);
    ColourGradient head (Colour (0xffd2d0c8), c.translated (-1.2f, -1.4f), Colour (0xff3e3c38), c.translated (2.4f, 2.6f), true);
    head.addColour (0.5, Colour (0xff8e8c85));
    g.setGradientFill (head);
    g.fillPath (circle (c, radius));
    g.setGradientFill (lightGradient (area, Colours::black.withAlpha (0.8f), Colours::black.withAlpha (0.5f)));
    g.drawLine ({ polar (c, radius * 0.85f, slotDegrees), polar (c, radius * 0.85f, slotDegrees + 180.0f) }, 0.9f);
    g.setColour (Colours::white.withAlpha (0.25f));
    g.drawLine (Line<float> (polar (c, radius * 0.8f, slotDegrees), polar (c, radius * 0.8f, slotDegrees + 180.0f))
                    .withShortenedStart (0.2f).withShortenedEnd (0.2f), 0.25f);
}

// The four screws that hold the panel, in its corners between the cheeks.
void drawPanelScrews (Graphics& g)
{
    const float inset = 6.0f;
    const float left = cheekWidth + inset, right = (float) panelWidth - cheekWidth - inset;
    const float top = inset + 1.5f, bottom = (float) panelHeight - inset - 1.5f;
    drawScrew (g, { left, top }, 35.0f);
    drawScrew (g, { right, top }, 80.0f);
    drawScrew (g, { left, bottom }, 125.0f);
    drawScrew (g, { right, bottom }, 10.0f);
}
} // namespace

void drawFace (Image& image)
{
    const ValueNoise coarse (0x0f1ce001u), fine (0x0f1ce002u), grain (0x0f1ce003u), streaks (0x0f1ce004u);
    const float rightCheek = (float) panelWidth - cheekWidth;

    shadeArea (image, image.getBounds(), [&] (float x, float y)
    {
        if (x < cheekWidth)
            return woodSurface (x, y, 0.0f, grain, streaks);

        if (x >= rightCheek)
            return woodSurface (x, y, rightCheek, grain, streaks);

        return panelSurface (x, y, coarse, fine);
    });

    DesignContext d (image);
    auto& g = d.g;
    drawCheekEdges (g);
    drawPanelScrews (g);

    for (const auto& c : controlTable)
    {
        switch (c.kind)
        {
            case toggle2:
            case toggle3: drawToggleRecess (g, { (float) c.x, (float) c.y }); break;
            case fader:   drawSlot (g, (float) c.x, (float) c.y, (float) c.travel); break;
            default:      drawKnobWell (g, c); break;
        }
    }

    drawToggleRecess (g, centreOf (pageToggleBox));

    for (int k = 0; k < stepColumns; ++k)
        drawSlot (g, (float) stepColumnX (k), (float) stepSliderTop, (float) stepSliderTravel);

    for (int k = 0; k < stepColumns; ++k)
        drawKeyOpening (g, { (float) stepColumnX (k), (float) stepKeyY }, stepKeyFace);

    for (int lane = 0; lane < numLaneKeys; ++lane)
        drawKeyOpening (g, centreOf (laneKeyBox (lane)), laneKeyFace);

    drawKeyOpening (g, centreOf (prevKeyBox), squareKeyFace);
    drawKeyOpening (g, centreOf (nextKeyBox), squareKeyFace);
    drawKeyOpening (g, centreOf (saveKeyBox), saveKeyFace);
    drawKeyOpening (g, centreOf (diceKeyBox), diceKeyFace);

    // Displays: red seven-segment windows, the program-name tape, the help window, the
    // response screen, and the dark faces of the choice and destination windows.
    for (auto box : { programDisplayBox, laneStepsDisplayBox, tempoDisplayBox })
        drawWindow (g, toRect (box), 2.0f, 3.0f, Colour (0xff170a08));

    drawWindow (g, toRect (tapeLabelBox), 2.0f, 3.0f, Colour (0xff2a2825));
    drawWindow (g, toRect (helpPanelBox), 4.0f, 3.5f, Colour (0xff0b140e));
    drawWindow (g, toRect (scopeBox), 18.0f, 6.0f, Colour (0xff0c1610));

    for (auto box : { lfo1ShapeBox, lfo2ShapeBox, keyWindowBox, scaleWindowBox, directionWindowBox, lfo1DestBox, lfo2DestBox })
        drawRecess (g, roundedBox (toRect (box), 3.0f), Colour (0xff150a08), 1.2f);

    drawMeterFace (g, toRect (vuMeterBox));
}
} // namespace artgen
