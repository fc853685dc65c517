#pragma once

#include "processor/OrluneProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace editortest
{
// What the host hears from the processor: gesture begins and ends and value changes, by
// parameter ID, in order.
class HostLog : private juce::AudioProcessorListener
{
public:
    explicit HostLog (OrluneProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostLog() override { processor.removeListener (this); }

    // "begin cutoff", "set cutoff", "end cutoff"...; repeated sets collapse into one.
    juce::StringArray events;

    // Times the host was told that state no parameter shows has changed.
    int stateChanges = 0;

    int count (const juce::String& event) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e == event ? 1 : 0;
        return n;
    }

    void clear() { events.clear(); }

private:
    OrluneProcessor& processor;

    juce::String idOf (int index) const
    {
        if (auto* p = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]))
            return p->getParameterID();
        return "?";
    }

    void add (const juce::String& event)
    {
        if (! (event.startsWith ("set ") && events.size() > 0 && events[events.size() - 1] == event))
            events.add (event);
    }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { add ("set " + idOf (index)); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        stateChanges += details.nonParameterStateChanged ? 1 : 0;
    }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { add ("begin " + idOf (index)); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { add ("end " + idOf (index)); }
};

// What the host hears of one complete change gesture on a parameter.
inline juce::StringArray oneGesture (const juce::String& id)
{
    return { "begin " + id, "set " + id, "end " + id };
}

// Mouse events built by hand, in a component's own coordinates, as JUCE would deliver
// them; no window is needed.
struct Mouse
{
    juce::Component& target;
    juce::Point<float> downAt;
    juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier;

    juce::MouseEvent at (juce::Point<float> position, int clicks = 1) const
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                 &target, &target, now, downAt, now, clicks, position != downAt };
    }

    juce::MouseEvent moved (float dx, float dy) const { return at (downAt + juce::Point<float> (dx, dy)); }
};

// Counts the repaints a component asks for, without a window: JUCE hands every repaint
// of a visible component to its cached image first. Installed on the component, which
// owns it; the component still paints itself as before.
class RepaintCounter : public juce::CachedComponentImage
{
public:
    static RepaintCounter& install (juce::Component& c)
    {
        auto* counter = new RepaintCounter (c);
        c.setCachedComponentImage (counter);
        counter->count = 0;  // installing it asks for a repaint of its own
        return *counter;
    }

    int count = 0;
    juce::RectangleList<int> regions;  // what was asked for, in the component's coordinates

    void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }
    bool invalidateAll() override { ++count; regions.add (owner.getLocalBounds()); return true; }
    bool invalidate (const juce::Rectangle<int>& area) override { ++count; regions.add (area); return true; }
    void releaseResources() override {}

private:
    explicit RepaintCounter (juce::Component& c) : owner (c) {}
    juce::Component& owner;
};

// A component's own paint at a scale, on a transparent image.
inline juce::Image render (juce::Component& c, float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) c.getWidth() * scale),
                       juce::roundToInt ((float) c.getHeight() * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    c.paintEntireComponent (g, true);
    return image;
}

// The largest difference of a colour channel between two pixels.
inline int largestChannelDifference (juce::Colour a, juce::Colour b)
{
    return std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()) });
}

inline bool sameImage (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// Bounds of the pixels inside a region whose alpha is above a threshold; empty if none.
inline juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> region, int minAlpha = 60)
{
    region = region.getIntersection (image.getBounds());
    int left = region.getRight(), right = region.getX() - 1, top = region.getBottom(), bottom = region.getY() - 1;
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > minAlpha)
            {
                left = std::min (left, x);
                right = std::max (right, x);
                top = std::min (top, y);
                bottom = std::max (bottom, y);
            }
    return right < left ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}

inline juce::RangedAudioParameter& param (OrluneProcessor& processor, const juce::String& id)
{
    auto* p = processor.parameters.getParameter (id);
    jassert (p != nullptr);
    return *p;
}

// Runs the message loop until done() holds or ten seconds pass, for results that arrive
// asynchronously (a dialog's or a menu's). It returns as soon as the result is there, so the
// long limit costs nothing but keeps a loaded machine (a sanitizer build, many jobs) from
// failing a test that only needed more time.
inline bool pumpMessagesUntil (const std::function<bool()>& done)
{
    for (int waited = 0; ! done() && waited < 10000; waited += 5)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    return done();
}
} // namespace editortest
