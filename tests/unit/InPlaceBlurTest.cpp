// The art generator's blur against the JUCE call it stands in for: the panel's images were
// drawn with ImageConvolutionKernel::applyToImage on the image itself, and must stay the
// same bytes.

#include "InPlaceBlur.h"

#include <gtest/gtest.h>

namespace
{
// Pixel contents the cases run against. Each fill draws from the same Random, so the images follow
// from the seed.
enum class Fill
{
    noise,         // every byte random
    shadow,        // colour bytes zero, alpha random
    light,         // all four bytes equal
    sparseShape    // zero but for a small bright block
};

// Starts from a cleared ARGB software image and sets every pixel by fill; v is drawn for every
// pixel even when the fill ignores it. sparseShape sets pixels strictly between a third and a half
// of the width and a quarter and a half of the height, which at 64 × 64 is 22 to 31 across and 17
// to 31 down.
juce::Image makeImage (int width, int height, Fill fill, juce::Random& random)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            auto* p = pixels.getPixelPointer (x, y);
            const auto v = (juce::uint8) random.nextInt (256);
            switch (fill)
            {
                case Fill::noise:  for (int c = 0; c < 4; ++c) p[c] = (juce::uint8) random.nextInt (256); break;
                case Fill::shadow: p[3] = v; break;
                case Fill::light:  for (int c = 0; c < 4; ++c) p[c] = v; break;
                case Fill::sparseShape:
                    if (x > width / 3 && x < width / 2 && y > height / 4 && y < height / 2)
                        for (int c = 0; c < 4; ++c) p[c] = 255;
                    break;
            }
        }
    return image;
}

// Compares row by row through line pointers, width × 4 bytes each, so any padding past a row's
// pixels is ignored. Both images must be the same size.
bool sameBytes (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly), pb (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (pa.getLinePointer (y), pb.getLinePointer (y), (size_t) a.getWidth() * 4) != 0)
            return false;
    return true;
}
} // namespace

TEST (InPlaceBlur, GivesExactlyTheBytesOfJucesConvolutionOfAnImageWithItself)
{
    struct Case
    {
        const char* what;
        int width, height;
        Fill fill;
        int kernelSize;
        float sigma;        // 0: a random kernel instead of a Gaussian
        float overallSum;
    };

    // The cases cover edge sizes: a kernel wider than the image, a single pixel, a single column,
    // a one-cell kernel and an even kernel size.
    const Case cases[] = {
        { "Gaussian over noise, several bands of rows", 61, 53, Fill::noise, 7, 1.3f, 1.0f },
        { "wide Gaussian over a shadow", 90, 40, Fill::shadow, 23, 4.5f, 1.0f },
        { "light: equal channels", 47, 35, Fill::light, 11, 2.0f, 1.0f },
        { "a shape in empty space", 64, 64, Fill::sparseShape, 15, 3.0f, 1.0f },
        { "kernel wider than the image", 5, 9, Fill::noise, 13, 2.5f, 1.0f },
        { "one pixel", 1, 1, Fill::noise, 5, 1.0f, 1.0f },
        { "one column", 1, 40, Fill::light, 5, 1.0f, 1.0f },
        { "kernel of one cell", 20, 20, Fill::noise, 1, 0.0f, 0.6f },
        { "even kernel, off centre", 30, 26, Fill::noise, 4, 0.0f, 1.0f },
        { "sums past 255 are clipped", 33, 21, Fill::noise, 5, 1.0f, 1.9f },
        { "unequal random kernel", 40, 37, Fill::shadow, 9, 0.0f, 1.0f },
    };

    // One fixed seed serves both kernels and images.
    juce::Random random (42);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::ImageConvolutionKernel kernel (c.kernelSize);
        if (c.sigma > 0.0f)
            kernel.createGaussianBlur (c.sigma);
        else
            for (int y = 0; y < c.kernelSize; ++y)
                for (int x = 0; x < c.kernelSize; ++x)
                    kernel.setKernelValue (x, y, random.nextFloat() + 0.01f);
        // Scales the cells to sum to overallSum; 0.6 darkens, and 1.9 drives sums past 255.
        kernel.setOverallSum (c.overallSum);

        const auto source = makeImage (c.width, c.height, c.fill, random);
        auto expected = source.createCopy();  // unshared, so JUCE reads what it has written
        // Uses the same image as source and destination over its full bounds; this is the result
        // blurInPlace must match byte for byte.
        kernel.applyToImage (expected, expected, expected.getBounds());
        auto blurred = source.createCopy();
        artgen::blurInPlace (blurred, kernel);

        EXPECT_TRUE (sameBytes (blurred, expected));
        // Guards against a case where blurring leaves the image unchanged, which would let a no-op
        // pass.
        EXPECT_FALSE (sameBytes (blurred, source)) << "the case blurs nothing";
    }
}
