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

    const int storedHeight = processor.uiHeight;
    const int openingHeight = storedHeight != 0 ? storedHeight : TarnwickAudioProcessor::defaultEditorHeight;
    setSize (int (float (openingHeight) * aspectRatio), openingHeight);

    setResizable (true, true);
    // Also brings a stored size that is out of range within the limits, at the fixed aspect ratio.
    setResizeLimits (TarnwickAudioProcessor::minimumEditorHeight, TarnwickAudioProcessor::minimumEditorHeight, width,
                     height);

    addAndMakeVisible (*body);
}

TarnwickAudioProcessorEditor::~TarnwickAudioProcessorEditor()
{
    body.reset();
}

void TarnwickAudioProcessorEditor::paint (juce::Graphics&) {}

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
