/*
 * Shows and edits where one LFO goes. The six destination switches are looked up once as raw
 * atomics, read to build the window text, and toggled through the menu. refresh compares a bitmask
 * of the switches against the one last shown, so the text is rebuilt only when a switch changed. A
 * menu choice toggles one switch, refreshes, and reopens the menu.
 */
#include "editor/widgets/DestWindow.h"
#include "editor/widgets/LcdWindow.h"
#include "processor/OrluneProcessor.h"
#include "processor/ParameterLayout.h"

namespace ol::ui
{
const juce::StringArray& lfoDestShortNames()
{
    static const juce::StringArray names { "CUT", "SPC", "RES", "DRV", "LVL", "PAN" };
    return names;
}

juce::String destinationTextFor (const std::array<bool, numModDestinations>& on)
{
    juce::StringArray shortNames;
    // Remembers the last switch found on; it is used only when exactly one is on. E.g. only switch
    // 2 on gives its full name upper-cased, while switches 0 and 2 on give "CUT RES".
    int only = -1;
    for (int d = 0; d < numModDestinations; ++d)
    {
        if (on[(size_t) d])
        {
            shortNames.add (lfoDestShortNames()[d]);
            only = d;
        }
    }

    if (shortNames.isEmpty())
        return "NONE";
    if (shortNames.size() == 1)
        return laneDestinationNames()[only].toUpperCase();
    return shortNames.joinIntoString (" ");
}

DestWindow::DestWindow (OrluneProcessor& owner, int lfoIndex) : processor (owner), lfo (lfoIndex)
{
    for (int d = 0; d < numModDestinations; ++d)
        switches[(size_t) d] = processor.parameters.getRawParameterValue (lfoDestParamID (lfo, d));
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

bool DestWindow::isOn (int destination) const
{
    // A switch the parameter tree does not know counts as off.
    const auto* raw = switches[(size_t) destination];
    return raw != nullptr && raw->load() > 0.5f;
}

int DestWindow::switchesOn() const
{
    int on = 0;
    for (int d = 0; d < numModDestinations; ++d)
        on |= isOn (d) ? 1 << d : 0;
    return on;
}

juce::String DestWindow::destinationText() const
{
    std::array<bool, numModDestinations> on {};
    for (int d = 0; d < numModDestinations; ++d)
        on[(size_t) d] = isOn (d);
    return destinationTextFor (on);
}

void DestWindow::refresh()
{
    const int on = switchesOn();
    if (on == shownSwitches)
        return;
    shownSwitches = on;

    auto t = destinationText();
    if (t == text)
        return;
    text = std::move (t);
    repaint();
}

void DestWindow::paint (juce::Graphics& g)
{
    drawLcdWindow (g, getLocalBounds(), text);
}

juce::PopupMenu DestWindow::buildMenu() const
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("LFO " + juce::String (lfo + 1) + " moves");
    for (int d = 0; d < numModDestinations; ++d)
        menu.addItem (d + 1, laneDestinationNames()[d], true, isOn (d));
    return menu;
}

void DestWindow::showMenu()
{
    showMenuAt (*this, buildMenu());
}

void DestWindow::mouseDown (const juce::MouseEvent&)
{
    showMenu();
}

void DestWindow::menuItemChosen (int result)
{
    if (result < 1 || result > numModDestinations)
        return;

    if (auto* p = processor.parameters.getParameter (lfoDestParamID (lfo, result - 1)))
    {
        p->beginChangeGesture();
        // Flips the value across the 0.5 midpoint, wrapped in begin and end so the host sees one
        // complete gesture per choice.
        p->setValueNotifyingHost (p->getValue() > 0.5f ? 0.0f : 1.0f);
        p->endChangeGesture();
    }

    refresh();
    // Reopening after each choice lets several switches be toggled in a row. A dismissed menu
    // returns 0, which the check above rejects before this point, so that ends the loop.
    showMenu();
}
} // namespace ol::ui
