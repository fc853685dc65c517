#pragma once

#include "editor/ControlTexts.h"
#include "editor/HelpLookup.h"
#include "editor/HostChangeNotice.h"
#include "editor/PanelLayout.h"
#include "editor/SaveDialog.h"
#include "editor/StatusLine.h"
#include "editor/widgets/ChoiceWindow.h"
#include "editor/widgets/DestWindow.h"
#include "editor/widgets/HelpPanel.h"
#include "editor/widgets/Key.h"
#include "editor/widgets/Lamp.h"
#include "editor/widgets/ParamWidget.h"
#include "editor/widgets/Scope.h"
#include "editor/widgets/SevenSeg.h"
#include "editor/widgets/StepBank.h"
#include "editor/widgets/TapeLabel.h"
#include "editor/widgets/Toggle.h"
#include "editor/widgets/VuMeter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class OrluneProcessor;

namespace ol::ui
{
// The editor's front panel: 1360 x 800 design units, opaque, scaled by the editor. It
// owns every control, lamp, display and window, builds the table controls from
// controlTable, keeps the lane-relative ones bound to the selected lane, and every
// 33 ms brings lamps, displays and texts up to date with the processor while its window
// can be seen.
class Panel : public juce::Component,
              public juce::Timer
{
public:
    explicit Panel (OrluneProcessor& processor);
    ~Panel() override;

    void paint (juce::Graphics&) override;

    // One tick: rebinding after a lane or state change, then lamps, displays and texts.
    void timerCallback() override;

    // The framework showed, hid or moved the window: a panel hidden for being out of sight
    // looks at once rather than at its next slow tick.
    void parentHierarchyChanged() override;

    // Attaches the lane-relative controls to the selected lane's parameters.
    void bindLaneControls();

    // A lane key: selects the lane and rebinds the lane controls to it at once.
    void selectLane (int lane);

    // The status line, the response display's footer: a message for 2.2 s, after which the
    // timer shows the selected lane's summary again.
    void setStatus (const juce::String& text);

    // A control's title and value on the status line; nothing for an unbound control.
    void showControlStatus (ParamWidget& widget);

    // When the status line still shows a control's report, the report again with the
    // control's value as it is now.
    void refreshControlStatus();

    // The help window explains what lies under the mouse.
    void updateHelp();

    // "<" and ">": the previous or next factory program, named on the status line.
    void stepProgram (int delta);

    // The tape label: the program menu, opened at the label; returns at once.
    void showProgramMenu();

    // What a program menu choice does; the files are those the menu showed.
    void programMenuChosen (int itemId, const juce::Array<juce::File>& userPresets);

    // SAVE and "Save as...": the save dialog. The panel owns it, so it closes with the panel.
    void showSaveDialog();

    // The save dialog's end: after Save, saves under the typed name and reports it, or
    // first asks whether to replace the preset of that name when the user kept a name they
    // did not type. Nothing happens when the panel or the window has gone.
    static void saveDialogFinished (int result, juce::Component::SafePointer<Panel> panel, juce::AlertWindow* window);

    // DICE: new values for the edit layer of the selected lane.
    void rollDice();

    // The printing over the face (2720 x 1600 pixels), drawn once at construction.
    const juce::Image& getFaceArt() const noexcept { return faceArt; }

    // One lane-relative control and the lane parameter suffix it shows ("dest", "dir").
    struct LaneBinding
    {
        ParamWidget* widget = nullptr;
        juce::String suffix;
    };

    const std::vector<std::unique_ptr<ParamWidget>>& getControls() const noexcept { return controls; }
    const juce::Array<LaneBinding>& getLaneBindings() const noexcept { return laneBindings; }
    Toggle& getPageToggle() const noexcept { return *pageToggle; }
    int getBoundLane() const noexcept { return boundLane; }

private:
    OrluneProcessor& processor;
    juce::Image faceImage;
    juce::Image faceArt;
    juce::Image lampOnImage;
    juce::Image backdrop;  // face and printing resampled for the last scale painted at
    std::vector<std::unique_ptr<ParamWidget>> controls;
    juce::Array<LaneBinding> laneBindings;
    std::unique_ptr<Toggle> pageToggle;
    std::vector<std::unique_ptr<Key>> laneKeys;
    std::vector<std::unique_ptr<Lamp>> laneLamps;
    Lamp filterEnvLamp, ampEnvLamp;
    Scope scope;
    VuMeter vuMeter;
    StepBank stepBank;
    SevenSeg programDisplay { 2 }, laneStepsDisplay { 2 }, tempoDisplay { 3 };
    Key prevKey, nextKey, saveKey, diceKey;
    TapeLabel tapeLabel;
    ChoiceWindow shapeWindows[2];
    ChoiceWindow keyWindow, scaleWindow, directionWindow;
    DestWindow destWindows[2];
    HelpPanel helpPanel;

    // The timer's memory: what it last bound and saw.
    int boundLane = -1;
    int seenChangeCount = -1;
    int seenStepCount[numLaneKeys] {};
    float laneFlash[numLaneKeys] {};
    StatusLine status { scope.footerText };
    juce::Component::SafePointer<ParamWidget> statusControl;  // whose report the status line shows, if any
    HostChangeNotice hostNotice { processor };

    // Where the help looks for the mouse: the desktop's main mouse unless a test places it.
    std::function<MousePlace()> findMouse;
    std::unique_ptr<SaveDialog> saveDialog;
    std::unique_ptr<ReplaceQuestion> replaceQuestion;

    // The face and its printing, from the copy kept for the scale painted at.
    void paintBackdrop (juce::Graphics& g);

    void addTableControls();
    void addPageToggle();
    void makeEditSelector (ParamWidget& selector);
    void renderFaceArt();
    void addLaneKeysAndLamps();
    void addKeys();
    void addChoiceWindow (ChoiceWindow& window, juce::Rectangle<int> bounds, const juce::String& parameterID,
                          const char* helpKey, const juce::String& caption);
    void addWindowsAndDisplays();
    void statusControlLeft();
    void askToReplace (const juce::String& name);
    void saveAndReport (const juce::String& name);

    // The timer's steps.
    void rebindIfLaneOrStateChanged();
    void updateLamps (int selected);
    void updateDisplays (int selected);
    void moveVuNeedle();
    void followWindow();
    void skipWhatPassedUnseen();

    HelpWatch helpWatch { processor };

    // The tick's lane texts and the selected lane's length, without look-ups by ID.
    LaneSummaries laneSummaries { processor };

    // Hidden by the timer while its window cannot be seen, so nothing of it paints; shown
    // again, and so redrawn whole, as soon as the window can.
    bool hiddenOffScreen = false;

    // The tick's period shown, and hidden. Hidden, a tick only looks at the window: four a
    // second keep a closed editor's wake-ups few, and a window that an embedding host maps
    // again, which the framework is not told of, waits at most a quarter of a second for
    // its panel.
    static constexpr int shownTickMs = 33, hiddenTickMs = 250;

    friend struct PanelTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
};

// The panel's background under every control: the panel colour, then the face image and
// its printing stretched over the area, from copies halved exactly where the area is less
// than half their size so that thin lines survive. A missing or undecodable image is left out.
void paintPanelFace (juce::Graphics& g, const juce::Image& face, const juce::Image& art, juce::Rectangle<float> area);
} // namespace ol::ui
