#pragma once

#include "ScreenWindows.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace testsupport
{
// A DAW's plug-in window: a real top-level window on the desktop holding the hosted
// plug-in's editor, which JUCE's VST3 hosting embeds as the plug-in's own native window
// (the view lives in the bundle's copy of the framework, so the test reaches it only
// through the X server: its window, its place on the screen, its pixels). The host window
// can hold the keyboard focus itself, as Ardour's does, and logs the keys it gets.
class HostWindow
{
public:
    // Creates the plug-in's editor and shows it at the given place on the screen; the
    // window is valid() when the editor came up and the plug-in's view is on the screen.
    // A content scale other than 1 reaches the view before it is attached to the window,
    // as Ardour hands its own GUI scaling to a plug-in's view.
    explicit HostWindow (juce::AudioPluginInstance& plugin, juce::Point<int> topLeft = { 40, 40 },
                         float contentScale = 1.0f);
    ~HostWindow();

    bool valid() const;

    juce::AudioProcessorEditor& editor() const noexcept { return *hostedEditor; }

    // Resizes the host's editor component; the plug-in checks the size against its own
    // limits, as under a host that asks first.
    void setEditorSize (int width, int height);
    // Imposes a size on the plug-in's view whatever its limits, as a host that never asks
    // does (Ardour): the host's window and the socket embedding the view take it, and the
    // view's native window with them (the host's editor component keeps its size).
    void forceViewSize (int width, int height);

    // Gives the attached view a new content scale (the view's IPlugViewContentScaleSupport),
    // as a host does whose scaling changes while the editor is open.
    void setContentScale (float scale);

    void hide();
    void show();

    // The host window takes the keyboard focus, as a DAW's window holds it.
    void takeKeyboardFocus();
    bool hasKeyboardFocus() const;
    // Keys that reached the host window instead of the plug-in, as text ("a", "return").
    juce::StringArray keysReceived() const;

    // The host's own top-level native window, and the plug-in view's inside it.
    NativeWindow hostWindow() const;
    NativeWindow pluginView() const;
    juce::Rectangle<int> pluginViewOnScreen() const;
    // A point of the plug-in's view, in its own pixels, on the screen.
    juce::Point<int> onScreen (juce::Point<int> viewPixel) const;
    juce::Image capturePluginView() const;

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

private:
    class Frame;
    std::unique_ptr<juce::AudioProcessorEditor> hostedEditor;
    std::unique_ptr<Frame> window;
};
} // namespace testsupport
