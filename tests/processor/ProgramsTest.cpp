/*
 * Tests how the processor offers its 64 factory programs to a host: the name at each index, which
 * settings a chosen program changes, when a choice is skipped, how indices outside the list
 * behave, and how far a rename reaches. Each test builds its own processor, so no state carries
 * from one test to the next.
 */
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace ProcessorTestSupport;

TEST (Programs, HostSeesSixtyFourNamedPrograms)
{
    TarnwickAudioProcessor processor;
    EXPECT_EQ (processor.getNumPrograms(), 64);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Church Ambience");
    EXPECT_EQ (processor.programName.get(), "Church Ambience");
    EXPECT_EQ (processor.getProgramName (55), "Sci-fi Space");
    EXPECT_EQ (processor.getProgramName (63), "Tiny in a Box");
    // An index one past the last program gives an empty name rather than failing.
    EXPECT_EQ (processor.getProgramName (64), "");
    EXPECT_TRUE (processor.needsUiRefresh);
}

TEST (Programs, ChoosingAProgramAppliesItsElement)
{
    TarnwickAudioProcessor processor;
    // The height and refresh flag are set to other values first, so the checks below show that the
    // program change itself set the height to 0 and asked for a refresh.
    processor.uiHeight = 900;
    processor.needsUiRefresh = false;

    processor.setCurrentProgram (28); // Piano Classic
    EXPECT_EQ (processor.getCurrentProgram(), 28);
    EXPECT_EQ (processor.programName.get(), "Piano Classic");
    EXPECT_EQ (processor.uiHeight, 0);
    EXPECT_TRUE (processor.needsUiRefresh);
    EXPECT_FLOAT_EQ (plain (processor, "parBeats"), 1.0f);
    EXPECT_FLOAT_EQ (normalised (processor, "parCategory"), 0.5f);

    processor.setCurrentProgram (36); // Vocal Mono Drift
    EXPECT_GE (plain (processor, "parMono"), 0.5f);
    // Program 11 sets no mono value, so the mono switch left on by program 36 stays on; program 12
    // then turns it off.
    processor.setCurrentProgram (11); // Office names no mono switch
    EXPECT_GE (plain (processor, "parMono"), 0.5f);
    processor.setCurrentProgram (12); // Room
    EXPECT_LT (plain (processor, "parMono"), 0.5f);
}

TEST (Programs, FactoryProgramsNeverTouchTheDrySwitch)
{
    TarnwickAudioProcessor processor;
    setPlain (processor, "parDryToggle", 0.0f);
    // The loop starts at 1 because program 0 is already current, and choosing the current index
    // applies nothing (see the test below), so including it would prove nothing.
    for (int i = 1; i < 64; ++i)
        processor.setCurrentProgram (i);
    EXPECT_FLOAT_EQ (plain (processor, "parDryToggle"), 0.0f);
}

TEST (Programs, AnimationFollowsOnlyTheProgramsThatNameIt)
{
    TarnwickAudioProcessor processor;
    // After toggleAnimate returns false, program 62, which names no animation, leaves the display
    // still; program 0 turns animation back on and also sets parAnimate to 1.
    EXPECT_FALSE (processor.toggleAnimate());
    processor.setCurrentProgram (62); // Tarnwick Full
    EXPECT_FALSE (processor.animateDisplay);
    processor.setCurrentProgram (0);
    EXPECT_TRUE (processor.animateDisplay);
    EXPECT_FLOAT_EQ (plain (processor, "parAnimate"), 1.0f);
}

TEST (Programs, TheCurrentIndexIsNotAppliedAgain)
{
    TarnwickAudioProcessor processor;
    setPlain (processor, "parDecay", 30.0f);
    processor.needsUiRefresh = false;
    // Program 0 is already current, so choosing it again leaves the decay of 30 in place and asks
    // for no refresh.
    processor.setCurrentProgram (0);
    EXPECT_FLOAT_EQ (plain (processor, "parDecay"), 30.0f);
    EXPECT_FALSE (processor.needsUiRefresh);

    // The editor's menu sets -1 first, so that its choice always loads.
    processor.currentProgram = -1;
    processor.setCurrentProgram (0);
    EXPECT_NEAR (plain (processor, "parDecay"), 5.69f, 0.01f);
}

TEST (Programs, AnIndexPastTheListOnlyChangesTheNumber)
{
    TarnwickAudioProcessor processor;
    const auto before = allNormalised (processor);
    processor.needsUiRefresh = false;

    // Index 98 is stored and reported back, but no program is applied: the name, every normalised
    // value and the refresh flag all stay as they were.
    processor.setCurrentProgram (98);
    EXPECT_EQ (processor.getCurrentProgram(), 98);
    EXPECT_EQ (processor.programName.get(), "Church Ambience");
    EXPECT_EQ (allNormalised (processor), before);
    EXPECT_FALSE (processor.needsUiRefresh);
}

TEST (Programs, ANegativeIndexAppliesProgramZero)
{
    TarnwickAudioProcessor processor;
    processor.setCurrentProgram (40);
    // After program 40, the index -1 applies program 0, so both the index and the name return to
    // those of program 0.
    processor.setCurrentProgram (-1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.programName.get(), "Church Ambience");
}

TEST (Programs, RenamingTheCurrentProgram)
{
    TarnwickAudioProcessor processor;
    processor.setCurrentProgram (7);
    processor.changeProgramName (processor.getCurrentProgram(), "Mine");
    EXPECT_EQ (processor.programName.get(), "Mine");
    EXPECT_EQ (processor.getProgramName (7), "Mine");
    EXPECT_EQ (processor.presetList->getProgramName (7), "Mine");

    processor.setCurrentProgram (8);
    // Program 7 is applied again after leaving it, yet the name stays "Mine", so the rename is
    // held in the preset list and not only in the name shown.
    processor.setCurrentProgram (7);
    EXPECT_EQ (processor.programName.get(), "Mine"); // the renamed program keeps its new name

    // A second processor still has the factory name at index 7, so a rename reaches only the
    // instance that made it.
    TarnwickAudioProcessor fresh;
    EXPECT_EQ (fresh.getProgramName (7), "Hall - Damped");
}
