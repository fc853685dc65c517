#include "PanelSnapshot.h"

#include <cmath>

namespace orlune::host
{
juce::Image snapshotEditor (juce::AudioProcessor& processor, double scale)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    if (editor == nullptr)
        return {};

    editor->setSize ((int) std::lround (1360.0 * scale), (int) std::lround (800.0 * scale));
    return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
}

bool writePng (const juce::File& file, const juce::Image& image, juce::String& error)
{
    juce::MemoryOutputStream png;
    juce::PNGImageFormat format;
    if (! image.isValid() || ! format.writeImageToStream (image, png))
    {
        error = "cannot encode the image";
        return false;
    }

    if (! file.replaceWithData (png.getData(), png.getDataSize()))
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }
    return true;
}
} // namespace orlune::host
