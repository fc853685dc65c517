// The program menu with a long list of user presets (Linux, X11): the editor in a real window,
// driven through the X server with the real pointer and keys (XTest), and the message thread's
// time for each thing a user does in the menu:
//
//   open menu      a click on the tape label
//   open <item>    the pointer moved onto "User", then onto its first entry while that is a
//                  submenu itself (a group of presets), until the submenu shows
//   wheel          ten notches of the mouse wheel over the deepest open submenu, one at a time
//   pick           a click on the preset under the pointer (the preset is loaded)
//   dismiss        Escape with the menus open down to the deepest submenu
//   idle           one second with the menus open and the pointer resting on the deepest
//
// Run under an X server (tools/run-program-menu-bench.sh starts one with xvfb-run):
//   orlune_program_menu_bench [--long-names] [count...]   (200 2000 8000 when none is given)
// The presets are written into a scratch home folder that is removed afterwards.
//
// Figures per action, all on the message thread: its CPU time, the wall time from sending the
// events until the thread is done with them (see measure()), and the longest
// single stretch the thread spent dispatching one message without coming back to its loop,
// which is how long the host's interface stays frozen at a time.

#include "editor/OrluneEditor.h"
#include "editor/PanelTestAccess.h"
#include "processor/OrluneProcessor.h"

#include "support/RealInput.h"
#include "support/ScratchHome.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using testsupport::RealInput;

double threadCpuMs()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec * 1.0e3 + (double) t.tv_nsec * 1.0e-6;
}

double wallMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

struct Cost
{
    double cpuMs = 0, wallMs = 0, longestMs = 0;
    bool completed = true;
};

// One turn of the message loop: its wall and CPU time.
struct Slice
{
    double wall, cpu;
};

Slice runLoop (int milliseconds)
{
    const double w0 = wallMs(), c0 = threadCpuMs();
    RealInput::pump (milliseconds);
    return { wallMs() - w0, threadCpuMs() - c0 };
}

// The loop's own CPU use in the state as it is, in ms per ms: the panel's tick and the
// polling of the loop below, about 3 % of a core.
double idleCpuRate()
{
    double wall = 0, cpu = 0;
    while (wall < 500.0)
    {
        const auto s = runLoop (2);
        wall += s.wall;
        cpu += s.cpu;
    }
    return cpu / wall;
}

// Sends the events and runs the message loop in short turns until done() holds, then for
// another half second to take in what follows (repaints, timers). wallMs runs from the send to
// the end of the turn in which done() first held; cpuMs is the thread's CPU time over the whole
// stretch less what the loop takes in as long with nothing happening, measured just before;
// longestMs is the longest single turn (the send's included), in which the thread dispatched
// messages without coming back to its loop: how long the host's interface froze at a time.
Cost measure (const std::function<void()>& send, const std::function<bool()>& done)
{
    constexpr double afterMs = 500.0, timeoutMs = 120000.0;

    const double idleRate = idleCpuRate();
    const double startWall = wallMs(), startCpu = threadCpuMs();
    send();

    Cost cost;
    cost.longestMs = wallMs() - startWall;
    cost.completed = done();
    while (! cost.completed && wallMs() - startWall < timeoutMs)
    {
        cost.longestMs = std::max (cost.longestMs, runLoop (2).wall);
        cost.completed = done();
    }
    cost.wallMs = wallMs() - startWall;

    for (const double until = wallMs() + afterMs; wallMs() < until;)
        cost.longestMs = std::max (cost.longestMs, runLoop (2).wall);

    cost.cpuMs = std::max (0.0, threadCpuMs() - startCpu - idleRate * (wallMs() - startWall));
    return cost;
}

// Counts the wheel events that reach any component, as the framework hands them round.
struct WheelCounter : juce::MouseListener
{
    int events = 0;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++events; }
};

// The menu windows on the screen, the main menu first and the deepest submenu last.
std::vector<juce::Component*> openMenus (const juce::Component& editor)
{
    std::vector<juce::Component*> menus;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != &editor && c->isShowing())
            menus.push_back (c);
    return menus;
}

// A menu entry's text and whether it opens a submenu, as the menu tells assistive software.
juce::String itemText (juce::Component& item)
{
    auto* handler = item.getAccessibilityHandler();
    return handler != nullptr ? handler->getTitle() : juce::String();
}

bool opensSubmenu (juce::Component& item)
{
    auto* handler = item.getAccessibilityHandler();
    return handler != nullptr && handler->getCurrentState().isExpandable();
}

juce::Component* itemNamed (juce::Component& menu, const juce::String& text)
{
    for (auto* child : menu.getChildren())
        if (itemText (*child) == text)
            return child;
    return nullptr;
}

juce::Point<int> centreOf (const juce::Component& c)
{
    return c.getScreenBounds().getCentre();
}

// The preset names: a few words and a running number, so the sorted order interleaves them;
// long names add a description, which makes the menu's columns wide, so fewer fit on the
// screen and a long menu scrolls sooner.
juce::String presetName (int i, bool longNames)
{
    static const char* const words[] = { "Acid", "Bass", "Chord", "Drone", "Echo", "Funk", "Glide", "Hook" };
    return juce::String (words[i % 8]) + " " + juce::String (i).paddedLeft ('0', 4)
           + (longNames ? " with a slow sweep and a long dub echo tail" : "");
}

void printRow (int count, const juce::String& action, const Cost& c)
{
    std::printf ("%7d  %-26s %9.1f %9.1f %9.1f%s\n", count, action.toRawUTF8(), c.cpuMs, c.wallMs, c.longestMs,
                 c.completed ? "" : "   (did not complete)");
    std::fflush (stdout);
}

bool runCount (int count, bool longNames)
{
    testsupport::ScratchHome home;
    const auto folder = OrluneProcessor::getUserPresetFolder();
    if (! folder.createDirectory().wasOk())
        return false;

    {
        OrluneProcessor source;
        const auto text = source.buildStateTree().toXmlString();
        for (int i = 0; i < count; ++i)
            if (! folder.getChildFile (presetName (i, longNames) + ".orlune").replaceWithText (text))
                return false;
    }

    OrluneProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    editor->setSize (1360, 800);
    editor->setTopLeftPosition (100, 100);
    editor->addToDesktop (0);
    editor->setVisible (true);
    RealInput::pumpUntil ([&] { return editor->isShowing() && editor->getPeer() != nullptr; });
    RealInput::pump (1500);

    const ol::ui::PanelTestAccess access { *static_cast<OrluneEditor*> (editor.get())->getPanel() };
    RealInput input;
    input.settleMs = 0;
    const auto menuCount = [&] { return openMenus (*editor).size(); };

    // Opens the menu and its submenus down to the first group; each step measured.
    const auto openDown = [&] (bool report)
    {
        input.moveTo (centreOf (access.tapeLabel()));
        RealInput::pump (300);
        const auto opened = measure ([&] { input.press(); input.release(); }, [&] { return menuCount() == 1; });
        if (report)
            printRow (count, "open menu", opened);

        auto* item = menuCount() == 1 ? itemNamed (*openMenus (*editor).back(), "User") : nullptr;
        while (item != nullptr && opensSubmenu (*item))
        {
            const auto depth = menuCount();
            const auto name = itemText (*item);
            const auto hovered = measure ([&] { input.moveTo (centreOf (*item)); }, [&] { return menuCount() == depth + 1; });
            if (report)
                printRow (count, "open " + name.substring (0, 21), hovered);
            if (! hovered.completed)
                return false;

            auto* deepest = openMenus (*editor).back();
            item = deepest->getNumChildComponents() > 0 ? deepest->getChildComponent (0) : nullptr;
        }
        return item != nullptr;
    };

    if (! openDown (true))
    {
        std::fprintf (stderr, "the menu did not open down to the presets\n");
        return false;
    }

    auto* deepest = openMenus (*editor).back();
    std::printf ("%7d  (the submenu of presets: %d entries, %d x %d pixels, %s)\n", count, deepest->getNumChildComponents(),
                 deepest->getWidth(), deepest->getHeight(),
                 deepest->getChildren().getLast()->getBottom() > deepest->getHeight() ? "scrolls" : "all in view");
    input.moveTo (centreOf (*deepest));
    RealInput::pump (300);

    WheelCounter wheels;
    juce::Desktop::getInstance().addGlobalMouseListener (&wheels);
    Cost wheel;
    for (int notch = 0; notch < 10; ++notch)
    {
        const int before = wheels.events;
        const auto c = measure ([&] { input.press (5); input.release (5); }, [&] { return wheels.events > before; });
        wheel.cpuMs += c.cpuMs;
        wheel.wallMs += c.wallMs;
        wheel.longestMs = std::max (wheel.longestMs, c.longestMs);
        wheel.completed = wheel.completed && c.completed;
    }
    juce::Desktop::getInstance().removeGlobalMouseListener (&wheels);
    printRow (count, "10 wheel notches (sum)", wheel);

    const auto idleStartCpu = threadCpuMs();
    RealInput::pump (1000);
    printRow (count, "1 s idle, menus open", Cost { threadCpuMs() - idleStartCpu, 1000.0, 0.0 });

    // The preset under the pointer, as the menu shows it after the scrolling.
    const auto pointer = juce::Desktop::getMousePosition();
    auto* under = deepest->getComponentAt (deepest->getLocalPoint (nullptr, pointer));
    const auto wanted = under != nullptr && under != deepest ? itemText (*under) : juce::String();
    const auto nameBefore = processor.presetName;
    const auto picked = measure ([&] { input.press(); input.release(); },
                                 [&] { return menuCount() == 0 && processor.presetName != nameBefore; });
    printRow (count, "pick", picked);
    if (processor.presetName != wanted)
        std::fprintf (stderr, "picked \"%s\" but \"%s\" was loaded\n", wanted.toRawUTF8(), processor.presetName.toRawUTF8());

    RealInput::pump (300);
    if (! openDown (false))
        return false;
    printRow (count, "dismiss (Escape)", measure ([&] { input.key ("Escape"); }, [&] { return menuCount() == 0; }));

    juce::PopupMenu::dismissAllActiveMenus();
    editor.reset();
    RealInput::pump (100);
    return processor.presetName == wanted;
}

// A host owns the X error handling; here the benchmark is the host.
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    std::vector<int> counts;
    bool longNames = false;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp (argv[i], "--long-names") == 0)
            longNames = true;
        else
            counts.push_back (std::atoi (argv[i]));
    }
    if (counts.empty())
        counts = { 200, 2000, 8000 };

    if (XOpenDisplay (nullptr) == nullptr)
    {
        std::fprintf (stderr, "no X display (run under xvfb-run)\n");
        return 1;
    }

    XSetErrorHandler (ignoreXError);
    juce::ScopedJuceInitialiser_GUI juceInit;

    std::printf ("presets  action                      cpu ms   wall ms longest ms\n");
    bool ok = true;
    for (int count : counts)
        ok = runCount (count, longNames) && ok;
    return ok ? 0 : 1;
}
