#pragma once

#include <juce_graphics/juce_graphics.h>

// The front panel's drawing kit: embedded images by name, the three panel fonts, kerned
// text, half-size image drawing and the colours more than one widget uses. Every image
// is drawn at twice the design resolution: 2w x 2h pixels cover w x h design units.

namespace ol::assets
{
// Bytes of an embedded resource ("knobL_png"), looked up by a hash of the name; null,
// with the byte count 0, when no resource has that hash.
const char* findImageData (const char* resourceName, int& numBytes) noexcept;
} // namespace ol::assets

namespace ol::ui
{
// The decoded image of resource base + "_png", shared through the image cache; a null
// image when there is none.
juce::Image loadImage (const juce::String& baseName);

// Panel typefaces at a height in design units.
juce::Font uiFont (float height);
juce::Font boldFont (float height);
juce::Font monoFont (float height);

// One line in the context's font with extra letter spacing; the font is left as it was.
void drawTextKerned (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                     juce::Justification justification, float kerning);

// The image at half its pixel size, centred on a point, at an opacity; below scale 1 from
// a copy halved exactly (editor/ImageReduction.h).
void drawHalfSize (juce::Graphics& g, const juce::Image& image, juce::Point<float> centre, float opacity);

struct Palette
{
    static inline const juce::Colour background { 0xff141312 };
    static inline const juce::Colour cream { 0xffe9e0ca };
    static inline const juce::Colour orange { 0xffe8782a };
    static inline const juce::Colour red { 0xffff3a24 };
    static inline const juce::Colour keyInk { 0xff1b1a18 };
    static inline const juce::Colour needle { 0xff161412 };
    static inline const juce::Colour green { 0xff7dffa6 };
};
} // namespace ol::ui
