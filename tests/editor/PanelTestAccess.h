/*
 * Reaches into one Panel's members and hands each back by reference, so tests can drive and
 * inspect the keys, lamps, displays and windows around the table controls. The struct only holds a
 * reference to the panel. Its lists fix the build and stacking order that tests compare the panel
 * against. placeMouse swaps the panel's findMouse function, so the help window sees whatever
 * component and position the test chooses.
 */
#pragma once

#include "editor/Panel.h"

#include <vector>

namespace ol::ui
{
// The panel's furniture, for the tests.
struct PanelTestAccess
{
    // Held by reference, so an access object must not outlive the panel it was made from.
    Panel& panel;

    // Lanes are zero-based here; furnitureInZOrder asks for lanes 0 to 3.
    Key& laneKey (int lane) const { return *panel.laneKeys[(size_t) lane]; }
    Lamp& laneLamp (int lane) const { return *panel.laneLamps[(size_t) lane]; }
    Lamp& filterEnvLamp() const { return panel.filterEnvLamp; }
    Lamp& ampEnvLamp() const { return panel.ampEnvLamp; }
    SevenSeg& programDisplay() const { return panel.programDisplay; }
    SevenSeg& laneStepsDisplay() const { return panel.laneStepsDisplay; }
    SevenSeg& tempoDisplay() const { return panel.tempoDisplay; }
    Key& prevKey() const { return panel.prevKey; }
    Key& nextKey() const { return panel.nextKey; }
    Key& saveKey() const { return panel.saveKey; }
    Key& diceKey() const { return panel.diceKey; }
    TapeLabel& tapeLabel() const { return panel.tapeLabel; }
    // The lfo index is 0 or 1, as choiceWindows and furnitureInZOrder use it.
    ChoiceWindow& shapeWindow (int lfo) const { return panel.shapeWindows[lfo]; }
    ChoiceWindow& keyWindow() const { return panel.keyWindow; }
    ChoiceWindow& scaleWindow() const { return panel.scaleWindow; }
    ChoiceWindow& directionWindow() const { return panel.directionWindow; }
    DestWindow& destWindow (int lfo) const { return panel.destWindows[lfo]; }
    HelpPanel& helpPanel() const { return panel.helpPanel; }
    Scope& scope() const { return panel.scope; }
    VuMeter& vuMeter() const { return panel.vuMeter; }
    StepBank& stepBank() const { return panel.stepBank; }
    StatusLine& statusLine() const { return panel.status; }
    HostChangeNotice& hostNotice() const { return panel.hostNotice; }

    // The table control with this id; null when there is none.
    ParamWidget* control (const juce::String& id) const
    {
        // Uses the same "help" property match as PanelTest's lookup, but a miss gives null instead
        // of a test failure.
        for (auto& c : panel.controls)
            if (c->getProperties()["help"] == id)
                return c.get();
        return nullptr;
    }
    // Raw pointers taken from owning members, null whenever the panel holds no dialog or question.
    juce::AlertWindow* saveDialog() const { return panel.saveDialog.get(); }
    ReplaceQuestion* replaceQuestion() const { return panel.replaceQuestion.get(); }

    // Puts the mouse, as the help window sees it, over a component at a panel position.
    void placeMouse (const juce::Component* underMouse, juce::Point<int> position) const
    {
        // Captures the component pointer and position by value, so that component must stay alive
        // for as long as the panel may call findMouse.
        panel.findMouse = [underMouse, position] { return MousePlace { underMouse, position }; };
    }

    // The five choice windows in the order they are built.
    std::vector<ChoiceWindow*> choiceWindows() const
    {
        return { &shapeWindow (0), &shapeWindow (1), &keyWindow(), &scaleWindow(), &directionWindow() };
    }

    // Every child after the table controls, bottom to top as they should be stacked.
    std::vector<juce::Component*> furnitureInZOrder() const
    {
        // The page switch comes first, then each lane's key and lamp as a pair, then the rest: 1 +
        // 8 + 6 + 5 + 10 = 30 components in all.
        std::vector<juce::Component*> order { &panel.getPageToggle() };
        for (int lane = 0; lane < 4; ++lane)
        {
            order.push_back (&laneKey (lane));
            order.push_back (&laneLamp (lane));
        }
        for (juce::Component* c : std::initializer_list<juce::Component*> {
                 &filterEnvLamp(), &ampEnvLamp(), &prevKey(), &nextKey(), &saveKey(), &diceKey() })
            order.push_back (c);
        for (auto* w : choiceWindows())
            order.push_back (w);
        for (juce::Component* c : std::initializer_list<juce::Component*> {
                 &destWindow (0), &destWindow (1), &helpPanel(), &tapeLabel(), &programDisplay(),
                 &laneStepsDisplay(), &tempoDisplay(), &scope(), &vuMeter(), &stepBank() })
            order.push_back (c);
        return order;
    }
};
} // namespace ol::ui
