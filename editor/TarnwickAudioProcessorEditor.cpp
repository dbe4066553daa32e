#include "editor/TarnwickAudioProcessorEditor.h"

#include "editor/EditorBase.h"
#include "processor/TarnwickAudioProcessor.h"

TarnwickAudioProcessorEditor::TarnwickAudioProcessorEditor (TarnwickAudioProcessor& p)
    : juce::AudioProcessorEditor (p), processor (p)
{
    body = std::make_unique<EditorBase> (processor);
    const int width = body->backgroundWidth;
    const int height = body->backgroundHeight;
    body->setBounds (0, 0, width, height);

    aspectRatio = float (width) / float (height);
    getConstrainer()->setFixedAspectRatio (double (aspectRatio));

    setResizable (true, true);
    setResizeLimits (TarnwickAudioProcessor::minimumEditorHeight, TarnwickAudioProcessor::minimumEditorHeight, width,
                     height);

    // After the limits, which fit the current size to the aspect ratio by its width: one width stands for more
    // than one height, so that would give some stored heights back a pixel short, and the window would shrink
    // a little at every opening.
    const int storedHeight = processor.uiHeight;
    setSizeForHeight (storedHeight != 0 ? storedHeight : TarnwickAudioProcessor::defaultEditorHeight);

    addAndMakeVisible (*body);
}

TarnwickAudioProcessorEditor::~TarnwickAudioProcessorEditor()
{
    body.reset();
}

void TarnwickAudioProcessorEditor::paint (juce::Graphics&) {}

void TarnwickAudioProcessorEditor::setSizeForHeight (int height)
{
    const auto widthFor = [this] (int h) { return juce::roundToInt (double (h) * double (aspectRatio)); };

    // The heights whose widths the limits allow.
    const auto& limits = *getConstrainer();
    int lowest = limits.getMinimumHeight();
    while (lowest < limits.getMaximumHeight() && widthFor (lowest) < limits.getMinimumWidth())
        ++lowest;
    int highest = limits.getMaximumHeight();
    while (highest > lowest && widthFor (highest) > limits.getMaximumWidth())
        --highest;

    const int fitted = juce::jlimit (lowest, highest, height);
    setSize (widthFor (fitted), fitted);
}

void TarnwickAudioProcessorEditor::resized()
{
    const auto bounds = getLocalBounds();
    if (bounds.getWidth() == 0)
        return;

    body->setTransform (juce::AffineTransform::scale (float (bounds.getWidth()) / float (body->backgroundWidth)));

    // Sizes set while the window is being built or is hidden are not the user's.
    if (isVisible())
        processor.uiHeight = bounds.getHeight();
}
