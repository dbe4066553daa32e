#include "EditorTestSupport.h"

#include "processor/ProcessorTestSupport.h"

#include <limits>
#include <thread>

using namespace EditorTestSupport;

namespace
{
std::unique_ptr<TarnwickAudioProcessorEditor> openWith (TarnwickAudioProcessor& processor, int storedHeight)
{
    processor.uiHeight = storedHeight;
    return std::unique_ptr<TarnwickAudioProcessorEditor> (
        dynamic_cast<TarnwickAudioProcessorEditor*> (processor.createEditor()));
}
} // namespace

TEST (EditorWindow, OpensAtTheStoredHeightWithinItsLimits)
{
    // Heights beyond the limits are brought within them, at the background's aspect ratio, by the framework.
    const struct { int stored, width, height; } rows[] = {
        { 0, 436, 511 },    { 600, 512, 600 },  { 1200, 1024, 1200 }, { 900, 768, 900 },
        { 5000, 1024, 1200 }, { 200, 320, 375 }, { -40, 320, 375 },
        { std::numeric_limits<int>::max(), 1024, 1200 }, { std::numeric_limits<int>::min(), 320, 375 },
    };
    for (const auto& row : rows)
    {
        TarnwickAudioProcessor processor;
        const auto editor = openWith (processor, row.stored);
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), row.width) << row.stored;
        EXPECT_EQ (editor->getHeight(), row.height) << row.stored;
        EXPECT_EQ (processor.uiHeight, row.stored) << "a hidden window writes no height";
    }
}

TEST (EditorWindow, KeepsTheBackgroundsAspectRatioAndLimits)
{
    OpenEditor window;
    auto& editor = *window.editor;
    EXPECT_FLOAT_EQ (editor.aspectRatio, 0.85333335f);
    EXPECT_TRUE (editor.isResizable());

    auto* constrainer = editor.getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), double (0.85333335f));
    EXPECT_EQ (constrainer->getMinimumWidth(), 320);
    EXPECT_EQ (constrainer->getMinimumHeight(), 320);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1024);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1200);

    // The resize corner sits above the body, in the bottom right corner.
    ASSERT_EQ (editor.getNumChildComponents(), 2);
    EXPECT_EQ (editor.getChildComponent (0), editor.body.get());
    EXPECT_TRUE (dynamic_cast<juce::ResizableCornerComponent*> (editor.getChildComponent (1)) != nullptr);
    EXPECT_EQ (editor.getChildComponent (1)->getBottom(), editor.getHeight());
    EXPECT_EQ (editor.getChildComponent (1)->getRight(), editor.getWidth());
}

TEST (EditorWindow, ShowsTheBodyScaledToItsWidth)
{
    OpenEditor window;
    auto& editor = *window.editor;
    EXPECT_EQ (window.body().getBounds(), juce::Rectangle<int> (0, 0, 1024, 1200));

    for (const int width : { 512, 1024, 436 })
    {
        editor.setSize (width, int (float (width) / editor.aspectRatio));
        const float scale = float (width) / 1024.0f;
        EXPECT_EQ (window.body().getTransform(), juce::AffineTransform::scale (scale)) << width;
        EXPECT_EQ (window.body().getBounds(), juce::Rectangle<int> (0, 0, 1024, 1200));
        // Drawn and hit-tested through the transform: the body's far corner is the window's.
        const auto corner = window.body().localPointToGlobal (juce::Point<int> (1024, 1200));
        EXPECT_NEAR (corner.x - editor.getScreenX(), width, 1) << width;
    }

    // What the window shows at half size is the body's picture at half size.
    editor.setSize (512, 600);
    const auto picture = snapshotOf (editor);
    const auto full = snapshotOf (window.body());
    const auto halfway = picture.getPixelAt (251, 300);
    const auto source = full.getPixelAt (502, 600);
    EXPECT_NEAR (halfway.getRed(), source.getRed(), 40);
    EXPECT_NEAR (halfway.getGreen(), source.getGreen(), 40);
}

TEST (EditorWindow, WritesItsHeightOnlyWhileVisible)
{
    OpenEditor window;
    auto& editor = *window.editor;
    auto& processor = window.processor;

    editor.setSize (768, 900);
    EXPECT_EQ (processor.uiHeight, 0);
    EXPECT_EQ (window.body().getTransform(), juce::AffineTransform::scale (0.75f)) << "hidden, but still scaled";

    editor.setVisible (true);
    editor.setSize (768, 900);
    EXPECT_EQ (processor.uiHeight, 0) << "no change of size, no resize";
    editor.setSize (512, 600);
    EXPECT_EQ (processor.uiHeight, 600);

    // A window of no width changes neither the scale nor the stored height.
    editor.setSize (0, 700);
    EXPECT_EQ (processor.uiHeight, 600);
    EXPECT_EQ (window.body().getTransform(), juce::AffineTransform::scale (0.5f));
}

TEST (EditorWindow, ReopensAtTheHeightItWasLeftAt)
{
    OpenEditor window;
    window.editor->setVisible (true);
    window.editor->setSize (768, 900);
    EXPECT_EQ (window.processor.uiHeight, 900);

    window.close();
    window.open();
    EXPECT_EQ (window.editor->getWidth(), 768);
    EXPECT_EQ (window.editor->getHeight(), 900);
    EXPECT_EQ (window.body().getTransform(), juce::AffineTransform::scale (0.75f));
}

TEST (EditorWindow, RestoredStateResizesTheOpenWindow)
{
    OpenEditor window;
    auto& processor = window.processor;

    auto stateWithHeight = [&] (int height) {
        juce::XmlElement xml ("any");
        processor.writeStateToXml (xml);
        xml.setAttribute ("uiHeight", height);
        return ProcessorTestSupport::blockFor (xml);
    };

    const struct { int stored, width, height; } rows[] = {
        { 0, 436, 512 }, { 800, 682, 800 }, { 1200, 1024, 1200 }, { 100000, 1024, 1200 }, { -5, 273, 320 },
    };
    for (const auto& row : rows)
    {
        ProcessorTestSupport::restore (processor, stateWithHeight (row.stored));
        EXPECT_EQ (window.editor->getWidth(), row.width) << row.stored;
        EXPECT_EQ (window.editor->getHeight(), row.height) << row.stored;
        EXPECT_EQ (processor.uiHeight, row.stored);
        EXPECT_EQ (window.body().getTransform(), juce::AffineTransform::scale (float (row.width) / 1024.0f));
    }
}

TEST (EditorWindow, RestoreOnAHostThreadLeavesTheWindowToTheMessageThread)
{
    OpenEditor window;
    auto& processor = window.processor;
    juce::XmlElement xml ("any");
    processor.writeStateToXml (xml);
    xml.setAttribute ("uiHeight", 800);
    xml.setAttribute ("programName", "From the host");
    const auto block = ProcessorTestSupport::blockFor (xml);

    std::thread hostThread ([&] { ProcessorTestSupport::restore (processor, block); });
    hostThread.join();

    EXPECT_EQ (processor.programName.get(), "From the host");
    EXPECT_EQ (window.editor->getHeight(), 511) << "not touched from the host's thread";

    runPendingMessages();
    EXPECT_EQ (window.editor->getWidth(), 682);
    EXPECT_EQ (window.editor->getHeight(), 800);
    window.body().timerCallback();
    EXPECT_EQ (window.body().programNameLabel.getText(), "From the host");
}
