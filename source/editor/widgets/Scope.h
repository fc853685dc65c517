#pragma once

#include "editor/DeviceLayer.h"
#include "editor/widgets/ResponseMagnitude.h"
#include "editor/widgets/ScopeRules.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <optional>

class OrluneProcessor;

namespace ol::ui
{
// A filter response as a function of frequency in Hz.
using ResponseFunction = std::function<float (float)>;

// What paint hands to drawCurve: where to draw and in which colour.
struct CurveContext
{
    juce::Graphics& g;
    scope::Plot plot;
    juce::Colour colour;
};

// The response display: a green screen with the frequency and level grid, the band the
// cutoff lanes sweep with the selected lane's step ticks, the filters' modelled response
// as the engine last set them, a title naming circuit, modes and cutoff, and the panel's
// status line as its footer. Brought up to date by the panel on every tick; takes no clicks.
// A tick reads what the display shows and repaints where that draws differently from what
// it shows now: the whole display, or only where the curve, the readout or the footer
// moved. Given what it stands on, it keeps that in its static layer and is opaque, so its
// repaints leave the panel behind it unpainted.
class Scope : public juce::Component
{
public:
    explicit Scope (OrluneProcessor& processor);
    ~Scope() override;

    void paint (juce::Graphics&) override;

    // The panel's tick: reads what the display shows now and repaints where it draws
    // differently from what the last tick read; paints draw what the last tick read.
    void repaintIfChanged();

    // One curve through the plot's 150 points at the heights traced for it, stroked as
    // glow, halo and line at a strength.
    void drawCurve (CurveContext& context, const float* heights, float strength);

    // The panel's status line, drawn as it stands.
    juce::String footerText;

    // Paints what lies under the display, in the display's coordinates and at any scale;
    // from then on the display is opaque and draws it itself.
    void setBackdrop (std::function<void (juce::Graphics&)> paintBackdrop);

private:
    OrluneProcessor& processor;
    juce::Image glassImage;

    // The parameters it reads, looked up once.
    std::atomic<float>* circuit = nullptr;
    std::atomic<float>* typeA = nullptr;
    std::atomic<float>* typeB = nullptr;
    std::atomic<float>* routing = nullptr;
    std::atomic<float>* bOn = nullptr;
    std::atomic<float>* cutoff = nullptr;
    struct LaneParameters
    {
        std::atomic<float>* dest = nullptr;
        std::atomic<float>* depth = nullptr;
        std::atomic<float>* steps = nullptr;
    } laneParameters[4];

    // What one paint shows of the parameters and the engine, each read once.
    struct Reading
    {
        int circuit = 0, modeA = 0, modeB = 0, routing = 0;
        bool bEngaged = false;
        float noteA = 0.0f, noteB = 0.0f, resA = 0.0f, resB = 0.0f;
        float baseNote = 0.0f;  // the cutoff knob's own note

        bool sameTitle (const Reading& o) const noexcept
        {
            return circuit == o.circuit && modeA == o.modeA && modeB == o.modeB && routing == o.routing && bEngaged == o.bEngaged;
        }
    };

    // Everything a paint shows that can change from one tick to the next, read once.
    struct Drawing
    {
        Reading reading;
        scope::CutoffLane lanes[4];
        int selectedLane = 0;
        juce::String footer;
    };

    // Where each curve of a drawing runs, the height of each of its points, and how strong
    // it is drawn.
    struct Trace
    {
        int curves = 0;
        float y[2][scope::curvePoints] {};
        float strength[2] {};
    };

    // Made once, or again only when what they show changes: a steady repaint builds nothing.
    juce::Font labelFont, textFont;
    static constexpr float cornerRadius = 18.0f;
    juce::Path clip, curve;
    juce::RectangleList<float> dashes;
    juce::Rectangle<int> clipBounds;
    Reading titleShown;
    juce::String title;
    float readoutNote = 0.0f;
    juce::String readout;

    // What never moves, drawn once for each size and device scale at the device's own
    // resolution and then only copied: the backdrop, if given, and the grid with its labels
    // under the curves, the glass over everything.
    std::function<void (juce::Graphics&)> backdrop;
    juce::Image baseLayer;
    DeviceLayer glass;
    float layerScale = 0.0f;
    juce::Rectangle<int> layerBounds;

    // What the last tick read, and where its curves run, which paints draw from then on;
    // a display no tick keeps up to date reads afresh on every paint.
    std::optional<Drawing> ticked;
    Trace tickedTrace;

    void prepareLayers (float pixelScale);
    Reading read() const;
    void readLanes (scope::CutoffLane (&lanes)[4]) const;
    Drawing readDrawing() const;
    static bool drawsWholeAfresh (const Drawing& was, const Drawing& now) noexcept;
    bool clipReachesCorners (juce::Graphics& g) const;
    void traceCurves (const Reading& reading, Trace& trace) const;
    void traceCurve (const ResponseFunction& response, float* y) const;
    template <typename Draw>
    static void forEachCurve (const Reading& reading, Draw&& draw);
    void drawDisplay (juce::Graphics& g, const Drawing& drawing, const Trace& trace, float pixelScale);
    void drawLanes (juce::Graphics& g, const scope::Plot& plot, const Drawing& drawing);
    void drawCurves (CurveContext& context, const Trace& trace);
    void updateTexts (const Reading& reading);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Scope)
};

// The title line's text: "CLEAN LP", "LADDER LP > HP", "ACID BP + BP", "COMB LP | HP".
juce::String scopeTitle (int circuit, int modeA, int modeB, int routing, bool bEngaged);
} // namespace ol::ui
