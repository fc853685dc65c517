#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

// The numbers behind the panel's lamps, seven-segment displays, LCD windows and help
// window: when a lamp redraws, which digit a display cell shows, where each segment,
// chevron and line of text sits. Plain functions, checked without a component.

namespace ol::ui
{
// Lit segments of the digits 0 to 9: bit 0 is segment a (top), then b (upper right),
// c (lower right), d (bottom), e (lower left), f (upper left) and g (middle).
inline constexpr std::array<std::uint8_t, 10> segmentMasks { 63, 6, 91, 79, 102, 109, 125, 7, 127, 111 };
} // namespace ol::ui

namespace ol::ui::rules
{
// A lamp asked for a brightness: the clamped value to store, or nothing when the change
// is too small to see. A lamp fading out still reaches exactly 0.
inline std::optional<float> lampBrightnessChange (float current, float requested) noexcept
{
    const float b = std::clamp (requested, 0.0f, 1.0f);
    if (std::abs (b - current) > 0.02f || (b == 0.0f && current != 0.0f))
        return b;
    return std::nullopt;
}

// Digit a display cell shows (cell 0 leftmost), or -1 for a blank cell: leading zeros are
// blank, the rightmost cell always shows a digit, digits beyond the cells are dropped
// and a negative value blanks every cell.
inline int cellDigit (int value, int cells, int cell) noexcept
{
    if (value < 0 || cell < 0 || cell >= cells)
        return -1;

    int rest = value;
    for (int i = cells - 1; i > cell; --i)
        rest /= 10;

    if (rest == 0 && cell != cells - 1)
        return -1;
    return rest % 10;
}

// Where a display's segments sit for its size: an inner area 5 units in from each
// edge, split into equal cells, each digit 68 % of its cell.
struct SevenSegGeometry
{
    float cellWidth, digitWidth, thickness, top, middle, bottom;

    float cellLeft (int cell) const noexcept { return 5.0f + (float) cell * cellWidth + 0.16f * cellWidth; }
};

inline SevenSegGeometry sevenSegGeometry (float width, float height, int cells) noexcept
{
    const float w = std::max (width - 10.0f, 0.0f);
    const float h = std::max (height - 10.0f, 0.0f);
    const float c = cells > 0 ? w / (float) cells : 0.0f;
    const float d = std::max (0.68f * c, 0.0f);
    return { c, d, std::max (0.17f * d, 1.6f), 5.0f, 5.0f + h * 0.5f, 5.0f + h };
}

// The digits lean forward: x' = x - 0.1 (y - middle), the top pushed right.
inline juce::AffineTransform segmentShear (float middle) noexcept
{
    return { 1.0f, -0.1f, 0.1f * middle, 0.0f, 1.0f, 0.0f };
}

// The seven segments of a cell, a to g, as straight lines before the shear.
inline std::array<juce::Line<float>, 7> segmentLines (const SevenSegGeometry& g, int cell) noexcept
{
    const float l = g.cellLeft (cell), r = l + g.digitWidth;
    const float e = 0.7f * g.thickness;
    const float t = g.top, m = g.middle, b = g.bottom;
    return { {
        { l + e, t, r - e, t },      // a
        { r, t + e, r, m - e },      // b
        { r, m + e, r, b - e },      // c
        { l + e, b, r - e, b },      // d
        { l, m + e, l, b - e },      // e
        { l, t + e, l, m - e },      // f
        { l + e, m, r - e, m },      // g
    } };
}

// An LCD window's text, its glow one unit lower, and the chevron 4 units inside the
// text area's right edge, which the text leaves free.
struct LcdWindowLayout
{
    juce::Rectangle<int> text, glow;
    std::array<juce::Point<float>, 3> chevron;
};

inline LcdWindowLayout lcdWindowLayout (juce::Rectangle<int> area) noexcept
{
    const int tw = std::max (area.getWidth() - 12, 0);
    const int th = std::max (area.getHeight(), 0);
    const float r = (float) (area.getX() + 6 + tw - 4);
    const float cy = (float) (area.getY() + area.getHeight() / 2);
    const int textWidth = tw - std::min (tw, 11);

    return { { area.getX() + 6, area.getY(), textWidth, th },
             { area.getX() + 6, area.getY() + 1, textWidth, th },
             { { { r - 3.5f, cy - 1.8f }, { r, cy + 2.6f }, { r + 3.5f, cy - 1.8f } } } };
}

// The help window's first line holds the title and, right-aligned, a value that keeps
// 84 units for itself; the sentence fills the rest.
struct HelpPanelLayout
{
    juce::Rectangle<int> value, title, body;
};

inline HelpPanelLayout helpPanelLayout (int width, int height, bool hasValue) noexcept
{
    const int w = std::max (width - 18, 0);
    const int h = std::max (height - 10, 0);
    const int line = std::min (h, 15);
    const int rest = h - line;
    return { { 9, 5, w, line },
             { 9, 5, hasValue ? std::max (w - 84, 0) : w, line },
             { 9, line + 6, w, std::max (rest - 1, 0) } };
}
} // namespace ol::ui::rules
