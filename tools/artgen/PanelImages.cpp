/*
 * Builds the one table of panel images, each a file name, a pixel size and a draw function, and
 * turns an entry into a finished image. Most sizes come from the layout's boxes in design units
 * scaled by px; knob and selector strips take their size from the film frame, and lamps, LEDs and
 * step keys use fixed pixel sizes. The small templates turn each parameterised draw call into a
 * plain function, so one function pointer per entry is enough. The table is built on the first
 * call and every later call returns the same vector.
 */
#include "PanelImages.h"

#include "PanelArt.h"
#include "Shading.h"

namespace artgen
{
namespace
{
using namespace ol::ui;

// Design units to pixels: a box 40 units wide becomes 80 pixels at two pixels per unit.
constexpr int px (int designUnits) noexcept { return designUnits * pixelsPerUnit; }

// Key colours: the caption ink is dark on every key, so even the grey keys stay mid-grey.
const KeyColours creamKey { juce::Colour (0xffe4dac3), juce::Colour (0xffb2a586) };
// Each key is a face colour and a darker skirt colour, passed together to drawKey.
const KeyColours orangeKey { juce::Colour (0xffe57a2e), juce::Colour (0xffa84c14) };
const KeyColours greyKey { juce::Colour (0xff8c8880), juce::Colour (0xff57544e) };
const KeyColours redKey { juce::Colour (0xffd8402c), juce::Colour (0xff8e2116) };
const KeyColours yellowKey { juce::Colour (0xffe8c23a), juce::Colour (0xffa07e18) };

// Each instantiation is a separate function that captures nothing, so its address fits
// PanelImage::draw as a plain function pointer.
template <int kind>
void knobStrip (juce::Image& image) { drawKnobStrip (image, kind); }

template <int kind>
void selectorStrip (juce::Image& image) { drawSelectorStrip (image, kind); }

template <int position>
void toggle (juce::Image& image) { drawToggle (image, position); }

// The key face and colours are bound by reference at compile time, so they must be objects at
// namespace scope, as these are.
template <const KeyFace& face, const KeyColours& colours, bool pressed>
void key (juce::Image& image) { drawKey (image, face, colours, pressed); }

template <bool lit>
void led (juce::Image& image) { drawLed (image, lit); }

// A strip is one frame wide and filmFrames frames tall, with each frame a square of this side in
// pixels.
constexpr int strip (int kind) noexcept { return filmFramePixels (kind); }

// Scans controlTable in order and returns the first control of the kind; if none has it,
// controlTable[0] is returned and its size is used.
constexpr const ControlSpec& firstOfKind (int kind) noexcept
{
    for (const auto& c : controlTable)
        if (c.kind == kind)
            return c;
    return controlTable[0];
}

// A toggle covers its whole widget; a fader cap the fader's width and the widget's height
// less the travel.
constexpr Box toggleBox = controlBounds (firstOfKind (toggle2));
// The cap is the fader's box less its travel: a box 60 units tall with 40 units of travel gives a
// cap 20 units tall, which px makes 40 pixels.
constexpr Box faderBox = controlBounds (firstOfKind (fader));
constexpr int faderCapHeight = faderBox.h - firstOfKind (fader).travel;
} // namespace

const std::vector<PanelImage>& panelImages()
{
    // A function-local static is built once, on first use; main writes the files in this order,
    // which runs by file name.
    static const std::vector<PanelImage> images {
        { "crt_glass.png", px (scopeBox.w), px (scopeBox.h), drawScopeGlass },
        { "face.png", px (panelWidth), px (panelHeight), drawFace },
        { "fader_cap.png", px (faderBox.w), px (faderCapHeight), drawFaderCap },
        { "key_dice_down.png", px (diceKeyBox.w), px (diceKeyBox.h), key<diceKeyFace, orangeKey, true> },
        { "key_dice_up.png", px (diceKeyBox.w), px (diceKeyBox.h), key<diceKeyFace, orangeKey, false> },
        { "key_lane_down.png", px (laneKeyBox (0).w), px (laneKeyBox (0).h), key<laneKeyFace, creamKey, true> },
        { "key_lane_up.png", px (laneKeyBox (0).w), px (laneKeyBox (0).h), key<laneKeyFace, creamKey, false> },
        { "key_save_down.png", px (saveKeyBox.w), px (saveKeyBox.h), key<saveKeyFace, greyKey, true> },
        { "key_save_up.png", px (saveKeyBox.w), px (saveKeyBox.h), key<saveKeyFace, greyKey, false> },
        { "key_sq_down.png", px (prevKeyBox.w), px (prevKeyBox.h), key<squareKeyFace, greyKey, true> },
        { "key_sq_up.png", px (prevKeyBox.w), px (prevKeyBox.h), key<squareKeyFace, greyKey, false> },
        { "knobL.png", strip (knobL), strip (knobL) * filmFrames, knobStrip<knobL> },
        { "knobM.png", strip (knobM), strip (knobM) * filmFrames, knobStrip<knobM> },
        { "knobS.png", strip (knobS), strip (knobS) * filmFrames, knobStrip<knobS> },
        { "lamp_on.png", 83, 83, drawPilotLamp },
        { "led_off.png", 51, 51, led<false> },
        { "led_on.png", 51, 51, led<true> },
        { "selL.png", strip (selL), strip (selL) * filmFrames, selectorStrip<selL> },
        { "selS.png", strip (selS), strip (selS) * filmFrames, selectorStrip<selS> },
        { "stepkey_cream_down.png", 76, 116, key<stepKeyFace, creamKey, true> },
        { "stepkey_cream_up.png", 76, 116, key<stepKeyFace, creamKey, false> },
        { "stepkey_orange_down.png", 76, 116, key<stepKeyFace, orangeKey, true> },
        { "stepkey_orange_up.png", 76, 116, key<stepKeyFace, orangeKey, false> },
        { "stepkey_red_down.png", 76, 116, key<stepKeyFace, redKey, true> },
        { "stepkey_red_up.png", 76, 116, key<stepKeyFace, redKey, false> },
        { "stepkey_yellow_down.png", 76, 116, key<stepKeyFace, yellowKey, true> },
        { "stepkey_yellow_up.png", 76, 116, key<stepKeyFace, yellowKey, false> },
        { "toggle_0.png", px (toggleBox.w), px (toggleBox.h), toggle<0> },
        { "toggle_1.png", px (toggleBox.w), px (toggleBox.h), toggle<1> },
        { "toggle_2.png", px (toggleBox.w), px (toggleBox.h), toggle<2> },
        { "vu_glass.png", px (vuMeterBox.w), px (vuMeterBox.h), drawMeterGlass },
    };
    return images;
}

juce::Image render (const PanelImage& entry)
{
    // makeImage clears the image, so every draw function starts from transparent pixels and fills
    // the image in place.
    auto image = makeImage (entry.width, entry.height);
    entry.draw (image);
    return image;
}
} // namespace artgen
