#include "editor/Panel.h"
#include "editor/Assets.h"
#include "editor/PanelLayout.h"
#include "editor/widgets/Fader.h"
#include "editor/widgets/FilmKnob.h"
#include "processor/OrluneProcessor.h"

namespace ol::ui
{
namespace
{
juce::Rectangle<int> toRectangle (Box b) noexcept
{
    return { b.x, b.y, b.w, b.h };
}

std::unique_ptr<ParamWidget> makeWidget (const ControlSpec& spec)
{
    switch (spec.kind)
    {
        case toggle2: return std::make_unique<Toggle> (2);
        case toggle3: return std::make_unique<Toggle> (3);
        case fader:
        {
            auto f = std::make_unique<Fader>();
            f->travel = spec.travel;
            return f;
        }
        default: return std::make_unique<FilmKnob> (static_cast<ControlKind> (spec.kind), spec.sweep);
    }
}

// "SYNC" stands for an empty caption; the LFO controls read "LFO 1 ..." or "LFO 2 ...".
juce::String captionFor (const ControlSpec& spec)
{
    juce::String caption = spec.caption[0] != 0 ? juce::String (spec.caption) : juce::String ("SYNC");
    const juce::String id (spec.id);
    if (id.startsWith ("lfo"))
        caption = (id.startsWith ("lfo2") ? "LFO 2 " : "LFO 1 ") + caption;
    return caption;
}

// A lamp's side follows its lit image, drawn at twice the design resolution; 1 without it.
int lampSide()
{
    return loadImage ("led_on").getWidth() / 2 + 1;
}

// Places a child and adds it on top of the ones added before it.
void addAt (juce::Component& parent, juce::Component& child, Box bounds)
{
    child.setBounds (toRectangle (bounds));
    parent.addAndMakeVisible (child);
}

void addLampAt (juce::Component& parent, Lamp& lamp, int centreX, int centreY)
{
    addAt (parent, lamp, lampBox (centreX, centreY, lampSide()));
}
} // namespace

Panel::Panel (OrluneProcessor& p)
    : processor (p),
      scope (p),
      vuMeter (p),
      stepBank (p),
      prevKey ("key_sq", "<", Palette::keyInk),
      nextKey ("key_sq", ">", Palette::keyInk),
      saveKey ("key_save", "SAVE", Palette::keyInk),
      diceKey ("key_dice", "DICE", Palette::keyInk),
      destWindows { { p, 0 }, { p, 1 } }
{
    setSize (panelWidth, panelHeight);
    setOpaque (true);

    faceImage = loadImage ("face");
    lampOnImage = loadImage ("lamp_on");
    findMouse = [this]
    {
        return MousePlace { juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse(),
                            getMouseXYRelative() };
    };

    // Children are added bottom to top: where bounds overlap, the later one gets the mouse.
    addTableControls();
    addPageToggle();
    addLaneKeysAndLamps();
    addKeys();
    addWindowsAndDisplays();

    renderFaceArt();
    bindLaneControls();
    // One tick now, so lamps, displays and texts are right before the first paint; from
    // then on each tick sets the rate the window calls for.
    startTimer (shownTickMs);
    timerCallback();
}

// No tick may run while the members are going, and no save dialog may outlive the panel
// whose name it would save.
Panel::~Panel()
{
    stopTimer();
    saveDialog.reset();
    replaceQuestion.reset();
    // An edit made in the last moments before the editor closed still reaches the host.
    hostNotice.flush();
}

void Panel::addTableControls()
{
    for (const auto& spec : controlTable)
    {
        auto widget = makeWidget (spec);
        const juce::String attach (spec.attach);

        widget->setBounds (toRectangle (controlBounds (spec)));
        widget->caption = captionFor (spec);
        widget->getProperties().set ("help", juce::String (spec.id));
        widget->onActivity = [this] (ParamWidget& w) { showControlStatus (w); };
        widget->onLeave = [this] { statusControlLeft(); };

        if (attach.startsWithChar ('#'))
            laneBindings.add ({ widget.get(), attach.substring (1) });
        else if (attach.isNotEmpty())
            widget->attach (processor.parameters.getParameter (attach));
        else if (juce::String (spec.id) == "edit")
            makeEditSelector (*widget);

        addAndMakeVisible (*widget);
        controls.push_back (std::move (widget));
    }
}

// The EDIT selector chooses the pattern layer the step editor shows.
void Panel::makeEditSelector (ParamWidget& selector)
{
    selector.numPositions = numLayers;
    selector.indexGetter = [this] { return processor.editLayer.load(); };
    selector.indexSetter = [this] (int index) { processor.editLayer.store (index); };
    selector.onActivity = [this] (ParamWidget&) { setStatus ("EDIT  " + juce::String (layerName (processor.editLayer.load()))); };
}

// The page switch shows index 1, lever up, for steps 1-16 (page 0) and 0 for 17-32.
void Panel::addPageToggle()
{
    pageToggle = std::make_unique<Toggle> (2);
    pageToggle->setBounds (toRectangle (pageToggleBox));
    pageToggle->numPositions = 2;
    pageToggle->indexGetter = [this] { return 1 - processor.stepPage.load(); };
    pageToggle->indexSetter = [this] (int index) { processor.stepPage.store (1 - index); };
    pageToggle->getProperties().set ("help", "page");
    pageToggle->caption = "PAGE";
    pageToggle->onActivity = [this] (ParamWidget&)
    {
        setStatus (processor.stepPage.load() != 0 ? "PAGE  STEPS 17-32" : "PAGE  STEPS 1-16");
    };
    addAndMakeVisible (*pageToggle);
}

// Lane keys with their lamps over the keys' top edges, then the envelope lamps.
void Panel::addLaneKeysAndLamps()
{
    for (int lane = 0; lane < numLaneKeys; ++lane)
    {
        auto key = std::make_unique<Key> ("key_lane", juce::String (lane + 1), Palette::keyInk);
        key->captionSize = 12.0f;
        key->setBounds (toRectangle (laneKeyBox (lane)));
        key->onClick = [this, lane] { selectLane (lane); };
        key->getProperties().set ("help", "lane");
        addAndMakeVisible (*key);
        laneKeys.push_back (std::move (key));

        auto lamp = std::make_unique<Lamp>();
        addLampAt (*this, *lamp, laneLampCentreX (lane), laneLampCentreY);
        laneLamps.push_back (std::move (lamp));
    }

    addLampAt (*this, filterEnvLamp, filterEnvLampX, filterEnvLampY);
    addLampAt (*this, ampEnvLamp, ampEnvLampX, ampEnvLampY);
}

// The program keys, SAVE and DICE with their caption sizes and help keys.
void Panel::addKeys()
{
    const struct { Key& key; Box box; float captionSize; const char* help; } keys[] = {
        { prevKey, prevKeyBox, 11.0f, "prev" },
        { nextKey, nextKeyBox, 11.0f, "next" },
        { saveKey, saveKeyBox, 8.0f, "save" },
        { diceKey, diceKeyBox, 9.5f, "dice" },
    };

    for (const auto& k : keys)
    {
        k.key.captionSize = k.captionSize;
        k.key.getProperties().set ("help", k.help);
        addAt (*this, k.key, k.box);
    }

    prevKey.onClick = [this] { stepProgram (-1); };
    nextKey.onClick = [this] { stepProgram (+1); };
    saveKey.onClick = [this] { showSaveDialog(); };
    diceKey.onClick = [this] { rollDice(); };
    tapeLabel.onClick = [this] { showProgramMenu(); };
    tapeLabel.getProperties().set ("help", "tape");
}

void Panel::addChoiceWindow (ChoiceWindow& window, juce::Rectangle<int> bounds, const juce::String& parameterID,
                             const char* helpKey, const juce::String& caption)
{
    window.setBounds (bounds);
    window.caption = caption;
    window.getProperties().set ("help", helpKey);
    window.onActivity = [this] (ParamWidget& w) { showControlStatus (w); };
    if (parameterID.isNotEmpty())
        window.attach (processor.parameters.getParameter (parameterID));
    addAndMakeVisible (window);
}

void Panel::addWindowsAndDisplays()
{
    addChoiceWindow (shapeWindows[0], toRectangle (lfo1ShapeBox), "lfoShape", "shape", "LFO 1 SHAPE");
    addChoiceWindow (shapeWindows[1], toRectangle (lfo2ShapeBox), "lfo2Shape", "shape", "LFO 2 SHAPE");
    addChoiceWindow (keyWindow, toRectangle (keyWindowBox), "key", "key", "KEY");
    addChoiceWindow (scaleWindow, toRectangle (scaleWindowBox), "scale", "scale", "SCALE");
    addChoiceWindow (directionWindow, toRectangle (directionWindowBox), {}, "dir", "DIRECTION");
    laneBindings.add ({ &directionWindow, "dir" });

    const Box destBoxes[] = { lfo1DestBox, lfo2DestBox };
    for (int lfo = 0; lfo < 2; ++lfo)
    {
        destWindows[lfo].getProperties().set ("help", "to");
        addAt (*this, destWindows[lfo], destBoxes[lfo]);
    }

    helpPanel.setInterceptsMouseClicks (false, false);
    addAt (*this, helpPanel, helpPanelBox);
    tempoDisplay.getProperties().set ("help", "tempo");

    addAt (*this, tapeLabel, tapeLabelBox);

    addAt (*this, programDisplay, programDisplayBox);
    addAt (*this, laneStepsDisplay, laneStepsDisplayBox);
    addAt (*this, tempoDisplay, tempoDisplayBox);

    addAt (*this, scope, scopeBox);
    scope.setBackdrop ([this] (juce::Graphics& g)
    {
        g.addTransform (juce::AffineTransform::translation ((float) -scope.getX(), (float) -scope.getY()));
        paintBackdrop (g);
    });
    addAt (*this, vuMeter, vuMeterBox);

    // The step editor places itself, on top of everything.
    stepBank.onStatus = [this] (const juce::String& text) { setStatus (text); };
    stepBank.onRelease = [this] { statusControlLeft(); };
    stepBank.onEdit = [this] { hostNotice.stateEdited(); };
    addAndMakeVisible (stepBank);
}
} // namespace ol::ui
