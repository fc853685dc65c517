/*
 * Edits the selected lane's step pattern directly inside the processor. The mouse handlers turn
 * panel positions into columns and values through the steps rules and store each step atomically.
 * After each store, markEdited sets presetIndex to -1 and calls onEdit. readView snapshots
 * everything a page draws, and repaintIfChanged compares that snapshot with the last one shown,
 * repainting whole columns or only LED squares that differ. mouseDown decides whether a gesture is
 * a key gesture, and keyGesture, paintOn and dragColumn carry that decision through the drags.
 */
#include "editor/widgets/StepBank.h"
#include "editor/Assets.h"
#include "processor/OrluneProcessor.h"
#include "processor/ParameterLayout.h"

#include <algorithm>
#include <array>

namespace ol::ui
{
namespace
{
constexpr int keyGroups = 4;  // one key colour for every four columns
constexpr const char* stepKeyColours[keyGroups] = { "red", "orange", "yellow", "cream" };

juce::String twoDigitStep (int step)
{
    // Steps are zero-based here, so step 0 prints "01" and step 31 prints "32".
    return juce::String (step + 1).paddedLeft ('0', 2);
}

// The printed step numbers 1 to 32, made once rather than on every paint.
const juce::String& stepNumberText (int step)
{
    static const auto numbers = []
    {
        std::array<juce::String, numSteps> texts;
        for (int s = 0; s < numSteps; ++s)
            texts[(size_t) s] = juce::String (s + 1);
        return texts;
    }();
    // An out-of-range step shows the first or last number rather than reading past the array.
    return numbers[(size_t) std::clamp (step, 0, numSteps - 1)];
}
} // namespace

StepBank::StepBank (OrluneProcessor& p)
    : processor (p),
      faderCap (loadImage ("fader_cap")),
      ledOn (loadImage ("led_on")),
      ledOff (loadImage ("led_off"))
{
    for (int g = 0; g < keyGroups; ++g)
    {
        keyUp[g] = loadImage ("stepkey_" + juce::String (stepKeyColours[g]) + "_up");
        keyDown[g] = loadImage ("stepkey_" + juce::String (stepKeyColours[g]) + "_down");
    }

    for (int lane = 0; lane < numLanes; ++lane)
        laneLength[lane] = processor.parameters.getRawParameterValue (laneParamID (lane, "steps"));

    // Everything is drawn at half its image's size and centred on the column; a pixel more
    // for smoothing. Keys overlap their neighbours, so a column's area does too.
    int widest = std::max ({ faderCap.getWidth(), ledOn.getWidth(), ledOff.getWidth() });
    for (int g = 0; g < keyGroups; ++g)
        widest = std::max ({ widest, keyUp[g].getWidth(), keyDown[g].getWidth() });
    // Images draw at half size, so half the drawn width is ceil(width / 4). For example, a widest
    // image of 90 gives 23, which the 14 floor leaves unchanged, plus 1 makes 24, so the column
    // area is 48 wide. The floor of 14 covers the 28-wide step number box.
    columnReach = std::max ((widest + 3) / 4, 14) + 1;
    // The LED alone, with two units for the pixel its resampling may reach past its edge.
    ledReach = (std::max ({ ledOn.getWidth(), ledOn.getHeight(), ledOff.getWidth(), ledOff.getHeight() }) + 3) / 4 + 2;

    // The bank places itself at its fixed panel box, so parent and bank coordinates differ only by
    // this offset.
    setBounds (stepBankBox.x, stepBankBox.y, stepBankBox.w, stepBankBox.h);
}

StepBank::~StepBank() = default;

steps::View StepBank::readView() const
{
    steps::View view;
    // The selections are clamped so that a stray index can never read outside the lane, layer or
    // page arrays.
    view.lane = std::clamp (processor.selectedLane.load(), 0, numLanes - 1);
    view.layer = editedLayer();
    view.page = std::clamp (processor.stepPage.load(), 0, 1);
    view.playing = processor.engine.readout.laneStep[view.lane].load();
    // The length is truncated into 1..numSteps, so a NaN or out-of-range parameter still gives a
    // usable length.
    view.length = laneLength[view.lane] != nullptr ? rules::truncateClamped (laneLength[view.lane]->load(), 1, numSteps)
                                                   : numSteps;
    view.pressedKey = pressedKey;

    const auto& lane = processor.pattern.lanes[view.lane];
    for (int k = 0; k < stepColumns; ++k)
    {
        // With sixteen columns, page 1 column 3 shows step 19.
        const int s = view.page * stepColumns + k;
        view.values[k] = lane.layers[view.layer][s].load();
        view.on[k] = lane.stepOn[s].load();
    }
    return view;
}

PatternLane& StepBank::selectedLane() const
{
    return processor.pattern.lanes[std::clamp (processor.selectedLane.load(), 0, numLanes - 1)];
}

int StepBank::editedLayer() const
{
    return std::clamp (processor.editLayer.load(), 0, numLayers - 1);
}

int StepBank::stepIndex (int column) const
{
    return std::clamp (processor.stepPage.load(), 0, 1) * stepColumns + std::clamp (column, 0, stepColumns - 1);
}

juce::Rectangle<int> StepBank::columnArea (int column) const
{
    // stepColumnX is in panel coordinates; subtracting the bank's x gives local coordinates.
    const int x = stepColumnX (column) - getX();
    return { x - columnReach, 0, 2 * columnReach, getHeight() };
}

juce::Rectangle<int> StepBank::ledArea (int column) const
{
    const int x = stepColumnX (column) - getX(), y = stepLedY - getY();
    return { x - ledReach, y - ledReach, 2 * ledReach, 2 * ledReach };
}

void StepBank::paint (juce::Graphics& g)
{
    const auto view = readView();
    const auto origin = getPosition().toFloat();
    const auto clipArea = g.getClipBounds();
    g.setFont (uiFont (9.6f));

    for (int k = 0; k < stepColumns; ++k)
    {
        // A tick usually redraws a column or two: the rest are outside the clip.
        if (! columnArea (k).intersects (clipArea))
            continue;

        const int s = view.page * stepColumns + k;
        const float x = (float) stepColumnX (k) - origin.x;
        // Steps at or past the lane length keep their controls but print their number dimmer
        // (alpha 71 instead of 224).
        const bool inLane = s < view.length;

        // The off LED is always drawn, and the on LED is laid over it at ledOpacity, so opacity 0
        // leaves only the off image.
        drawHalfSize (g, ledOff, { x, (float) stepLedY - origin.y }, 1.0f);
        drawHalfSize (g, ledOn, { x, (float) stepLedY - origin.y }, steps::ledOpacity (s, view.playing, view.length, view.on[k]));
        drawHalfSize (g, faderCap, { x, steps::capCentreY (view.values[k]) - origin.y }, 1.0f);

        g.setColour (Palette::cream.withAlpha ((juce::uint8) (inLane ? 224 : 71)));
        g.drawText (stepNumberText (s), juce::Rectangle<float> (x - 14.0f, (float) stepNumberY - origin.y, 28.0f, (float) stepNumberHeight),
                    juce::Justification::centred, false);

        const int group = k / keyGroups;
        drawHalfSize (g, k == pressedKey ? keyDown[group] : keyUp[group], { x, (float) stepKeyY - origin.y }, 1.0f);
    }
}

float StepBank::valueFromY (int localY) const
{
    // valueAt works in panel coordinates, so the local y is shifted by the bank's position.
    return steps::valueAt (localY + getY(), processor.editLayer.load());
}

// The default of the edited layer for a right-button press, or, where clicks count, a
// double click; otherwise the value under the mouse.
float StepBank::valueForPress (const juce::MouseEvent& e, bool clicksReset) const
{
    if (e.mods.isRightButtonDown() || (clicksReset && e.getNumberOfClicks() > 1))
        return layerDefaults[editedLayer()];
    return valueFromY (e.getPosition().y);
}

void StepBank::setStepValue (int column, float value)
{
    const int layer = editedLayer();
    const int s = stepIndex (column);

    // The value is stored atomically into the live pattern while audio may be reading it, then the
    // edit is flagged and reported.
    selectedLane().layers[layer][s].exchange (value);
    markEdited();
    report ("STEP " + twoDigitStep (s) + "  " + layerName (layer) + " " + valueText (layer, value));
}

void StepBank::setStepOn (int column, bool on)
{
    selectedLane().stepOn[stepIndex (column)].exchange (on);
    // The key stays drawn down until mouseUp clears pressedKey.
    pressedKey = column;
    markEdited();
}

void StepBank::markEdited()
{
    processor.presetIndex = -1;
    if (onEdit)
        onEdit();
}

juce::String StepBank::valueText (int layer, float value)
{
    // Ratchet and cycle values read as counts; every other layer reads as a percentage, so 0.5
    // gives "50%".
    if (layer == steps::ratchetLayer)
        return "x" + juce::String (ratchetHits (value));

    if (layer == steps::cycleLayer)
    {
        const int i = cycleIndex (value);
        // A cycle of length 1 fires on every pass, so it gets words instead of "1:1".
        if (cycleLengths[i] == 1)
            return "EVERY PASS";
        return juce::String (cyclePasses[i]) + ":" + juce::String (cycleLengths[i]);
    }

    return juce::String (juce::roundToInt (value * 100.0f)) + "%";
}

void StepBank::report (const juce::String& text)
{
    if (onStatus)
        onStatus (text);
}

void StepBank::mouseDown (const juce::MouseEvent& e)
{
    // The event position is local; adding the bank's position gives the panel coordinates that
    // columnAt and isOnKeyRow expect.
    const auto at = e.getPosition() + getPosition();
    const int column = steps::columnAt (at.x);
    keyGesture = steps::isOnKeyRow (at.y);
    dragColumn = column;

    if (keyGesture)
    {
        // The first key decides for the whole gesture: it and every key the drag touches
        // take the opposite of this key's state.
        const int s = stepIndex (column);
        paintOn = ! selectedLane().stepOn[s].load();
        setStepOn (column, paintOn);
        report ("STEP " + twoDigitStep (s) + (paintOn ? " ON" : " OFF"));
    }
    else
    {
        // Only the press lets a double click reset the step; drags pass false, so the press's
        // click count cannot keep resetting steps while the mouse moves.
        setStepValue (column, valueForPress (e, true));
    }

    repaintIfChanged();
}

void StepBank::mouseDrag (const juce::MouseEvent& e)
{
    // Only x is read, so a drag stays a key or slider gesture even if it crosses rows.
    const int column = steps::columnAt (e.getPosition().x + getX());

    if (keyGesture)
    {
        setStepOn (column, paintOn);
    }
    else
    {
        // A fast drag jumps columns between events; every column it passed gets the value.
        const float value = valueForPress (e, false);
        // For example, a jump from column 2 to column 6 writes columns 2 through 6, each with its
        // own report.
        for (int i = std::min (dragColumn, column); i <= std::max (dragColumn, column); ++i)
            setStepValue (i, value);
    }

    dragColumn = column;
    repaintIfChanged();
}

void StepBank::mouseUp (const juce::MouseEvent&)
{
    // Releasing raises any pressed key before the repaint check, so the key is redrawn up.
    pressedKey = -1;
    repaintIfChanged();
    // onRelease runs after the final repaint request.
    if (onRelease)
        onRelease();
}

void StepBank::repaintIfChanged()
{
    const auto now = readView();
    // With no earlier view, all bits are set in columns, so every column repaints once.
    const auto changed = shown.has_value() ? steps::changedColumns (*shown, now) : steps::ColumnChanges { ~0u, 0u };
    shown = now;

    for (int k = 0; k < stepColumns; ++k)
    {
        // A whole-column repaint already covers its LED, so the LED square is used only when the
        // rest of the column is unchanged.
        if ((changed.columns & (1u << k)) != 0)
            repaint (columnArea (k));
        else if ((changed.leds & (1u << k)) != 0)
            repaint (ledArea (k));
    }
}
} // namespace ol::ui
