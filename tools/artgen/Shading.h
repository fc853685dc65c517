#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <functional>

// Drawing helpers the panel's images share. One light falls on the whole panel from the
// upper left: highlights on upper-left edges, shadows towards the lower right. Coordinates
// are design units unless a name says pixels; every image has two pixels per unit.
namespace artgen
{
inline constexpr int pixelsPerUnit = 2;

// A cleared ARGB image in memory, so every run renders the same pixels.
juce::Image makeImage (int widthPixels, int heightPixels);

// A context on an image that draws in design units, its origin at a pixel offset.
struct DesignContext
{
    DesignContext (juce::Image& image, juce::Point<int> originPixels = {});
    juce::Graphics g;
};

// Lays an image's pixels one to one onto the image the context draws on, its top-left at a
// pixel offset from the context's origin, fully opaque.
void drawPixels (juce::Graphics& g, const juce::Image& image, juce::Point<int> originPixels = {});

// Smooth value noise in 0..1: hashed lattice values blended by a smoothstep. The seed
// alone fixes it, so the textures come out the same on every run.
class ValueNoise
{
public:
    explicit ValueNoise (uint32_t seedToUse) noexcept : seed (seedToUse) {}

    float at (float x, float y) const noexcept;

private:
    float lattice (int x, int y) const noexcept;

    uint32_t seed;
};

// Writes every pixel of an area (in pixels) from a function of the pixel's centre in
// design units; the function returns a non-premultiplied colour.
using Shader = std::function<juce::Colour (float x, float y)>;
void shadeArea (juce::Image& image, juce::Rectangle<int> pixelArea, const Shader& shader);

// The shape filled and blurred: soft light or shade with no hard edge.
void softFill (juce::Graphics& g, const juce::Path& shape, const juce::FillType& fill, float blur);

// The shape, blurred and offset, in black at an alpha: a soft shadow cast on what lies below.
void dropShadow (juce::Graphics& g, const juce::Path& shape, juce::Point<float> offset, float blur, float alpha);

// A blurred shadow inside the shape along its upper-left edge, as in a hole lit from the upper left.
void innerShadow (juce::Graphics& g, const juce::Path& shape, juce::Point<float> offset, float blur, float alpha);

// A recess in the panel: a faint light lip outside the lower-right edge, a dark fill that
// is a little lighter towards the lower right, and an inner shadow along the upper left.
void drawRecess (juce::Graphics& g, const juce::Path& shape, juce::Colour fill, float depth);

// A raised part: its drop shadow, a body lighter towards the upper left and a rim that is
// light on the upper-left edge and dark on the lower-right one.
void drawRaised (juce::Graphics& g, const juce::Path& shape, juce::Colour body, float height);

// The inside edge of a shape, `width` wide: light on its upper left, dark on its lower right.
void strokeLitRim (juce::Graphics& g, const juce::Path& shape, juce::Rectangle<float> lightArea,
                   float litAlpha, float shadedAlpha, float width);

// A gradient along the light, from the upper-left corner of an area to its lower-right one.
juce::ColourGradient lightGradient (juce::Rectangle<float> area, juce::Colour lit, juce::Colour shaded);

juce::Path circle (juce::Point<float> centre, float radius);
juce::Path roundedBox (juce::Rectangle<float> area, float corner);

// The point at a radius and an angle in degrees clockwise from straight up.
juce::Point<float> polar (juce::Point<float> centre, float radius, float degrees) noexcept;

float smoothstep (float edge0, float edge1, float x) noexcept;
} // namespace artgen
