#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The 31 images the front panel is drawn from, by file name, with their pixel sizes.
namespace artgen
{
struct PanelImage
{
    const char* fileName;  // "knobL.png"
    int width, height;     // pixels
    void (*draw) (juce::Image&);
};

const std::vector<PanelImage>& panelImages();

// A cleared image of the entry's size with its art drawn in.
juce::Image render (const PanelImage& entry);
} // namespace artgen
