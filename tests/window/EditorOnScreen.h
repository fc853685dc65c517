#pragma once

#include "editor/EditorTestSupport.h"
#include "editor/OrluneEditor.h"
#include "editor/PanelTestAccess.h"
#include "processor/OrluneProcessor.h"
#include "support/DisplayCheck.h"
#include "support/RealInput.h"
#include "support/ScratchHome.h"

#include <gtest/gtest.h>

#include <memory>

// The plug-in's own editor in a window of its own on the screen at scale 1, driven by the
// real pointer and keyboard; the processor and panel are at hand to see what they did.
class EditorOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ORLUNE_SKIP_WITHOUT_DISPLAY();
        ASSERT_TRUE (input.usable()) << "the display has no XTest extension";
        openEditor ({ 1360, 800 });
    }

    // Closes the editor, if open, and opens it again in a window of its own at a size.
    void openEditor (juce::Point<int> size)
    {
        access.reset();
        editor.reset();
        editor.reset (processor.createEditorIfNeeded());
        editor->setSize (size.x, size.y);
        editor->setTopLeftPosition (100, 100);
        editor->addToDesktop (0);
        editor->setVisible (true);
        ASSERT_TRUE (testsupport::RealInput::pumpUntil ([this] { return editor->isShowing() && editor->getPeer() != nullptr; }));
        testsupport::RealInput::pump (100);
        access = std::make_unique<ol::ui::PanelTestAccess> (ol::ui::PanelTestAccess { panel() });
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        editor.reset();
        testsupport::RealInput::pump (20);
    }

    ol::ui::Panel& panel() const { return *static_cast<OrluneEditor*> (editor.get())->getPanel(); }

    static juce::Point<int> centreOf (const juce::Component& c) { return c.getScreenBounds().getCentre(); }

    // A menu or dialog is up: they hold the modal state while they show.
    static bool somethingModal() { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }

    testsupport::ScratchHome home;
    testsupport::RealInput input;
    OrluneProcessor processor;
    editortest::HostLog host { processor };
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<ol::ui::PanelTestAccess> access;
};
