// Writes the display's reference frames (see DisplayReferenceFrames.h) into a folder:
//   display_reference_recorder <output folder> [width height]
// Without a size it writes the frames DisplayReferenceTest compares with. Needs an X display with OpenGL.

#include "tests/editor/DisplayReferenceFrames.h"
#include "tests/support/HostXErrorHandler.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <iostream>

// Exits with 2 on a wrong argument count, 1 if nothing drew or any file failed, 0 otherwise.
int main (int argc, char** argv)
{
    if (argc != 2 && argc != 4)
    {
        std::cerr << "usage: display_reference_recorder <output folder> [width height]\n";
        return 2;
    }

    const int width = argc == 4 ? std::atoi (argv[2]) : DisplayReferenceFrames::testWidth;
    const int height = argc == 4 ? std::atoi (argv[3]) : DisplayReferenceFrames::testHeight;
    // The GUI must be initialised before render opens its window.
    const juce::ScopedJuceInitialiser_GUI gui;
    installHostXErrorHandler();
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    folder.createDirectory();
    bool written = true;

    const auto renderer = DisplayReferenceFrames::render (
        width, height,
        [&] (const juce::String& fileName, const juce::Image& frame)
        {
            const auto file = folder.getChildFile (fileName);
            // Removed first, since a file output stream writes after any content already in the
            // file.
            file.deleteFile();
            juce::FileOutputStream stream (file);
            // Once false, written stays false: an earlier failure is kept, and a write is tried
            // only on an opened stream.
            written = stream.openedOk()
                      && juce::PNGImageFormat().writeImageToStream (DisplayReferenceFrames::opaque (frame), stream)
                      && written;
        });

    const bool drawn = renderer.isNotEmpty();
    // The renderer file is written only when frames were drawn.
    written = drawn && folder.getChildFile (DisplayReferenceFrames::rendererFileName).replaceWithText (renderer + "\n")
              && written;
    std::cout << (drawn && written ? "wrote " : "could not write ") << folder.getFullPathName() << " (" << width
              << " x " << height << ")\n";
    return drawn && written ? 0 : 1;
}
