#pragma once

#include "editor/PanelLayout.h"

// Sizes that the controls' images and the face under them must agree on, in design units.
// Derived from the panel layout where it has the number.
namespace artgen
{
// Radius of a film-strip knob's visible body: half its design size, less room for its shadow.
constexpr float knobRadius (int kind) noexcept
{
    return (float) ol::ui::knobSizeForKind (kind) * 0.5f - 1.5f;
}

// The well a knob sits in is a little wider than the knob.
constexpr float knobWellRadius (int kind) noexcept { return knobRadius (kind) + 3.5f; }

// Pixel side of a film-strip frame: the widget's square (knob size + 4) at two pixels a unit.
constexpr int filmFramePixels (int kind) noexcept { return (ol::ui::knobSizeForKind (kind) + 4) * 2; }

inline constexpr int filmFrames = 61;

// The toggle's hexagon nut, and the round recess the face gives it.
inline constexpr float toggleNutRadius = 10.5f;
inline constexpr float toggleRecessRadius = 13.5f;

// The slot a fader cap runs in reaches a little past the cap centre's travel at both ends.
inline constexpr float faderSlotHalfWidth = 2.4f;
inline constexpr float faderSlotOverrun = 7.0f;

// A key's top face (width, height); below it shows a skirt of `keySkirt` units when released
// and half of that when pressed, so the face moves down by half a skirt.
struct KeyFace
{
    float width, height;
};

inline constexpr float keySkirt = 2.0f;

inline constexpr KeyFace squareKeyFace { 30.0f, 28.0f };
inline constexpr KeyFace saveKeyFace { 44.0f, 28.0f };
inline constexpr KeyFace diceKeyFace { 56.0f, 30.0f };
inline constexpr KeyFace laneKeyFace { 50.0f, 28.0f };
inline constexpr KeyFace stepKeyFace { 22.0f, 42.0f };

// A key image of a design size holds its face centred across and, released, with the face
// and skirt together centred down; this is the released face's top above the image centre.
constexpr float keyFaceTopAboveCentre (KeyFace face) noexcept { return (face.height + keySkirt) * 0.5f; }

// Wooden end cheeks, left and right: they end a little before the first section boxes.
inline constexpr float cheekWidth = (float) ol::ui::panelSections[0].x - 12.0f;
} // namespace artgen
