#include "tests/support/GLDriverResidency.h"

#include <juce_core/system/juce_TargetPlatform.h>

#if JUCE_LINUX || JUCE_BSD

 #include <dlfcn.h>
 #include <link.h>

 #include <cstring>
 #include <string>
 #include <vector>

void keepGLDriverLoaded()
{
    std::vector<std::string> drivers;

    dl_iterate_phdr (
        [] (dl_phdr_info* info, size_t, void* found)
        {
            if (info->dlpi_name != nullptr && std::strstr (info->dlpi_name, "_dri.so") != nullptr)
                static_cast<std::vector<std::string>*> (found)->emplace_back (info->dlpi_name);
            return 0;
        },
        &drivers);

    // Marks the loaded driver as never to be unloaded; the extra reference is meant to last.
    for (const auto& driver : drivers)
        dlopen (driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

#else

void keepGLDriverLoaded() {}

#endif
