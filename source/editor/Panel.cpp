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
} // namespace

Panel::Panel (OrluneProcessor& p)
    : processor (p),
      scope (p),
      vuMeter (p),
      stepBank (p)
{
    setSize (panelWidth, panelHeight);
    setOpaque (true);

    faceImage = loadImage ("face");

    // Children are added bottom to top: where bounds overlap, the later one gets the mouse.
    addTableControls();
    addPageToggle();
    addMetersAndStepBank();

    bindLaneControls();
    // One tick now, so everything is right before the first paint.
    timerCallback();
    startTimer (33);
}

// No tick may run while the members are going.
Panel::~Panel()
{
    stopTimer();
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
    addAndMakeVisible (*pageToggle);
}

// The response display and the meter over the displays, the step editor on top of all.
// The step editor places itself.
void Panel::addMetersAndStepBank()
{
    scope.setBounds (toRectangle (scopeBox));
    addAndMakeVisible (scope);
    vuMeter.setBounds (toRectangle (vuMeterBox));
    addAndMakeVisible (vuMeter);
    addAndMakeVisible (stepBank);
}
} // namespace ol::ui
