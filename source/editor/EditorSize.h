#pragma once

#include "editor/PanelLayout.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <optional>

// The editor window's size rules: the limits a host may resize it within, the size it
// opens at, and the panel's scale for a window width.

namespace ol::ui
{
inline constexpr int minEditorWidth = 816, minEditorHeight = 480;    // 0.6 x the panel
inline constexpr int maxEditorWidth = 2040, maxEditorHeight = 1200;  // 1.5 x the panel
inline constexpr double editorAspectRatio = 1.7;                     // 1360 / 800

// Room the opening window leaves around itself on the main display, for the host's window
// decorations and the desktop's panels.
inline constexpr double displayMarginX = 40.0, displayMarginY = 110.0;

// A host's content scale (how many of the host window's pixels each of the editor's pixels
// takes) as the size rules take it: anything but a positive number counts as 1.
inline double usableHostScale (double hostScale) noexcept
{
    return hostScale > 0.0 && std::isfinite (hostScale) ? hostScale : 1.0;
}

// Opening scale for the main display's user area (the work area without the task bar, in
// the pixels the host's window is measured in) at the host's content scale: the window the
// host makes, with the margin, fits the area, from 0.6 up to 1. Without a display, 1.
inline double initialEditorScale (std::optional<juce::Rectangle<int>> mainUserArea, double hostScale = 1.0) noexcept
{
    if (! mainUserArea)
        return 1.0;

    const double s = std::min ((mainUserArea->getWidth() - displayMarginX) / panelWidth,
                               (mainUserArea->getHeight() - displayMarginY) / panelHeight)
                     / usableHostScale (hostScale);
    return s < 0.6 ? 0.6 : std::min (s, 1.0);
}

// Window size for a scale, halves rounded away from zero.
inline juce::Point<int> editorSizeForScale (double scale) noexcept
{
    return { (int) std::lround (panelWidth * scale), (int) std::lround (panelHeight * scale) };
}

// The editor's size once the host's content scale changes: kept while the host's window
// at that scale fits the main display's user area with the margin, otherwise the opening
// size at that scale (which may be the minimum, even where that does not fit either).
inline juce::Point<int> editorSizeForHostScale (juce::Point<int> size, std::optional<juce::Rectangle<int>> mainUserArea,
                                                double hostScale) noexcept
{
    if (! mainUserArea)
        return size;

    const double k = usableHostScale (hostScale);
    const bool fits = size.x * k <= mainUserArea->getWidth() - displayMarginX
                      && size.y * k <= mainUserArea->getHeight() - displayMarginY;
    return fits ? size : editorSizeForScale (initialEditorScale (mainUserArea, k));
}

// The panel's scale in a window of this width, on both axes.
inline float panelScaleForWidth (int width) noexcept
{
    return (float) width / (float) panelWidth;
}

// Where the panel sits in the window: its scale and its top-left corner in window pixels.
struct PanelPlacement
{
    float scale = 1.0f;
    int x = 0, y = 0;
};

// A host that resizes through the constrainer gives the panel's aspect, and the scale is
// the width's. A host may impose any size: then the panel takes the largest scale within
// the limits at which it fits both ways and sits centred, the editor's background around
// it; a window too small even for the smallest scale shows the panel from its top left.
inline PanelPlacement panelPlacementFor (int width, int height) noexcept
{
    constexpr float minScale = (float) minEditorWidth / (float) panelWidth;
    constexpr float maxScale = (float) maxEditorWidth / (float) panelWidth;

    const bool panelAspect = std::abs ((float) height - (float) width / (float) editorAspectRatio) < 1.0f;
    const float fit = panelAspect ? panelScaleForWidth (width)
                                  : std::min ((float) width / (float) panelWidth, (float) height / (float) panelHeight);
    const float scale = std::clamp (fit, minScale, maxScale);
    if (panelAspect && scale == fit)
        return { scale, 0, 0 };

    const auto margin = [] (int windowSide, int panelSide, float s)
    {
        return std::max (0, (int) std::lround (((float) windowSide - (float) panelSide * s) * 0.5f));
    };
    return { scale, margin (width, panelWidth, scale), margin (height, panelHeight, scale) };
}
} // namespace ol::ui
