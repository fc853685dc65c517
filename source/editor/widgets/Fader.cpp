/*
 * Moves a parameter by dragging a vertical cap. Press and release open and close one host gesture,
 * and the shared rules compute the cap position, jump and drag values from travel.
 */
#include "editor/widgets/Fader.h"
#include "editor/Assets.h"
#include "editor/widgets/WidgetRules.h"

namespace ol::ui
{
Fader::Fader() : cap (loadImage ("fader_cap"))
{
}

void Fader::paint (juce::Graphics& g)
{
    drawHalfSize (g, cap, { (float) getWidth() * 0.5f, rules::faderCapCentreY (getValue(), travel) }, 1.0f);
}

void Fader::mouseDown (const juce::MouseEvent& e)
{
    beginDragGesture();
    startDrag();

    if (const auto jump = rules::faderJumpValue (e.getPosition().y, getValue(), travel))
        setNormalised (*jump);

    // Taken after any jump, so the drag continues from where the cap landed.
    dragStartValue = getValue();
    reportActivity();
}

void Fader::mouseDrag (const juce::MouseEvent& e)
{
    if (isDragLive())
        setNormalised (rules::faderDragValue (dragStartValue, e.getOffsetFromDragStart().y, travel, e.mods.isShiftDown()));
}

void Fader::mouseUp (const juce::MouseEvent&)
{
    endDragGesture();
}
} // namespace ol::ui
