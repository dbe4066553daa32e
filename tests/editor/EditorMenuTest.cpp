/*
 * Checks the editor's main menu: how buildMainMenu lays out its commands and one program submenu
 * per category, that rebuilding follows renamed programs and switched options without piling up
 * items, and what EditorBase::mainMenuItemChosen does with each result. Results 1, 2, 5 and 6 are
 * commands, and program n is chosen with id n + 10. The ids 0, 3, 4, 7 and 9 only return the menu
 * button to normal, and a null body makes any choice do nothing. Menus are read through
 * PopupMenu::MenuItemIterator into plain Item records.
 */
#include "EditorTestSupport.h"

#include "processor/FactoryProgramNames.h"
#include "processor/ParameterIds.h"
#include "processor/ProcessorTestSupport.h"

using namespace EditorTestSupport;
using ProcessorTestSupport::plain;
using ProcessorTestSupport::setPlain;

namespace
{
// The parts of a menu item that the tests check. subMenu points into the menu it was read from and
// is valid only while that menu exists.
struct Item
{
    int id;
    juce::String text;
    bool enabled, ticked, separator;
    const juce::PopupMenu* subMenu;
};

std::vector<Item> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<Item> items;
    // Walks only this menu's own level; submenus are read with a separate call.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        items.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked, item.isSeparator, item.subMenu.get() });
    }
    return items;
}

// Rebuilds the body's menu from the processor's current state before reading it, as opening the
// menu does.
std::vector<Item> builtMenu (EditorBase& body)
{
    body.buildMainMenu();
    return itemsOf (body.mainMenu);
}
} // namespace

TEST (EditorMenu, ListsItsItemsAndTheProgramsByCategory)
{
    OpenEditor window;
    const auto items = builtMenu (window.body());
    // Four commands, one separator and three category submenus.
    ASSERT_EQ (items.size(), 8u);

    const struct { int id; const char* text; bool ticked; } commands[] = {
        { 1, "Load Program", false }, { 2, "Save Program", false }, { 5, "Display Help", false }, { 6, "Animated", true },
    };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (items[i].id, commands[i].id);
        EXPECT_EQ (items[i].text, commands[i].text);
        EXPECT_TRUE (items[i].enabled) << commands[i].text;
        EXPECT_EQ (items[i].ticked, commands[i].ticked) << commands[i].text;
        EXPECT_EQ (items[i].subMenu, nullptr);
    }
    EXPECT_TRUE (items[4].separator);

    // Halls, Spaces and Effects hold programs 0-18, 19-37 and 38-63, with ids 10 above the program numbers.
    const struct { const char* name; int first, count; } categories[] = {
        { "Halls", 0, 19 }, { "Spaces", 19, 19 }, { "Effects", 38, 26 },
    };
    for (size_t c = 0; c < 3; ++c)
    {
        const auto& submenuItem = items[5 + c];
        EXPECT_EQ (submenuItem.text, categories[c].name);
        EXPECT_TRUE (submenuItem.enabled);
        ASSERT_NE (submenuItem.subMenu, nullptr);

        const auto programs = itemsOf (*submenuItem.subMenu);
        ASSERT_EQ (int (programs.size()), categories[c].count) << categories[c].name;
        for (int i = 0; i < categories[c].count; ++i)
        {
            const int program = categories[c].first + i;
            // Ids run 10 above the program, so program 45 has id 55.
            EXPECT_EQ (programs[size_t (i)].id, program + 10);
            EXPECT_EQ (programs[size_t (i)].text, factoryProgramNames[program]);
            EXPECT_TRUE (programs[size_t (i)].enabled);
            EXPECT_FALSE (programs[size_t (i)].ticked) << "the current program carries no mark";
        }
    }
}

TEST (EditorMenu, IsRebuiltFromTheCurrentNamesAndSwitches)
{
    OpenEditor window;
    auto& body = window.body();
    window.processor.setCurrentProgram (21);
    window.processor.changeProgramName (21, "Mine");
    builtMenu (body); // twice: nothing accumulates
    const auto items = builtMenu (body);
    ASSERT_EQ (items.size(), 8u);
    // Program 21 is the third entry of Spaces, which starts at program 19.
    EXPECT_EQ (itemsOf (*items[6].subMenu)[2].text, "Mine");
    EXPECT_EQ (itemsOf (*items[6].subMenu).size(), 19u);

    // Help on and animation off, so the two ticks swap.
    EditorBase::mainMenuItemChosen (5, &body);
    EditorBase::mainMenuItemChosen (6, &body);
    const auto flipped = builtMenu (body);
    EXPECT_TRUE (flipped[2].ticked);
    EXPECT_FALSE (flipped[3].ticked);
}

TEST (EditorMenu, ChoosingAProgramAppliesItEvenWhenItIsCurrent)
{
    OpenEditor window;
    auto& processor = window.processor;
    auto& body = window.body();
    // Pressed as if the menu were open; the choice must return it to normal.
    body.menuButton.setState (juce::Button::buttonDown);

    EditorBase::mainMenuItemChosen (10 + 45, &body);
    EXPECT_EQ (processor.currentProgram, 45);
    EXPECT_EQ (processor.programName.get(), factoryProgramNames[45]);
    EXPECT_EQ (body.menuButton.getState(), juce::Button::buttonNormal);

    const float programDecay = plain (processor, ParameterIds::decay);
    setPlain (processor, ParameterIds::decay, programDecay + 10.0f);
    // Choosing the current program again reapplies it, restoring the decay it holds.
    EditorBase::mainMenuItemChosen (10 + 45, &body);
    EXPECT_EQ (plain (processor, ParameterIds::decay), programDecay);
    EXPECT_EQ (processor.currentProgram, 45);
}

TEST (EditorMenu, DisplayHelpAndAnimatedFlipTheirSwitches)
{
    OpenEditor window;
    auto& processor = window.processor;
    auto& body = window.body();

    EditorBase::mainMenuItemChosen (5, &body);
    EXPECT_TRUE (body.showHelp);
    EditorBase::mainMenuItemChosen (5, &body);
    EXPECT_FALSE (body.showHelp);

    ProcessorTestSupport::HostRecorder host;
    processor.addListener (&host);
    EditorBase::mainMenuItemChosen (6, &body);
    processor.removeListener (&host);
    EXPECT_FALSE (processor.animateDisplay);
    EXPECT_EQ (plain (processor, ParameterIds::animate), 0.0f);
    // Exactly one change reaches the host, for the parameter at index 19.
    EXPECT_EQ (host.changed, std::vector<int> { 19 }) << "the host hears of it";

    EditorBase::mainMenuItemChosen (6, &body);
    EXPECT_TRUE (processor.animateDisplay);
    EXPECT_EQ (plain (processor, ParameterIds::animate), 1.0f);
}

TEST (EditorMenu, ADismissedMenuChangesNothingButTheButton)
{
    OpenEditor window;
    auto& processor = window.processor;
    auto& body = window.body();
    const auto before = ProcessorTestSupport::allNormalised (processor);

    for (const int result : { 0, 3, 4, 7, 9 })
    {
        body.menuButton.setState (juce::Button::buttonDown);
        EditorBase::mainMenuItemChosen (result, &body);
        EXPECT_EQ (body.menuButton.getState(), juce::Button::buttonNormal) << result;
    }
    EXPECT_EQ (ProcessorTestSupport::allNormalised (processor), before);
    EXPECT_EQ (processor.currentProgram, 0);
    EXPECT_FALSE (body.showHelp);
    // No file chooser was created for any of these results.
    EXPECT_EQ (body.fileChooser, nullptr);

    EditorBase::mainMenuItemChosen (12, nullptr); // no body: nothing happens
    EXPECT_EQ (processor.currentProgram, 0);
}

TEST (EditorMenu, OpensUnderItsButtonAndClosesWithTheWindow)
{
    OpenEditor window;
    auto& processor = window.processor;
    setPlain (processor, ParameterIds::animate, 0.0f); // the display draws once, not 20 times a second
    window.editor->setVisible (true);
    window.editor->addToDesktop (0);
    window.editor->toFront (true); // focused: menus close when their application is not active

    window.body().menuButton.triggerClick();
    runPendingMessages();
    // The menu's eight items show that it was built when the button opened it.
    EXPECT_EQ (itemsOf (window.body().mainMenu).size(), 8u) << "built before it opened";
    EXPECT_TRUE (juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0) << "the menu is open";

    // Closing the window closes the menu; its result arrives after the body is gone and is ignored.
    window.close();
    runPendingMessages();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    // Returns false because no menu was left to dismiss.
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
    EXPECT_EQ (processor.currentProgram, 0);
}
