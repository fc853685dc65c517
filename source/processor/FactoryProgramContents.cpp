/*
 * Builds each factory program by writing parameter values and pattern data into a PresetTarget. A
 * builder hands plain values to set, which passes each id/value pair to setParameter in list
 * order. Per-lane values go to setLaneParameter, which forms the id with laneParamID. Lanes,
 * layers, step switches, ratchets, cycles and LFO destinations go through the ProgramBuilders
 * helpers. choice turns enum choices into the float index setParameter takes, and the constants in
 * the anonymous namespace give those indices and the integer lane, rate and direction arguments
 * readable names.
 */
#include "processor/FactoryProgramContents.h"

#include "engine/EngineEnums.h"
#include "processor/ParameterLayout.h"
#include "engine/Pattern.h"
#include "processor/ProgramBuilders.h"

#include <initializer_list>

// Each builder lists its program's calls in order. Plain values are in each
// parameter's own unit: choices by index, "spacing" in semitones, "out" in dB.

namespace
{
using Target = ol::PresetTarget;

// One parameter id with its plain value, so a builder can write several parameters as a braced
// list.
struct Setting
{
    const char* id;
    float value;
};

// Writes the pairs in the order listed, so if an id appears twice the later value is the last one
// written.
void set (Target& t, std::initializer_list<Setting> settings)
{
    for (const auto& s : settings)
        t.setParameter (s.id, s.value);
}

// Lane is the zero-based index, so lane1 (0) and a suffix such as "gate" or "smooth" name the
// first lane's copy of that parameter.
void setLaneParameter (Target& t, int lane, const char* suffix, float value)
{
    t.setParameter (laneParamID (lane, suffix), value);
}

// Goes through int so the enumerator's underlying value becomes the choice index; an enumerator
// worth 3 becomes 3.0f and can sit in the same float list as continuous values.
template <typename Enum>
constexpr float choice (Enum e) noexcept
{
    return (float) static_cast<int> (e);
}

namespace circuit
{
// Float indices for the "circuit" choice parameter.
constexpr float clean = choice (FilterCircuit::clean), ladder = choice (FilterCircuit::ladder),
                acid = choice (FilterCircuit::acid), scream = choice (FilterCircuit::scream),
                comb = choice (FilterCircuit::comb), vowel = choice (FilterCircuit::vowel);
}

namespace mode
{
// Only the two filter types the programs use are named; they feed "typeA" and "typeB".
constexpr float bandPass = choice (FilterMode::bandPass), highPass = choice (FilterMode::highPass);
}

namespace routing
{
// Float indices for the "routing" choice, used by programs that switch on the second filter with
// "bOn".
constexpr float serial = choice (FilterRouting::serial), parallel = choice (FilterRouting::parallel),
                splitLR = choice (FilterRouting::splitLR);
}

namespace shape
{
// Shapes for "lfoShape" and "lfo2Shape"; builders that set no shape keep the default.
constexpr float sine = choice (LfoShape::sine), triangle = choice (LfoShape::triangle),
                sampleAndHold = choice (LfoShape::sampleAndHold);
}

namespace quantize
{
// Values for "quant"; scale quantising also takes "key" and "scale" in the same set call.
constexpr float semitones = choice (QuantizeMode::semitones), scale = choice (QuantizeMode::scale);
}

namespace scale
{
constexpr float minor = choice (ScaleKind::minor), dorian = choice (ScaleKind::dorian),
                pentatonic = choice (ScaleKind::pentatonic);
}

namespace key
{
// Pitch classes counted in semitones up from C, as the "key" parameter takes them by index.
constexpr float D = 2, E = 4, A = 9;
}

// Value for on/off switches such as "bOn".
constexpr float on = 1;
// Value for "trigSrc"; drumPluck sets it together with "sens".
constexpr float audioTrigger = choice (TriggerSource::audio);

// Lane destinations, step rates and directions, as setLane takes them.
constexpr int cutoff = (int) ModDestination::cutoff, spacing = (int) ModDestination::spacing,
              resonance = (int) ModDestination::resonance, drive = (int) ModDestination::drive,
              level = (int) ModDestination::level, pan = (int) ModDestination::pan;

// In stepRateBeats these indices give 4, 2, 1, 0.5, 0.25 and 1/6 beats. Index 4 (1/3 beat) and
// index 7 (1/8 beat) have no name here.
constexpr int bar = 0, half = 1, quarter = 2, eighth = 3, sixteenth = 5, sixteenthTriplet = 6;

// Passed as setLane's last argument; random is renamed randomOrder so it does not clash with other
// names.
constexpr int forward = (int) LaneDirection::forward, pendulum = (int) LaneDirection::pendulum,
              randomOrder = (int) LaneDirection::random;

// Zero-based lane indices; index 2 has no name because no program here uses it.
constexpr int lane1 = 0, lane2 = 1, lane4 = 3;
// Zero-based LFO indices for setLfoDestinations, matching the "lfo…" and "lfo2…" parameter ids.
constexpr int lfo1 = 0, lfo2 = 1;

// Argument to setLaneTriggers. Builders that never call it keep the default, since each builder
// starts from defaults.
constexpr bool filterEnvOn = true, filterEnvOff = false;

// Picks which layer setLaneLayer writes. Several builders give a layer fewer values than the lane
// has steps, for example 8 velocities for 16 steps.
constexpr int VALUE = PatternLayer::value, GLIDE = PatternLayer::glide, CHANCE = PatternLayer::chance,
              VELOCITY = PatternLayer::velocity;
} // namespace

namespace programBuilders
{
// Start ------------------------------------------------------------------------

void init (Target& t)
{
    // Init changes only "fAmt" and the first lane's value layer. It uses the same 16 values as
    // pluckSequence and fiveAgainstFour.
    set (t, { { "fAmt", 0.15f } });
    setLaneLayer (t, lane1, { 0.2f, 0.5f, 0.35f, 0.7f, 0.2f, 0.9f, 0.5f, 0.35f, 0.6f, 0.2f, 0.8f, 0.5f, 0.35f, 1, 0.7f, 0.5f }, VALUE);
}

// Gates ------------------------------------------------------------------------

void sixteenthGate (Target& t)
{
    // Raises "vca" to 1 and sets the "aA".."aR" stages, as the other gate programs that call no
    // setLaneTriggers also do.
    set (t, { { "circuit", circuit::clean }, { "cutoff", 0.9f }, { "res", 0.1f }, { "vca", 1 },
              { "aA", 0 }, { "aD", 0.3f }, { "aS", 0.9f }, { "aR", 0.12f } });
    // The fourth argument is 0, so this lane drives its gate and step switches with no cutoff
    // movement.
    setLane (t, lane1, cutoff, 0, sixteenth, 16, forward);
    setLaneParameter (t, lane1, "gate", 0.55f);
    // One character per step, 16 in all to match the lane's 16 steps: 'x' for a step switched on,
    // '.' for one switched off.
    setStepsOn (t, "x.xxx.x.xx.xx.xx");
}

void tranceGate (Target& t)
{
    // Adds "fAmt" and "fD" to the gate setup, so this program also touches the filter envelope,
    // unlike sixteenthGate.
    set (t, { { "circuit", circuit::ladder }, { "cutoff", 0.72f }, { "res", 0.3f }, { "vca", 1 }, { "fAmt", 0.2f },
              { "aA", 0.02f }, { "aD", 0.25f }, { "aS", 0.8f }, { "aR", 0.2f }, { "fD", 0.3f } });
    setLane (t, lane1, cutoff, 0.12f, sixteenth, 16, forward);
    setLaneParameter (t, lane1, "gate", 0.6f);
    // Only eight values for a sixteen-step lane; the velocity layer below also has eight.
    setLaneLayer (t, lane1, { 0.3f, 0.3f, 0.6f, 0.3f, 1, 0.5f, 0.3f, 0.8f }, VALUE);
    setLaneLayer (t, lane1, { 1, 0.6f, 0.6f, 0.6f, 0.9f, 0.6f, 0.6f, 0.6f }, VELOCITY);
    setStepsOn (t, "x.x.xx.xx.xx.x.x");
}

void dottedChop (Target& t)
{
    set (t, { { "circuit", circuit::clean }, { "cutoff", 0.85f }, { "res", 0.15f }, { "vca", 1 },
              { "aA", 0 }, { "aD", 0.2f }, { "aS", 0.6f }, { "aR", 0.1f } });
    // A six-step lane at sixteenth rate, so the string below has six characters.
    setLane (t, lane1, cutoff, 0, sixteenth, 6, forward);
    setLaneParameter (t, lane1, "gate", 0.7f);
    setStepsOn (t, "x..x.x");
}

void ratchetGate (Target& t)
{
    set (t, { { "circuit", circuit::ladder }, { "cutoff", 0.7f }, { "res", 0.35f }, { "vca", 1 }, { "fAmt", 0.25f },
              { "fD", 0.2f }, { "aA", 0 }, { "aD", 0.15f }, { "aS", 0.5f }, { "aR", 0.08f } });
    // Eighth-note steps (index 3, 0.5 beat) over 8 steps make a two-beat loop.
    setLane (t, lane1, cutoff, 0.1f, eighth, 8, forward);
    setLaneParameter (t, lane1, "gate", 0.5f);
    // One count per step of the 8-step lane. Steps 2, 5 and 7 get 2, 3 and 4, while step 3,
    // switched off below, keeps 1.
    setRatchets (t, { 1, 1, 2, 1, 1, 3, 1, 4 });
    setLaneLayer (t, lane1, { 1, 0.5f, 0.7f, 0.5f, 0.9f, 0.6f, 0.5f, 0.8f }, VELOCITY);
    setStepsOn (t, "xxx.xxxx");
}

void softTremolo (Target& t)
{
    // With "res" at 0 and "cutoff" at 0.95 the filter is left mostly open; the level lane does the
    // work.
    set (t, { { "circuit", circuit::clean }, { "cutoff", 0.95f }, { "res", 0 } });
    setLaneTriggers (t, filterEnvOff);
    // Drives the level destination from the lane instead of the "vca" gate envelope the other gate
    // programs set.
    setLane (t, lane1, level, 0.75f, eighth, 4, forward);
    // "smooth" at 1, the highest value used in this file, for a gliding rather than stepped
    // tremolo.
    setLaneParameter (t, lane1, "smooth", 1);
    setLaneLayer (t, lane1, { 1, 0.15f, 0.8f, 0.3f }, VALUE);
}

void quarterPump (Target& t)
{
    set (t, { { "circuit", circuit::clean }, { "cutoff", 0.95f }, { "res", 0 } });
    setLaneTriggers (t, filterEnvOff);
    // Four sixteenth steps make one beat, so the 0, 0.55, 0.9, 1 ramp below repeats each beat.
    setLane (t, lane1, level, 1, sixteenth, 4, forward);
    setLaneParameter (t, lane1, "smooth", 0.85f);
    setLaneLayer (t, lane1, { 0, 0.55f, 0.9f, 1 }, VALUE);
}

// Filter Lines -----------------------------------------------------------------

void steppedLowpass (Target& t)
{
    // Ladder with "res" at 0.55 and a low cutoff, so the lane below supplies most of the movement.
    set (t, { { "circuit", circuit::ladder }, { "cutoff", 0.38f }, { "res", 0.55f } });
    setLaneTriggers (t, filterEnvOff);
    setLane (t, lane1, cutoff, 0.6f, sixteenth, 16, forward);
    // Sixteen values, one per step, in a non-monotonic order.
    setLaneLayer (t, lane1, { 0.1f, 0.6f, 0.3f, 0.9f, 0.2f, 0.5f, 1, 0.4f, 0, 0.7f, 0.3f, 0.8f, 0.5f, 0.2f, 0.9f, 0.6f }, VALUE);
}

void risingSixteen (Target& t)
{
    // Same base filter as steppedLowpass but with a lower cutoff, leaving room for the rising
    // lane.
    set (t, { { "circuit", circuit::ladder }, { "cutoff", 0.3f }, { "res", 0.5f } });
    setLaneTriggers (t, filterEnvOff);
    setLane (t, lane1, cutoff, 0.7f, sixteenth, 16, forward);
    // Values climb by about 1/15 a step from 0 to 1, so the cutoff ramps over each 16-step cycle.
    setLaneLayer (t, lane1, { 0, 0.07f, 0.13f, 0.2f, 0.27f, 0.33f, 0.4f, 0.47f, 0.53f, 0.6f, 0.67f, 0.73f, 0.8f, 0.87f, 0.93f, 1 }, VALUE);
    // The second lane runs at quarter rate over 4 steps, so its resonance ramp takes four beats,
    // the same length as the first lane's sixteen sixteenths.
    setLane (t, lane2, resonance, 0.35f, quarter, 4, forward);
    setLaneLayer (t, lane2, { 0, 0.3f, 0.6f, 1 }, VALUE);
}

void pluckSequence (Target& t)
{
    // "accent" together with filterEnvOn below lets the velocity layer shape the envelope-driven
    // pluck.
    set (t, { { "circuit", circuit::ladder }, { "cutoff", 0.3f }, { "res", 0.6f }, { "fAmt", 0.45f }, { "fD", 0.3f },
              { "accent", 0.7f } });
    setLaneTriggers (t, filterEnvOn);
    setLane (t, lane1, cutoff, 0.3f, sixteenth, 16, forward);
    setLaneParameter (t, lane1, "gate", 0.4f);
    setLaneLayer (t, lane1, { 0.2f, 0.5f, 0.35f, 0.7f, 0.2f, 0.9f, 0.5f, 0.35f, 0.6f, 0.2f, 0.8f, 0.5f, 0.35f, 1, 0.7f, 0.5f }, VALUE);
    setLaneLayer (t, lane1, { 1, 0.5f, 0.6f, 0.8f, 0.5f, 1, 0.5f, 0.6f }, VELOCITY);
    // Ten of the 16 steps are on, including the last but one.
    setStepsOn (t, "x.xx.xx.x.xxx.x.");
}

void slidingPeaks (Target& t)
{
    // Two band-pass filters in parallel, the second 19 semitones (an octave and a fifth) from the
    // first.
    set (t, { { "circuit", circuit::clean }, { "typeA", mode::bandPass }, { "cutoff", 0.4f }, { "res", 0.7f },
              { "bOn", on }, { "typeB", mode::bandPass }, { "resB", 0.7f }, { "spacing", 19 },
              { "routing", routing::parallel } });
    setLaneTriggers (t, filterEnvOff);
    setLane (t, lane1, cutoff, 0.55f, eighth, 8, forward);
    setLaneParameter (t, lane1, "smooth", 0.8f);
    setLaneLayer (t, lane1, { 0.1f, 0.7f, 0.3f, 1, 0.5f, 0.2f, 0.8f, 0.4f }, VALUE);
    // A three-step quarter lane moves the spacing, so it cycles every three beats against the
    // first lane's four-beat loop.
    setLane (t, lane2, spacing, 0.3f, quarter, 3, forward);
    setLaneParameter (t, lane2, "smooth", 1);
    setLaneLayer (t, lane2, { 0, 1, 0.5f }, VALUE);
}

void screamSequence (Target& t)
{
    // The scream circuit with "res" 0.88 and "drive" 0.35; the env settings take effect through
    // filterEnvOn.
    set (t, { { "circuit", circuit::scream }, { "cutoff", 0.36f }, { "res", 0.88f }, { "drive", 0.35f },
              { "fAmt", 0.25f }, { "fD", 0.25f } });
    setLaneTriggers (t, filterEnvOn);
    setLane (t, lane1, cutoff, 0.5f, sixteenth, 16, forward);
    setLaneLayer (t, lane1, { 0, 0.4f, 0, 0.8f, 0.2f, 0, 0.6f, 1, 0, 0.4f, 0.7f, 0, 0.9f, 0.3f, 0, 0.5f }, VALUE);
    // Glide only on step 3 (0.7) of the eight values given.
    setLaneLayer (t, lane1, { 0, 0, 0, 0.7f, 0, 0, 0, 0 }, GLIDE);
}

void loFiStepper (Target& t)
{
    // "drift" and "drive" on the scream circuit; the drive lane below adds movement on top of the
    // fixed 0.6.
    set (t, { { "circuit", circuit::scream }, { "cutoff", 0.34f }, { "res", 0.4f }, { "drive", 0.6f },
              { "drift", 0.5f } });
    setLaneTriggers (t, filterEnvOff);
    setLane (t, lane1, cutoff, 0.4f, eighth, 8, forward);
    setLaneLayer (t, lane1, { 0.3f, 0.8f, 0.1f, 0.6f, 1, 0.2f, 0.5f, 0.7f }, VALUE);
    // A five-step quarter lane on drive against an eight-step eighth lane on cutoff, so the two
    // realign every 20 beats.
    setLane (t, lane2, drive, 0.3f, quarter, 5, forward);
    setLaneLayer (t, lane2, { 0, 1, 0.3f, 0.7f, 0.5f }, VALUE);
}

// Acid -------------------------------------------------------------------------

void acidLine (Target& t)
{
    // The acid circuit with scale quantising in A pentatonic; "fA" 0 gives the filter envelope no
    // attack time.
    set (t, { { "circuit", circuit::acid }, { "cutoff", 0.3f }, { "res", 0.86f }, { "drive", 0.25f },
              { "fAmt", 0.42f }, { "fA", 0 }, { "fD", 0.26f }, { "accent", 0.85f },
              { "quant", quantize::scale }, { "key", key::A }, { "scale", scale::pentatonic } });
    setLaneTriggers (t, filterEnvOn);
    setLane (t, lane1, cutoff, 0.4f, sixteenth, 16, forward);
    setLaneParameter (t, lane1, "gate", 0.45f);
    // Values in quarters (0, 0.25, 0.5, 0.75, 1), which the scale quantiser then maps to pitches.
    setLaneLayer (t, lane1, { 0, 0, 0.5f, 0, 0.25f, 0, 0.75f, 0.5f, 0, 0, 1, 0.25f, 0, 0.5f, 0.25f, 0.75f }, VALUE);
    // Glide of 0.8 on steps 6, 11 and 15 only.
    setLaneLayer (t, lane1, { 0, 0, 0, 0, 0, 0, 0.8f, 0, 0, 0, 0, 0.8f, 0, 0, 0, 0.8f }, GLIDE);
    setLaneLayer (t, lane1, { 1, 0.4f, 0.5f, 0.4f, 0.9f, 0.4f, 1, 0.5f }, VELOCITY);
}

void squelchRun (Target& t)
{
    // "accent" at 1 and "res" at 0.95, the highest of the acid programs.
    set (t, { { "circuit", circuit::acid }, { "cutoff", 0.26f }, { "res", 0.95f }, { "drive", 0.45f },
              { "fAmt", 0.55f }, { "fA", 0 }, { "fD", 0.2f }, { "accent", 1 } });
    setLaneTriggers (t, filterEnvOn);
    setLane (t, lane1, cutoff, 0.25f, sixteenth, 16, forward);
    setLaneParameter (t, lane1, "gate", 0.35f);
    setLaneLayer (t, lane1, { 0.2f, 0.2f, 0.6f, 0.2f, 0.4f, 0.2f, 1, 0.2f }, VALUE);
    setLaneLayer (t, lane1, { 1, 0.2f, 0.4f, 0.2f, 0.7f, 0.2f, 1, 0.3f }, VELOCITY);
    // Steps 7 and 12 are off; the other 14 play.
    setStepsOn (t, "xxxxxxx.xxxx.xxx");
}

void slowAcid (Target& t)
{
    // No "accent", so this acid program leans on the envelope ("fD" 0.5) and smoothing rather than
    // velocity.
    set (t, { { "circuit", circuit::acid }, { "cutoff", 0.33f }, { "res", 0.8f }, { "fAmt", 0.3f }, { "fD", 0.5f } });
    setLaneTriggers (t, filterEnvOn);
    setLane (t, lane1, cutoff, 0.45f, eighth, 8, forward);
    setLaneParameter (t, lane1, "smooth", 0.35f);
    setLaneLayer (t, lane1, { 0, 0.5f, 0.25f, 0.75f, 0, 1, 0.5f, 0.25f }, VALUE);
    // Bar-rate steps (4 beats) over 4 steps make a 16-beat cycle. The fourth argument is negative
    // here, the only negative one passed to setLane in this file.
    setLane (t, lane2, resonance, -0.4f, bar, 4, forward);
    setLaneParameter (t, lane2, "smooth", 1);
    setLaneLayer (t, lane2, { 0, 0.4f, 1, 0.4f }, VALUE);
}

// Tuned ------------------------------------------------------------------------

void ringingMinor (Target& t)
{
    // A single band-pass filter at high resonance, quantised to A minor.
    set (t, { { "circuit", circuit::clean }, { "typeA", mode::bandPass }, { "cutoff", 0.36f }, { "res", 0.93f },
              { "quant", quantize::scale }, { "key", key::A }, { "scale", scale::minor } });
    setLaneTriggers (t, filterEnvOff);
    setLane (t, lane1, cutoff, 0.42f, eighth, 8, forward);
    setLaneLayer (t, lane1, { 0, 0.3f, 0.5f, 0.3f, 0.8f, 0.5f, 0.3f, 1 }, VALUE);
}

void combArp (Target& t)
{
    // The comb circuit with "mix" 0.8, quantised to A pentatonic.
    set (t, { { "circuit", circuit::comb }, { "cutoff", 0.3f }, { "res", 0.86f }, { "mix", 0.8f },
              { "quant", quantize::scale }, { "key", key::A }, { "scale", scale::pentatonic } });
    setLaneTriggers (t, filterEnvOff);
    // Twelve sixteenth steps make a three-beat loop.
    setLane (t, lane1, cutoff, 0.5f, sixteenth, 12, forward);
    setLaneLayer (t, lane1, { 0, 0.25f, 0.5f, 0.75f, 0.5f, 0.25f, 0, 0.5f, 1, 0.75f, 0.5f, 0.25f }, VALUE);
}

void fifthsMachine (Target& t)
{
    // Two band-pass filters 7 semitones (a fifth) apart in parallel, in D dorian. "out" at -8 dB
    // offsets the level of the two resonant peaks.
    set (t, { { "circuit", circuit::ladder }, { "typeA", mode::bandPass }, { "cutoff", 0.36f }, { "res", 0.9f },
              { "bOn", on }, { "typeB", mode::bandPass }, { "resB", 0.9f }, { "spacing", 7 },
              { "routing", routing::parallel }, { "quant", quantize::scale }, { "key", key::D },
              { "scale", scale::dorian }, { "out", -8 } });
    setLaneTriggers (t, filterEnvOff);
    // Seven eighth steps make a 3.5-beat loop, so it drifts against a four-beat bar.
    setLane (t, lane1, cutoff, 0.45f, eighth, 7, forward);
    setLaneLayer (t, lane1, { 0, 0.5f, 0.25f, 0.75f, 0.4f, 1, 0.6f }, VALUE);
}

void pentatonicWander (Target& t)
{
    // Band-pass in E pentatonic; the first lane plays in random order.
    set (t, { { "circuit", circuit::clean }, { "typeA", mode::bandPass }, { "cutoff", 0.4f }, { "res", 0.9f },
              { "quant", quantize::scale }, { "key", key::E }, { "scale", scale::pentatonic } });
    setLaneTriggers (t, filterEnvOff);
    setLane (t, lane1, cutoff, 0.5f, sixteenth, 9, randomOrder);
    setLaneParameter (t, lane1, "smooth", 0.1f);
    setLaneLayer (t, lane1, { 0, 0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 0.9f, 1, 0.5f }, VALUE);
    // Four chance values for a nine-step lane.
    setLaneLayer (t, lane1, { 1, 0.7f, 0.85f, 0.6f }, CHANCE);
    // Pan on the fourth lane moves back and forth over five eighth steps.
    setLane (t, lane4, pan, 0.6f, eighth, 5, pendulum);
    setLaneParameter (t, lane4, "smooth", 0.6f);
    setLaneLayer (t, lane4, { 0, 0.3f, 0.5f, 0.7f, 1 }, VALUE);
}

void metalPipes (Target& t)
{
    // The comb circuit with a high-pass type and semitone quantising, not a scale.
    set (t, { { "circuit", circuit::comb }, { "typeA", mode::highPass }, { "cutoff", 0.4f }, { "res", 0.9f },
              { "mix", 0.7f }, { "quant", quantize::semitones } });
    setLaneTriggers (t, filterEnvOff);
    setLane (t, lane1, cutoff, 0.35f, quarter, 5, forward);
    setLaneLayer (t, lane1, { 0, 0.6f, 0.2f, 1, 0.4f }, VALUE);
    // Glide 0.9 on steps 1 and 4, one value per step of the five-step lane.
    setLaneLayer (t, lane1, { 0, 0.9f, 0, 0, 0.9f }, GLIDE);
}

// Formant ----------------------------------------------------------------------

void talkBox (Target& t)
{
    // The vowel circuit; the smoothed cutoff lane below sweeps it.
    set (t, { { "circuit", circuit::vowel }, { "cutoff", 0.3f }, { "res", 0.55f } });
    setLaneTriggers (t, filterEnvOff);
    setLane (t, lane1, cutoff, 0.75f, eighth, 8, forward);
    setLaneParameter (t, lane1, "smooth", 0.55f);
    setLaneLayer (t, lane1, { 0, 0.5f, 1, 0.25f, 0.75f, 0, 0.5f, 0.9f }, VALUE);
}

void robotChoir (Target& t)
{
    // Vowel filter A and high-pass filter B split across left and right, 17 semitones apart.
    set (t, { { "circuit", circuit::vowel }, { "cutoff", 0.34f }, { "res", 0.7f }, { "bOn", on },
              { "typeB", mode::highPass }, { "resB", 0.7f }, { "spacing", 17 }, { "routing", routing::splitLR } });
    setLaneTriggers (t, filterEnvOff);
    setLane (t, lane1, cutoff, 0.6f, sixteenth, 16, forward);
    setLaneLayer (t, lane1, { 0, 0, 0.5f, 0.5f, 1, 0.25f, 0.25f, 0.75f, 0, 0.5f, 0.5f, 1, 0.75f, 0.25f, 0.5f, 0 }, VALUE);
    // Spacing steps through 0, 1, 0.5 once a beat, giving a three-beat cycle.
    setLane (t, lane2, spacing, 0.25f, quarter, 3, forward);
    setLaneLayer (t, lane2, { 0, 1, 0.5f }, VALUE);
}

void vowelGate (Target& t)
{
    // Vowel circuit with the gate envelope ("vca" 0.9), as in the gate programs.
    set (t, { { "circuit", circuit::vowel }, { "cutoff", 0.3f }, { "res", 0.6f }, { "vca", 0.9f },
              { "aA", 0 }, { "aD", 0.3f }, { "aS", 0.7f }, { "aR", 0.15f } });
    setLane (t, lane1, cutoff, 0.7f, sixteenth, 16, forward);
    setLaneParameter (t, lane1, "gate", 0.6f);
    // Both "gate" and "smooth" are set, so the gated steps also move the cutoff smoothly.
    setLaneParameter (t, lane1, "smooth", 0.2f);
    setLaneLayer (t, lane1, { 0.5f, 0.5f, 0, 1, 0.5f, 0.25f, 0.75f, 0 }, VALUE);
    // Ten of sixteen steps are on.
    setStepsOn (t, "x.xx.x.xx.x.xx.x");
}

// Polymeter --------------------------------------------------------------------

void fiveAgainstFour (Target& t)
{
    // Three lanes at sixteenth rate with 16, 5 and 7 steps; they realign only after 560 steps.
    set (t, { { "circuit", circuit::ladder }, { "cutoff", 0.34f }, { "res", 0.55f } });
    setLaneTriggers (t, filterEnvOff);
    setLane (t, lane1, cutoff, 0.5f, sixteenth, 16, forward);
    setLaneLayer (t, lane1, { 0.2f, 0.5f, 0.35f, 0.7f, 0.2f, 0.9f, 0.5f, 0.35f, 0.6f, 0.2f, 0.8f, 0.5f, 0.35f, 1, 0.7f, 0.5f }, VALUE);
    // Five steps against the first lane's sixteen, giving the five-against-four pattern.
    setLane (t, lane2, resonance, 0.4f, sixteenth, 5, forward);
    setLaneLayer (t, lane2, { 1, 0, 0.3f, 0, 0.6f }, VALUE);
    // Seven pan steps add a third period to the 16 and 5 above.
    setLane (t, lane4, pan, 0.5f, sixteenth, 7, forward);
    setLaneLayer (t, lane4, { 0, 1, 0.5f, 0.2f, 0.8f, 0.5f, 0.35f }, VALUE);
}

void evolvingEights (Target& t)
{
    // Filter envelope on, with "fAmt" 0.3 and "fD" 0.3.
    set (t, { { "circuit", circuit::ladder }, { "cutoff", 0.32f }, { "res", 0.6f }, { "fAmt", 0.3f }, { "fD", 0.3f } });
    setLaneTriggers (t, filterEnvOn);
    setLane (t, lane1, cutoff, 0.5f, eighth, 8, forward);
    setLaneLayer (t, lane1, { 0.2f, 0.6f, 0.4f, 0.9f, 0.2f, 0.7f, 1, 0.5f }, VALUE);
    // One cycle value per step; only the odd steps get nonzero values (1, 2, 6, 9).
    setCycles (t, lane1, { 0, 1, 0, 2, 0, 6, 0, 9 });
    setLane (t, lane2, cutoff, 0.25f, sixteenth, 3, forward);
    setLaneLayer (t, lane2, { 0, 1, 0.5f }, VALUE);
    // Only the middle of the three steps gets a nonzero value (2).
    setCycles (t, lane2, { 0, 2, 0 });
}

void brokenClock (Target& t)
{
    // Band-pass on the scream circuit with a short gate envelope ("aS" 0.3).
    set (t, { { "circuit", circuit::scream }, { "typeA", mode::bandPass }, { "cutoff", 0.42f }, { "res", 0.7f },
              { "vca", 0.8f }, { "aA", 0 }, { "aD", 0.15f }, { "aS", 0.3f }, { "aR", 0.1f } });
    // Eleven steps in random order.
    setLane (t, lane1, cutoff, 0.55f, sixteenth, 11, randomOrder);
    setLaneParameter (t, lane1, "gate", 0.4f);
    setLaneLayer (t, lane1, { 0.1f, 0.9f, 0.4f, 0.6f, 0, 1, 0.3f, 0.7f, 0.5f, 0.2f, 0.8f }, VALUE);
    // Six chance values for an eleven-step lane.
    setLaneLayer (t, lane1, { 1, 0.6f, 0.8f, 0.5f, 1, 0.7f }, CHANCE);
    // Takes no lane argument; 11 values for the 11 steps here, with 3, 2 and 4 on steps 3, 6 and
    // 10.
    setRatchets (t, { 1, 1, 1, 3, 1, 1, 2, 1, 1, 1, 4 });
    // Pan at sixteenth-triplet rate (1/6 beat), so five steps take 5/6 of a beat against the first
    // lane's sixteenths.
    setLane (t, lane4, pan, 0.8f, sixteenthTriplet, 5, forward);
    setLaneLayer (t, lane4, { 0, 1, 0.3f, 0.7f, 0.5f }, VALUE);
}

// Dub --------------------------------------------------------------------------

void dubStabShaper (Target& t)
{
    // Gate envelope with "aS" 0 for a short stab, plus "drift", "accent" and a filter envelope.
    set (t, { { "circuit", circuit::ladder }, { "cutoff", 0.36f }, { "res", 0.35f }, { "vca", 1 }, { "drive", 0.15f },
              { "fAmt", 0.32f }, { "fA", 0 }, { "fD", 0.42f }, { "aA", 0 }, { "aD", 0.45f }, { "aS", 0 },
              { "aR", 0.3f }, { "drift", 0.25f }, { "accent", 0.6f } });
    setLane (t, lane1, cutoff, 0.15f, sixteenth, 16, forward);
    setLaneParameter (t, lane1, "gate", 0.5f);
    // The value is 0.4 everywhere except steps 6, 10 and 14 (0.8, 0.2, 1). Those are three of the
    // four steps switched on below.
    setLaneLayer (t, lane1, { 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.8f, 0.4f, 0.4f, 0.4f, 0.2f, 0.4f, 0.4f, 0.4f, 1, 0.4f }, VALUE);
    // Velocities differ from 0.8 only on steps 6, 10 and 14 (0.6, 1, 0.7).
    setLaneLayer (t, lane1, { 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.6f, 0.8f, 0.8f, 0.8f, 1, 0.8f, 0.8f, 0.8f, 0.7f, 0.8f }, VELOCITY);
    // Only steps 2, 6, 10 and 14 are on.
    setStepsOn (t, "..x...x...x...x.");
}

void chordMemoryGate (Target& t)
{
    // Band-pass ladder with "aS" 0 and a slow filter envelope.
    set (t, { { "circuit", circuit::ladder }, { "typeA", mode::bandPass }, { "cutoff", 0.45f }, { "res", 0.3f },
              { "vca", 1 }, { "fAmt", 0.2f }, { "fD", 0.5f }, { "aA", 0 }, { "aD", 0.5f }, { "aS", 0 },
              { "aR", 0.35f }, { "drift", 0.3f } });
    setLane (t, lane1, cutoff, 0.2f, sixteenth, 16, forward);
    setLaneParameter (t, lane1, "gate", 0.6f);
    // "swing" 0.12 is set only in this program.
    setLaneParameter (t, lane1, "swing", 0.12f);
    setLaneLayer (t, lane1, { 0.5f, 0.5f, 0.5f, 0.2f, 0.5f, 0.5f, 0.9f, 0.5f, 0.5f, 0.5f, 0.3f, 0.5f, 0.5f, 0.7f, 0.5f, 0.1f }, VALUE);
    // Every step has chance 1 except the last (0.5), which is switched on in the string below.
    setLaneLayer (t, lane1, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.5f }, CHANCE);
    setLaneLayer (t, lane1, { 1, 0.5f, 0.5f, 0.6f, 0.5f, 0.5f, 0.9f, 0.5f, 0.5f, 0.5f, 0.7f, 0.5f, 0.5f, 0.8f, 0.5f, 0.4f }, VELOCITY);
    // Six steps on: 0, 3, 6, 10, 13 and 15.
    setStepsOn (t, "x..x..x...x..x.x");
}

void slowTide (Target& t)
{
    // LFO 1 has "lfoRate" 0, its slowest setting, with triangle shape and depth 0.4.
    set (t, { { "circuit", circuit::ladder }, { "cutoff", 0.4f }, { "res", 0.45f }, { "drift", 0.45f },
              { "lfoRate", 0 }, { "lfoDepth", 0.4f }, { "lfoShape", shape::triangle } });
    // LFO 1 goes to cutoff only, set before LFO 2's own values.
    setLfoDestinations (t, lfo1, { cutoff });
    set (t, { { "lfo2Rate", 0.11f }, { "lfo2Depth", 0.25f } });
    setLfoDestinations (t, lfo2, { pan });
    setLaneTriggers (t, filterEnvOff);
    // Three bar-long steps make a 12-beat resonance cycle, smoothed fully.
    setLane (t, lane1, resonance, 0.3f, bar, 3, forward);
    setLaneParameter (t, lane1, "smooth", 1);
    setLaneLayer (t, lane1, { 0, 1, 0.4f }, VALUE);
}

void echoChamberBand (Target& t)
{
    // Clean filter A into a high-pass filter B in series, 19 semitones below.
    set (t, { { "circuit", circuit::clean }, { "cutoff", 0.5f }, { "res", 0.4f }, { "bOn", on },
              { "typeB", mode::highPass }, { "resB", 0.4f }, { "spacing", -19 }, { "routing", routing::serial } });
    setLaneTriggers (t, filterEnvOff);
    setLane (t, lane1, cutoff, 0.45f, quarter, 8, forward);
    setLaneParameter (t, lane1, "smooth", 0.9f);
    setLaneLayer (t, lane1, { 0.2f, 0.7f, 0.4f, 1, 0, 0.6f, 0.3f, 0.8f }, VALUE);
    // Pan at half-note rate over three steps makes a six-beat cycle.
    setLane (t, lane4, pan, 0.35f, half, 3, forward);
    setLaneParameter (t, lane4, "smooth", 1);
    setLaneLayer (t, lane4, { 0, 1, 0.5f }, VALUE);
}

// Drums ------------------------------------------------------------------------

void drumPluck (Target& t)
{
    // "trigSrc" set to audio with "sens" 0.7, so triggers come from the input signal rather than
    // notes.
    set (t, { { "circuit", circuit::ladder }, { "cutoff", 0.3f }, { "res", 0.5f }, { "trigSrc", audioTrigger },
              { "sens", 0.7f }, { "fAmt", 0.55f }, { "fA", 0 }, { "fD", 0.3f } });
    // The lane has fourth argument 0 and no layers set, so it adds no cutoff movement.
    setLane (t, lane1, cutoff, 0, sixteenth, 16, forward);
}

void followTheKick (Target& t)
{
    // "follow" 0.7 on the scream circuit; there are no layers, so the sound comes from the follow
    // setting.
    set (t, { { "circuit", circuit::scream }, { "cutoff", 0.25f }, { "res", 0.6f }, { "follow", 0.7f },
              { "drive", 0.3f } });
    setLaneTriggers (t, filterEnvOff);
    // The fourth argument 0 leaves the cutoff to "follow".
    setLane (t, lane1, cutoff, 0, sixteenth, 16, forward);
}

void hatSculptor (Target& t)
{
    // A high-pass filter A shaped by the cutoff lane below.
    set (t, { { "circuit", circuit::clean }, { "typeA", mode::highPass }, { "cutoff", 0.3f }, { "res", 0.35f } });
    setLaneTriggers (t, filterEnvOff);
    setLane (t, lane1, cutoff, 0.55f, sixteenth, 16, forward);
    // Eight values for the 16-step lane.
    setLaneLayer (t, lane1, { 0, 0.8f, 0.3f, 1, 0, 0.6f, 0.9f, 0.4f }, VALUE);
    // Six pan steps against sixteen cutoff steps.
    setLane (t, lane4, pan, 0.4f, sixteenth, 6, forward);
    setLaneLayer (t, lane4, { 0.2f, 0.8f, 0.5f, 1, 0, 0.5f }, VALUE);
}

// Motion -----------------------------------------------------------------------

void stepPanner (Target& t)
{
    // An open clean filter, so the pan lane carries most of the movement.
    set (t, { { "circuit", circuit::clean }, { "cutoff", 0.8f }, { "res", 0.2f } });
    setLaneTriggers (t, filterEnvOff);
    setLane (t, lane1, cutoff, 0.2f, eighth, 8, forward);
    setLaneLayer (t, lane1, { 0.2f, 1, 0.5f, 0.8f, 0, 0.6f, 0.9f, 0.4f }, VALUE);
    // Pan at 0.9 over six eighth steps against eight cutoff steps.
    setLane (t, lane4, pan, 0.9f, eighth, 6, forward);
    setLaneLayer (t, lane4, { 0, 1, 0.25f, 0.75f, 0.5f, 1 }, VALUE);
}

void stereoSplitSweep (Target& t)
{
    // An octave (12 semitones) between filters split left and right, with LFO 1 moving the
    // spacing.
    set (t, { { "circuit", circuit::ladder }, { "cutoff", 0.4f }, { "res", 0.55f }, { "bOn", on }, { "resB", 0.55f },
              { "spacing", 12 }, { "routing", routing::splitLR }, { "lfoRate", 0.22f }, { "lfoDepth", 0.5f } });
    setLfoDestinations (t, lfo1, { spacing });
    set (t, { { "lfo2Rate", 0.11f }, { "lfo2Depth", 0.3f }, { "lfo2Shape", shape::sine } });
    // LFO 2 (sine, rate 0.11) moves resonance, while LFO 1 moves spacing.
    setLfoDestinations (t, lfo2, { resonance });
    setLaneTriggers (t, filterEnvOff);
    setLane (t, lane1, cutoff, 0.4f, quarter, 4, forward);
    setLaneParameter (t, lane1, "smooth", 1);
    setLaneLayer (t, lane1, { 0, 1, 0.3f, 0.7f }, VALUE);
}

void randomVoltage (Target& t)
{
    // LFO 1 is sample-and-hold on cutoff; the lane below has fourth argument 0, so the LFOs do all
    // the moving.
    set (t, { { "circuit", circuit::ladder }, { "cutoff", 0.38f }, { "res", 0.6f }, { "lfoRate", 0.78f },
              { "lfoDepth", 0.55f }, { "lfoShape", shape::sampleAndHold } });
    setLfoDestinations (t, lfo1, { cutoff });
    set (t, { { "lfo2Rate", 0.67f }, { "lfo2Depth", 0.6f }, { "lfo2Shape", shape::sampleAndHold } });
    // One LFO can target two destinations; here LFO 2 drives both pan and resonance.
    setLfoDestinations (t, lfo2, { pan, resonance });
    setLaneTriggers (t, filterEnvOff);
    setLane (t, lane1, cutoff, 0, sixteenth, 16, forward);
}
} // namespace programBuilders
