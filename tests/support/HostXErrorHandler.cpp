#include "tests/support/HostXErrorHandler.h"

#include <juce_core/system/juce_TargetPlatform.h>

#if JUCE_LINUX || JUCE_BSD

 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
 #include <juce_gui_basics/juce_gui_basics.h>

namespace
{
int ignoreXError (::Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

void installHostXErrorHandler()
{
    // The desktop opens the display and binds the X functions first.
    juce::Desktop::getInstance();
    juce::X11Symbols::getInstance()->xSetErrorHandler (ignoreXError);
}

#else

void installHostXErrorHandler() {}

#endif
