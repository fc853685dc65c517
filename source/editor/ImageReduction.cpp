/*
 * Draws images scaled down by halving them first. Each halving averages 2 by 2 blocks, and only
 * the remaining reduction of about 2 or less is left to the graphics resampler. halvingsFor
 * decides how many halvings the image and the drawn part allow. reducedImage builds the halvings
 * and caches them in the image's properties. drawImageReduced maps the part into the halved
 * image's coordinates and draws it.
 */
#include "editor/ImageReduction.h"

#include <vector>

namespace ol::ui
{
namespace
{
// An image's halvings, smallest last, kept in the image's properties.
struct Halvings : public juce::ReferenceCountedObject
{
    // images[k] has been halved k + 1 times.
    std::vector<juce::Image> images;
};

// The cache is stored in the properties of the image's pixel data, so it lasts as long as those
// pixels do.
const juce::Identifier halvingsProperty ("olHalvings");

// A reduction a little above 2 still counts as 2, so that rounding at scale 1 keeps the
// full image.
constexpr float largestLeftToResampling = 2.001f;
} // namespace

juce::Image halvedImage (const juce::Image& image)
{
    // Requires even sides; an odd last row or column would have no partner to average with.
    jassert (image.isValid() && image.getWidth() % 2 == 0 && image.getHeight() % 2 == 0);
    const int width = image.getWidth() / 2, height = image.getHeight() / 2;
    // Same format and pixel data type as the source; not cleared, since every pixel is written
    // below.
    juce::Image half (image.getFormat(), width, height, false, *image.getPixelData()->createType());

    const juce::Image::BitmapData source (image, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData target (half, juce::Image::BitmapData::writeOnly);
    jassert (source.pixelStride == target.pixelStride);

    // Every channel is a byte, premultiplied by alpha where there is alpha, so the mean of
    // each byte is the mean colour whatever the format and channel order.
    const int stride = source.pixelStride;
    for (int y = 0; y < height; ++y)
    {
        const juce::uint8* upper = source.getLinePointer (2 * y);
        const juce::uint8* lower = source.getLinePointer (2 * y + 1);
        juce::uint8* out = target.getLinePointer (y);

        for (int x = 0; x < width; ++x, upper += 2 * stride, lower += 2 * stride, out += stride)
            for (int c = 0; c < stride; ++c)
                out[c] = (juce::uint8) ((upper[c] + upper[c + stride] + lower[c] + lower[c + stride] + 2) >> 2);
    }
    return half;
}

int halvingsFor (const juce::Image& image, juce::Rectangle<int> part, float reduction) noexcept
{
    int halvings = 0;
    // With reduction 5: 5 gives a first halving, 2.5 a second, and 1.25 stops the loop, leaving 2
    // halvings. Reduction 4 gives one halving and leaves 2 to resampling.
    for (int unit = 2; reduction > largestLeftToResampling; unit *= 2, reduction *= 0.5f)
    {
        // Halving only happens when the image and the part both fall on whole blocks of `unit`, so
        // halved pixel edges line up exactly with the part.
        const bool whole = image.getWidth() % unit == 0 && image.getHeight() % unit == 0
                           && part.getX() % unit == 0 && part.getY() % unit == 0
                           && part.getWidth() % unit == 0 && part.getHeight() % unit == 0;
        if (! whole)
            break;
        ++halvings;
    }
    return halvings;
}

juce::Image reducedImage (const juce::Image& image, int halvings)
{
    // Zero halvings, or an invalid image, give the image itself.
    if (halvings <= 0 || ! image.isValid())
        return image;

    auto& properties = *image.getProperties();
    auto* kept = dynamic_cast<Halvings*> (properties[halvingsProperty].getObject());
    if (kept == nullptr)
    {
        kept = new Halvings();
        properties.set (halvingsProperty, juce::var (kept));
    }

    // Only the missing levels are built, each from the last one, so a deeper request reuses the
    // earlier halvings.
    while ((int) kept->images.size() < halvings)
        kept->images.push_back (halvedImage (kept->images.empty() ? image : kept->images.back()));

    return kept->images[(size_t) halvings - 1];
}

void drawImageReduced (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area, juce::Rectangle<int> part)
{
    if (! image.isValid() || part.isEmpty() || area.isEmpty())
        return;

    // Measured in physical pixels, so the reduction is source pixels per device pixel: an 800-wide
    // part drawn 200 wide at scale 1 gives 4.
    const float drawnWidth = area.getWidth() * g.getInternalContext().getPhysicalPixelScaleFactor();
    const int halvings = halvingsFor (image, part, (float) part.getWidth() / drawnWidth);
    const auto source = reducedImage (image, halvings);
    // The shift divides by 2^halvings exactly, because halvingsFor checked the alignment.
    const juce::Rectangle<int> sourcePart (part.getX() >> halvings, part.getY() >> halvings,
                                           part.getWidth() >> halvings, part.getHeight() >> halvings);

    // The whole halved image is drawn directly. A part is cut out only if the area meets the clip,
    // which avoids making a clipped image that would not show.
    if (sourcePart == source.getBounds())
        g.drawImage (source, area, juce::RectanglePlacement::stretchToFit);
    else if (g.getInternalContext().clipRegionIntersects (area.getSmallestIntegerContainer()))
        g.drawImageTransformed (source.getClippedImage (sourcePart),
                                juce::AffineTransform::scale (area.getWidth() / (float) sourcePart.getWidth(),
                                                              area.getHeight() / (float) sourcePart.getHeight())
                                    .translated (area.getX(), area.getY()));
}

// Draws the whole image.
void drawImageReduced (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area)
{
    drawImageReduced (g, image, area, image.getBounds());
}
} // namespace ol::ui
