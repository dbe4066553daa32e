/*
 * Builds the test window around one MainPanel filling its bounds, and switches animation through
 * the processor's own parameter, so listeners see the change as from a host.
 */
#include "tests/editor/DisplayTestSupport.h"

#include "processor/ParameterIds.h"

namespace DisplayTestSupport
{
DisplayWindow::DisplayWindow (TarnwickAudioProcessor& processor, int width, int height,
                              MainPanel::TestOverrides overrides, bool showNow)
    : panel (processor, overrides)
{
    setSize (width, height);
    panel.setName ("MainPanel");
    panel.setBounds (getLocalBounds());
    addAndMakeVisible (panel);

    if (showNow)
        show();
}

// Puts the window on the desktop, inside nativeParent when one is given.
void DisplayWindow::show (void* nativeParent)
{
    addToDesktop (0, nativeParent);
    setVisible (true);
}

void setAnimation (TarnwickAudioProcessor& processor, bool on)
{
    processor.parameters.getParameter (ParameterIds::animate)->setValueNotifyingHost (on ? 1.0f : 0.0f);
}
} // namespace DisplayTestSupport
