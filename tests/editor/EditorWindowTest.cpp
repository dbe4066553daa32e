#include "EditorTestSupport.h"

#include "processor/ProcessorTestSupport.h"

#include <cstdlib>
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
    // Exactly at the stored height, the width rounded to the nearest pixel (512 high is 436.9 wide, 938 high 800.4);
    // heights beyond the limits are brought within them, at the background's aspect ratio.
    const struct { int stored, width, height; } rows[] = {
        { 0, 437, 512 },    { 600, 512, 600 },  { 1200, 1024, 1200 }, { 900, 768, 900 }, { 938, 800, 938 },
        { 937, 800, 937 },  { 375, 320, 375 },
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

// Resized, closed and opened again, as a host rebuilds the window: it comes back at the same size and the stored
// height stays, whether the host set a size of the ratio or the user dragged the corner anywhere. A window that
// reopens as it was left, with the same stored height, opens so every time after; ten times over for the size whose
// height came back a pixel short (each opening builds the whole body, which costs under the sanitizers).
TEST (EditorWindow, ReopensAtTheSameSizeEveryTime)
{
    const struct { int width, height; bool dragged; int openings; } cases[] = {
        { 320, 375, false, 1 }, { 800, 937, false, 1 }, { 800, 938, false, 10 }, { 1024, 1200, false, 1 },
        { 700, 700, true, 1 },  { 1000, 900, true, 1 },
    };
    for (const auto& size : cases)
    {
        SCOPED_TRACE (juce::String (size.width) + " x " + juce::String (size.height)
                      + (size.dragged ? " dragged" : ""));
        OpenEditor window;
        auto& editor = *window.editor;
        editor.setVisible (true);
        if (size.dragged)
            editor.getConstrainer()->setBoundsForComponent (&editor, { 0, 0, size.width, size.height }, false, false,
                                                            true, true);
        else
            editor.setSize (size.width, size.height);

        const auto left = editor.getBounds();
        EXPECT_EQ (window.processor.uiHeight, left.getHeight());
        for (int i = 0; i < size.openings; ++i)
        {
            window.close();
            window.open();
            window.editor->setVisible (true);
            ASSERT_EQ (window.editor->getBounds(), left) << "opening " << i;
            ASSERT_EQ (window.processor.uiHeight, left.getHeight()) << "opening " << i;
        }
    }
}

// Every height from the smallest to the largest: a restored state sizes the open window exactly to it, and the
// corner dragged there leaves a size that reopens as it is (its width the height's, to the nearest pixel; dragging
// fits the height to the width, so a few heights are a pixel away from where the drag ends).
TEST (EditorWindow, EveryHeightInRangeIsKeptExactly)
{
    OpenEditor window;
    auto& editor = *window.editor;
    editor.setVisible (true);
    juce::XmlElement xml ("any");
    window.processor.writeStateToXml (xml);
    for (int height = 375; height <= 1200; ++height)
    {
        const int width = juce::roundToInt (height * double (editor.aspectRatio));
        xml.setAttribute ("uiHeight", height);
        ProcessorTestSupport::restore (window.processor, ProcessorTestSupport::blockFor (xml));
        ASSERT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, width, height));

        editor.getConstrainer()->setBoundsForComponent (&editor, { 0, 0, width, height }, false, false, true, true);
        const auto dragged = editor.getBounds();
        ASSERT_LE (std::abs (dragged.getHeight() - height), 1) << height;
        ASSERT_EQ (dragged.getWidth(), juce::roundToInt (dragged.getHeight() * double (editor.aspectRatio))) << height;
        ASSERT_EQ (window.processor.uiHeight, dragged.getHeight()) << height;
    }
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
        { 0, 437, 512 }, { 800, 683, 800 }, { 1200, 1024, 1200 }, { 100000, 1024, 1200 }, { -5, 320, 375 },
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
    EXPECT_EQ (window.editor->getHeight(), 512) << "not touched from the host's thread";

    runPendingMessages();
    EXPECT_EQ (window.editor->getWidth(), 683);
    EXPECT_EQ (window.editor->getHeight(), 800);
    window.body().timerCallback();
    EXPECT_EQ (window.body().programNameLabel.getText(), "From the host");
}
