#pragma once

class OrluneProcessor;

namespace ol::ui
{
// Tells the host that the plug-in's state changed in ways no parameter shows (the pattern,
// the program, its name), so that it marks the project as modified and asks to save it:
// the panel marks each such edit, and the timer passes them on at most once a tick, from
// the message thread. Edits the host made itself (restoring its state) are never marked;
// nor are the lane, page and layer selections, which only move the view.
class HostChangeNotice
{
public:
    explicit HostChangeNotice (OrluneProcessor& p) noexcept : processor (p) {}

    void stateEdited() noexcept { pending = true; }

    // One notice for everything marked since the last.
    void flush();

private:
    OrluneProcessor& processor;
    bool pending = false;
};
} // namespace ol::ui
