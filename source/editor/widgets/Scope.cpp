/*
 * Draws the filter response display from the parameters' raw values, the engine's readout and the
 * pattern lanes. On each panel tick, repaintIfChanged reads a Drawing (read, readLanes, the
 * selected lane and the footer), traces its curves through forEachCurve and responseMagnitude into
 * a Trace, and refreshes the title and readout strings. It then repaints the whole display or only
 * the strips and text boxes that changed, and keeps that Drawing and Trace as ticked and
 * tickedTrace, which paint draws from then on. paint first runs prepareLayers, which rebuilds the
 * clip path, the base layer (backdrop and grid) and the glass only when the size or device scale
 * changes, and then calls drawDisplay.
 */
#include "editor/widgets/Scope.h"
#include "editor/Assets.h"
#include "editor/ImageReduction.h"
#include "editor/widgets/WidgetRules.h"
#include "engine/EngineEnums.h"
#include "processor/OrluneProcessor.h"
#include "processor/ParameterLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace ol::ui
{
namespace
{
// A lookup that found no parameter leaves a null pointer, and that reads as 0.
float rawValue (const std::atomic<float>* parameter) noexcept
{
    return parameter != nullptr ? parameter->load() : 0.0f;
}

// Choice and count parameters are held as floats; rules::truncateToInt turns one into its index.
int rawIndex (const std::atomic<float>* parameter) noexcept
{
    return rules::truncateToInt (rawValue (parameter));
}

// Takes alpha as a fraction from 0 to 1; the overload below takes a byte from 0 to 255, chosen by
// the (juce::uint8) casts.
juce::Colour greenAlpha (float alpha)
{
    return Palette::green.withAlpha (alpha);
}

juce::Colour greenAlpha (juce::uint8 alpha)
{
    return Palette::green.withAlpha (alpha);
}

// The grid's frequencies and levels; the decades are drawn brighter, and so is 0 dB.
constexpr float gridHz[] = { 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 10000.0f, 20000.0f };
constexpr float gridDb[] = { -36.0f, -24.0f, -12.0f, 0.0f, 12.0f, 24.0f };

void drawGrid (juce::Graphics& g, const scope::Plot& p, const juce::Font& labelFont)
{
    for (const float hz : gridHz)
    {
        // Only exact grid values are compared, so the brighter decade lines are the 100 Hz, 1 kHz
        // and 10 kHz entries of gridHz.
        const bool decade = hz == 100.0f || hz == 1000.0f || hz == 10000.0f;
        g.setColour (greenAlpha (decade ? 0.2f : 0.09f));
        // Each line is 0.6 units wide, centred on its frequency, and runs the full plot height.
        g.fillRect (juce::Rectangle<float> (scope::xOfFrequency (p, hz) - 0.3f, p.y, 0.6f, p.h));
    }

    for (const float db : gridDb)
    {
        g.setColour (greenAlpha (db == 0.0f ? 0.26f : 0.09f));
        g.fillRect (juce::Rectangle<float> (p.x, scope::yOfLevel (p, db) - 0.3f, p.w, 0.6f));
    }

    // Labels sit only under the decade lines, in 40-unit boxes centred on them, 2 units below the
    // plot.
    static const juce::String labels[] = { "100", "1K", "10K" };
    constexpr float labelHz[] = { 100.0f, 1000.0f, 10000.0f };
    g.setFont (labelFont);
    g.setColour (greenAlpha (0.42f));
    for (size_t i = 0; i < std::size (labels); ++i)
        g.drawText (labels[i], juce::Rectangle<float> (scope::xOfFrequency (p, labelHz[i]) - 20.0f, p.y + p.h + 2.0f, 40.0f, 9.0f),
                    juce::Justification::centred, false);
}

// The 150 frequencies of a curve, 20 Hz to 20 kHz in equal ratios, computed once.
const std::array<float, scope::curvePoints>& curveFrequencies()
{
    // Built on first use and kept for good. i = 0 gives 20 Hz, i = 149 gives 20 × 1000 = 20 kHz,
    // and i = 74.5 would give 20 × √1000 ≈ 632 Hz.
    static const auto table = []
    {
        std::array<float, scope::curvePoints> hz {};
        for (int i = 0; i < scope::curvePoints; ++i)
            hz[(size_t) i] = 20.0f * std::pow (1000.0f, (float) i / (float) (scope::curvePoints - 1));
        return hz;
    }();
    return table;
}
} // namespace

// Modes are clamped, so a mode of 5 is named HP. The B separator and mode are added only when B is
// engaged: routing 0 gives ">", 1 gives "+", and any other value gives "|".
juce::String scopeTitle (int circuit, int modeA, int modeB, int routing, bool bEngaged)
{
    static const char* const modeNames[] = { "LP", "BP", "HP" };
    auto text = circuitNames()[circuit].toUpperCase() + " " + modeNames[std::clamp (modeA, 0, 2)];
    if (bEngaged)
        text << (routing == 0 ? " > " : routing == 1 ? " + " : " | ") << modeNames[std::clamp (modeB, 0, 2)];
    return text;
}

Scope::Scope (OrluneProcessor& p)
    : processor (p),
      glassImage (loadImage ("crt_glass")),
      labelFont (monoFont (8.0f)),
      textFont (monoFont (10.0f))
{
    // Each ID must match the parameter layout, or its pointer stays null and reads as 0.
    auto& params = processor.parameters;
    circuit = params.getRawParameterValue ("circuit");
    typeA = params.getRawParameterValue ("typeA");
    typeB = params.getRawParameterValue ("typeB");
    routing = params.getRawParameterValue ("routing");
    bOn = params.getRawParameterValue ("bOn");
    cutoff = params.getRawParameterValue ("cutoff");

    for (int lane = 0; lane < numLanes; ++lane)
    {
        laneParameters[lane].dest = params.getRawParameterValue (laneParamID (lane, "dest"));
        laneParameters[lane].depth = params.getRawParameterValue (laneParamID (lane, "depth"));
        laneParameters[lane].steps = params.getRawParameterValue (laneParamID (lane, "steps"));
    }

    // Neither the display nor its children take clicks, so the mouse reaches whatever lies behind.
    setInterceptsMouseClicks (false, false);
}

Scope::~Scope() = default;

void Scope::setBackdrop (std::function<void (juce::Graphics&)> paintBackdrop)
{
    backdrop = std::move (paintBackdrop);
    // An invalid base layer makes the next prepareLayers rebuild it with or without the backdrop.
    baseLayer = {};
    setOpaque (backdrop != nullptr);
}

// Step values are loaded only for lanes that move the cutoff; other lanes keep what the caller's
// array held, which sameLane and cutoffBand never look at.
void Scope::readLanes (scope::CutoffLane (&lanes)[4]) const
{
    for (int l = 0; l < numLanes; ++l)
    {
        auto& lane = lanes[l];
        lane.toCutoff = rawIndex (laneParameters[l].dest) == (int) ModDestination::cutoff;
        lane.depth = rawValue (laneParameters[l].depth);
        // Capped at numSteps so the step loop stays inside values and on.
        lane.steps = std::min (rawIndex (laneParameters[l].steps), numSteps);
        if (! scope::movesCutoff (lane))
            continue;

        const auto& pattern = processor.pattern.lanes[l];
        for (int k = 0; k < lane.steps; ++k)
        {
            lane.values[k] = pattern.layers[PatternLayer::value][k].load();
            lane.on[k] = pattern.stepOn[k].load();
        }
    }
}

void Scope::drawLanes (juce::Graphics& g, const scope::Plot& p, const Drawing& drawing)
{
    const auto& lanes = drawing.lanes;
    const float baseNote = drawing.reading.baseNote;

    // The selected lane's switched-on steps as ticks in a row above the plot.
    const int selected = drawing.selectedLane;
    // The selected lane comes from an atomic the processor holds, so it is range-checked before
    // indexing.
    if (selected >= 0 && selected < numLanes && scope::movesCutoff (lanes[selected]))
    {
        const auto& lane = lanes[selected];
        g.setColour (greenAlpha ((juce::uint8) 140));
        for (int k = 0; k < lane.steps; ++k)
        {
            if (! lane.on[k])
                continue;
            // Example: depth 0.5 and value 0.4 give 0.5 × 60 × 0.4 = 12 semitones; over a base
            // note of 64 the tick sits at note 76.
            const float x = scope::xOfFrequencyClamped (p, noteToHz (scope::stepOffset (lane.depth, lane.values[k]) + baseNote));
            g.fillRect (juce::Rectangle<float> (x - 0.5f, p.y - 5.0f, 1.0f, 4.0f));
        }
    }

    // Sums every moving lane's lowest and highest offsets, so the band is the sweep of all the
    // lanes together.
    const auto band = scope::cutoffBand (lanes, numLanes);
    if (! band.isDrawn())
        return;

    const float x1 = scope::xOfFrequencyClamped (p, noteToHz (band.lo + baseNote));
    const float x2 = scope::xOfFrequencyClamped (p, noteToHz (band.hi + baseNote));
    g.setColour (greenAlpha (0.055f));
    // lo never exceeds hi, since a negative depth swaps each lane's ends, so x2 ≥ x1 and the width
    // is never negative.
    g.fillRect (juce::Rectangle<float> (x1, p.y, x2 - x1, p.h));

    // Each edge's dashes are filled together; they never share a pixel, while the two
    // edges of a narrow band may, and are filled one over the other.
    g.setColour (greenAlpha ((juce::uint8) 76));
    for (const float x : { x1, x2 })
    {
        dashes.clear();
        // Dashes are 2.4 units long, one every 5 units.
        for (float t = p.y; t < p.y + p.h; t += 5.0f)
            dashes.addWithoutMerging (juce::Rectangle<float> (x - 0.4f, t, 0.8f, 2.4f));
        g.fillRectList (dashes);
    }
}

void Scope::traceCurve (const ResponseFunction& response, float* y) const
{
    // Heights are in display units for the current size, and they match what drawCurve and
    // CurveStrips use with the same plotArea.
    const auto plot = scope::plotArea ((float) getWidth(), (float) getHeight());
    const auto& hz = curveFrequencies();
    for (int i = 0; i < scope::curvePoints; ++i)
        y[i] = scope::yOfLevel (plot, scope::magnitudeDb (response (hz[(size_t) i])));
}

void Scope::drawCurve (CurveContext& context, const float* y, float strength)
{
    const auto& p = context.plot;
    // The path is a member and is cleared rather than rebuilt, so a steady repaint allocates
    // nothing new.
    curve.clear();
    curve.startNewSubPath (scope::curveX (p, 0), y[0]);
    for (int i = 1; i < scope::curvePoints; ++i)
        curve.lineTo (scope::curveX (p, i), y[i]);

    struct Stroke
    {
        float alpha, thickness;
    };
    // Widest and faintest first, so the sharp line lands on top. The 7-unit glow is what
    // curveReach allows for.
    static constexpr Stroke strokes[] = { { 0.07f, 7.0f }, { 0.2f, 3.4f }, { 0.95f, 1.25f } };

    for (const auto& s : strokes)
    {
        // Strength scales every stroke's alpha: 0.55 dims curve B where both curves are shown.
        context.g.setColour (context.colour.withAlpha (s.alpha * strength));
        context.g.strokePath (curve, juce::PathStrokeType (s.thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

Scope::Reading Scope::read() const
{
    // The engine's notes and resonances are the filters' current values; the cutoff knob's own
    // note is only the band's base.
    const auto& engine = processor.engine.readout;
    Reading r;
    r.circuit = rawIndex (circuit);
    r.modeA = rawIndex (typeA);
    r.modeB = rawIndex (typeB);
    r.routing = rawIndex (routing);
    r.bEngaged = rawValue (bOn) > 0.5f;
    r.noteA = engine.cutoffNoteA.load();
    r.noteB = engine.cutoffNoteB.load();
    r.resA = engine.resonanceA.load();
    r.resB = engine.resonanceB.load();
    // A raw cutoff of 0.5 gives note 16 + 60 = 76.
    r.baseNote = 16.0f + 120.0f * rawValue (cutoff);
    return r;
}

// Hands each curve of a reading to draw, with its strength, in the order they are drawn.
template <typename Draw>
void Scope::forEachCurve (const Reading& r, Draw&& draw)
{
    // Each response captures its reading by value, so it does not depend on r staying alive.
    const ResponseFunction a = [c = r.circuit, m = r.modeA, n = r.noteA, q = r.resA] (float hz) { return responseMagnitude (c, m, n, q, hz); };
    const ResponseFunction b = [c = r.circuit, m = r.modeB, n = r.noteB, q = r.resB] (float hz) { return responseMagnitude (c, m, n, q, hz); };

    if (! r.bEngaged)
    {
        draw (a, 1.0f);
        return;
    }

    // Magnitudes combine as they stand: the parallel sum ignores phase.
    switch (r.routing)
    {
        case (int) FilterRouting::serial:
            // A product of magnitudes, the same as adding the levels in dB.
            draw ([&a, &b] (float hz) { return a (hz) * b (hz); }, 1.0f);
            break;
        case (int) FilterRouting::parallel:
            draw ([&a, &b] (float hz) { return (a (hz) + b (hz)) * 0.6f; }, 1.0f);
            break;
        default:
            // Every other routing shows both curves: B drawn first and dimmer, A over it.
            draw (b, 0.55f);
            draw (a, 1.0f);
            break;
    }
}

void Scope::drawCurves (CurveContext& context, const Trace& trace)
{
    for (int c = 0; c < trace.curves; ++c)
        drawCurve (context, trace.y[c], trace.strength[c]);
}

void Scope::traceCurves (const Reading& r, Trace& trace) const
{
    trace.curves = 0;
    forEachCurve (r, [&] (const ResponseFunction& response, float strength)
    {
        // forEachCurve hands over at most two curves; the guard keeps y and strength in bounds
        // regardless.
        if (trace.curves < 2)
        {
            trace.strength[trace.curves] = strength;
            traceCurve (response, trace.y[trace.curves++]);
        }
    });
}

void Scope::updateTexts (const Reading& r)
{
    // Rebuilt only when a title field changes, so steady paints make no new strings.
    if (title.isEmpty() || ! r.sameTitle (titleShown))
    {
        titleShown = r;
        title = scopeTitle (r.circuit, r.modeA, r.modeB, r.routing, r.bEngaged);
    }

    // Compared by exact note, so any change in the engine's note A rebuilds the readout.
    if (readout.isEmpty() || r.noteA != readoutNote)
    {
        readoutNote = r.noteA;
        readout = formatFrequency (noteToHz (r.noteA)).toUpperCase();
    }
}

void Scope::prepareLayers (float pixelScale)
{
    // The rounded clip is remade only on a size change.
    if (clipBounds != getLocalBounds())
    {
        clipBounds = getLocalBounds();
        clip.clear();
        clip.addRoundedRectangle (clipBounds.toFloat(), cornerRadius);
    }

    // Same size and device scale with a valid base layer: nothing to rebuild.
    if (layerBounds == clipBounds && layerScale == pixelScale && baseLayer.isValid())
        return;

    layerBounds = clipBounds;
    layerScale = pixelScale;
    const float w = (float) getWidth(), h = (float) getHeight();
    const auto plot = scope::plotArea (w, h);

    DeviceLayer gridLayer;
    // The grid is drawn at device resolution and clipped to the rounded screen.
    gridLayer.prepare (layerBounds, pixelScale, [&] (juce::Graphics& g)
    {
        g.reduceClipRegion (clip);
        drawGrid (g, plot, labelFont);
    });
    const auto& grid = gridLayer.image();

    // The grid is laid over the backdrop pixel for pixel, as it would be laid over the
    // panel's own pixels, so the display looks the same either way.
    if (backdrop != nullptr)
    {
        // An opaque RGB image, cleared. The backdrop is scaled into its device pixels and the grid
        // is composited on top.
        baseLayer = juce::Image (juce::Image::RGB, grid.getWidth(), grid.getHeight(), true);
        juce::Graphics g (baseLayer);
        {
            const juce::Graphics::ScopedSaveState state (g);
            g.addTransform (juce::AffineTransform::scale (pixelScale));
            backdrop (g);
        }
        g.drawImageAt (grid, 0, 0);
    }
    else
    {
        // Without a backdrop the base layer is the grid alone, transparent where the panel shows
        // through.
        baseLayer = grid;
    }

    if (glassImage.isValid())
        glass.prepare (layerBounds, pixelScale, [&] (juce::Graphics& g)
        {
            drawImageReduced (g, glassImage, { 0.0f, 0.0f, w, h });
        });
}

Scope::Drawing Scope::readDrawing() const
{
    Drawing d;
    d.reading = read();
    readLanes (d.lanes);
    d.selectedLane = processor.selectedLane.load();
    // Copied, so a later change to footerText shows up when the next tick compares footers.
    d.footer = footerText;
    return d;
}

// Whether two drawings differ in more than the curve, the readout and the footer: the
// circuit, modes or routing (the title and which curves there are), the cutoff knob, the
// selected lane or the lanes' steps (the band and the ticks).
bool Scope::drawsWholeAfresh (const Drawing& was, const Drawing& now) noexcept
{
    // The curves, the readout and the footer are left out here: repaintIfChanged repaints those by
    // area.
    if (! was.reading.sameTitle (now.reading) || was.reading.baseNote != now.reading.baseNote || was.selectedLane != now.selectedLane)
        return true;
    for (int l = 0; l < numLanes; ++l)
        if (! scope::sameLane (was.lanes[l], now.lanes[l]))
            return true;
    return false;
}

// Whether a paint's clip reaches outside the rounded screen: tested against bands along the
// corners, three units tall, each as wide as the corner's outside at its outer edge.
bool Scope::clipReachesCorners (juce::Graphics& g) const
{
    const int w = getWidth(), h = getHeight();
    constexpr float radius = cornerRadius;
    constexpr int band = 3;
    auto& context = g.getInternalContext();
    for (int y = 0; (float) y < radius; y += band)
    {
        const float dy = radius - (float) y;
        // Row y lies dy = radius − y above the arc's centre, and the corner outside the arc is
        // radius − √(radius² − dy²) wide. With radius 18, y = 0 gives 18, y = 9 gives ceil(2.41) =
        // 3, and y = 15 gives 1.
        const int wide = (int) std::ceil (radius - std::sqrt (std::max (radius * radius - dy * dy, 0.0f)));
        if (wide <= 0)
            continue;
        for (const auto& corner : { juce::Rectangle<int> (0, y, wide, band), juce::Rectangle<int> (w - wide, y, wide, band),
                                    juce::Rectangle<int> (0, h - y - band, wide, band), juce::Rectangle<int> (w - wide, h - y - band, wide, band) })
            if (context.clipRegionIntersects (corner))
                return true;
    }
    return false;
}

void Scope::repaintIfChanged()
{
    auto now = readDrawing();
    Trace trace;
    traceCurves (now.reading, trace);
    const auto wasReadout = readout;
    updateTexts (now.reading);

    // With no earlier tick there is nothing to compare against, so everything is repainted.
    const bool whole = ! ticked.has_value() || drawsWholeAfresh (*ticked, now);
    const auto repaintArea = [this] (scope::Area a)
    {
        // Rounds a fractional area out to the whole pixels that contain it.
        repaint (juce::Rectangle<float> (a.x, a.y, a.w, a.h).getSmallestIntegerContainer());
    };

    if (whole)
    {
        repaint();
    }
    else
    {
        const float w = (float) getWidth(), h = (float) getHeight();
        // Where the readout's old and new texts end at the right of the title line, and the
        // footer's box, each with a unit or two around for smoothing.
        if (readout != wasReadout)
        {
            const float widest = std::max (textFont.getStringWidthFloat (readout), textFont.getStringWidthFloat (wasReadout)) + 4.0f;
            // Spans the wider of the old and new readouts, measured from the right end of the
            // title line's box.
            repaintArea ({ w - 15.0f - widest, 7.0f, widest, 24.0f });
        }
        if (now.footer != ticked->footer)
            repaintArea ({ 15.0f, h - 30.0f, std::max (w - 30.0f, 0.0f), 26.0f });

        scope::CurveStrips strips (scope::plotArea (w, h));
        // Only reached when sameTitle holds, which fixes how many curves there are, so
        // trace.curves equals tickedTrace.curves.
        for (int c = 0; c < trace.curves; ++c)
            strips.add (tickedTrace.y[c], trace.y[c]);
        strips.forEachArea (repaintArea);
    }

    // Stored after the areas are worked out, so the paints those repaints trigger draw exactly
    // this drawing.
    ticked = std::move (now);
    tickedTrace = trace;
}

void Scope::paint (juce::Graphics& g)
{
    // One layer pixel per device pixel: copied, not resampled, where the display sits on
    // whole pixels.
    const float deviceScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // A context that reports no positive scale is treated as 1.
    const float pixelScale = deviceScale > 0.0f ? deviceScale : 1.0f;
    prepareLayers (pixelScale);

    // After the first tick, paint draws what the tick stored, so it matches the areas the tick
    // asked to repaint.
    if (ticked.has_value())
    {
        drawDisplay (g, *ticked, tickedTrace, pixelScale);
        return;
    }

    // Before any tick, each paint reads and traces afresh.
    const auto drawing = readDrawing();
    Trace trace;
    traceCurves (drawing.reading, trace);
    drawDisplay (g, drawing, trace, pixelScale);
}

void Scope::drawDisplay (juce::Graphics& g, const Drawing& drawing, const Trace& trace, float pixelScale)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const auto plot = scope::plotArea (w, h);

    // Everything but the base layer and the glass lies inside the rounded screen. A repaint
    // that stays clear of its corners draws all of it inside the screen's clip, where each
    // image and shape costs less than in the many rectangles the repaint is made of.
    const bool corners = clipReachesCorners (g);
    g.saveState();
    if (! corners)
        g.reduceClipRegion (clip);
    // Scaled by 1 / pixelScale, so each layer pixel lands on one device pixel.
    g.drawImageTransformed (baseLayer, juce::AffineTransform::scale (1.0f / pixelScale));
    // The base layer was drawn unclipped so it also fills the corners; the layers that follow are
    // clipped to the screen.
    if (corners)
        g.reduceClipRegion (clip);

    const auto& reading = drawing.reading;
    drawLanes (g, plot, drawing);

    CurveContext context { g, plot, Palette::green };
    drawCurves (context, trace);

    // A paint before any tick has no title or readout yet, so they are built here.
    updateTexts (reading);

    const float textWidth = std::max (w - 32.0f, 0.0f);
    g.setFont (textFont);
    g.setColour (greenAlpha ((juce::uint8) 217));
    g.drawText (title, juce::Rectangle<float> (16.0f, 8.0f, textWidth, 22.0f), juce::Justification::centredLeft, false);
    g.setColour (greenAlpha ((juce::uint8) 153));
    // The readout shares the title's box, justified to its right end.
    g.drawText (readout, juce::Rectangle<float> (16.0f, 8.0f, textWidth, 22.0f), juce::Justification::centredRight, false);
    g.setColour (greenAlpha ((juce::uint8) 235));
    g.drawText (drawing.footer, juce::Rectangle<float> (16.0f, h - 29.0f, textWidth, 24.0f), juce::Justification::centredLeft, false);

    // The glass lies over the corners outside the screen as well.
    if (! corners)
        glass.drawTo (g);
    // When the repaint reaches the corners, the glass is drawn after this, outside the screen
    // clip.
    g.restoreState();
    if (corners)
        glass.drawTo (g);
}
} // namespace ol::ui
