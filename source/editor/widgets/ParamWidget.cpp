/*
 * Binds a widget either to one ranged parameter through a ParameterAttachment, keeping a
 * normalised copy of its value for painting, or, without one, to an index getter and setter.
 * beginDragGesture and endDragGesture open and close one host gesture. setNormalised writes within
 * that gesture when it is open, or as a complete gesture otherwise. gestureOpen keeps begin and
 * end paired.
 */
#include "editor/widgets/ParamWidget.h"
#include "editor/widgets/WidgetRules.h"

namespace ol::ui
{
ParamWidget::~ParamWidget()
{
    // A widget destroyed mid-drag still closes the gesture the host saw it open.
    endDragGesture();
}

void ParamWidget::attach (juce::RangedAudioParameter* p)
{
    // Closes any gesture on the old parameter before its attachment is dropped, and clears the
    // drag flag so a drag already under way writes nothing further.
    endDragGesture();
    dragLive = false;
    attachment.reset();
    parameter = p;

    if (p != nullptr)
    {
        attachment = std::make_unique<juce::ParameterAttachment> (*p, [this] (float plain)
        {
            const auto& range = parameter->getNormalisableRange();
            // Snapping before normalising keeps the stored value on a value the parameter can
            // actually hold.
            value = range.convertTo0to1 (range.snapToLegalValue (plain));
            repaint();
        });
        // Pulls the current value at once, so the widget never paints an unset value while it
        // waits for the first change.
        attachment->sendInitialUpdate();
    }

    repaint();
}

void ParamWidget::setNormalised (float v)
{
    if (attachment == nullptr)
        return;

    const auto& range = parameter->getNormalisableRange();
    const float plain = range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, v)));

    if (gestureOpen)
        attachment->setValueAsPartOfGesture (plain);
    else
        attachment->setValueAsCompleteGesture (plain);

    reportActivity();
}

int ParamWidget::stepCount() const
{
    // Without a parameter, the count comes from numPositions but is never below 2, so setIndex
    // always has at least the range 0 to 1.
    return parameter != nullptr ? parameter->getNumSteps() : std::max (numPositions, 2);
}

int ParamWidget::getIndex() const
{
    if (parameter != nullptr)
        return rules::indexFromValue (value, parameter->getNumSteps());

    if (indexGetter)
        return juce::jlimit (0, std::max (numPositions, 1) - 1, indexGetter());

    return 0;
}

void ParamWidget::setIndex (int index)
{
    const int n = stepCount();

    if (parameter != nullptr)
    {
        // E.g. n = 5 with index 3 writes 3 / 4 = 0.75. A parameter with fewer than 2 steps, or
        // more than the stepped limit, is left untouched.
        if (n >= 2 && n <= rules::maxSteppedSteps)
            setNormalised ((float) juce::jlimit (0, n - 1, index) / (float) (n - 1));
        return;
    }

    if (! indexSetter)
        return;

    indexSetter (juce::jlimit (0, n - 1, index));
    repaint();
    reportActivity();
}

void ParamWidget::beginDragGesture()
{
    if (attachment != nullptr && ! gestureOpen)
    {
        attachment->beginGesture();
        gestureOpen = true;
    }
}

void ParamWidget::endDragGesture()
{
    if (attachment != nullptr && gestureOpen)
        attachment->endGesture();
    gestureOpen = false;
}

void ParamWidget::reportActivity()
{
    if (onActivity)
        onActivity (*this);
}

void ParamWidget::mouseEnter (const juce::MouseEvent&)
{
    reportActivity();
}

void ParamWidget::mouseExit (const juce::MouseEvent&)
{
    if (onLeave)
        onLeave();
}

void ParamWidget::mouseDoubleClick (const juce::MouseEvent&)
{
    resetToDefault();
}

void ParamWidget::resetToDefault()
{
    if (parameter == nullptr)
        return;

    // A reset during a drag ends that gesture first, so the default is written as its own complete
    // gesture.
    endDragGesture();
    dragLive = false;
    setNormalised (parameter->getDefaultValue());
}
} // namespace ol::ui
