/*
 * Draws and drives a rotary control from a vertical film strip of square frames, each as tall as
 * the strip is wide. The value, or for selectors the step index, becomes an angle and then a frame
 * through the widget rules. Drags measure from the value and index saved in mouseDown, inside one
 * host gesture that mouseUp closes.
 */
#include "editor/widgets/FilmKnob.h"
#include "editor/Assets.h"
#include "editor/ImageReduction.h"
#include "editor/widgets/WidgetRules.h"

namespace ol::ui
{
namespace
{
const char* stripName (ControlKind kind) noexcept
{
    switch (kind)
    {
        case knobL: return "knobL";
        case knobM: return "knobM";
        case selL:  return "selL";
        case selS:  return "selS";
        // Any other kind, knobS included, uses the small knob strip.
        default:    return "knobS";
    }
}
} // namespace

FilmKnob::FilmKnob (ControlKind kind, int sweepDegrees)
    : strip (loadImage (stripName (kind))),
      knobSize (knobSizeForKind (kind)),
      sweep (sweepDegrees),
      stepped (kind == selL || kind == selS)
{
}

int FilmKnob::currentFrame() const
{
    // Selectors take their angle from the step index spread over the sweep; continuous knobs take
    // it from the normalised value alone.
    if (stepped)
        return rules::frameForAngle (rules::steppedAngle (getIndex(), stepCount(), sweep));
    return rules::frameForAngle (rules::continuousAngle (getValue()));
}

void FilmKnob::paint (juce::Graphics& g)
{
    if (! strip.isValid())
        return;

    const int side = strip.getWidth();
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // Frame n is the square starting at y = n × strip width; e.g. with a 60-unit-wide strip, frame
    // 3 starts at y = 180.
    drawImageReduced (g, strip, getLocalBounds().toFloat(), { 0, currentFrame() * side, side, side });
}

void FilmKnob::mouseDown (const juce::MouseEvent&)
{
    beginDragGesture();
    startDrag();
    dragStartValue = getValue();
    dragStartIndex = getIndex();
    reportActivity();
}

void FilmKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (! isDragLive())
        return;

    const auto offset = e.getOffsetFromDragStart();
    if (stepped)
        setIndex (rules::knobDragIndex (dragStartIndex, offset.x, offset.y));
    else
        setNormalised (rules::knobDragValue (dragStartValue, offset.x, offset.y, e.mods.isShiftDown()));
}

void FilmKnob::mouseUp (const juce::MouseEvent&)
{
    endDragGesture();
}

void FilmKnob::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (! stepped)
    {
        setNormalised (rules::wheelValue (getValue(), wheel.deltaY));
        return;
    }

    // Selectors step through an accumulator kept between wheel events; a zero step leaves the
    // index unchanged.
    if (const int step = rules::wheelStep (wheelAccumulator, wheel.deltaY); step != 0)
        setIndex (getIndex() + step);
}
} // namespace ol::ui
