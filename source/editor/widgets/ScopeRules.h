#pragma once

#include "engine/Pattern.h"

#include <algorithm>
#include <cmath>

// The response display's plot: where a frequency and a level land, and the band of cutoff
// offsets that the lanes aimed at the cutoff sweep. Plain numbers, no drawing.

namespace ol::ui::scope
{
inline constexpr float lowestHz = 20.0f, highestHz = 20000.0f;
inline constexpr float bottomDb = -42.0f, topDb = 24.0f;
inline constexpr int curvePoints = 150;

// Plot rectangle inside a display of w x h: a margin of 14 at the sides, the title line
// above and the footer below.
struct Plot
{
    float x = 14.0f, y = 30.0f, w = 0.0f, h = 0.0f;
};

inline Plot plotArea (float width, float height) noexcept
{
    return { 14.0f, 30.0f, std::max (width - 28.0f, 0.0f), std::max (height - 64.0f, 0.0f) };
}

// 20 Hz at the left edge, 20 kHz at the right, logarithmic between.
inline float xOfFrequency (const Plot& p, float hz) noexcept
{
    return p.x + std::log (hz / lowestHz) * p.w / std::log (1000.0f);
}

// The same for a band edge or a tick: held on the plot, a non-finite frequency at its left.
inline float xOfFrequencyClamped (const Plot& p, float hz) noexcept
{
    return xOfFrequency (p, hz >= lowestHz ? std::min (hz, highestHz) : lowestHz);
}

// -42 dB at the bottom, +24 dB at the top; a level that is not a number sits at the bottom.
inline float yOfLevel (const Plot& p, float db) noexcept
{
    const float d = db >= bottomDb ? std::min (db, topDb) : bottomDb;
    return p.y + p.h - (d + 42.0f) / 66.0f * p.h;
}

// A linear magnitude in dB, never below -100; what is not finite counts as silence.
inline float magnitudeDb (float magnitude) noexcept
{
    const float m = std::isfinite (magnitude) ? magnitude : 0.0f;
    return 20.0f * std::log10 (std::max (m, 0.00001f));
}

// Where a curve's point i lies across the plot: its 150 points spread evenly over the width.
inline float curveX (const Plot& p, int i) noexcept
{
    return p.x + (float) i * p.w / (float) (curvePoints - 1);
}

// An area of the display, in its own units.
struct Area
{
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
};

// How far a curve's strokes reach from its line: half the widest stroke (7), and two units
// more for the smoothing of its edges, which reaches a device pixel past them at any scale.
inline constexpr float curveReach = 3.5f + 2.0f;

// Where the curves of one drawing can draw differently from those of another, as a few
// vertical strips of the plot, each repainted over the heights where a segment with an end
// that moved passes through it, at both its places, widened by the strokes' reach. A
// stroke's pixels depend only on the segments that pass near them, so outside the strips'
// spans two curves draw the same pixels. Few strips: every rectangle a repaint is made of
// costs each image and shape drawn in it a pass over its clip, so a handful of strips,
// thin where the curve lies flat, is cheaper than the area around each segment.
class CurveStrips
{
public:
    static constexpr int strips = 6;

    explicit CurveStrips (const Plot& p) : plot (p)
    {
        // Whole units at the joins, so that no two strips overlap.
        edges[0] = std::floor (p.x - curveReach);
        for (int s = 1; s < strips; ++s)
            edges[s] = std::round (p.x + (float) s * p.w / (float) strips);
        edges[strips] = std::ceil (p.x + p.w + curveReach);
    }

    // Takes in one curve, through the heights shown (one per point) and now.
    void add (const float* shown, const float* now) noexcept
    {
        for (int i = 0; i < curvePoints - 1; ++i)
        {
            if (shown[i] == now[i] && shown[i + 1] == now[i + 1])
                continue;
            const float left = curveX (plot, i) - curveReach, right = curveX (plot, i + 1) + curveReach;
            const float top = std::min ({ shown[i], shown[i + 1], now[i], now[i + 1] }) - curveReach;
            const float bottom = std::max ({ shown[i], shown[i + 1], now[i], now[i + 1] }) + curveReach;
            for (int s = 0; s < strips; ++s)
            {
                if (right <= edges[s] || left >= edges[s + 1])
                    continue;
                auto& span = spans[s];
                span.top = span.any ? std::min (span.top, top) : top;
                span.bottom = span.any ? std::max (span.bottom, bottom) : bottom;
                span.any = true;
            }
        }
    }

    // Hands over the area of each strip a curve moved in.
    template <typename AddArea>
    void forEachArea (AddArea&& addArea) const
    {
        for (int s = 0; s < strips; ++s)
            if (spans[s].any)
                addArea (Area { edges[s], spans[s].top, edges[s + 1] - edges[s], spans[s].bottom - spans[s].top });
    }

private:
    struct Span
    {
        float top = 0.0f, bottom = 0.0f;
        bool any = false;
    };

    Plot plot;
    float edges[strips + 1] {};
    Span spans[strips] {};
};

// What the display reads of one lane.
struct CutoffLane
{
    bool toCutoff = false;
    float depth = 0.0f;
    int steps = 0;
    float values[numSteps] {};
    bool on[numSteps] {};
};

// A lane that moves the cutoff at all: aimed at it, with some depth and some length.
inline bool movesCutoff (const CutoffLane& lane) noexcept
{
    return lane.toCutoff && std::abs (lane.depth) >= 0.005f && lane.steps >= 1;
}

// Whether two lanes draw the same: the same aim, depth and length, and where they move the
// cutoff, the same steps.
inline bool sameLane (const CutoffLane& a, const CutoffLane& b) noexcept
{
    if (a.toCutoff != b.toCutoff || a.depth != b.depth || a.steps != b.steps)
        return false;
    if (! movesCutoff (a))
        return true;
    for (int k = 0; k < a.steps && k < numSteps; ++k)
        if (a.values[k] != b.values[k] || a.on[k] != b.on[k])
            return false;
    return true;
}

// Cutoff offset in semitones of one step's value.
inline float stepOffset (float depth, float value) noexcept
{
    return depth * 60.0f * value;
}

// The offsets the lanes' switched-on steps reach together, lowest and highest.
struct CutoffBand
{
    float lo = 0.0f, hi = 0.0f;
    bool any = false;  // some lane has a switched-on step within its length

    // Narrow bands stay undrawn: half a semitone does not show.
    bool isDrawn() const noexcept { return any && hi - lo > 0.5f; }
};

inline CutoffBand cutoffBand (const CutoffLane* lanes, int numLanes) noexcept
{
    CutoffBand band;
    for (int l = 0; l < numLanes; ++l)
    {
        const auto& lane = lanes[l];
        if (! movesCutoff (lane))
            continue;

        float mn = 1.0f, mx = 0.0f;
        for (int k = 0; k < std::min (lane.steps, numSteps); ++k)
        {
            if (lane.on[k])
            {
                mn = std::min (mn, lane.values[k]);
                mx = std::max (mx, lane.values[k]);
            }
        }

        if (mn <= mx)
        {
            // A negative depth turns the lowest step into the highest offset.
            band.lo += stepOffset (lane.depth, lane.depth >= 0.0f ? mn : mx);
            band.hi += stepOffset (lane.depth, lane.depth >= 0.0f ? mx : mn);
            band.any = true;
        }
    }
    return band;
}
} // namespace ol::ui::scope
