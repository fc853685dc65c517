#include "engine/EngineEnums.h"
#include "processor/FactoryPrograms.h"
#include "processor/OrluneProcessor.h"
#include "processor/ParameterLayout.h"
#include "processor/ProgramApplication.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

// What the plug-in plays, bit for bit: every factory program and a set of set-ups that
// reach every circuit, mode, routing, modulation source and transport case, rendered
// through processBlock as a host drives it and hashed over every output sample's bits.
// Work on the engine that only reorders its arithmetic (skipping idle sources, doing
// per step what was done per sample, running channels side by side) must keep every
// fingerprint; the table holds what the engine played before its loops were
// restructured for speed. A change meant to alter the sound updates the table in its
// own commit and says why; ORLUNE_PRINT_FINGERPRINTS=1 prints the table the build plays.
//
// The bits depend on how floats are evaluated and on the maths library: the table is
// that of x86-64 with SSE arithmetic (no fused multiply-add in our code) and glibc's
// libm on a processor with FMA, the platform CI builds on. Elsewhere the test is skipped.

namespace
{
constexpr double renderRate = 48000.0;
constexpr int renderLength = 120000; // 2.5 s
constexpr int blockSizes[] = { 512, 333, 128, 47, 256 };

// A host transport by block: playing from a position at a tempo, or stopped.
struct TransportStep
{
    bool playing;
    double ppq;
    double bpm;
};

using TransportPlan = std::function<TransportStep (int sampleIndex)>;

TransportStep playingAt120 (int sampleIndex)
{
    return { true, 2.0 * sampleIndex / renderRate, 120.0 };
}

// Steps of a few milliseconds, so lanes change several times within one chunk.
TransportStep playingAt400 (int sampleIndex)
{
    return { true, 400.0 / 60.0 * sampleIndex / renderRate, 400.0 };
}

// 133 BPM from a negative position; stopped from 1 s (the engine runs on by itself);
// from 1.6 s playing again after a jump to beat 8.7.
TransportStep stopsAndJumps (int sampleIndex)
{
    const double seconds = sampleIndex / renderRate;
    const double beatsPerSecond = 133.0 / 60.0;
    if (seconds < 1.0)
        return { true, -1.3 + seconds * beatsPerSecond, 133.0 };
    if (seconds < 1.6)
        return { false, 0.0, 133.0 };
    return { true, 8.7 + (seconds - 1.6) * beatsPerSecond, 133.0 };
}

class ScriptedPlayHead : public juce::AudioPlayHead
{
public:
    TransportStep step { true, 0.0, 120.0 };

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (step.bpm);
        info.setIsPlaying (step.playing);
        if (step.playing)
            info.setPpqPosition (step.ppq);
        return info;
    }
};

// Two saws a fifth apart under noise bursts on every eighth note at 120 BPM, so the
// hit detector and the follower have something to find; the same every render.
std::vector<float> makeInput (int channel)
{
    std::vector<float> x ((size_t) renderLength);
    std::minstd_rand noise (channel == 0 ? 11u : 23u);
    float p1 = 0.0f, p2 = channel * 0.25f;
    for (int i = 0; i < renderLength; ++i)
    {
        p1 += 110.0f / (float) renderRate;
        p2 += 165.0f / (float) renderRate;
        p1 -= (float) (int) p1;
        p2 -= (float) (int) p2;
        const int sinceHit = i % 12000;
        const float burst = sinceHit < 2400 ? 1.0f - (float) sinceHit / 2400.0f : 0.0f;
        const float n = (float) noise() / (float) std::minstd_rand::max() - 0.5f;
        x[(size_t) i] = 0.15f * (p1 - 0.5f) + 0.1f * (p2 - 0.5f) + 0.7f * burst * burst * n;
    }
    return x;
}

uint64_t fnv1a (uint64_t h, float v)
{
    uint32_t bits;
    std::memcpy (&bits, &v, sizeof (bits));
    for (int b = 0; b < 4; ++b)
    {
        h ^= (bits >> (8 * b)) & 0xFFu;
        h *= 0x100000001B3ull;
    }
    return h;
}

// Parameter changes a host makes before a block: those due within it.
using Automation = std::function<void (OrluneProcessor&, int blockStart, int blockLength)>;

// Renders the case and hashes its output; a note is held from 1.25 s to 1.75 s.
uint64_t renderFingerprint (const std::function<void (OrluneProcessor&)>& setUp, const TransportPlan& plan,
                            const Automation& automation)
{
    static const std::vector<float> inputL = makeInput (0), inputR = makeInput (1);

    OrluneProcessor processor;
    setUp (processor);
    ScriptedPlayHead playHead;
    processor.setPlayHead (&playHead);
    processor.setRateAndBufferSizeDetails (renderRate, 512);
    processor.prepareToPlay (renderRate, 512);

    const int noteOn = 60000, noteOff = 84000;
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    uint64_t hash = 0xCBF29CE484222325ull;

    for (int start = 0, b = 0; start < renderLength; ++b)
    {
        const int n = std::min (blockSizes[b % 5], renderLength - start);
        block.setSize (2, n, false, false, true);
        block.copyFrom (0, 0, inputL.data() + start, n);
        block.copyFrom (1, 0, inputR.data() + start, n);

        midi.clear();
        if (noteOn >= start && noteOn < start + n)
            midi.addEvent (juce::MidiMessage::noteOn (1, 57, 0.8f), noteOn - start);
        if (noteOff >= start && noteOff < start + n)
            midi.addEvent (juce::MidiMessage::noteOff (1, 57), noteOff - start);

        playHead.step = plan (start);
        if (automation)
            automation (processor, start, n);
        processor.processBlock (block, midi);

        for (int i = 0; i < n; ++i)
            hash = fnv1a (fnv1a (hash, block.getSample (0, i)), block.getSample (1, i));
        start += n;
    }

    processor.setPlayHead (nullptr);
    return hash;
}

void setPlain (OrluneProcessor& p, const juce::String& id, float value)
{
    setParameterFromPlainValue (p.parameters, id, value);
}

void writeLayer (OrluneProcessor& p, int lane, int layer, std::initializer_list<float> values)
{
    const std::vector<float> v (values);
    for (int i = 0; i < numSteps; ++i)
        p.pattern.lanes[lane].layers[layer][i].exchange (v[(size_t) i % v.size()]);
}

// Init on one circuit and routing: B off, or on in series, in parallel or split, with
// the modes of A and B apart, drive on, the resonance stepping and a sine on the cutoff.
void circuitAndRouting (OrluneProcessor& p, int circuit, int routing)
{
    p.applyPreset (0);
    setPlain (p, "circuit", (float) circuit);
    setPlain (p, "bOn", routing >= 0 ? 1.0f : 0.0f);
    setPlain (p, "routing", (float) std::max (routing, 0));
    setPlain (p, "typeA", (float) ((routing + 1) % 3));
    setPlain (p, "typeB", (float) ((routing + 2) % 3));
    setPlain (p, "spacing", -7.0f);
    setPlain (p, "resB", 0.7f);
    setPlain (p, "drive", 0.4f);
    setPlain (p, "lfoDepth", 0.3f);
    setPlain (p, "lfoRate", 0.6f);
    setPlain (p, laneParamID (1, "dest"), (float) ModDestination::resonance);
    setPlain (p, laneParamID (1, "depth"), 0.5f);
    setPlain (p, laneParamID (1, "rate"), 3.0f);
    writeLayer (p, 1, PatternLayer::value, { 0.0f, 1.0f, 0.4f, 0.8f });
}

// Every source at once, in their less common forms: ratchets, swing on triplets, the
// four directions, chance and cycle rules, free and synced LFOs of every shape on every
// destination, the quantiser on a scale, drift, the follower and audio hits.
void everySource (OrluneProcessor& p)
{
    p.applyPreset (0);
    setPlain (p, "circuit", (float) FilterCircuit::ladder);
    setPlain (p, "bOn", 1.0f);
    setPlain (p, "routing", (float) FilterRouting::serial);
    setPlain (p, "fAmt", -0.4f);
    setPlain (p, "vca", 0.8f);
    setPlain (p, "follow", 0.6f);
    setPlain (p, "trigSrc", (float) TriggerSource::both);
    setPlain (p, "drift", 0.7f);
    setPlain (p, "quant", (float) QuantizeMode::scale);
    setPlain (p, "key", 2.0f);
    setPlain (p, "scale", (float) ScaleKind::dorian);

    const int destinations[4] = { (int) ModDestination::cutoff, (int) ModDestination::spacing,
                                  (int) ModDestination::level, (int) ModDestination::pan };
    const int rates[4] = { 5, 4, 6, 3 };
    for (int lane = 0; lane < 4; ++lane)
    {
        setPlain (p, laneParamID (lane, "dest"), (float) destinations[lane]);
        setPlain (p, laneParamID (lane, "depth"), lane % 2 == 0 ? 0.6f : -0.5f);
        setPlain (p, laneParamID (lane, "rate"), (float) rates[lane]);
        setPlain (p, laneParamID (lane, "steps"), (float) (5 + 3 * lane));
        setPlain (p, laneParamID (lane, "dir"), (float) lane);
        setPlain (p, laneParamID (lane, "swing"), 0.15f * (float) lane);
        setPlain (p, laneParamID (lane, "smooth"), 0.2f * (float) lane);
        setPlain (p, laneParamID (lane, "gate"), lane == 3 ? 1.0f : 0.3f + 0.2f * (float) lane);
        setPlain (p, laneParamID (lane, "trigF"), lane < 2 ? 1.0f : 0.0f);
        setPlain (p, laneParamID (lane, "trigA"), lane > 0 ? 1.0f : 0.0f);
        writeLayer (p, lane, PatternLayer::value, { 0.1f, 0.9f, 0.45f, 0.7f, 0.0f, 1.0f, 0.3f });
        writeLayer (p, lane, PatternLayer::glide, { 0.0f, 0.0f, 0.8f });
        writeLayer (p, lane, PatternLayer::chance, { 1.0f, 0.5f, 1.0f, 0.8f, 0.2f });
        writeLayer (p, lane, PatternLayer::ratchet, { 0.0f, 1.0f, 0.34f, 0.0f, 0.67f });
        writeLayer (p, lane, PatternLayer::velocity, { 1.0f, 0.3f, 0.6f });
        writeLayer (p, lane, PatternLayer::cycle, { 0.0f, 0.0f, 0.23f, 0.0f, 1.0f, 0.56f });
    }
    p.pattern.lanes[2].stepOn[1].exchange (false);
    p.pattern.seed.exchange (977);

    for (int lfo = 0; lfo < 2; ++lfo)
    {
        setPlain (p, lfoParamID (lfo, "Depth"), lfo == 0 ? 0.7f : -0.45f);
        setPlain (p, lfoParamID (lfo, "Sync"), lfo == 0 ? 0.0f : 1.0f);
        setPlain (p, lfoParamID (lfo, "Rate"), lfo == 0 ? 0.55f : 0.62f);
        setPlain (p, lfoParamID (lfo, "Shape"), lfo == 0 ? (float) LfoShape::sampleAndHold : (float) LfoShape::triangle);
        for (int d = 0; d < numModDestinations; ++d)
            setPlain (p, lfoDestParamID (lfo, d), (d + lfo) % 2 == 0 ? 1.0f : 0.0f);
    }
}

// Init on a circuit with its sources and routes changed while it plays: an LFO and a
// lane leaving depth 0, the mix, the output level and the cutoff moving, filter B
// coming in serial, then parallel, then split, and going again; at the end the
// circuit changes to the next one.
void automateEverything (OrluneProcessor& p, int circuit, int blockStart, int blockLength)
{
    struct Change
    {
        double seconds;
        const char* id;
        float value;
    };
    static const Change changes[] = {
        { 0.3, "lfoDepth", 0.6f },  { 0.45, "l3_depth", 0.5f }, { 0.6, "mix", 0.6f },     { 0.75, "out", -6.0f },
        { 0.9, "cutoff", 0.8f },    { 1.0, "bOn", 1.0f },       { 1.2, "resB", 0.8f },    { 1.35, "routing", 1.0f },
        { 1.55, "typeB", 2.0f },    { 1.7, "routing", 2.0f },   { 1.85, "drive", 0.3f },  { 2.0, "bOn", 0.0f },
        { 2.1, "lfoDepth", 0.0f },  { 2.2, "mix", 1.0f },
    };

    const int blockEnd = blockStart + blockLength;
    for (const auto& change : changes)
    {
        const int at = (int) (change.seconds * renderRate);
        if (at >= blockStart && at < blockEnd)
            setPlain (p, change.id, change.value);
    }

    const int circuitChange = (int) (2.3 * renderRate);
    if (circuitChange >= blockStart && circuitChange < blockEnd)
        setPlain (p, "circuit", (float) ((circuit + 1) % numCircuits));
}

struct RenderCase
{
    std::string name;
    std::function<void (OrluneProcessor&)> setUp;
    TransportPlan plan;
    Automation automation;
};

std::vector<RenderCase> renderCases()
{
    std::vector<RenderCase> cases;

    for (int index = 0; index < numFactoryPrograms; ++index)
    {
        char name[8];
        std::snprintf (name, sizeof (name), "P%02d_", index);
        cases.push_back ({ name + juce::String (factoryPrograms()[index].name).retainCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").toStdString(),
                           [index] (OrluneProcessor& p) { p.applyPreset (index); }, playingAt120, {} });
    }

    const char* routingNames[4] = { "BOff", "Serial", "Parallel", "Split" };
    for (int circuit = 0; circuit < numCircuits; ++circuit)
    {
        for (int routing = -1; routing < 3; ++routing)
            cases.push_back ({ circuitNames()[circuit].toStdString() + routingNames[routing + 1],
                               [circuit, routing] (OrluneProcessor& p) { circuitAndRouting (p, circuit, routing); },
                               playingAt120, {} });

        // Filter A alone in its other two modes.
        for (const auto& [mode, modeName] : { std::pair { 1, "BandPass" }, std::pair { 2, "HighPass" } })
            cases.push_back ({ circuitNames()[circuit].toStdString() + "BOff" + modeName,
                               [circuit, mode = mode] (OrluneProcessor& p)
                               {
                                   circuitAndRouting (p, circuit, -1);
                                   setPlain (p, "typeA", (float) mode);
                               },
                               playingAt120, {} });
    }

    for (int circuit = 0; circuit < numCircuits; ++circuit)
        cases.push_back ({ circuitNames()[circuit].toStdString() + "Automated",
                           [circuit] (OrluneProcessor& p)
                           {
                               p.applyPreset (0);
                               setPlain (p, "circuit", (float) circuit);
                           },
                           playingAt120,
                           [circuit] (OrluneProcessor& p, int start, int length) { automateEverything (p, circuit, start, length); } });

    cases.push_back ({ "EverySource", everySource, playingAt120, {} });
    cases.push_back ({ "EverySourceAt400Bpm", everySource, playingAt400, {} });
    cases.push_back ({ "EverySourceStopsAndJumps", everySource, stopsAndJumps, {} });
    cases.push_back ({ "InitStopsAndJumps", [] (OrluneProcessor& p) { p.applyPreset (0); }, stopsAndJumps, {} });
    return cases;
}

const std::map<std::string, uint64_t> expectedFingerprints = {
    { "P00_Init", 0xC3BB40FA730A7751ull },
    { "P01_SixteenthGate", 0x35A6C8877C3E6C89ull },
    { "P02_TranceGate", 0x7EBFD9AE46E1B7A9ull },
    { "P03_DottedChop", 0x6CE3193C7AC04E0Bull },
    { "P04_RatchetGate", 0xCDC6485C64D906F4ull },
    { "P05_SoftTremolo", 0x4CCB561F1C12DBA8ull },
    { "P06_QuarterPump", 0x85AA069596F611C9ull },
    { "P07_SteppedLowpass", 0x54330B8559B85830ull },
    { "P08_RisingSixteen", 0xB0C79C9F6BDE47E5ull },
    { "P09_PluckSequence", 0xF17DD7F025ED9B23ull },
    { "P10_SlidingPeaks", 0x1076074279EF5F3Full },
    { "P11_ScreamSequence", 0xE64AEF9A021A0FF6ull },
    { "P12_LoFiStepper", 0xB1B3FEDAC89051A3ull },
    { "P13_AcidLine", 0xFBD5BAD81EA00F28ull },
    { "P14_SquelchRun", 0xC4E95389CBA7162Bull },
    { "P15_SlowAcid", 0xD640850D4EE952F2ull },
    { "P16_RingingMinor", 0xF3583BB6E658DD64ull },
    { "P17_CombArp", 0x6E808DD58320497Dull },
    { "P18_FifthsMachine", 0xD82B132B3DE1D93Bull },
    { "P19_PentatonicWander", 0x952D15A308800CB1ull },
    { "P20_MetalPipes", 0xD4F169D1199B1436ull },
    { "P21_TalkBox", 0x23C6D16BFAC2BB3Aull },
    { "P22_RobotChoir", 0xE6097BAE5AAC8FF1ull },
    { "P23_VowelGate", 0xF943D116475CE7B2ull },
    { "P24_FiveAgainstFour", 0x04A7262BB6539FE6ull },
    { "P25_EvolvingEights", 0x312BF8A4EB7E9D72ull },
    { "P26_BrokenClock", 0x7D6FFFBB0CC90F67ull },
    { "P27_DubStabShaper", 0x5D0251EADEF26F06ull },
    { "P28_ChordMemoryGate", 0x407C1843D0F8A8B6ull },
    { "P29_SlowTide", 0xC0D37F6F3BBF5E40ull },
    { "P30_EchoChamberBand", 0xAC410EC9B55DD285ull },
    { "P31_DrumPluck", 0x50524FD77B8271E0ull },
    { "P32_FollowTheKick", 0x6B2AAFBEFFB47680ull },
    { "P33_HatSculptor", 0x0B1D11D692AFB7C4ull },
    { "P34_StepPanner", 0x48A95D06BB06DB3Dull },
    { "P35_StereoSplitSweep", 0x4F1D21B2FA4C8A92ull },
    { "P36_RandomVoltage", 0x4BCB49FC6B84E7DAull },
    { "CleanBOff", 0x6E78FE51DFCD450Eull },
    { "CleanSerial", 0x76DA5BC59FBA97CBull },
    { "CleanParallel", 0x44F61EB6D4AD0B1Aull },
    { "CleanSplit", 0x8066CFC4DE41C43Aull },
    { "CleanBOffBandPass", 0x7E09E8CB4EE1D464ull },
    { "CleanBOffHighPass", 0x1B9A3526A1AFBD0Aull },
    { "LadderBOff", 0x4765019349FE6CA6ull },
    { "LadderSerial", 0xCB3A151E03025C23ull },
    { "LadderParallel", 0x278C2BFF8E0D7573ull },
    { "LadderSplit", 0xC25C7AB51F12345Dull },
    { "LadderBOffBandPass", 0x5BC63530C96DD404ull },
    { "LadderBOffHighPass", 0xEBAE2E4DA573A217ull },
    { "AcidBOff", 0xB49FBA5B8D41864Dull },
    { "AcidSerial", 0x85DCDA76FBBA3348ull },
    { "AcidParallel", 0x795C129CF4FDFB77ull },
    { "AcidSplit", 0x1A6FB1BD0443B7E3ull },
    { "AcidBOffBandPass", 0x211ABB242224DDEBull },
    { "AcidBOffHighPass", 0xA99AEC3322D827FBull },
    { "ScreamBOff", 0xE4F629A1C13F69E7ull },
    { "ScreamSerial", 0xAD61202AAD521484ull },
    { "ScreamParallel", 0x6685B49975A754BBull },
    { "ScreamSplit", 0x2A699BFE4EEAC59Dull },
    { "ScreamBOffBandPass", 0x6C75984E7C278CBEull },
    { "ScreamBOffHighPass", 0xC358873B5A886317ull },
    { "CombBOff", 0x75D987B283E52470ull },
    { "CombSerial", 0x3639B1F633BA87B3ull },
    { "CombParallel", 0x8A6EE0E0D926186Aull },
    { "CombSplit", 0x6DA2C7EE6765A846ull },
    { "CombBOffBandPass", 0xAA6F0CA1EA3A6E71ull },
    { "CombBOffHighPass", 0x47B17BE6365FB1A1ull },
    { "VowelBOff", 0xCCD91BD52CC335FBull },
    { "VowelSerial", 0x2ABCC81B55A214A8ull },
    { "VowelParallel", 0x41ED066FEDBA3B46ull },
    { "VowelSplit", 0x917DC8CF2672FFE6ull },
    { "VowelBOffBandPass", 0x1C79A9D53CB2832Eull },
    { "VowelBOffHighPass", 0x6B6E1F044FEB9344ull },
    { "CleanAutomated", 0x03142C0ACD9D43AEull },
    { "LadderAutomated", 0xC1CB202D524E5FE3ull },
    { "AcidAutomated", 0xF018B59717B39A9Cull },
    { "ScreamAutomated", 0x6B03988F32D6BEC2ull },
    { "CombAutomated", 0x19FFDA2AF3EC02C2ull },
    { "VowelAutomated", 0x15214CDC9D0A5451ull },
    { "EverySource", 0xAB32F8C8D85891AFull },
    { "EverySourceAt400Bpm", 0x6736A33EE8F591FCull },
    { "EverySourceStopsAndJumps", 0x7D755802F57D6F5Bull },
    { "InitStopsAndJumps", 0x4C04B3F15AC1E3D2ull },
};

void PrintTo (const RenderCase& c, std::ostream* os)
{
    *os << c.name;
}

class RenderFingerprint : public testing::TestWithParam<RenderCase>
{
};

TEST_P (RenderFingerprint, PlaysBitForBitAsTheTableHolds)
{
#if ! defined(__x86_64__) || ! defined(__GLIBC__) || defined(__FMA__)
    GTEST_SKIP() << "the fingerprints are those of x86-64 without FMA on glibc";
#else
    // glibc picks its exp2f and sinf by the processor at run time; the table was taken
    // with the FMA versions, which may round a last bit differently from the others.
    if (! __builtin_cpu_supports ("fma"))
        GTEST_SKIP() << "the fingerprints were taken with glibc's FMA maths on a processor that has FMA";
#endif
    const auto& c = GetParam();
    const uint64_t hash = renderFingerprint (c.setUp, c.plan, c.automation);

    if (std::getenv ("ORLUNE_PRINT_FINGERPRINTS") != nullptr)
        std::printf ("    { \"%s\", 0x%016llXull },\n", c.name.c_str(), (unsigned long long) hash);

    const auto expected = expectedFingerprints.find (c.name);
    ASSERT_NE (expected, expectedFingerprints.end()) << c.name << " has no fingerprint in the table";
    EXPECT_EQ (hash, expected->second) << c.name << " no longer plays as it did";
}

INSTANTIATE_TEST_SUITE_P (ProgramsAndSetUps, RenderFingerprint, testing::ValuesIn (renderCases()),
                          [] (const testing::TestParamInfo<RenderCase>& info) { return info.param.name; });
} // namespace
