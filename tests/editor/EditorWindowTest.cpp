// The editor window: the size it opens at, the limits and aspect a host resizes it
// within, the panel's scale and place in a window of any size, and many editors opened,
// closed and open side by side.

#include "EditorTestSupport.h"
#include "editor/Assets.h"
#include "editor/EditorSize.h"
#include "editor/OrluneEditor.h"
#include "editor/Panel.h"

#include <gtest/gtest.h>

#include <limits>

using namespace editortest;

// The host's window is the editor's size times the host's content scale (Ardour's GUI
// scaling): the opening size fits the main display at that scale.
TEST (EditorSize, OpensToFitTheMainDisplay)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const struct { std::optional<juce::Rectangle<int>> userArea; double hostScale; int width, height; } cases[] = {
        { juce::Rectangle<int> (0, 0, 1400, 900), 1.0, 1343, 790 },
        { juce::Rectangle<int> (0, 0, 1366, 728), 1.0, 1051, 618 },   // 1050.6 rounds up
        { juce::Rectangle<int> (0, 0, 800, 500), 1.0, 816, 480 },     // 0.4875 clamps to the minimum
        { juce::Rectangle<int> (0, 0, 2560, 1400), 1.0, 1360, 800 },  // never above the design size
        { juce::Rectangle<int> (100, 50, 1400, 910), 1.0, 1360, 800 },
        { std::nullopt, 1.0, 1360, 800 },                             // no main display
        { juce::Rectangle<int> (0, 0, 2560, 1600), 1.5, 1360, 800 },  // room: the host's window 2040 x 1200
        { juce::Rectangle<int> (0, 0, 1920, 1080), 1.5, 1099, 647 },  // 1.2125 / 1.5
        { juce::Rectangle<int> (0, 0, 1280, 800), 1.5, 816, 480 },    // 0.575 clamps: 1224 x 720 fits
        { juce::Rectangle<int> (0, 0, 1024, 768), 1.5, 816, 480 },    // not even the minimum fits: the minimum
        { juce::Rectangle<int> (0, 0, 2560, 1600), 2.0, 1260, 741 },
        { juce::Rectangle<int> (0, 0, 1400, 900), 0.0, 1343, 790 },   // a scale that is no scale counts as 1
        { juce::Rectangle<int> (0, 0, 1400, 900), -1.5, 1343, 790 },
        { juce::Rectangle<int> (0, 0, 1400, 900), nan, 1343, 790 },
        { std::nullopt, 1.5, 1360, 800 },
    };

    for (const auto& c : cases)
    {
        const auto size = ol::ui::editorSizeForScale (ol::ui::initialEditorScale (c.userArea, c.hostScale));
        EXPECT_EQ (size, juce::Point<int> (c.width, c.height))
            << (c.userArea ? c.userArea->toString() : juce::String ("no display")) << " at " << c.hostScale;
    }
}

// A host that changes its scale while the editor is open: the editor keeps its size while
// the host's window still fits the main display, and otherwise takes the opening size for
// the new scale, which a second call keeps (no resizing back and forth).
TEST (EditorSize, SizeForANewHostScale)
{
    const struct { int width, height; juce::Rectangle<int> userArea; double hostScale; int newWidth, newHeight; } cases[] = {
        { 1360, 800, { 0, 0, 2560, 1600 }, 1.5, 1360, 800 },  // 2040 x 1200 fits
        { 1173, 690, { 0, 0, 1280, 800 }, 1.5, 816, 480 },    // opened at scale 1, then 1.5
        { 816, 480, { 0, 0, 1280, 800 }, 1.5, 816, 480 },
        { 1360, 800, { 0, 0, 1920, 1080 }, 1.5, 1099, 647 },
        { 1099, 647, { 0, 0, 1920, 1080 }, 1.5, 1099, 647 },  // a pixel over the margin at 1.5, as opened
        { 816, 480, { 0, 0, 1024, 768 }, 1.5, 816, 480 },     // the minimum, even where it does not fit
        { 1500, 1234, { 0, 0, 2560, 1600 }, 1.5, 1360, 800 }, // an imposed size too tall at the scale
        { 816, 480, { 0, 0, 1280, 800 }, 1.0, 816, 480 },     // back to 1: never grows by itself
        { 1632, 960, { 0, 0, 1280, 800 }, 0.0, 1173, 690 },   // no scale: as at 1
    };

    for (const auto& c : cases)
    {
        const auto size = ol::ui::editorSizeForHostScale ({ c.width, c.height }, c.userArea, c.hostScale);
        EXPECT_EQ (size, juce::Point<int> (c.newWidth, c.newHeight))
            << c.width << " x " << c.height << " on " << c.userArea.toString() << " at " << c.hostScale;
    }

    EXPECT_EQ (ol::ui::editorSizeForHostScale ({ 1500, 1234 }, std::nullopt, 1.5), juce::Point<int> (1500, 1234))
        << "without a display the size stays";
}

class EditorWindow : public ::testing::Test
{
protected:
    OrluneProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditorIfNeeded() };

    ol::ui::Panel& panel() { return *dynamic_cast<OrluneEditor&> (*editor).getPanel(); }
};

TEST_F (EditorWindow, OpensAtTheDisplaysSizeWithTheResizeLimits)
{
    ASSERT_NE (dynamic_cast<OrluneEditor*> (editor.get()), nullptr);
    EXPECT_TRUE (processor.hasEditor());

    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    const auto expected = ol::ui::editorSizeForScale (
        ol::ui::initialEditorScale (display != nullptr ? std::optional (display->userArea) : std::nullopt));
    EXPECT_EQ (editor->getWidth(), expected.x);
    EXPECT_EQ (editor->getHeight(), expected.y);

    EXPECT_TRUE (editor->isResizable());
    auto* limits = editor->getConstrainer();
    ASSERT_NE (limits, nullptr);
    EXPECT_EQ (limits->getMinimumWidth(), 816);
    EXPECT_EQ (limits->getMinimumHeight(), 480);
    EXPECT_EQ (limits->getMaximumWidth(), 2040);
    EXPECT_EQ (limits->getMaximumHeight(), 1200);
    EXPECT_DOUBLE_EQ (limits->getFixedAspectRatio(), 1.7);
}

TEST_F (EditorWindow, PanelScalesWithTheWidth)
{
    editor->setSize (1020, 600);
    EXPECT_EQ (panel().getBounds(), juce::Rectangle<int> (0, 0, 1360, 800)) << "the panel keeps its design size";
    EXPECT_EQ (panel().getBoundsInParent(), juce::Rectangle<int> (0, 0, 1020, 600));
    const auto t = panel().getTransform();
    EXPECT_FLOAT_EQ (t.mat00, 0.75f);
    EXPECT_FLOAT_EQ (t.mat11, 0.75f);
    EXPECT_FLOAT_EQ (t.mat01, 0.0f);
    EXPECT_FLOAT_EQ (t.mat02, 0.0f);

    // A host resizing through the constrainer keeps the aspect and the limits.
    editor->setBoundsConstrained ({ 0, 0, 3000, 1765 });
    EXPECT_EQ (editor->getWidth(), 2040);
    EXPECT_EQ (editor->getHeight(), 1200);
    EXPECT_FLOAT_EQ (panel().getTransform().mat00, 1.5f);
}

// A host that imposes a size of another aspect (Ardour does): the largest scale within
// the limits that fits both ways, centred; the panel's own aspect keeps the width's scale.
TEST (EditorSize, PanelPlacementInAnImposedWindow)
{
    const struct { int width, height; float scale; int x, y; } cases[] = {
        { 1020, 600, 0.75f, 0, 0 },             // the panel's aspect
        { 1051, 618, 1051.0f / 1360.0f, 0, 0 }, // the aspect within a pixel: the width's scale
        { 1800, 1034, 1034.0f / 800.0f, 21, 0 },// too wide: the height decides
        { 1500, 1234, 1500.0f / 1360.0f, 0, 176 },
        { 2200, 1334, 1.5f, 80, 67 },           // never beyond the largest scale
        { 2380, 1400, 1.5f, 170, 100 },         // the panel's aspect beyond the limit
        { 1020, 700, 0.75f, 0, 50 },
        { 700, 412, 0.6f, 0, 0 },               // smaller than the smallest panel: from the top left
    };

    for (const auto& c : cases)
    {
        const auto placement = ol::ui::panelPlacementFor (c.width, c.height);
        EXPECT_FLOAT_EQ (placement.scale, c.scale) << c.width << " x " << c.height;
        EXPECT_EQ (juce::Point<int> (placement.x, placement.y), juce::Point<int> (c.x, c.y)) << c.width << " x " << c.height;
    }
}

TEST_F (EditorWindow, PanelOfAnotherAspectSitsCentredOnTheBackground)
{
    editor->setSize (1020, 700);  // taller than 800 x 0.75: 50 pixels above and below
    const auto t = panel().getTransform();
    EXPECT_FLOAT_EQ (t.mat00, 0.75f);
    EXPECT_FLOAT_EQ (t.mat11, 0.75f);
    EXPECT_FLOAT_EQ (t.mat12, 50.0f);

    const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
    for (const auto p : { juce::Point<int> (500, 10), juce::Point<int> (500, 49), juce::Point<int> (500, 650), juce::Point<int> (10, 699) })
        EXPECT_EQ (image.getPixelAt (p.x, p.y), ol::ui::Palette::background) << p.toString();
}

TEST (EditorLifetime, ManyOpenAndCloseCyclesAndSeveralEditorsAtOnce)
{
    OrluneProcessor processor;
    for (int i = 0; i < 40; ++i)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (processor.getActiveEditor(), editor.get());
    }
    EXPECT_EQ (processor.getActiveEditor(), nullptr);

    // Once the editors are gone, nothing of theirs listens to the parameters any more.
    for (auto* p : processor.getParameters())
        p->setValueNotifyingHost (1.0f - p->getValue());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    // One editor per processor, all open at once, each bound to its own processor.
    std::vector<std::unique_ptr<OrluneProcessor>> processors;
    std::vector<std::unique_ptr<juce::AudioProcessorEditor>> editors;
    for (int i = 0; i < 4; ++i)
    {
        processors.push_back (std::make_unique<OrluneProcessor>());
        editors.emplace_back (processors.back()->createEditorIfNeeded());
    }

    for (size_t i = 0; i < processors.size(); ++i)
    {
        auto& panel = *dynamic_cast<OrluneEditor&> (*editors[i]).getPanel();
        auto& cutoff = *panel.getControls().front();
        cutoff.setNormalised (0.1f * (float) (i + 1));
    }
    for (size_t i = 0; i < processors.size(); ++i)
        EXPECT_NEAR (param (*processors[i], "cutoff").getValue(), 0.1f * (float) (i + 1), 1.0e-6f) << "editor " << i;

    editors.clear();
    for (auto& p : processors)
        EXPECT_EQ (p->getActiveEditor(), nullptr);
}
