/*
 * Holds the factory program table, one name, category and builder per program in program-number
 * order, and hands it out by pointer. The builders come from FactoryProgramContents.
 */
#include "processor/FactoryPrograms.h"

#include "processor/FactoryProgramContents.h"

namespace
{
// The bound is numFactoryPrograms (37). More initialisers would not compile; fewer would leave the
// trailing entries zero-filled, with null names and builders. The 37 rows here fill it exactly,
// and row 0 is Init.
constexpr FactoryProgram table[numFactoryPrograms] = {
    { "Init", "Start", programBuilders::init },
    { "Sixteenth Gate", "Gates", programBuilders::sixteenthGate },
    { "Trance Gate", "Gates", programBuilders::tranceGate },
    { "Dotted Chop", "Gates", programBuilders::dottedChop },
    { "Ratchet Gate", "Gates", programBuilders::ratchetGate },
    { "Soft Tremolo", "Gates", programBuilders::softTremolo },
    { "Quarter Pump", "Gates", programBuilders::quarterPump },
    { "Stepped Lowpass", "Filter Lines", programBuilders::steppedLowpass },
    { "Rising Sixteen", "Filter Lines", programBuilders::risingSixteen },
    { "Pluck Sequence", "Filter Lines", programBuilders::pluckSequence },
    { "Sliding Peaks", "Filter Lines", programBuilders::slidingPeaks },
    { "Scream Sequence", "Filter Lines", programBuilders::screamSequence },
    { "Lo-Fi Stepper", "Filter Lines", programBuilders::loFiStepper },
    { "Acid Line", "Acid", programBuilders::acidLine },
    { "Squelch Run", "Acid", programBuilders::squelchRun },
    { "Slow Acid", "Acid", programBuilders::slowAcid },
    { "Ringing Minor", "Tuned", programBuilders::ringingMinor },
    { "Comb Arp", "Tuned", programBuilders::combArp },
    { "Fifths Machine", "Tuned", programBuilders::fifthsMachine },
    { "Pentatonic Wander", "Tuned", programBuilders::pentatonicWander },
    { "Metal Pipes", "Tuned", programBuilders::metalPipes },
    { "Talk Box", "Formant", programBuilders::talkBox },
    { "Robot Choir", "Formant", programBuilders::robotChoir },
    { "Vowel Gate", "Formant", programBuilders::vowelGate },
    { "Five Against Four", "Polymeter", programBuilders::fiveAgainstFour },
    { "Evolving Eights", "Polymeter", programBuilders::evolvingEights },
    { "Broken Clock", "Polymeter", programBuilders::brokenClock },
    { "Dub Stab Shaper", "Dub", programBuilders::dubStabShaper },
    { "Chord Memory Gate", "Dub", programBuilders::chordMemoryGate },
    { "Slow Tide", "Dub", programBuilders::slowTide },
    { "Echo Chamber Band", "Dub", programBuilders::echoChamberBand },
    { "Drum Pluck", "Drums", programBuilders::drumPluck },
    { "Follow The Kick", "Drums", programBuilders::followTheKick },
    { "Hat Sculptor", "Drums", programBuilders::hatSculptor },
    { "Step Panner", "Motion", programBuilders::stepPanner },
    { "Stereo Split Sweep", "Motion", programBuilders::stereoSplitSweep },
    { "Random Voltage", "Motion", programBuilders::randomVoltage },
};
} // namespace

// Returns the first of numFactoryPrograms entries. The array is static, so the pointer stays valid
// for the life of the program; callers index 0 to 36.
const FactoryProgram* factoryPrograms() noexcept
{
    return table;
}
