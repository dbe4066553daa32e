/*
 * Renders every image of the editor and writes each as a PNG into the resources folder, optionally
 * with a preview. The fonts are loaded from that same folder first, and nothing is drawn or
 * written if they fail. Two backgrounds are rendered, one per echo scale, and the beat-tick image
 * is derived from both. Exit status is 2 for wrong usage, 1 for unreadable fonts or any failed
 * write, 0 otherwise.
 */
#include "Background.h"
#include "BeatTicks.h"
#include "Controls.h"
#include "MeterArt.h"
#include "PngFiles.h"
#include "Preview.h"
#include "Typefaces.h"

#include <iostream>
#include <map>

// Draws every image of the editor into the resource folder. A second argument names a file for a preview of the
// whole face with its controls. (The README's pictures are renders of the real editor: tools/pictures.)
//   tarnwick_artwork <resources folder> [preview file]
int main (int argc, char** argv)
{
    using namespace artwork;

    if (argc != 2 && argc != 3)
    {
        std::cerr << "usage: tarnwick_artwork <resources folder> [preview file]\n";
        return 2;
    }

    // Keeps JUCE's GUI support initialised until main returns, before any font or image is made.
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto resources = cwd.getChildFile (argv[1]);

    const Typefaces type (resources);

    if (! type.loaded())
    {
        std::cerr << "cannot read the fonts in " << resources.getFullPathName() << "\n";
        return 1;
    }

    const auto background = renderBackground (type, EchoScale::milliseconds);
    const auto beatsBackground = renderBackground (type, EchoScale::beats);

    // Keyed by file name; renderPreview looks images up by these same names.
    const std::map<juce::String, juce::Image> images {
        { "Tarnwick.png", background },
        { "Beat_Ticks.png", makeBeatTicks (background, beatsBackground) },
        { "BPM_Off.png", makeBeatsSwitch (false) },
        { "BPM_On.png", makeBeatsSwitch (true) },
        { "CrossFeed_Off.png", makeBounceSwitch (false) },
        { "CrossFeed_On.png", makeBounceSwitch (true) },
        { "Dry_Off.png", makeDrySwitch (false) },
        { "Dry_On.png", makeDrySwitch (true) },
        { "LR_Cross_Off.png", makeCrossSwitch (false) },
        { "LR_Cross_On.png", makeCrossSwitch (true) },
        { "MenuOff.png", makeMenuButton (type, false) },
        { "MenuOn.png", makeMenuButton (type, true) },
        { "Meter.png", meter::makeImage (false) },
        { "Meter_Clipped.png", meter::makeImage (true) },
        { "PresetDown_Off.png", makePresetButton (false, false) },
        { "PresetDown_On.png", makePresetButton (false, true) },
        { "PresetUp_Off.png", makePresetButton (true, false) },
        { "PresetUp_On.png", makePresetButton (true, true) },
    };

    auto ok = true;

    // writePng comes before && ok, so one failed write doesn't stop the remaining files from being
    // tried.
    for (const auto& [name, image] : images)
        ok = writePng (image, resources.getChildFile (name)) && ok;

    // The preview path is taken relative to the working directory, not the resources folder.
    if (argc == 3)
        ok = writePng (renderPreview (images), cwd.getChildFile (argv[2])) && ok;

    if (! ok)
    {
        std::cerr << "could not write every image\n";
        return 1;
    }

    return 0;
}
