/*
 * Computes where each printed mark on the panel goes, in design units. It returns rectangles,
 * lines, paths and PrintedText records for FaceArt.cpp to paint, and draws nothing itself. Angles
 * are in degrees clockwise from straight up, turned into points by pointAt. Knob, selector and VU
 * scales are laid out on circles around a control's centre or the meter's pivot. Labels come from
 * '|'-separated strings in the control specs. Section outlines take the title width the caller
 * measures, so that the outline's gap and the title's area line up.
 */
#include "editor/FaceArtGeometry.h"
#include "editor/widgets/VuScale.h"

#include <cmath>

namespace ol::ui::faceart
{
namespace
{
using juce::Justification;
using Rect = juce::Rectangle<float>;

constexpr float labelHeight = 9.2f;
constexpr float captionHeight = 10.6f;
constexpr float scaleNumberHeight = 10.5f;

juce::Point<float> centreOf (const ControlSpec& c) noexcept
{
    return { (float) c.x, (float) c.y };
}

float tickAngle (int i) noexcept
{
    // Eleven angles from -150 degrees (i = 0) to +150 (i = 10) in 30-degree steps. i = 5 is 0,
    // straight up.
    return 30.0f * (float) i - 150.0f;
}

bool isLongTick (int i) noexcept
{
    // The two ends and the middle get the longer, thicker tick.
    return i == 0 || i == 5 || i == 10;
}
} // namespace

juce::Point<float> pointAt (juce::Point<float> centre, float radius, float degrees) noexcept
{
    const float a = juce::degreesToRadians (degrees);
    // Because y grows downward, 0 degrees lands radius units above the centre and 90 degrees lands
    // radius units to its right.
    return { centre.x + radius * std::sin (a), centre.y - radius * std::cos (a) };
}

float scaleRadius (int kind) noexcept
{
    switch (kind)
    {
        case knobL: return 52.0f;
        case knobM: return 30.0f;
        case knobS: return 23.0f;
        case selL:  return 28.0f;
        // Other kinds have no scale, so the radius is 0.
        default:    return 0.0f;
    }
}

juce::StringArray splitLabels (const char* labels)
{
    // An empty entry between two '|' marks a position with no label. toggleTexts skips such
    // entries.
    return juce::StringArray::fromTokens (juce::String (labels), "|", "");
}

TitleGap titleGap (const PanelSection& s, float titleWidth) noexcept
{
    // The gap runs from 14 units to 28 plus the title width past the section's left edge. Example:
    // x = 40 and width 60 give a gap of 54..128. The title area from 61 to 125 sits inside it.
    return { (float) s.x + 14.0f, (float) s.x + 28.0f + titleWidth };
}

juce::Path sectionOutline (const PanelSection& s, float titleWidth)
{
    const float x = (float) s.x, y = (float) s.y, w = (float) s.w, h = (float) s.h;
    const auto gap = titleGap (s, titleWidth);
    constexpr float corner = 7.0f;

    juce::Path p;
    // The path starts at the gap's right end and runs clockwise round the box, with 7-unit
    // quadratic corners. It ends at the gap's left end, leaving the top edge open under the title.
    p.startNewSubPath (gap.end, y);
    p.lineTo (x + w - corner, y);
    p.quadraticTo (x + w, y, x + w, y + corner);
    p.lineTo (x + w, y + h - corner);
    p.quadraticTo (x + w, y + h, x + w - corner, y + h);
    p.lineTo (x + corner, y + h);
    p.quadraticTo (x, y + h, x, y + h - corner);
    p.lineTo (x, y + corner);
    p.quadraticTo (x, y, x + corner, y);
    p.lineTo (gap.start, y);
    return p;
}

Rect sectionTitleArea (const PanelSection& s, float titleWidth) noexcept
{
    // 15 units tall, from 7.5 above the top edge to 7.5 below it, so the title straddles the
    // outline.
    return { (float) s.x + 21.0f, (float) s.y - 7.5f, titleWidth + 4.0f, 15.0f };
}

KnobTick knobTick (const ControlSpec& knob, int i) noexcept
{
    const auto c = centreOf (knob);
    const float r = scaleRadius (knob.kind);
    KnobTick tick;

    // A bipolar knob's centre tick becomes a triangle pointing down at the knob. Its tip is 3.5
    // units outside the radius, and its 6-unit base is 9.5 units out.
    if (knob.bipolar && i == 5)
    {
        tick.isTriangle = true;
        tick.corners = { { { c.x, c.y - r - 3.5f }, { c.x - 3.0f, c.y - r - 9.5f }, { c.x + 3.0f, c.y - r - 9.5f } } };
        return tick;
    }

    const float a = tickAngle (i);
    // Ticks start 4 units outside the radius and end at 9.5 units (long) or 7 units (short).
    // Example: knobL (r = 52), i = 0 runs from 56 to 61.5 units out at -150 degrees.
    tick.line = { pointAt (c, r + 4.0f, a), pointAt (c, isLongTick (i) ? r + 9.5f : r + 7.0f, a) };
    tick.thickness = isLongTick (i) ? 1.15f : 0.8f;
    return tick;
}

std::vector<PrintedText> knobTexts (const ControlSpec& knob)
{
    const auto c = centreOf (knob);
    const float r = scaleRadius (knob.kind);
    std::vector<PrintedText> texts;

    if (knob.kind == knobL)
    {
        for (int i = 0; i <= 10; ++i)
        {
            // Numbers appear only on large knobs, 20 units outside the radius on each tick angle.
            const auto p = pointAt (c, r + 20.0f, tickAngle (i));
            texts.push_back ({ juce::String (i), { p.x - 12.0f, p.y - 7.0f, 24.0f, 14.0f }, Justification::centred, 0.0f, scaleNumberHeight });
        }
    }
    else if (knob.bipolar)
    {
        // Other bipolar knobs get only a minus at -150 degrees and a plus at +150. Their boxes sit
        // at different offsets around the anchors: x-8 and x-4.
        const auto minus = pointAt (c, r + 15.0f, -150.0f), plus = pointAt (c, r + 15.0f, 150.0f);
        texts.push_back ({ "-", { minus.x - 8.0f, minus.y - 6.0f, 12.0f, 10.0f }, Justification::centred, 0.0f, scaleNumberHeight });
        texts.push_back ({ "+", { plus.x - 4.0f, plus.y - 6.0f, 12.0f, 10.0f }, Justification::centred, 0.0f, scaleNumberHeight });
    }

    const bool large = knob.kind == knobL;
    // The caption sits below the scale: 32 units past the radius on large knobs, to clear the
    // numbers, and 13 on others.
    texts.push_back ({ knob.caption, { c.x - 60.0f, c.y + r + (large ? 32.0f : 13.0f), 120.0f, 14.0f },
                       Justification::centred, 0.1f, large ? 12.5f : captionHeight });
    return texts;
}

std::vector<SelectorLabel> selectorLabels (const ControlSpec& selector)
{
    const auto c = centreOf (selector);
    const float r = scaleRadius (selector.kind);
    const float labelRadius = r + 12.0f;
    const float sweep = (float) selector.sweep;
    const auto labels = splitLabels (selector.labels);
    const int n = labels.size();
    std::vector<SelectorLabel> placed;

    for (int i = 0; i < n; ++i)
    {
        // Labels are spread evenly over the sweep, centred on straight up. For example, n = 5 and
        // a sweep of 120 give -60, -30, 0, 30 and 60. max(n-1, 1) avoids dividing by zero, putting
        // a lone label at -sweep/2.
        const float a = (float) i * sweep / (float) std::max (n - 1, 1) - sweep * 0.5f;
        const float s = std::sin (juce::degreesToRadians (a)), co = std::cos (juce::degreesToRadians (a));
        const auto anchor = pointAt (c, labelRadius, a);
        // Labels more than 120 degrees from straight up (cos below -0.5) are dropped 2 units.
        const float drop = co < -0.5f ? 2.0f : 0.0f;

        PrintedText label { labels[i], {}, Justification::centred, 0.04f, labelHeight };

        // Labels on the left end at the anchor, right-aligned; those on the right start there,
        // left-aligned. Those near vertical (|sin| at most 0.25) are centred: above the anchor in
        // the upper half, below it in the lower.
        if (s < -0.25f)
            label = { labels[i], { anchor.x - 70.0f, anchor.y - 6.0f + drop, 70.0f, 12.0f }, Justification::centredRight, 0.04f, labelHeight };
        else if (s > 0.25f)
            label = { labels[i], { anchor.x, anchor.y - 6.0f + drop, 70.0f, 12.0f }, Justification::centredLeft, 0.04f, labelHeight };
        else
            label.area = { anchor.x - 30.0f, co > 0.0f ? anchor.y - 12.0f : anchor.y, 60.0f, 12.0f };

        // The dot sits 5.5 units outside the radius, between the scale and its labels.
        placed.push_back ({ pointAt (c, r + 5.5f, a), label });
    }

    return placed;
}

PrintedText selectorCaption (const ControlSpec& selector)
{
    const auto c = centreOf (selector);
    const float r = scaleRadius (selector.kind);
    const float labelRadius = r + 12.0f;
    // The caption goes below whichever is lower: the lowest label end or 9 units past the radius.
    // Example: r = 28 and sweep 270 give labelRadius 40 and cos 135 of about -0.707. That is 11 +
    // 28.3 = 39.3, which beats 37.
    const float below = std::max (11.0f - labelRadius * std::cos (juce::degreesToRadians ((float) selector.sweep * 0.5f)), r + 9.0f);
    return { selector.caption, { c.x - 60.0f, c.y + below, 120.0f, 14.0f }, Justification::centred, 0.1f, captionHeight };
}

float toggleLabelOffset (int index, int numLabels) noexcept
{
    // Three labels sit at -15, 0 and +15. Otherwise labels step by 24 from -12, so two sit at -12
    // and +12.
    return numLabels == 3 ? 15.0f * (float) index - 15.0f : 24.0f * (float) index - 12.0f;
}

std::vector<PrintedText> toggleTexts (const ControlSpec& toggle)
{
    const auto c = centreOf (toggle);
    const auto labels = splitLabels (toggle.labels);
    // With a caption, labels go to the right of the toggle, stacked by toggleLabelOffset. Without
    // one, the first label goes 36 units above and every other one at the same place 24 units
    // below.
    const bool captioned = toggle.caption[0] != 0;
    std::vector<PrintedText> texts;

    for (int i = 0; i < labels.size(); ++i)
    {
        if (labels[i].isEmpty())
            continue;

        if (captioned)
            texts.push_back ({ labels[i], { c.x + 18.0f, c.y + toggleLabelOffset (i, labels.size()) - 6.0f, 56.0f, 12.0f },
                               Justification::centredLeft, 0.04f, labelHeight });
        else
            texts.push_back ({ labels[i], { c.x - 30.0f, i == 0 ? c.y - 36.0f : c.y + 24.0f, 60.0f, 12.0f },
                               Justification::centred, 0.06f, labelHeight });
    }

    if (captioned)
        texts.push_back ({ toggle.caption, { c.x - 50.0f, c.y + 27.0f, 100.0f, 14.0f }, Justification::centred, 0.1f, captionHeight });

    return texts;
}

Rect faderTick (const ControlSpec& fader, int i) noexcept
{
    // Ticks run from fader.y at i = 0 down to fader.y plus travel at i = 10.
    const float y = (float) fader.y + (float) i * (float) fader.travel / 10.0f;
    return isLongTick (i) ? Rect ((float) fader.x - 15.5f, y - 0.4f, 5.0f, 0.8f)
                          : Rect ((float) fader.x - 13.5f, y - 0.4f, 3.0f, 0.8f);
}

PrintedText faderCaption (const ControlSpec& fader)
{
    return { fader.caption, { (float) fader.x - 12.0f, (float) (fader.y + fader.travel) + 18.0f, 24.0f, 13.0f },
             Justification::centred, 0.0f, 11.0f };
}

Rect stepSliderMark (int column, int i) noexcept
{
    const float x = (float) stepColumnX (column);
    // Marks are centred on their line; the 0.4 is half the 0.8 thickness. Even indices are 4.5
    // units wide, odd ones 3.
    const float y = (float) stepSliderTop + (float) (stepSliderTravel * i) / 4.0f - 0.4f;
    return i % 2 == 0 ? Rect (x - 15.0f, y, 4.5f, 0.8f) : Rect (x - 13.5f, y, 3.0f, 0.8f);
}

StepGroup stepGroup (int group)
{
    const float last = (float) stepColumnX (4 * group + 3);
    // The bracket spans from 95 units before the group's last column to 11 units past it. Its bar
    // sits at y 722, with 4-unit end posts rising from 718.
    const float x1 = last - 84.0f - 11.0f, x2 = last + 11.0f;
    return { { { { x1, 722.0f, x2 - x1, 1.2f }, { x1, 718.0f, 1.2f, 4.0f }, { x2 - 1.2f, 718.0f, 1.2f, 4.0f } } },
             { juce::String (group + 1), { (x1 + x2) * 0.5f - 10.0f, 726.0f, 20.0f, 11.0f }, Justification::centred, 0.0f, 11.0f, true } };
}

GroupLabel groupLabel (const juce::String& text, float x1, float x2, float y)
{
    return { { text, { x1 - 8.0f, y - 13.0f, 120.0f, 13.0f }, Justification::centredLeft, 0.14f, captionHeight },
             { x1 - 10.0f, y + 2.0f, x2 - x1 + 20.0f, 1.0f } };
}

PrintedText windowCaption (Box w, const char* text, bool above)
{
    const Rect area = above ? Rect ((float) w.x, (float) w.y - 13.0f, (float) w.w, 12.0f)
                            : Rect ((float) w.x - 20.0f, (float) (w.y + w.h) + 3.0f, (float) w.w + 40.0f, 12.0f);
    return { text, area, above ? Justification::centredLeft : Justification::centred, 0.08f, labelHeight };
}

juce::Point<float> vuPivot() noexcept
{
    // The pivot is 28 units below the meter window's bottom, so only the upper part of the arcs
    // falls inside the clipped window.
    return { (float) vuMeterBox.x + (float) vuMeterBox.w * 0.5f, (float) (vuMeterBox.y + vuMeterBox.h) + 28.0f };
}

float vuAngle (float levelDb) noexcept
{
    // A position of 0 maps to -33 degrees, 0.5 to straight up and 1 to +33, the same sweep the
    // arcs are drawn over.
    return 66.0f * vuPosition (levelDb) - 33.0f;
}
} // namespace ol::ui::faceart
