// orlune_artgen: draws the front panel's images as PNG files into a folder.
//
//   orlune_artgen <output folder> [--layout-overlay <file.png>]
//
// The output depends only on this code: the same build writes the same bytes on every run.
// --layout-overlay also writes the face with the panel layout's rectangles drawn over it.

#include "PanelArt.h"
#include "PanelImages.h"

#include <iostream>

namespace
{
bool writePng (const juce::Image& image, const juce::File& file)
{
    juce::TemporaryFile temporary (file);

    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, out))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace

int main (int argc, char** argv)
{
    const juce::StringArray args (argv + 1, argc - 1);
    const bool overlayGiven = args.size() == 3 && args[1] == "--layout-overlay";

    if ((args.size() != 1 && ! overlayGiven) || args[0].startsWith ("--"))
    {
        std::cerr << "usage: orlune_artgen <output folder> [--layout-overlay <file.png>]\n";
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto folder = cwd.getChildFile (args[0]);

    if (! folder.createDirectory())
    {
        std::cerr << "orlune_artgen: cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    for (const auto& entry : artgen::panelImages())
    {
        const auto image = artgen::render (entry);
        const auto file = folder.getChildFile (entry.fileName);

        if (! writePng (image, file))
        {
            std::cerr << "orlune_artgen: cannot write " << file.getFullPathName() << "\n";
            return 1;
        }

        if (overlayGiven && juce::String (entry.fileName) == "face.png")
        {
            const auto overlayFile = cwd.getChildFile (args[2]);

            if (! writePng (artgen::drawLayoutOverlay (image), overlayFile))
            {
                std::cerr << "orlune_artgen: cannot write " << overlayFile.getFullPathName() << "\n";
                return 1;
            }
        }
    }

    return 0;
}
