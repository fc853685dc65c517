#pragma once

#include "ArtGeometry.h"

#include <juce_graphics/juce_graphics.h>

// The drawing of each panel image, into a cleared image of its final pixel size.
namespace artgen
{
void drawKnobStrip (juce::Image& strip, int kind);
void drawSelectorStrip (juce::Image& strip, int kind);

// Lever position 0 up, 1 centred (towards the viewer), 2 down.
void drawToggle (juce::Image& image, int leverPosition);
void drawFaderCap (juce::Image& image);

struct KeyColours
{
    juce::Colour face;
    juce::Colour skirt;
};

void drawKey (juce::Image& image, KeyFace face, KeyColours colours, bool pressed);

void drawLed (juce::Image& image, bool lit);
void drawPilotLamp (juce::Image& image);

void drawScopeGlass (juce::Image& image);
void drawMeterGlass (juce::Image& image);

void drawFace (juce::Image& image);

// The face with the layout's rectangles drawn over it, to check that everything lines up.
juce::Image drawLayoutOverlay (const juce::Image& face);
} // namespace artgen
