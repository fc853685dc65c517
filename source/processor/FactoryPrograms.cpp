#include "processor/FactoryPrograms.h"

namespace
{
void buildInit (ol::PresetTarget&) {}

// Until the program contents are in, every row builds the defaults.
constexpr FactoryProgram table[numFactoryPrograms] = {
    { "Init", "Start", buildInit },
    { "Sixteenth Gate", "Gates", buildInit },
    { "Trance Gate", "Gates", buildInit },
    { "Dotted Chop", "Gates", buildInit },
    { "Ratchet Gate", "Gates", buildInit },
    { "Soft Tremolo", "Gates", buildInit },
    { "Quarter Pump", "Gates", buildInit },
    { "Stepped Lowpass", "Filter Lines", buildInit },
    { "Rising Sixteen", "Filter Lines", buildInit },
    { "Pluck Sequence", "Filter Lines", buildInit },
    { "Sliding Peaks", "Filter Lines", buildInit },
    { "Scream Sequence", "Filter Lines", buildInit },
    { "Lo-Fi Stepper", "Filter Lines", buildInit },
    { "Acid Line", "Acid", buildInit },
    { "Squelch Run", "Acid", buildInit },
    { "Slow Acid", "Acid", buildInit },
    { "Ringing Minor", "Tuned", buildInit },
    { "Comb Arp", "Tuned", buildInit },
    { "Fifths Machine", "Tuned", buildInit },
    { "Pentatonic Wander", "Tuned", buildInit },
    { "Metal Pipes", "Tuned", buildInit },
    { "Talk Box", "Formant", buildInit },
    { "Robot Choir", "Formant", buildInit },
    { "Vowel Gate", "Formant", buildInit },
    { "Five Against Four", "Polymeter", buildInit },
    { "Evolving Eights", "Polymeter", buildInit },
    { "Broken Clock", "Polymeter", buildInit },
    { "Dub Stab Shaper", "Dub", buildInit },
    { "Chord Memory Gate", "Dub", buildInit },
    { "Slow Tide", "Dub", buildInit },
    { "Echo Chamber Band", "Dub", buildInit },
    { "Drum Pluck", "Drums", buildInit },
    { "Follow The Kick", "Drums", buildInit },
    { "Hat Sculptor", "Drums", buildInit },
    { "Step Panner", "Motion", buildInit },
    { "Stereo Split Sweep", "Motion", buildInit },
    { "Random Voltage", "Motion", buildInit },
};
} // namespace

const FactoryProgram* factoryPrograms() noexcept
{
    return table;
}
