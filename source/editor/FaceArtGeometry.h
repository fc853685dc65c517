#pragma once

#include "editor/PanelLayout.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

// Where the panel's printing goes: scales, legends, captions, section boxes, step marks and
// the VU scale, as plain functions of the panel layout. The artwork draws exactly what these
// return, so each rule can be checked without drawing. Design units; angles in degrees,
// 0 straight up and positive clockwise.

namespace ol::ui::faceart
{
// One line of printed text. Kerning 0 is plain text.
struct PrintedText
{
    juce::String text;
    juce::Rectangle<float> area;
    juce::Justification justification = juce::Justification::centred;
    float kerning = 0.0f;
    float height = 10.6f;
    bool bold = false;
};

// The point at a radius and an angle around a centre.
juce::Point<float> pointAt (juce::Point<float> centre, float radius, float degrees) noexcept;

// Radius of the scale printed around a knob or selector of a kind; 0 for other kinds.
float scaleRadius (int kind) noexcept;

// A control's position labels: "" gives none, "ON|" gives "ON" and an empty label.
juce::StringArray splitLabels (const char* labels);

// Section boxes: the outline leaves a gap in the top edge, from x + 14 to x + 28 + the
// title's width, and the title sits in it from x + 21.
struct TitleGap
{
    float start, end;
};

TitleGap titleGap (const PanelSection& section, float titleWidth) noexcept;
juce::Path sectionOutline (const PanelSection& section, float titleWidth);
juce::Rectangle<float> sectionTitleArea (const PanelSection& section, float titleWidth) noexcept;

// Tick i (0..10) of a knob's scale: a line, or for the middle tick of a bipolar scale a
// small filled triangle pointing at the knob.
struct KnobTick
{
    bool isTriangle = false;
    juce::Line<float> line;
    float thickness = 0.0f;
    std::array<juce::Point<float>, 3> corners {};
};

KnobTick knobTick (const ControlSpec& knob, int i) noexcept;

// A knob's texts: the numbers 0 to 10 round the large knob, "-" and "+" at the ends of
// any other bipolar scale, then the caption.
std::vector<PrintedText> knobTexts (const ControlSpec& knob);

// A selector's position: a dot on the scale and its label, which stands right-aligned to
// the left of the knob, left-aligned to its right, or centred above or below it.
struct SelectorLabel
{
    juce::Point<float> dot;
    PrintedText label;
};

std::vector<SelectorLabel> selectorLabels (const ControlSpec& selector);
PrintedText selectorCaption (const ControlSpec& selector);

// A toggle's labels (empty ones print nothing) and its caption (none when empty). With a
// caption the labels stand in a column to its right; without one the first stands above
// the switch and the others below.
float toggleLabelOffset (int index, int numLabels) noexcept;
std::vector<PrintedText> toggleTexts (const ControlSpec& toggle);

// A fader's tick i (0..10) to the left of its slot, and its caption below.
juce::Rectangle<float> faderTick (const ControlSpec& fader, int i) noexcept;
PrintedText faderCaption (const ControlSpec& fader);

// Mark i (0..4) beside the step slider of column j: quarters of its travel.
juce::Rectangle<float> stepSliderMark (int column, int i) noexcept;

// The bracket under the step keys of group g (0..3) and the group's number.
struct StepGroup
{
    std::array<juce::Rectangle<float>, 3> bars;
    PrintedText number;
};

StepGroup stepGroup (int group);

// A label over a group of controls with an underline from x1 - 10 to x2 + 10.
struct GroupLabel
{
    PrintedText text;
    juce::Rectangle<float> underline;
};

GroupLabel groupLabel (const juce::String& text, float x1, float x2, float y);

// The caption of a small window, above it or below it.
PrintedText windowCaption (Box window, const char* text, bool above);

// The VU scale: its pivot, the angle of a level and its nine marks. Marks above 0 dB are
// red; +1 and +2 dB are ticks without labels.
struct VuMark
{
    float level;
    const char* label;
};

inline constexpr std::array<VuMark, 9> vuMarks { { { -20.0f, "20" }, { -10.0f, "10" }, { -7.0f, "7" },
                                                   { -5.0f, "5" },   { -3.0f, "3" },   { 0.0f, "0" },
                                                   { 1.0f, "" },     { 2.0f, "" },     { 3.0f, "3" } } };

juce::Point<float> vuPivot() noexcept;
float vuAngle (float levelDb) noexcept;
} // namespace ol::ui::faceart
