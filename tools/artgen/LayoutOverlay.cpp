// A check picture: the face with every placement of the panel layout drawn over it.

#include "PanelArt.h"
#include "Shading.h"

namespace artgen
{
using namespace juce;
using namespace ol::ui;

namespace
{
// Box values are design units, since the DesignContext scales them, so a 0.5 unit line is one
// pixel wide.
void outline (Graphics& g, Box b, Colour colour)
{
    g.setColour (colour);
    g.drawRect (Rectangle<float> ((float) b.x, (float) b.y, (float) b.w, (float) b.h), 0.5f);
}
} // namespace

Image drawLayoutOverlay (const Image& face)
{
    // Drawing goes onto a copy, so the face passed in, which main also writes out as face.png,
    // stays unmarked.
    auto overlay = face.createCopy();
    DesignContext d (overlay);
    auto& g = d.g;

    // Lime marks the panel sections, cyan each control's bounds, yellow its anchor point, magenta
    // the other widget boxes and orange the lamp boxes.
    for (const auto& s : panelSections)
        outline (g, { s.x, s.y, s.w, s.h }, Colours::lime);

    for (const auto& c : controlTable)
    {
        outline (g, controlBounds (c), Colours::cyan);
        g.setColour (Colours::yellow);
        // A dot two units across, centred on the control's own x and y.
        g.fillEllipse ((float) c.x - 1.0f, (float) c.y - 1.0f, 2.0f, 2.0f);

        // A fader also gets a line from its anchor down by its travel, the path its cap moves
        // along.
        if (c.kind == fader)
            g.drawLine ((float) c.x, (float) c.y, (float) c.x, (float) (c.y + c.travel), 0.5f);
    }

    for (auto b : { pageToggleBox, prevKeyBox, nextKeyBox, saveKeyBox, diceKeyBox, lfo1ShapeBox, lfo2ShapeBox,
                    keyWindowBox, scaleWindowBox, directionWindowBox, lfo1DestBox, lfo2DestBox, helpPanelBox,
                    tapeLabelBox, programDisplayBox, laneStepsDisplayBox, tempoDisplayBox, scopeBox, vuMeterBox,
                    stepBankBox })
        outline (g, b, Colours::magenta);

    for (int lane = 0; lane < numLaneKeys; ++lane)
    {
        outline (g, laneKeyBox (lane), Colours::magenta);
        // Each lane's lamp box sits at that lane's lamp x on the shared lamp row.
        outline (g, lampBox (laneLampCentreX (lane), laneLampCentreY, 26), Colours::orange);
    }

    outline (g, lampBox (filterEnvLampX, filterEnvLampY, 26), Colours::orange);
    outline (g, lampBox (ampEnvLampX, ampEnvLampY, 26), Colours::orange);
    outline (g, lampBox (powerLampX, powerLampY, 41), Colours::orange);

    g.setColour (Colours::yellow);

    // Each step column shares one x: the slider's travel line and the dots on the LED and key rows
    // should all line up on it.
    for (int k = 0; k < stepColumns; ++k)
    {
        const float x = (float) stepColumnX (k);
        g.drawLine (x, (float) stepSliderTop, x, (float) (stepSliderTop + stepSliderTravel), 0.5f);
        g.fillEllipse (x - 1.0f, (float) stepLedY - 1.0f, 2.0f, 2.0f);
        g.fillEllipse (x - 1.0f, (float) stepKeyY - 1.0f, 2.0f, 2.0f);
    }

    return overlay;
}
} // namespace artgen
