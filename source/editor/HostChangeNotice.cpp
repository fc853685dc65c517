#include "editor/HostChangeNotice.h"
#include "processor/OrluneProcessor.h"

namespace ol::ui
{
void HostChangeNotice::flush()
{
    if (! pending)
        return;

    pending = false;
    // The VST3 wrapper turns this into the controller's setDirty.
    processor.updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withNonParameterStateChanged (true));
}
} // namespace ol::ui
