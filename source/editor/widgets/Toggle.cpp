/*
 * Shows one of three lever images, chosen from the current index by the toggle rules. A press sets
 * the index the click asks for and starts a drag, recording that index so later drag offsets move
 * relative to it. Drags under the 10-unit threshold change nothing.
 */
#include "editor/widgets/Toggle.h"
#include "editor/Assets.h"
#include "editor/ImageReduction.h"
#include "editor/widgets/WidgetRules.h"

namespace ol::ui
{
Toggle::Toggle (int positionCount)
    : images { loadImage ("toggle_0"), loadImage ("toggle_1"), loadImage ("toggle_2") },
      positions (positionCount)
{
}

void Toggle::paint (juce::Graphics& g)
{
    const auto& image = images[rules::toggleImageNumber (getIndex(), positions)];
    if (image.isValid())
        drawImageReduced (g, image, getLocalBounds().toFloat());
}

void Toggle::mouseDown (const juce::MouseEvent& e)
{
    setIndex (rules::toggleClickIndex (getIndex(), positions, e.getPosition().y, getHeight()));
    startDrag();
    dragStartIndex = getIndex();
}

void Toggle::mouseDrag (const juce::MouseEvent& e)
{
    // Drag events arriving while no drag is live are ignored.
    if (! isDragLive())
        return;

    if (const auto index = rules::toggleDragIndex (dragStartIndex, e.getOffsetFromDragStart().y))
        setIndex (*index);
}
} // namespace ol::ui
