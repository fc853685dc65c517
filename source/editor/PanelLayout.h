#pragma once

// Where everything sits on the 1360 x 800 front panel, in design units. The panel builds
// its widgets from these tables and the art generator draws the face's wells, slots and
// bezels from the same numbers, so a control can never drift off its well.
// Plain constexpr data: no JUCE types, so the generator can read it as it is.

namespace ol::ui
{
inline constexpr int panelWidth = 1360;
inline constexpr int panelHeight = 800;

enum ControlKind : int
{
    knobL = 0,
    knobM = 1,
    knobS = 2,
    selL = 3,
    selS = 4,
    toggle2 = 5,
    toggle3 = 6,
    fader = 7
};

struct ControlSpec
{
    const char* id;      // control id, also the help key
    int kind;            // ControlKind
    int x, y;            // centre
    const char* attach;  // parameter ID, "#" + lane suffix, or "" for unbound
    const char* caption;
    const char* labels;  // position labels separated by '|' (printed by the artwork only)
    int sweep;           // rotation range of a film-strip knob or selector
    bool bipolar;        // the printed scale is bipolar
    int travel;          // fader travel
};

inline constexpr int numTableControls = 44;

inline constexpr ControlSpec controlTable[numTableControls] = {
    { "cutoff",     knobL,   448, 226, "cutoff",   "CUTOFF",      "",                                    300, false, 0 },
    { "res",        knobM,   574, 160, "res",      "RESONANCE",   "",                                    300, false, 0 },
    { "drive",      knobM,   662, 160, "drive",    "DRIVE",       "",                                    300, false, 0 },
    { "circuit",    selL,    574, 300, "circuit",  "CIRCUIT",     "CLEAN|LADDER|ACID|SCREAM|COMB|VOWEL", 300, false, 0 },
    { "typeA",      toggle3, 680, 300, "typeA",    "TYPE",        "HP|BP|LP",                            0,   false, 0 },
    { "spacing",    knobM,   786, 160, "spacing",  "SPACING",     "",                                    300, true,  0 },
    { "resB",       knobM,   876, 160, "resB",     "RESONANCE",   "",                                    300, false, 0 },
    { "bOn",        toggle2, 766, 298, "bOn",      "ENGAGE",      "ON|OFF",                              0,   false, 0 },
    { "typeB",      toggle3, 828, 298, "typeB",    "TYPE",        "HP|BP|LP",                            0,   false, 0 },
    { "routing",    toggle3, 888, 298, "routing",  "ROUTE",       "L/R|PAR|SER",                         0,   false, 0 },
    { "fA",         fader,   980, 148, "fA",       "A",           "",                                    0,   false, 118 },
    { "fD",         fader,   1010, 148, "fD",      "D",           "",                                    0,   false, 118 },
    { "fS",         fader,   1040, 148, "fS",      "S",           "",                                    0,   false, 118 },
    { "fR",         fader,   1070, 148, "fR",      "R",           "",                                    0,   false, 118 },
    { "aA",         fader,   1122, 148, "aA",      "A",           "",                                    0,   false, 118 },
    { "aD",         fader,   1152, 148, "aD",      "D",           "",                                    0,   false, 118 },
    { "aS",         fader,   1182, 148, "aS",      "S",           "",                                    0,   false, 118 },
    { "aR",         fader,   1212, 148, "aR",      "R",           "",                                    0,   false, 118 },
    { "fAmt",       knobS,   1270, 172, "fAmt",    "ENV AMT",     "",                                    300, true,  0 },
    { "vca",        knobS,   1270, 284, "vca",     "VCA",         "",                                    300, false, 0 },
    { "trigSrc",    toggle3, 986, 332, "trigSrc",  "TRIGGER",     "AUDIO|BOTH|SEQ",                      0,   false, 0 },
    { "sens",       knobS,   1090, 330, "sens",    "SENS",        "",                                    300, false, 0 },
    { "accent",     knobS,   1178, 330, "accent",  "ACCENT",      "",                                    300, false, 0 },
    { "laneDest",   selL,    126, 524, "#dest",    "DESTINATION", "CUTOFF|SPACE|RES|DRIVE|LEVEL|PAN",    300, false, 0 },
    { "laneDepth",  knobS,   232, 524, "#depth",   "DEPTH",       "",                                    300, true,  0 },
    { "laneSteps",  knobS,   304, 546, "#steps",   "STEPS",       "",                                    300, false, 0 },
    { "laneRate",   selL,    126, 640, "#rate",    "RATE",        "1|1/2|1/4|1/8|8T|1/16|16T|1/32",      280, false, 0 },
    { "laneSwing",  knobS,   304, 640, "#swing",   "SWING",       "",                                    300, false, 0 },
    { "laneSmooth", knobS,   92, 734, "#smooth",   "SMOOTH",      "",                                    300, false, 0 },
    { "laneGate",   knobS,   166, 734, "#gate",    "GATE",        "",                                    300, false, 0 },
    { "laneTrigF",  toggle2, 236, 743, "#trigF",   "FILTER",      "ON|",                                 0,   false, 0 },
    { "laneTrigA",  toggle2, 296, 743, "#trigA",   "AMP",         "ON|",                                 0,   false, 0 },
    { "lfoRate",    knobS,   1012, 462, "lfoRate", "RATE",        "",                                    300, false, 0 },
    { "lfoDepth",   knobS,   1084, 462, "lfoDepth", "DEPTH",      "",                                    300, true,  0 },
    { "lfoSync",    toggle2, 1148, 462, "lfoSync", "",            "SYNC|FREE",                           0,   false, 0 },
    { "lfo2Rate",   knobS,   1012, 572, "lfo2Rate", "RATE",       "",                                    300, false, 0 },
    { "lfo2Depth",  knobS,   1084, 572, "lfo2Depth", "DEPTH",     "",                                    300, true,  0 },
    { "lfo2Sync",   toggle2, 1148, 572, "lfo2Sync", "",           "SYNC|FREE",                           0,   false, 0 },
    { "quant",      toggle3, 1006, 651, "quant",   "QUANTIZE",    "SCALE|SEMI|OFF",                      0,   false, 0 },
    { "drift",      knobS,   1272, 647, "drift",   "DRIFT",       "",                                    300, false, 0 },
    { "follow",     knobS,   1012, 734, "follow",  "FOLLOW",      "",                                    300, true,  0 },
    { "mix",        knobS,   1084, 734, "mix",     "MIX",         "",                                    300, false, 0 },
    { "out",        knobS,   1156, 734, "out",     "OUTPUT",      "",                                    300, true,  0 },
    { "edit",       selL,    432, 498, "",         "EDIT",        "VALUE|GLIDE|CHANCE|RATCHET|VELO|CYCLE", 300, false, 0 },
};

// Design size of a film-strip knob of a kind (the widget is this plus 4 on each side).
constexpr int knobSizeForKind (int kind) noexcept
{
    return kind == knobL ? 104 : kind == knobM ? 60 : kind == selL ? 56 : 46;
}

struct Box
{
    int x, y, w, h;

    constexpr int centreX() const noexcept { return x + w / 2; }
    constexpr int centreY() const noexcept { return y + h / 2; }
};

// Bounds of a table control as the panel places it: toggles 56 square, faders 34 wide and
// travel + 44 high, film-strip knobs size + 4 square, all by integer halves.
constexpr Box controlBounds (const ControlSpec& c) noexcept
{
    if (c.kind == toggle2 || c.kind == toggle3)
        return { c.x - 28, c.y - 28, 56, 56 };

    if (c.kind == fader)
        return { c.x - 17, c.y - 22, 34, c.travel + 44 };

    const int s = knobSizeForKind (c.kind) + 4;
    return { c.x - s / 2, c.y - s / 2, s, s };
}

// Fixed placements.
inline constexpr Box pageToggleBox { 404, 600, 56, 56 };
inline constexpr int numLaneKeys = 4;
constexpr Box laneKeyBox (int lane) noexcept { return { 86 + 66 * lane - 31, 420, 62, 44 }; }
constexpr int laneLampCentreX (int lane) noexcept { return 86 + 66 * lane; }
inline constexpr int laneLampCentreY = 414;
inline constexpr int filterEnvLampX = 1078, filterEnvLampY = 118;
inline constexpr int ampEnvLampX = 1220, ampEnvLampY = 118;
inline constexpr int powerLampX = 1284, powerLampY = 43;

// A lamp of side n centred on (cx, cy), integer halves.
constexpr Box lampBox (int cx, int cy, int side) noexcept { return { cx - side / 2, cy - side / 2, side, side }; }

inline constexpr Box prevKeyBox { 700, 20, 46, 46 };
inline constexpr Box nextKeyBox { 734, 20, 46, 46 };
inline constexpr Box saveKeyBox { 776, 20, 62, 46 };
inline constexpr Box diceKeyBox { 396, 692, 72, 46 };

inline constexpr Box lfo1ShapeBox { 1198, 440, 104, 22 };
inline constexpr Box lfo2ShapeBox { 1198, 550, 104, 22 };
inline constexpr Box keyWindowBox { 1066, 646, 54, 22 };
inline constexpr Box scaleWindowBox { 1128, 646, 104, 22 };
inline constexpr Box directionWindowBox { 194, 629, 76, 22 };
inline constexpr Box lfo1DestBox { 1198, 480, 104, 22 };
inline constexpr Box lfo2DestBox { 1198, 590, 104, 22 };

inline constexpr Box helpPanelBox { 846, 10, 298, 60 };
inline constexpr Box tapeLabelBox { 498, 29, 200, 28 };
inline constexpr Box programDisplayBox { 436, 26, 50, 34 };
inline constexpr Box laneStepsDisplayBox { 280, 468, 48, 30 };
inline constexpr Box tempoDisplayBox { 1158, 26, 70, 34 };
inline constexpr Box scopeBox { 78, 128, 236, 228 };
inline constexpr Box vuMeterBox { 1205, 713, 94, 60 };
inline constexpr Box stepBankBox { 500, 420, 456, 300 };

// Step bank geometry, in panel units (column k = 0..15).
inline constexpr int stepColumns = 16;
constexpr int stepColumnX (int column) noexcept { return 518 + 28 * column; }
inline constexpr int stepLedY = 432;
inline constexpr int stepSliderTop = 458;     // cap centre at value 1
inline constexpr int stepSliderTravel = 172;  // cap centre at value 0 is top + travel
inline constexpr int stepNumberY = 651, stepNumberHeight = 10;
inline constexpr int stepKeyY = 689;
inline constexpr int stepKeyRowTop = 662;     // the key row is below this y

// The seven section boxes printed on the face.
struct PanelSection
{
    const char* title;
    int x, y, w, h;
};

inline constexpr int numPanelSections = 7;

inline constexpr PanelSection panelSections[numPanelSections] = {
    { "RESPONSE", 48, 86, 296, 300 },
    { "FILTER", 354, 86, 366, 300 },
    { "FILTER B", 730, 86, 204, 300 },
    { "CONTOUR", 944, 86, 368, 300 },
    { "LANE", 48, 398, 296, 388 },
    { "STEPS", 354, 398, 606, 388 },
    { "MODULATION", 970, 398, 342, 388 },
};
} // namespace ol::ui
