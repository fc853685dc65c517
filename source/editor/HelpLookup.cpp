/*
 * Finds what the help panel shows for the mouse's place. The response display, VU meter and tempo
 * display are matched by their areas, and the step bank by the row under the mouse. Any other
 * place walks up the parent chain from the component under the mouse to the first one that has a
 * "help" property. The key found there picks the title, the value and the sentence. HelpWatch
 * takes the same inputs on each call and compares them with the last call's, so the text is
 * rebuilt only when one of them moved.
 */
#include "editor/HelpLookup.h"
#include "editor/ControlTexts.h"
#include "editor/HelpTexts.h"
#include "editor/PanelLayout.h"
#include "editor/widgets/StepBankRules.h"
#include "engine/Pattern.h"
#include "processor/OrluneProcessor.h"
#include "processor/ParameterLayout.h"

namespace ol::ui
{
namespace
{
// Made once on first use and shared by findHelpKey and HelpWatch::changed, so both look for the
// same property.
const juce::Identifier& helpProperty()
{
    static const juce::Identifier id ("help");
    return id;
}

// Grows the box by `by` on every side; a 100 by 40 box grown by 7 becomes 114 by 54, starting 7
// further up and to the left.
juce::Rectangle<int> grown (Box b, int by)
{
    return juce::Rectangle<int> (b.x, b.y, b.w, b.h).expanded (by);
}

// An empty key means no help was found; an empty title is filled from the key later.
struct Found
{
    juce::String key, title, value;
};

// The first component from the one under the mouse up to (not including) the panel that
// carries a help key; a parameter control also gives its title and value.
Found findHelpKey (const juce::Component* c, const juce::Component& panel, const OrluneProcessor& processor)
{
    // The walk stops before the panel, so a help key set on the panel itself never counts.
    for (; c != nullptr && c != &panel; c = c->getParentComponent())
    {
        const auto* key = c->getProperties().getVarPointer (helpProperty());
        if (key == nullptr)
            continue;

        // Only a ParamWidget supplies a title and a value; any other keyed component gives the key
        // alone.
        if (const auto* widget = dynamic_cast<const ParamWidget*> (c))
            return { key->toString(), controlTitle (*widget), valueText (*widget, processor.parameters) };

        return { key->toString(), {}, {} };
    }

    return {};
}

Found findByPlace (const MousePlace& place, const juce::Component& panel, const juce::Component* stepBank,
                   const juce::Component* scope, const OrluneProcessor& processor)
{
    const auto* c = place.underMouse;
    // A mouse off the panel gives an empty Found, so helpAt falls back to the program name.
    if (c == nullptr || ! (c == &panel || panel.isParentOf (c)))
        return {};

    const auto p = place.position;

    // The step bank is checked before the display areas, so its own rows win wherever they
    // overlap.
    if (stepBank != nullptr && c == stepBank)
    {
        if (steps::isOnKeyRow (p.y))
            return { "keys", "STEP KEYS", {} };

        // The clamp keeps a stray edit layer inside the layer keys; edit layer 3 gives "layer3".
        const int layer = juce::jlimit (0, numLayers - 1, processor.editLayer.load());
        return { "layer" + juce::String (layer), "STEP SLIDERS", {} };
    }

    // The scope matches by its component or by an 18-unit margin around its box, so the area next
    // to it also shows its help.
    if ((scope != nullptr && c == scope) || grown (scopeBox, 18).contains (p))
        return { "scope", "RESPONSE", {} };

    if (grown (vuMeterBox, 7).contains (p))
        return { "vu", "VU METER", {} };

    // The tempo is rounded for display, so 127.6 reads "128 BPM".
    if (grown (tempoDisplayBox, 4).contains (p))
        return { "tempo", "TEMPO", juce::String (juce::roundToInt (processor.hostBpm.load())) + " BPM" };

    return findHelpKey (c, panel, processor);
}

// With no special title the key is upper-cased, so "cutoff" becomes "CUTOFF".
juce::String titleForKey (const juce::String& key)
{
    if (key == "lane") return "LANE SELECT";
    if (key == "to") return "LFO DESTINATIONS";
    if (key == "tape") return "PROGRAM";
    if (key == "prev" || key == "next") return "PROGRAM " + key.toUpperCase();
    return key.toUpperCase();
}
} // namespace

HelpContent helpAt (const MousePlace& place, const juce::Component& panel, const juce::Component* stepBank,
                    const juce::Component* scope, const OrluneProcessor& processor)
{
    auto found = findByPlace (place, panel, stepBank, scope, processor);

    // With nothing found, the title is the program name in upper case and the body is the default
    // sentence.
    if (found.key.isEmpty())
        return { processor.presetName.toUpperCase(), {}, defaultHelpSentence };

    if (found.title.isEmpty())
        found.title = titleForKey (found.key);

    // The EDIT selector and the page switch are bound to no parameter; they show the selection.
    if (found.key == "edit")
        found.value = layerName (processor.editLayer.load());
    else if (found.key == "page")
        found.value = processor.stepPage.load() == 1 ? "17-32" : "1-16";

    // helpText gives "" for an unknown key, so the body is empty and never null.
    return { found.title, found.value, helpText (found.key) };
}

bool HelpWatch::Inputs::operator== (const Inputs& o) const noexcept
{
    // The two sync slots are compared one by one; bpm is already rounded, so drift below half a
    // BPM does not count as a change.
    return underMouse == o.underMouse && position == o.position && onPanel == o.onPanel && parameter == o.parameter
           && value == o.value && sync[0] == o.sync[0] && sync[1] == o.sync[1] && editLayer == o.editLayer
           && stepPage == o.stepPage && bpm == o.bpm;
}

HelpWatch::HelpWatch (const OrluneProcessor& p) : processor (p)
{
    // The pointers are looked up once. Either one may be null, and changed() then reads 0.
    for (int lfo = 0; lfo < 2; ++lfo)
        sync[lfo] = processor.parameters.getRawParameterValue (lfoParamID (lfo, "Sync"));
}

bool HelpWatch::changed (const MousePlace& place, const juce::Component& panel)
{
    Inputs now;
    now.underMouse = place.underMouse;
    now.position = place.position;
    // The same on-panel test as findByPlace, so the watch and the lookup agree on when help
    // applies.
    now.onPanel = place.underMouse != nullptr && (place.underMouse == &panel || panel.isParentOf (place.underMouse));
    for (int lfo = 0; lfo < 2; ++lfo)
        now.sync[lfo] = sync[lfo] != nullptr ? sync[lfo]->load() : 0.0f;
    now.editLayer = processor.editLayer.load();
    now.stepPage = processor.stepPage.load();
    // Rounded the same way as the tempo text, so only a change the text would show counts.
    now.bpm = juce::roundToInt (processor.hostBpm.load());

    // The control that would give the help: the first with a key on the way up.
    if (now.onPanel)
    {
        for (auto* c = place.underMouse; c != nullptr && c != &panel; c = c->getParentComponent())
        {
            if (! c->getProperties().contains (helpProperty()))
                continue;
            // A parameter and value are recorded only for a widget bound to a parameter; others
            // leave nullptr and 0.
            if (const auto* widget = dynamic_cast<const ParamWidget*> (c); widget != nullptr && widget->getParameter() != nullptr)
            {
                now.parameter = widget->getParameter();
                now.value = now.parameter->getValue();
            }
            // The walk stops at the first component with the property, widget or not, just as
            // findHelpKey returns at its first key.
            break;
        }
    }

    // The program name is kept outside Inputs and compared here. The first call is always true
    // because `first` starts set.
    if (! first && now == seen && seenPreset == processor.presetName)
        return false;

    first = false;
    seen = now;
    seenPreset = processor.presetName;
    return true;
}
} // namespace ol::ui
