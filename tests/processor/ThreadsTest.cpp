#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace ProcessorTestSupport;

// The threads a host and the editor bring, all at once: the audio thread processes while an automation thread
// moves parameters (the ring-resizing ones too), a host thread switches programs and saves and restores the state,
// and the editor reads the program name, height, list and values. Run under ThreadSanitizer this shows any member
// shared without synchronisation; on its own it shows that nothing breaks.
TEST (Threads, AudioAutomationProgramsStateAndEditorRunTogether)
{
    TarnwickAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    const auto saved = stateOf (processor);
    std::atomic<bool> outputFinite { true };
    constexpr int rounds = 150;

    std::thread audio ([&] {
        juce::Random random (1);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        for (int block = 0; block < rounds * 2; ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 256; ++i)
                    buffer.setSample (ch, i, 0.1f * (random.nextFloat() - 0.5f));
            if (block % 17 == 16)
                processor.processBlockBypassed (buffer, midi);
            else
                processor.processBlock (buffer, midi);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 256; ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        outputFinite = false;
        }
    });

    std::thread automation ([&] {
        juce::Random random (2);
        const auto& parameters = processor.getParameters();
        for (int i = 0; i < rounds * 4; ++i)
            parameters[random.nextInt (parameters.size())]->setValueNotifyingHost (random.nextFloat());
    });

    std::thread host ([&] {
        for (int i = 0; i < rounds; ++i)
        {
            processor.setCurrentProgram ((i * 7) % 64);
            processor.changeProgramName (processor.getCurrentProgram(), "Renamed " + juce::String (i));
            if (i % 5 == 0)
                restore (processor, saved);
            if (i % 3 == 0)
                stateOf (processor);
        }
    });

    // The editor, on the message thread.
    juce::String label;
    for (int i = 0; i < rounds * 4; ++i)
    {
        const auto name = processor.programName.get();
        const int height = processor.uiHeight;
        const int program = processor.currentProgram;
        const auto listed = processor.presetList->getProgramName (i % 64);
        const double category = processor.presetList->getPresetCategory (i % 64);
        const bool animate = processor.animateDisplay;
        processor.needsUiRefresh = false;
        const float decay = processor.getPlainValueAndLabel ("parDecay", label);
        juce::ignoreUnused (name, height, program, listed, category, animate, decay);
    }

    audio.join();
    automation.join();
    host.join();
    EXPECT_TRUE (outputFinite);
}
