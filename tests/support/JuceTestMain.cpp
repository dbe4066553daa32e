#include "tests/support/GLDriverResidency.h"
#include "tests/support/HostXErrorHandler.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Every test runs with JUCE initialised, on the thread that owns the message manager, as a host's message thread,
// and handles X errors as a host does.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI juce;
    installHostXErrorHandler();
    const int result = RUN_ALL_TESTS();
    // Before the framework closes its display, which unloads a driver that any test's window brought in.
    keepGLDriverLoaded();
    return result;
}
