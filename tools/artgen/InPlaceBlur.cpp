#include "InPlaceBlur.h"

#include <algorithm>
#include <array>
#include <vector>

namespace artgen
{
namespace
{
// One pixel's sum depends on the pixel before it in its row, so a row is worked on pixel by
// pixel; what runs side by side is this many rows, each `lag` pixels behind the row above,
// far enough that all it reads from the rows above is final and all it reads from the rows
// below is not yet overwritten, as in a pass row by row.
constexpr int lanes = 16;

struct Kernel
{
    int size = 0;
    int before = 0;  // kernel cells before the centre, along each axis
    std::vector<float> values;  // row by row
};

// One channel of the image as floats, framed in zeros as wide as the kernel reaches. A term
// that JUCE leaves out beyond the image's edge adds k x 0 = +0 to a sum that is never -0,
// which leaves the sum as it was, so the frame needs no edge cases.
struct Plane
{
    int width = 0, height = 0;  // with the frame
    std::vector<float> values;

    float& at (int x, int y) { return values[(size_t) y * (size_t) width + (size_t) x]; }
};

// Every lane's sum over its window, from the terms of the first kernel cell: kernel row by
// row, each row cell by cell, as JUCE adds them. One kernel row further is rowStride floats
// on, one cell further cellStride.
void sumWindows (const float* terms, const Kernel& kernel, int rowStride, int cellStride, float* sums)
{
    // Written so that the compiler keeps the lanes in vector registers: every lane is its own
    // sum, so that changes no sum's order.
    float lane[lanes] = {};
    const int size = kernel.size;
    const float* weights = kernel.values.data();

    for (int ky = 0; ky < size; ++ky)
    {
        const float* rowTerms = terms + ky * rowStride;
        for (int kx = 0; kx < size; ++kx)
        {
            const float weight = weights[kx + ky * size];
            const float* cellTerms = rowTerms + kx * cellStride;
            for (int l = 0; l < lanes; ++l)
                lane[l] += weight * cellTerms[l];
        }
    }

    for (int l = 0; l < lanes; ++l)
        sums[l] = lane[l];
}

void convolve (Plane& plane, int imageWidth, int imageHeight, const Kernel& kernel)
{
    const int size = kernel.size, before = kernel.before;
    const int lag = size - before;
    const int bandRows = lanes + size - 1;  // the frame rows one band of lanes reads

    // A band of frame rows, row r shifted right by r x lag columns and stored column by
    // column: at every step the lanes' terms for one kernel cell lie side by side.
    const int skewedWidth = plane.width + (bandRows - 1) * lag;
    std::vector<float> band ((size_t) skewedWidth * (size_t) bandRows);
    auto cell = [&] (int column, int row) -> float& { return band[(size_t) (column + row * lag) * (size_t) bandRows + (size_t) row]; };

    for (int top = 0; top < imageHeight; top += lanes)
    {
        const int rows = std::min (lanes, imageHeight - top);

        std::fill (band.begin(), band.end(), 0.0f);
        for (int row = 0; row < bandRows && top + row < plane.height; ++row)
            for (int column = 0; column < plane.width; ++column)
                cell (column, row) = plane.at (column, top + row);

        // Lane l works on image row top + l, at pixel step - l x lag.
        for (int step = 0; step < imageWidth + (rows - 1) * lag; ++step)
        {
            float sums[lanes];
            sumWindows (&cell (step, 0), kernel, lag * bandRows + 1, bandRows, sums);

            float* results = &cell (step + before, before);  // lane l writes results[l]
            for (int lane = 0; lane < rows; ++lane)
            {
                const int x = step - lane * lag;
                if (x >= 0 && x < imageWidth)
                    results[lane] = (float) (juce::uint8) juce::jmin (0xff, juce::roundToInt (sums[lane]));
            }
        }

        for (int row = before; row < before + rows; ++row)
            for (int column = before; column < before + imageWidth; ++column)
                plane.at (column, top + row) = cell (column, row);
    }
}
} // namespace

void blurInPlace (juce::Image& image, const juce::ImageConvolutionKernel& kernel)
{
    jassert (image.getFormat() == juce::Image::ARGB);

    Kernel k;
    k.size = kernel.getKernelSize();
    k.before = k.size >> 1;
    for (int y = 0; y < k.size; ++y)
        for (int x = 0; x < k.size; ++x)
            k.values.push_back (kernel.getKernelValue (x, y));

    const int width = image.getWidth(), height = image.getHeight();
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    // The four bytes of a pixel are blurred apart. A shadow's colour bytes are all zero and a
    // white light's are all equal to its alpha: a channel of zeros stays zeros, and a channel
    // equal to one already blurred comes out equal to it.
    std::array<std::vector<juce::uint8>, 4> channels;
    for (size_t c = 0; c < 4; ++c)
    {
        channels[c].resize ((size_t) width * (size_t) height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                channels[c][(size_t) y * (size_t) width + (size_t) x] = pixels.getPixelPointer (x, y)[c];
    }

    std::array<std::vector<juce::uint8>, 4> blurred;
    for (size_t c = 0; c < 4; ++c)
    {
        if (std::all_of (channels[c].begin(), channels[c].end(), [] (juce::uint8 v) { return v == 0; }))
        {
            blurred[c] = channels[c];
            continue;
        }

        if (const auto same = std::find (channels.begin(), channels.begin() + (long) c, channels[c]);
            same != channels.begin() + (long) c)
        {
            blurred[c] = blurred[(size_t) (same - channels.begin())];
            continue;
        }

        Plane plane;
        plane.width = width + k.size - 1;
        plane.height = height + k.size - 1;
        plane.values.assign ((size_t) plane.width * (size_t) plane.height, 0.0f);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                plane.at (x + k.before, y + k.before) = channels[c][(size_t) y * (size_t) width + (size_t) x];

        convolve (plane, width, height, k);

        blurred[c].resize (channels[c].size());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                blurred[c][(size_t) y * (size_t) width + (size_t) x] = (juce::uint8) plane.at (x + k.before, y + k.before);
    }

    for (size_t c = 0; c < 4; ++c)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.getPixelPointer (x, y)[c] = blurred[c][(size_t) y * (size_t) width + (size_t) x];
}
} // namespace artgen
