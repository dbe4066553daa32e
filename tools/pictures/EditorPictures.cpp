// Renders the plug-in window as a user sees it, without a host, into the pictures the README shows:
//   editor_pictures <output folder>
// It opens the real editor on a real processor (program 0, display animation off, so the picture holds still),
// shows it on the desktop so that its display draws through OpenGL, and composes the window's own painting with the
// display's frame read back from the GL context and the help panel drawn over it, as the window shows them.

#include "editor/EditorBase.h"
#include "editor/MainPanel.h"
#include "editor/TarnwickAudioProcessorEditor.h"
#include "processor/ParameterIds.h"
#include "processor/TarnwickAudioProcessor.h"
#include "tests/support/DisplayFrameCapture.h"
#include "tests/support/HostXErrorHandler.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <memory>

namespace juce
{
// The framework's own step of its message loop: runs one pending message of the message thread.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
void runMessagesFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + juce::uint32 (milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
}

bool hasVisiblePixels (const juce::Image& image)
{
    if (! image.isValid())
        return false;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return true;
    return false;
}

// The editor as the host would open it, on the desktop at the screen's top left.
struct ShownEditor
{
    ShownEditor (TarnwickAudioProcessor& processor, int storedHeight)
    {
        processor.uiHeight = storedHeight;
        editor.reset (dynamic_cast<TarnwickAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        // Focused, as after the user's click into it: menus stay open only while the application is active.
        editor->toFront (true);
    }

    EditorBase& body() const { return *editor->body; }
    MainPanel& display() const { return *body().mainPanel; }

    // Waits until the display's context is up and its program draws.
    bool waitForDisplay() const
    {
        for (int attempt = 0; attempt < 400; ++attempt)
        {
            runMessagesFor (25);
            if (hasVisiblePixels (captureDisplayFrame (display(), 8, 8)))
                return true;
        }
        return false;
    }

    std::unique_ptr<TarnwickAudioProcessorEditor> editor;
};

// What the window shows: its own painting, the display's GL frame in the display's place, and the display's child
// (the help panel) over the frame.
juce::Image renderWindow (const ShownEditor& shown)
{
    auto& editor = *shown.editor;
    auto& display = shown.display();
    auto picture = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);

    const auto displayArea = editor.getLocalArea (&display, display.getLocalBounds());
    const auto frame = captureDisplayFrame (display, displayArea.getWidth(), displayArea.getHeight());

    juce::Graphics g (picture);
    g.drawImageAt (frame, displayArea.getX(), displayArea.getY());

    auto& help = display.infoPanel;
    if (help.isVisible())
    {
        const auto helpArea = editor.getLocalArea (&help, help.getLocalBounds());
        const float scale = float (helpArea.getWidth()) / float (help.getWidth());
        g.drawImageAt (help.createComponentSnapshot (help.getLocalBounds(), true, scale), helpArea.getX(),
                       helpArea.getY());
    }
    return picture;
}

// The window and every window above it on the desktop (open menus and their shadows), composed on one canvas.
juce::Image renderDesktop (const ShownEditor& shown)
{
    auto& desktop = juce::Desktop::getInstance();
    auto area = shown.editor->getScreenBounds();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window->isVisible())
            area = area.getUnion (window->getScreenBounds());

    juce::Image canvas (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    juce::Graphics g (canvas);
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        auto* window = desktop.getComponent (i);
        if (! window->isVisible())
            continue;
        const auto picture = window == shown.editor.get()
                                 ? renderWindow (shown)
                                 : window->createComponentSnapshot (window->getLocalBounds(), true, 1.0f);
        const auto topLeft = window->getScreenPosition() - area.getPosition();
        g.drawImageAt (picture, topLeft.x, topLeft.y);
    }
    return canvas;
}

// Opens a submenu of an open menu the way assistive technology does: through the item's accessibility actions.
bool openSubmenu (const juce::String& title)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        for (auto* item : desktop.getComponent (i)->getChildren())
            if (auto* handler = item->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == title)
            {
                handler->getActions().invoke (juce::AccessibilityActionType::focus);
                return handler->getActions().invoke (juce::AccessibilityActionType::showMenu);
            }
    return false;
}

bool save (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    const bool written = stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
    std::cout << (written ? "wrote " : "could not write ") << file.getFullPathName() << " (" << image.getWidth()
              << " x " << image.getHeight() << ")\n";
    return written;
}

int renderPictures (const juce::File& folder)
{
    TarnwickAudioProcessor processor;
    processor.parameters.getParameter (ParameterIds::animate)->setValueNotifyingHost (0.0f);
    bool ok = true;

    for (const auto& [height, name] : { std::pair { 0, "editor.png" }, std::pair { 1200, "editor-full.png" } })
    {
        const ShownEditor shown (processor, height);
        ok = shown.waitForDisplay() && save (renderWindow (shown), folder.getChildFile (name)) && ok;
    }

    {
        // The help panel over the display, switched on from the menu, with the mouse over the display.
        const ShownEditor shown (processor, 1200);
        ok = shown.waitForDisplay() && ok;
        EditorBase::mainMenuItemChosen (5, &shown.body());
        const auto now = juce::Time::getCurrentTime();
        shown.body().mouseEnter ({ juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                                   0.0f, &shown.display(), &shown.display(), now, {}, now, 1, false });
        const auto window = renderWindow (shown);
        ok = save (window.getClippedImage (shown.display().getBounds()), folder.getChildFile ("help.png")) && ok;
    }

    {
        // The main menu, opened from its button, with the "Effects" programs showing.
        const ShownEditor shown (processor, 0);
        ok = shown.waitForDisplay() && ok;
        shown.body().menuButton.triggerClick();
        runMessagesFor (300);
        ok = openSubmenu ("Effects") && ok;
        runMessagesFor (300);
        ok = save (renderDesktop (shown), folder.getChildFile ("menu.png")) && ok;
        juce::PopupMenu::dismissAllActiveMenus();
        runMessagesFor (100);
    }
    return ok ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: editor_pictures <output folder>\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI gui;
    installHostXErrorHandler();
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    folder.createDirectory();
    return renderPictures (folder);
}
