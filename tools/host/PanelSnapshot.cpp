/*
 * Draws a processor's own editor into an image at a chosen window scale and writes it as PNG.
 * snapshotEditor sizes the editor with editorSizeForScale and paints it at one pixel per point.
 * writePng encodes into memory and then writes the bytes in one call through writeBinaryFile.
 */
#include "PanelSnapshot.h"
#include "UserFiles.h"

#include "editor/EditorSize.h"

namespace orlune::host
{
juce::Image snapshotEditor (juce::AudioProcessor& processor, double scale)
{
    // The editor is held only for the snapshot and is destroyed when this function returns.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    if (editor == nullptr)
        return {};

    const auto size = ol::ui::editorSizeForScale (scale);
    editor->setSize (size.x, size.y);
    // With a scale factor of 1.0f, the image has the same pixel size as the editor's bounds.
    return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
}

bool writePng (const juce::File& file, const juce::Image& image, juce::String& error)
{
    juce::MemoryBlock bytes;
    juce::MemoryOutputStream png (bytes, false);
    juce::PNGImageFormat format;
    // An empty image, such as the one snapshotEditor returns when there is no editor, fails here
    // as an encoding error.
    if (! image.isValid() || ! format.writeImageToStream (image, png))
    {
        error = "cannot encode the image";
        return false;
    }
    png.flush();
    return writeBinaryFile (file, bytes, error);
}
} // namespace orlune::host
