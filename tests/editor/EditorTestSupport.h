#pragma once

#include "editor/EditorBase.h"
#include "editor/TarnwickAudioProcessorEditor.h"
#include "processor/TarnwickAudioProcessor.h"
#include "tests/support/MessageLoop.h"

#include <gtest/gtest.h>

#include <memory>

namespace EditorTestSupport
{
using MessageLoop::runPendingMessages;

// The window a host gets from createEditor, on its own processor.
struct OpenEditor
{
    OpenEditor() { open(); }

    void open()
    {
        editor.reset (dynamic_cast<TarnwickAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);
    }

    // As the host does when it closes the window.
    void close() { editor.reset(); }

    EditorBase& body() const { return *editor->body; }

    juce::Component& child (const juce::String& name) const
    {
        for (auto* c : body().getChildren())
            if (c->getName() == name)
                return *c;
        ADD_FAILURE() << "no child named " << name;
        return body();
    }

    template <typename ComponentType>
    ComponentType& child (const juce::String& name) const
    {
        auto* c = dynamic_cast<ComponentType*> (&child (name));
        if (c == nullptr)
            ADD_FAILURE() << name << " is not of the expected kind";
        return *c;
    }

    TarnwickAudioProcessor processor;
    std::unique_ptr<TarnwickAudioProcessorEditor> editor;
};

// The event the body receives, as a listener of all its children, when the mouse enters or leaves a component.
inline juce::MouseEvent mouseEventOver (juce::Component& component)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &component, &component, now, {}, now, 1, false };
}

// What the component draws, at one pixel per unit of its own coordinates.
inline juce::Image snapshotOf (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}
} // namespace EditorTestSupport
