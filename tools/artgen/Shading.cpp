/*
 * Drawing helpers shared by the panel art, all working on in-memory images and seeded hashes so
 * every run gives the same pixels. DesignContext scales drawing from design units to pixels.
 * softFill, dropShadow and innerShadow each draw into an offscreen mask placed at a whole-pixel
 * origin, blur it, and lay it back through drawPixels, which undoes the context's scale.
 * drawRecess and drawRaised build on these, in a fixed order of lip or shadow, then fill, then rim
 * or inner shadow. ValueNoise and shadeArea produce per-pixel textures.
 */
#include "Shading.h"

#include "engine/HashMix.h"

#include <cmath>

namespace artgen
{
using namespace juce;

Image makeImage (int widthPixels, int heightPixels)
{
    // The true argument clears the image, and a software image keeps its pixels in memory.
    return Image (Image::ARGB, widthPixels, heightPixels, true, SoftwareImageType());
}

DesignContext::DesignContext (Image& image, Point<int> originPixels) : g (image)
{
    // Scale and then translate: a unit point (3, 4) with origin (10, 0) lands at pixel (16, 8), so
    // the origin is never scaled.
    g.addTransform (AffineTransform::scale ((float) pixelsPerUnit)
                        .translated ((float) originPixels.x, (float) originPixels.y));
}

void drawPixels (Graphics& g, const Image& image, Point<int> originPixels)
{
    g.setOpacity (1.0f); // images take the current colour's alpha as their opacity
    // Translating and then shrinking by 1/pixelsPerUnit cancels the context's scale: origin (10,
    // 6) becomes (5, 3) units and then (10, 6) pixels again, with image pixels one to one.
    g.drawImageTransformed (image, AffineTransform::translation ((float) originPixels.x, (float) originPixels.y)
                                       .scaled (1.0f / (float) pixelsPerUnit));
}

float ValueNoise::lattice (int x, int y) const noexcept
{
    // The unsigned casts make negative lattice coordinates wrap instead of overflowing; each
    // corner's value depends only on the seed and its x and y.
    return hashUnit (seed ^ hashMix ((uint32_t) x * 0x9e3779b1u + hashMix ((uint32_t) y + 0x632be5abu)));
}

float smoothstep (float edge0, float edge1, float x) noexcept
{
    // With t clamped, values before edge0 give 0 and values past edge1 give 1; at t = 0.25 the
    // result is 0.0625 × 2.5 = 0.15625.
    const float t = jlimit (0.0f, 1.0f, (x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

float ValueNoise::at (float x, float y) const noexcept
{
    // floor, not truncation, so a negative coordinate picks the cell to its left: x = -0.3 gives
    // cell -1 and a fraction of 0.7.
    const float fx = std::floor (x), fy = std::floor (y);
    const int ix = (int) fx, iy = (int) fy;
    // The smoothstepped fraction has zero slope at each lattice point, so cells meet without
    // creases.
    const float tx = smoothstep (0.0f, 1.0f, x - fx), ty = smoothstep (0.0f, 1.0f, y - fy);
    const float top = lattice (ix, iy) + (lattice (ix + 1, iy) - lattice (ix, iy)) * tx;
    const float bottom = lattice (ix, iy + 1) + (lattice (ix + 1, iy + 1) - lattice (ix, iy + 1)) * tx;
    // A bilinear blend of the four corner values, across x first and then down y.
    return top + (bottom - top) * ty;
}

void shadeArea (Image& image, Rectangle<int> pixelArea, const Shader& shader)
{
    // Clipped to the image, so the shader never writes outside it; an area that misses the image
    // writes nothing.
    const auto area = pixelArea.getIntersection (image.getBounds());
    Image::BitmapData pixels (image, Image::BitmapData::readWrite);
    const float unitsPerPixel = 1.0f / (float) pixelsPerUnit;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            pixels.setPixelColour (x, y, shader (((float) x + 0.5f) * unitsPerPixel, ((float) y + 0.5f) * unitsPerPixel));
}

namespace
{
// A mask of the area around a shape in pixels, drawn by a function in design units, then
// blurred. Returned with its pixel origin so it can be laid back in place.
struct BlurredMask
{
    Image image;
    Point<int> origin;
};

void gaussianBlur (Image& image, float sigma)
{
    // The kernel reaches 2.5 sigma each side: sigma 6 gives ceil(15) = 15, so 31 taps.
    ImageConvolutionKernel kernel (2 * (int) std::ceil (sigma * 2.5f) + 1);
    kernel.createGaussianBlur (sigma);
    kernel.applyToImage (image, image, image.getBounds());
}

BlurredMask blurredMask (Rectangle<float> designArea, float blur, const std::function<void (Graphics&)>& draw)
{
    // The mask covers whole pixels around the area: units (1.2, 0, 10, 5) become pixels (2.4, 0,
    // 20, 10) and then the container x 2, width 21.
    const auto pixelArea = (designArea * (float) pixelsPerUnit).getSmallestIntegerContainer();
    // At least one pixel each way, so an empty shape still makes a valid image.
    BlurredMask mask { makeImage (jmax (1, pixelArea.getWidth()), jmax (1, pixelArea.getHeight())), pixelArea.getPosition() };
    // Sigma in pixels is half the blur in units times pixelsPerUnit, so blur 1.8 gives sigma 1.8
    // pixels.
    const float sigma = blur * (float) pixelsPerUnit * 0.5f;

    // The kernel's cost grows with the square of its width, so a wide blur is drawn and
    // blurred at a power-of-two reduction, where its sigma is a few pixels, and then laid
    // back at full size: a blur that wide keeps no detail the reduction could lose.
    constexpr float widestDirectSigma = 6.0f;
    // For sigma 20 the loop passes 2 and stops at 4, where 20 / 4 = 5 is within the limit.
    int reduction = 1;
    while (sigma / (float) reduction > widestDirectSigma)
        reduction *= 2;

    // A reference, not a copy: the kernel duplicates an image it shares before blurring it.
    Image reduced;
    if (reduction > 1)
        reduced = makeImage (jmax (1, mask.image.getWidth() / reduction), jmax (1, mask.image.getHeight() / reduction));
    Image& drawn = reduction > 1 ? reduced : mask.image;
    {
        Graphics g (drawn);
        // Units to pixels, shifted so the mask's top-left pixel is the origin, then shrunk by the
        // reduced image's size ratio, which is about 1/reduction.
        g.addTransform (AffineTransform::scale ((float) pixelsPerUnit)
                            .translated ((float) -pixelArea.getX(), (float) -pixelArea.getY())
                            .scaled ((float) drawn.getWidth() / (float) mask.image.getWidth(),
                                     (float) drawn.getHeight() / (float) mask.image.getHeight()));
        draw (g);
    }

    // At sigma 0.3 or below the shape is laid back sharp, with no blur.
    if (sigma > 0.3f)
        gaussianBlur (drawn, sigma / (float) reduction);

    if (reduction > 1)
    {
        Graphics g (mask.image);
        g.setImageResamplingQuality (Graphics::highResamplingQuality);
        // High-quality resampling spreads the reduced mask smoothly back over the full-size mask.
        g.drawImage (drawn, mask.image.getBounds().toFloat());
    }

    return mask;
}

void layBack (Graphics& g, const BlurredMask& mask)
{
    drawPixels (g, mask.image, mask.origin);
}
} // namespace

void softFill (Graphics& g, const Path& shape, const FillType& fill, float blur)
{
    // The margin of 1.5 blur is three sigmas in units, plus one unit, so the blurred edge fits in
    // the mask.
    const auto area = shape.getBounds().expanded (blur * 1.5f + 1.0f);
    const auto mask = blurredMask (area, blur, [&] (Graphics& mg)
    {
        mg.setFillType (fill);
        mg.fillPath (shape);
    });
    layBack (g, mask);
}

void dropShadow (Graphics& g, const Path& shape, Point<float> offset, float blur, float alpha)
{
    // A copy is moved, so the caller's path keeps its place.
    Path moved (shape);
    moved.applyTransform (AffineTransform::translation (offset));
    softFill (g, moved, Colours::black.withAlpha (alpha), blur);
}

void innerShadow (Graphics& g, const Path& shape, Point<float> offset, float blur, float alpha)
{
    const auto bounds = shape.getBounds();
    const auto area = bounds.expanded (blur * 1.5f + 1.0f);
    const auto mask = blurredMask (area, blur, [&] (Graphics& mg)
    {
        Path outside;
        // The rectangle, with the moved shape cut out by even-odd filling, covers everything but
        // the shape; it reaches past the mask so its own outer edge never blurs into view.
        outside.addRectangle (area.expanded (blur * 3.0f + std::abs (offset.x) + std::abs (offset.y)));
        outside.addPath (shape, AffineTransform::translation (offset));
        outside.setUsingNonZeroWinding (false);
        mg.setColour (Colours::black.withAlpha (alpha));
        mg.fillPath (outside);
    });

    // The clip keeps only the shade that bleeds into the shape, and ScopedSaveState restores the
    // caller's clip afterwards.
    Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (shape);
    layBack (g, mask);
}

ColourGradient lightGradient (Rectangle<float> area, Colour lit, Colour shaded)
{
    // A linear gradient: the false argument is the radial flag.
    return ColourGradient (lit, area.getTopLeft(), shaded, area.getBottomRight(), false);
}

void drawRecess (Graphics& g, const Path& shape, Colour fill, float depth)
{
    const auto bounds = shape.getBounds();

    g.setColour (Colours::white.withAlpha (0.11f));
    // The lip is stroked offset towards the lower right before the fill, so the fill hides its
    // inner part and only a thin light edge shows outside.
    g.strokePath (shape, PathStrokeType (1.1f), AffineTransform::translation (0.45f * depth, 0.6f * depth));

    g.setGradientFill (lightGradient (bounds, fill.darker (0.35f), fill.brighter (0.08f)));
    g.fillPath (shape);

    // The inner shadow comes last, so it darkens the fill rather than being covered by it.
    innerShadow (g, shape, { 0.8f * depth, 1.0f * depth }, 1.6f * depth, 0.75f);
}

void drawRaised (Graphics& g, const Path& shape, Colour body, float height)
{
    const auto bounds = shape.getBounds();
    // The shadow is drawn first so that the body covers all of it except the offset part.
    dropShadow (g, shape, { 0.5f * height, 0.8f * height }, 1.4f * height, 0.6f);

    g.setGradientFill (lightGradient (bounds, body.brighter (0.25f), body.darker (0.45f)));
    g.fillPath (shape);

    strokeLitRim (g, shape, bounds, 0.30f, 0.45f, 0.7f);
}

void strokeLitRim (Graphics& g, const Path& shape, Rectangle<float> lightArea, float litAlpha, float shadedAlpha, float width)
{
    Graphics::ScopedSaveState state (g);
    // Clipped to the shape, a stroke twice the width leaves only its inner half, `width` wide.
    g.reduceClipRegion (shape);
    auto rim = lightGradient (lightArea, Colours::white.withAlpha (litAlpha), Colours::black.withAlpha (shadedAlpha));
    // A transparent stop at the middle lets the rim fade out between the lit and shaded corners.
    rim.addColour (0.5, Colours::transparentBlack);
    g.setGradientFill (rim);
    g.strokePath (shape, PathStrokeType (width * 2.0f));
}

Path circle (Point<float> centre, float radius)
{
    Path p;
    p.addEllipse (centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f);
    return p;
}

Path roundedBox (Rectangle<float> area, float corner)
{
    Path p;
    p.addRoundedRectangle (area, corner);
    return p;
}

Point<float> polar (Point<float> centre, float radius, float degrees) noexcept
{
    const float a = degreesToRadians (degrees);
    // Clockwise from up with y growing downward: 90 degrees gives (centre.x + radius, centre.y).
    return { centre.x + radius * std::sin (a), centre.y - radius * std::cos (a) };
}
} // namespace artgen
