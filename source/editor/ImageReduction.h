#pragma once

#include <juce_graphics/juce_graphics.h>

// Drawing the panel's 2x images smaller without losing their thin lines. JUCE's resampling
// reads 2 x 2 source pixels for each pixel it writes, so past a 2x reduction it steps over
// source pixels, and a line narrower than the step thins out or vanishes depending on where
// it falls. Here an image is first halved exactly, each pixel the mean of a 2 x 2 block,
// while it is still more than twice the size it is drawn at; only the last step, 2x at
// most, is left to JUCE. At scale 1 and above nothing is halved and the full image is drawn.

namespace ol::ui
{
// The image at half its width and height in its own format, each pixel the mean of the
// 2 x 2 block it covers; both sides must be even.
juce::Image halvedImage (const juce::Image& image);

// How many times to halve an image to draw a part of it (in its own pixels) at a reduction
// (its pixels per pixel drawn): while more than 2x would be left, as long as the image's
// sides and the part's edges stay on whole pixels, so a film strip's frames stay apart.
int halvingsFor (const juce::Image& image, juce::Rectangle<int> part, float reduction) noexcept;

// The image halved a number of times. The copies are made the first time they are asked
// for and kept with the image's pixels, so every holder of a shared image shares them and
// they go with it; the image must not change afterwards.
juce::Image reducedImage (const juce::Image& image, int halvings);

// Draws a part of an image (in its own pixels), or all of it, stretched over an area of the
// context, from the copy halved for the context's pixel scale.
void drawImageReduced (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area, juce::Rectangle<int> part);
void drawImageReduced (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area);
} // namespace ol::ui
