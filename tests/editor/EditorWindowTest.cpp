// The editor window: the size it opens at, the limits and aspect a host resizes it
// within, the panel's scale, and many editors opened, closed and open side by side.

#include "EditorTestSupport.h"
#include "editor/Assets.h"
#include "editor/EditorSize.h"
#include "editor/OrluneEditor.h"
#include "editor/Panel.h"

#include <gtest/gtest.h>

using namespace editortest;

TEST (EditorSize, OpensToFitTheMainDisplay)
{
    const struct { std::optional<juce::Rectangle<int>> userArea; int width, height; } cases[] = {
        { juce::Rectangle<int> (0, 0, 1400, 900), 1343, 790 },
        { juce::Rectangle<int> (0, 0, 1366, 728), 1051, 618 },   // 1050.6 rounds up
        { juce::Rectangle<int> (0, 0, 800, 500), 816, 480 },     // 0.4875 clamps to the minimum
        { juce::Rectangle<int> (0, 0, 2560, 1400), 1360, 800 },  // never above the design size
        { juce::Rectangle<int> (100, 50, 1400, 910), 1360, 800 },
        { std::nullopt, 1360, 800 },                             // no main display
    };

    for (const auto& c : cases)
    {
        const auto size = ol::ui::editorSizeForScale (ol::ui::initialEditorScale (c.userArea));
        EXPECT_EQ (size, juce::Point<int> (c.width, c.height))
            << (c.userArea ? c.userArea->toString() : juce::String ("no display"));
    }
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

TEST_F (EditorWindow, AreaBelowAShortPanelShowsTheBackground)
{
    editor->setSize (1020, 700);  // taller than 800 x 0.75
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
    EXPECT_EQ (image.getPixelAt (500, 650), ol::ui::Palette::background);
    EXPECT_EQ (image.getPixelAt (10, 699), ol::ui::Palette::background);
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
