/*
 * Builds the editor's main popup menu and carries out the chosen item. buildMainMenu fills one
 * submenu per category from the processor's preset list and adds the load, save, help and
 * animation items. mainMenuItemChosen maps the returned id back to an action, with program ids
 * offset by firstProgramItem. Load and save launch an asynchronous chooser kept in fileChooser,
 * whose callback passes a chosen file on to loadProgramFile or saveProgramFile; these move the
 * processor's state through ProgramFile as XML. A failed write ends in an asynchronous warning
 * box.
 */
#include "editor/EditorBase.h"

#include "editor/MainPanel.h"
#include "editor/ProgramFile.h"
#include "processor/PresetList.h"
#include "processor/TarnwickAudioProcessor.h"

#include <algorithm>

namespace
{
// Item ids the menu returns; 0 comes back when the menu closes with no choice. Program n gets id n
// + 10, so id 13 selects program 3.
enum MenuResult
{
    dismissed = 0,
    loadProgramItem = 1,
    saveProgramItem = 2,
    displayHelpItem = 5,
    animatedItem = 6,
    firstProgramItem = 10,
};

// Submenu titles by position in categoryMenus; buildMainMenu reads one name per submenu, so there
// must be at least as many names as submenus.
constexpr const char* categoryNames[] = { "Halls", "Spaces", "Effects" };

const char* const programFilePattern = "*.pgm";

juce::File startingFolder() { return juce::File::getSpecialLocation (juce::File::userHomeDirectory); }
} // namespace

// The programs are sorted by category, so each new, higher category opens the next submenu; a fourth category
// would join the last one.
void EditorBase::buildMainMenu()
{
    for (auto& menu : categoryMenus)
        menu.clear();

    const auto& presets = *processor.presetList;
    // Starting from program 0's own category keeps the first program in the first submenu. With
    // categories 0, 2, 1, 3 the programs go to submenus 0, 1, 1, 2, because the 1 is not above the
    // highest category seen so far, 2.
    double highestCategory = presets.getPresetCategory (0);
    size_t submenu = 0;

    for (int program = 0; program < processor.getNumPrograms(); ++program)
    {
        const double category = presets.getPresetCategory (program);
        // The size check keeps the index inside categoryMenus however many categories the presets
        // have.
        if (submenu < categoryMenus.size() - 1 && category > highestCategory)
            ++submenu;
        highestCategory = std::max (highestCategory, category);
        categoryMenus[submenu].addItem (program + firstProgramItem, presets.getProgramName (program), true, false);
    }

    // Cleared first so that a rebuild does not append to the old items.
    mainMenu.clear();
    mainMenu.addItem (loadProgramItem, "Load Program", true, false);
    mainMenu.addItem (saveProgramItem, "Save Program", true, false);
    // The tick is read when the menu is built, so a changed help or animation state shows only
    // after the next rebuild.
    mainMenu.addItem (displayHelpItem, "Display Help", true, showHelp);
    mainMenu.addItem (animatedItem, "Animated", true, processor.animateDisplay);
    mainMenu.addSeparator();
    for (size_t i = 0; i < categoryMenus.size(); ++i)
        mainMenu.addSubMenu (categoryNames[i], categoryMenus[i], true);
}

void EditorBase::mainMenuItemChosen (int result, EditorBase* body)
{
    // A null editor leaves everything as it was.
    if (body == nullptr)
        return;

    auto& processor = body->processor;

    // Every id from 10 up is a program.
    if (result >= firstProgramItem)
    {
        // Forgetting the current program makes the choice load even when it is the current one.
        processor.currentProgram = -1;
        processor.setCurrentProgram (result - firstProgramItem);
        body->programNameLabel.repaint();
        // Redraws the display at once with the new settings, unless the window cannot be seen at
        // the moment.
        body->mainPanel->requestFrame();
    }
    else if (result == loadProgramItem)
    {
        body->loadProgram();
        body->mainPanel->requestFrame();
    }
    else if (result == saveProgramItem)
    {
        body->saveProgram();
    }
    else if (result == displayHelpItem)
    {
        body->showHelp = ! body->showHelp;
        // Turning help on shows nothing yet; turning it off also hides any help text showing now.
        if (! body->showHelp)
            body->mainPanel->infoPanel.setVisible (false);
    }
    else if (result == animatedItem)
    {
        processor.toggleAnimate();
    }

    // Reached for every result, a dismissed menu included, so the button is not left drawn as
    // pressed.
    body->menuButton.setState (juce::Button::buttonNormal);
}

void EditorBase::loadProgram()
{
    // Kept in a member so that the chooser lives on after this call while its dialog is open;
    // launching another replaces it.
    fileChooser = std::make_unique<juce::FileChooser> ("Please select the file you want to LOAD...", startingFolder(),
                                                       programFilePattern, true);
    fileChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                              [this] (const juce::FileChooser& chooser) { loadProgramChosen (chooser); });
}

// Asks before replacing an existing file. Files are listed too, so that the framework's own dialog (used where
// the system offers none) shows what would be replaced.
void EditorBase::saveProgram()
{
    fileChooser = std::make_unique<juce::FileChooser> ("Please choose the file to SAVE...", startingFolder(),
                                                       programFilePattern, true);
    fileChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                  | juce::FileBrowserComponent::warnAboutOverwriting,
                              [this] (const juce::FileChooser& chooser) { saveProgramChosen (chooser); });
}

void EditorBase::loadProgramChosen (const juce::FileChooser& chooser)
{
    const auto file = chooser.getResult();
    // A cancelled dialog gives a file with an empty path, which leaves the current program
    // untouched.
    if (file.getFullPathName().isEmpty())
        return;

    loadProgramFile (file);
}

void EditorBase::saveProgramChosen (const juce::FileChooser& chooser)
{
    const auto file = chooser.getResult();
    // The same check for saving: a cancelled dialog writes nothing.
    if (file.getFullPathName().isEmpty())
        return;

    saveProgramFile (file);
}

// A file that can't be read, is not XML or is refused as hostile changes nothing; the label shows the program's
// name at the next timer tick.
void EditorBase::loadProgramFile (const juce::File& file)
{
    processor.loadProgramFromXml (ProgramFile::read (file).get());
    programNameLabel.repaint();
}

bool EditorBase::saveProgramFile (const juce::File& file)
{
    // The root element is named "save" and the processor fills it with its whole state.
    juce::XmlElement element ("save");
    processor.writeStateToXml (element);

    if (ProgramFile::write (element, file))
        return true;

    reportFailedSave (file);
    return false;
}

void EditorBase::reportFailedSave (const juce::File& file)
{
    // Tied to this editor and not modal: the call returns before the box is closed.
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "Save Program",
                                            "The program could not be saved to\n" + file.getFullPathName(), "OK",
                                            this);
}
