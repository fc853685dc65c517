#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artgen
{
// Convolves an ARGB image with a kernel in place, giving byte for byte what
// juce::ImageConvolutionKernel::applyToImage gives with the image as both source and
// destination. That call reads the pixels it has already written (the rows above and the
// pixels to the left), and the panel's images were drawn with it, so this keeps its sums,
// term by term in its order, only arranged so that many of them run at once.
void blurInPlace (juce::Image& image, const juce::ImageConvolutionKernel& kernel);
} // namespace artgen
