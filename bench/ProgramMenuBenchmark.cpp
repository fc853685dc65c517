// The program menu with a long list of user presets (Linux, X11): the editor in a real window,
// driven through the X server with the real pointer and keys (XTest), and the message thread's
// time for each thing a user does in the menu:
//
//   open menu              a click on the tape label
//   open User              the pointer moved onto "User", until its submenu shows
//   open its first group   then onto its first entry, when that is a group of presets
//   one wheel notch        over the submenu of presets; ten of them, one at a time, in a run
//   1 s with the menus open, the pointer resting on the submenu of presets
//   pick a preset          a click on the preset under the pointer, until it is loaded (what
//                          loading that preset costs alone, with a direct call, is given too)
//   dismiss (Escape)       with the menus open down to the submenu of presets
//
// Run under an X server (tools/run-program-menu-bench.sh starts one with xvfb-run):
//   orlune_program_menu_bench [--long-names] [--runs N] [count...]
// with 200, 2000 and 8000 presets unless counts are given, 3 runs each. The presets are written
// into a scratch home folder, removed afterwards. --long-names gives every preset a name of about
// 50 characters, which makes the menu's columns wide, so that fewer fit on the screen.
//
// Figures per action, all on the message thread (see measure()): cpu, its CPU time; wall, the
// time until the result showed; turn, the CPU time of the busiest single turn of the message
// loop, which is the time one event (or a few handled together) took; frozen, the wall time of
// the longest turn, how long the host's interface froze at a time. Each is the median of the
// runs; worst is the busiest turn of all the runs.

#include "editor/OrluneEditor.h"
#include "editor/PanelTestAccess.h"
#include "processor/OrluneProcessor.h"

#include "support/PopupMenus.h"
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
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using testsupport::RealInput;
using testsupport::menuEntry;
using testsupport::menuEntryText;
using testsupport::openMenus;
using testsupport::opensSubmenu;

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
    double cpuMs = 0, wallMs = 0, turnMs = 0, frozenMs = 0;
    bool completed = true;

    // Takes in one more turn of the message loop.
    void addTurn (double cpu, double wall)
    {
        turnMs = std::max (turnMs, cpu);
        frozenMs = std::max (frozenMs, wall);
    }
};

// Runs one turn of the message loop; returns its wall and CPU time.
std::pair<double, double> runLoop (int milliseconds)
{
    const double w0 = wallMs(), c0 = threadCpuMs();
    RealInput::pump (milliseconds);
    return { wallMs() - w0, threadCpuMs() - c0 };
}

// The loop's own CPU use in the state as it is, in ms per ms: the panel's tick, the menu's timer
// and the polling of the loop below, 3 to 5 % of a core.
double idleCpuRate()
{
    double wall = 0, cpu = 0;
    while (wall < 500.0)
    {
        const auto [w, c] = runLoop (2);
        wall += w;
        cpu += c;
    }
    return cpu / wall;
}

// Sends the events and runs the message loop in short turns until done() holds, then for another
// quarter of a second to take in what follows (repaints, timers). The figures:
//   cpuMs     the thread's CPU time over the whole stretch, less what the loop takes in as long
//             with nothing happening (measured just before; a few ms of noise either way)
//   wallMs    from the send to the end of the turn in which done() first held
//   turnMs    the CPU time of the busiest single turn (the send's included), in which the thread
//             dispatched messages without coming back to its loop
//   frozenMs  the wall time of the longest turn: how long the host's interface froze at a time
//             (it counts the time other processes had the processor too)
Cost measure (const std::function<void()>& send, const std::function<bool()>& done)
{
    constexpr double afterMs = 250.0, timeoutMs = 120000.0;

    const double idleRate = idleCpuRate();
    const double startWall = wallMs(), startCpu = threadCpuMs();
    send();

    Cost cost;
    cost.addTurn (threadCpuMs() - startCpu, wallMs() - startWall);
    cost.completed = done();
    while (! cost.completed && wallMs() - startWall < timeoutMs)
    {
        const auto [w, c] = runLoop (2);
        cost.addTurn (c, w);
        cost.completed = done();
    }
    cost.wallMs = wallMs() - startWall;

    for (const double until = wallMs() + afterMs; wallMs() < until;)
    {
        const auto [w, c] = runLoop (2);
        cost.addTurn (c, w);
    }

    cost.cpuMs = std::max (0.0, threadCpuMs() - startCpu - idleRate * (wallMs() - startWall));
    return cost;
}

// Counts the wheel events that reach any component, as the framework hands them round.
struct WheelCounter : juce::MouseListener
{
    int events = 0;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++events; }
};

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

// Each action's runs; printed as the median of each figure and the busiest turn of all.
class Results
{
public:
    void add (const juce::String& action, const Cost& cost)
    {
        order.addIfNotAlreadyThere (action);
        costs[order.indexOf (action)].push_back (cost);
    }

    void print (int count) const
    {
        for (int i = 0; i < order.size(); ++i)
        {
            const auto& list = costs.at (i);
            const auto median = [&] (double Cost::*figure)
            {
                std::vector<double> values;
                for (const auto& c : list)
                    values.push_back (c.*figure);
                std::sort (values.begin(), values.end());
                return values[values.size() / 2];
            };
            double worst = 0;
            bool completed = true;
            for (const auto& c : list)
            {
                worst = std::max (worst, c.turnMs);
                completed = completed && c.completed;
            }
            std::printf ("%7d  %-24s %8.1f %8.1f %8.1f %8.1f %8.1f%s\n", count, order[i].toRawUTF8(), median (&Cost::cpuMs),
                         median (&Cost::wallMs), median (&Cost::turnMs), worst, median (&Cost::frozenMs),
                         completed ? "" : "   (did not complete)");
        }
        std::fflush (stdout);
    }

private:
    juce::StringArray order;
    std::map<int, std::vector<Cost>> costs;
};

bool runCount (int count, bool longNames, int repeats)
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
    Results results;
    juce::String layout;
    bool ok = true;

    // Opens the menu with a click on the tape label and its submenus down to the presets, by
    // moving the pointer onto "User" and then onto each first entry that opens a submenu.
    const auto openDown = [&] (bool record)
    {
        input.moveTo (centreOf (access.tapeLabel()));
        RealInput::pump (300);
        const auto opened = measure ([&] { input.press(); input.release(); }, [&] { return menuCount() == 1; });
        if (record)
            results.add ("open menu", opened);

        auto* item = menuCount() == 1 ? menuEntry (*openMenus (*editor).back(), "User") : nullptr;
        while (item != nullptr && opensSubmenu (*item))
        {
            const auto depth = menuCount();
            const auto hovered = measure ([&] { input.moveTo (centreOf (*item)); }, [&] { return menuCount() > depth; });
            if (record)
                results.add (depth == 1 ? "open User" : "open its first group", hovered);
            if (! hovered.completed)
                return false;

            auto* deepest = openMenus (*editor).back();
            item = deepest->getNumChildComponents() > 0 ? deepest->getChildComponent (0) : nullptr;
        }
        return item != nullptr;
    };

    WheelCounter wheels;
    juce::Desktop::getInstance().addGlobalMouseListener (&wheels);

    for (int run = 0; run < repeats && ok; ++run)
    {
        if (! openDown (true))
        {
            std::fprintf (stderr, "the menu did not open down to the presets\n");
            ok = false;
            break;
        }

        auto* deepest = openMenus (*editor).back();
        layout = juce::String (deepest->getNumChildComponents()) + " entries, " + juce::String (deepest->getWidth()) + " x "
                 + juce::String (deepest->getHeight()) + " pixels, "
                 + (deepest->getChildren().getLast()->getBottom() > deepest->getHeight() ? "scrolls" : "all in view");
        input.moveTo (centreOf (*deepest));
        RealInput::pump (300);

        Cost wheel;
        for (int notch = 0; notch < 10; ++notch)
        {
            const int before = wheels.events;
            const auto c = measure ([&] { input.press (5); input.release (5); }, [&] { return wheels.events > before; });
            results.add ("one wheel notch", c);
            wheel.cpuMs += c.cpuMs;
            wheel.wallMs += c.wallMs;
            wheel.addTurn (c.turnMs, c.frozenMs);
            wheel.completed = wheel.completed && c.completed;
        }
        results.add ("ten wheel notches", wheel);

        const double idleCpu = threadCpuMs();
        RealInput::pump (1000);
        results.add ("1 s with the menus open", Cost { threadCpuMs() - idleCpu, 1000.0 });

        // The preset under the pointer, as the menu shows it after the scrolling; what loading
        // it alone costs is measured beforehand, with a direct call.
        const auto pointer = juce::Desktop::getMousePosition();
        auto* under = deepest->getComponentAt (deepest->getLocalPoint (nullptr, pointer));
        const auto wanted = under != nullptr && under != deepest ? menuEntryText (*under) : juce::String();
        const auto file = folder.getChildFile (wanted + ".orlune");
        const double loadWall = wallMs(), loadCpu = threadCpuMs();
        if (! processor.loadUserPreset (file))
            std::fprintf (stderr, "could not load %s\n", file.getFullPathName().toRawUTF8());
        const double loadedCpu = threadCpuMs() - loadCpu, loadedWall = wallMs() - loadWall;
        results.add ("(loading a preset alone)", Cost { loadedCpu, loadedWall, loadedCpu, loadedWall });
        processor.presetName = {};

        const auto picked = measure ([&] { input.press(); input.release(); },
                                     [&] { return menuCount() == 0 && processor.presetName.isNotEmpty(); });
        results.add ("pick a preset", picked);
        if (processor.presetName != wanted)
        {
            std::fprintf (stderr, "picked \"%s\" but \"%s\" was loaded\n", wanted.toRawUTF8(), processor.presetName.toRawUTF8());
            ok = false;
        }

        RealInput::pump (300);
        if (! openDown (false))
            ok = false;
        results.add ("dismiss (Escape)", measure ([&] { input.key ("Escape"); }, [&] { return menuCount() == 0; }));
        RealInput::pump (300);
    }

    juce::Desktop::getInstance().removeGlobalMouseListener (&wheels);
    std::printf ("%7d  the submenu of presets: %s\n", count, layout.toRawUTF8());
    results.print (count);

    juce::PopupMenu::dismissAllActiveMenus();
    editor.reset();
    RealInput::pump (100);
    return ok;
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
    int repeats = 3;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp (argv[i], "--long-names") == 0)
            longNames = true;
        else if (std::strcmp (argv[i], "--runs") == 0 && i + 1 < argc)
            repeats = std::max (1, std::atoi (argv[++i]));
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

    std::printf ("presets  action                     cpu ms  wall ms  turn ms    worst   frozen   (medians of %d runs)\n", repeats);
    bool ok = true;
    for (int count : counts)
        ok = runCount (count, longNames, repeats) && ok;
    return ok ? 0 : 1;
}
