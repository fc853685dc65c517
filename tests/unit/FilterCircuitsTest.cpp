#include "engine/AudioEngine.h"
#include "engine/FilterCircuits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

// The circuits driven directly at the oversampled rate, one instance, with the
// coefficients the engine computes for a cutoff note.

namespace
{
constexpr double pi = juce::MathConstants<double>::pi;

enum Circuit : int { clean, ladder, acid, scream, comb, vowel };
enum Mode : int { lp, bp, hp };

float noteForHz (double hz)
{
    return (float) (69.0 + 12.0 * std::log2 (hz / 440.0));
}

// One prepared filter instance with fixed coefficients.
struct CircuitRig
{
    AudioEngine engine;
    EngineParams params;
    FilterCoeffs coef;
    int circuit, type;

    CircuitRig (double hostRate, int circuitIndex, int mode, float note, float resonance)
        : circuit (circuitIndex), type (mode)
    {
        engine.prepare (hostRate);
        params.circuit = circuit;
        engine.computeFilterCoeffs (coef, note, resonance, type, params);
    }

    double rate() const { return engine.oversampledRate; }
    FilterState& state() { return engine.filterStateForTesting (0); }
    float tick (float x) { return filterTick (state(), x, circuit, type, coef); }

    // Gain in dB at hz from a steady sine: settle, then correlate whole cycles
    // with the input's frequency, so DC and harmonics of the saturators drop out.
    double gainDb (double hz, double amplitude = 0.02)
    {
        clearFilterState (state());
        const double w = 2.0 * pi * hz / rate();
        const int settle = (int) (0.5 * rate());
        const int cycles = std::max (1, (int) std::round (0.25 * hz));
        const int measure = (int) std::round (cycles * rate() / hz);
        std::complex<double> acc;
        for (int n = 0; n < settle + measure; ++n)
        {
            const double y = tick ((float) (amplitude * std::sin (w * n)));
            if (n >= settle)
                acc += y * std::exp (std::complex<double> (0.0, -w * n));
        }
        return 20.0 * std::log10 (2.0 * std::abs (acc) / measure / amplitude);
    }
};

float hzFromG (float g, double rate)
{
    return (float) (std::atan ((double) g) * rate / pi);
}
} // namespace

namespace
{
constexpr double noFloor = -400.0;

struct ResponseCase
{
    int circuit, mode;
    float resonance;
    double hz, minDb, maxDb;
};

// Cutoff 1 kHz, small input so the saturators stay nearly linear. Theoretical
// anchors: the Clean state-variable filter is -6.02 dB at its cutoff (damping 2)
// and 17.6 dB at resonance 0.9, and its pass bands at resonance 0.45 sit at the
// make-up 1 / (1 + 2 x 0.45^2), -2.95 dB, plus 0.14 dB of the response; the
// Ladder at resonance 0 runs at 1.11 kHz, four stages of -2.57 dB each at 1 kHz;
// the Scream drives its input by 1.4 x 0.8.
const ResponseCase responseCases[] = {
    { clean, lp, 0.0f, 125.0, -0.5, 0.5 },
    { clean, lp, 0.0f, 1000.0, -6.5, -5.5 },
    { clean, lp, 0.0f, 8000.0, noFloor, -30.0 },
    { clean, bp, 0.0f, 125.0, noFloor, -15.0 },
    { clean, bp, 0.0f, 1000.0, -6.5, -5.5 },
    { clean, bp, 0.0f, 8000.0, noFloor, -15.0 },
    { clean, hp, 0.0f, 125.0, noFloor, -30.0 },
    { clean, hp, 0.0f, 8000.0, -0.5, 0.5 },
    { clean, lp, 0.45f, 125.0, -3.1, -2.5 },
    { clean, hp, 0.45f, 8000.0, -3.1, -2.5 },
    { clean, lp, 0.9f, 1000.0, 16.5, 18.5 },
    { clean, bp, 0.9f, 1000.0, 16.5, 18.5 },
    { clean, hp, 0.9f, 1000.0, 16.5, 18.5 },

    { ladder, lp, 0.0f, 125.0, -1.0, 0.5 },
    { ladder, lp, 0.0f, 1000.0, -11.0, -9.5 },
    { ladder, lp, 0.0f, 8000.0, noFloor, -50.0 },
    { ladder, bp, 0.0f, 125.0, noFloor, -20.0 },
    { ladder, bp, 0.0f, 1000.0, -1.5, 1.0 },
    { ladder, bp, 0.0f, 8000.0, noFloor, -20.0 },
    { ladder, hp, 0.0f, 125.0, noFloor, -50.0 },
    { ladder, hp, 0.0f, 8000.0, -1.0, 0.5 },
    { ladder, lp, 0.9f, 1000.0, 12.0, 20.0 },
    { ladder, bp, 0.9f, 1000.0, 20.0, 32.0 },
    { ladder, hp, 0.9f, 1000.0, 12.0, 20.0 },

    { acid, lp, 0.0f, 125.0, 0.0, 2.5 },
    { acid, lp, 0.0f, 8000.0, noFloor, -50.0 },
    { acid, bp, 0.0f, 125.0, noFloor, -15.0 },
    { acid, bp, 0.0f, 1000.0, 0.0, 4.0 },
    { acid, bp, 0.0f, 8000.0, noFloor, -15.0 },
    { acid, hp, 0.0f, 125.0, noFloor, -15.0 },
    { acid, hp, 0.0f, 8000.0, -1.5, 1.0 },
    { acid, lp, 0.9f, 1000.0, 10.0, 18.0 },
    { acid, bp, 0.9f, 1000.0, 20.0, 32.0 },
    { acid, hp, 0.9f, 1000.0, 15.0, 27.0 },

    { scream, lp, 0.0f, 125.0, 0.5, 1.5 },
    { scream, lp, 0.0f, 1000.0, -5.5, -4.5 },
    { scream, lp, 0.0f, 8000.0, noFloor, -30.0 },
    { scream, bp, 0.0f, 125.0, noFloor, -12.0 },
    { scream, bp, 0.0f, 1000.0, -4.5, -3.5 },
    { scream, bp, 0.0f, 8000.0, noFloor, -12.0 },
    { scream, hp, 0.0f, 125.0, noFloor, -30.0 },
    { scream, hp, 0.0f, 8000.0, 0.5, 1.5 },
    { scream, lp, 0.9f, 1000.0, 6.0, 12.0 },
    { scream, bp, 0.9f, 1000.0, 7.0, 13.0 },
    { scream, hp, 0.9f, 1000.0, 6.0, 12.0 },
};
} // namespace

TEST (FilterResponse, SteadySinesAtCutoffOneKilohertz)
{
    for (double rate : { 44100.0, 48000.0 })
        for (const auto& rc : responseCases)
        {
            CircuitRig rig (rate, rc.circuit, rc.mode, noteForHz (1000.0), rc.resonance);
            const double db = rig.gainDb (rc.hz);
            EXPECT_GE (db, rc.minDb) << "circuit " << rc.circuit << " mode " << rc.mode << " res " << rc.resonance
                                     << " at " << rc.hz << " Hz, rate " << rate;
            EXPECT_LE (db, rc.maxDb) << "circuit " << rc.circuit << " mode " << rc.mode << " res " << rc.resonance
                                     << " at " << rc.hz << " Hz, rate " << rate;
        }
}

TEST (FilterCutoff, NoteRangeMapsTo16HzAndTheTopLimit)
{
    struct Case { double rate; float note; double hz; };
    const Case cases[] = {
        { 44100.0, 4.0f, 16.0 },       // about 10.3 Hz raised to the floor
        { 48000.0, -20.0f, 16.0 },
        { 44100.0, 138.0f, 20727.0 },  // 0.47 x rate
        { 48000.0, 138.0f, 21500.0 },  // absolute ceiling
        { 96000.0, 138.0f, 21500.0 },
        { 48000.0, 69.0f, 440.0 },
    };
    for (const auto& c : cases)
    {
        CircuitRig rig (c.rate, clean, lp, c.note, 0.0f);
        EXPECT_NEAR (hzFromG (rig.coef.g, rig.rate()), c.hz, c.hz * 2.0e-5) << "note " << c.note << " at " << c.rate;
    }
}

TEST (FilterCutoff, LadderRaisesItsCutoffAtLowResonanceOnly)
{
    const float note = noteForHz (1000.0);
    struct Case { float resonance; double factor; };
    const Case cases[] = { { 0.0f, 1.0 / 0.9 }, { 0.5f, 1.0 / 0.9 }, { 0.8f, 1.0 / (1.0 - (4.0 - 3.28) * 0.065) }, { 0.976f, 1.0 }, { 1.0f, 1.0 } };
    for (const auto& c : cases)
    {
        CircuitRig rig (48000.0, ladder, lp, note, c.resonance);
        EXPECT_NEAR (hzFromG (rig.coef.g, rig.rate()) / 1000.0, c.factor, 2.0e-4) << "resonance " << c.resonance;
    }

    // The raised cutoff still stops at the top limit.
    CircuitRig top (44100.0, ladder, lp, 138.0f, 0.0f);
    EXPECT_NEAR (hzFromG (top.coef.g, top.rate()), 20727.0, 0.5);
}

TEST (FilterCutoff, AcidRunsAtEightyFivePercent)
{
    CircuitRig rig (48000.0, acid, lp, 69.0f, 0.5f);
    EXPECT_NEAR (hzFromG (rig.coef.g, rig.rate()), 374.0, 0.05);
}

namespace
{
std::vector<float> impulseResponse (CircuitRig& rig, int length, float impulse = 0.1f)
{
    std::vector<float> y ((size_t) length);
    for (int n = 0; n < length; ++n)
        y[(size_t) n] = rig.tick (n == 0 ? impulse : 0.0f);
    return y;
}

// |DFT| of a response at one frequency (Goertzel).
double magnitudeAt (const std::vector<float>& y, double hz, double rate)
{
    const double w = 2.0 * pi * hz / rate, coef = 2.0 * std::cos (w);
    double s1 = 0.0, s2 = 0.0;
    for (float v : y)
    {
        const double s0 = v + coef * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return std::sqrt (s1 * s1 + s2 * s2 - coef * s1 * s2);
}

// The strongest frequency of a response within +-5 % of hz, in 0.02 % steps.
double peakNear (const std::vector<float>& y, double hz, double rate)
{
    double best = hz, bestMagnitude = 0.0;
    for (double ratio = 0.95; ratio <= 1.05; ratio += 0.0002)
        if (const double m = magnitudeAt (y, hz * ratio, rate); m > bestMagnitude)
        {
            bestMagnitude = m;
            best = hz * ratio;
        }
    return best;
}
} // namespace

TEST (CombCircuit, LoopPitchSitsAtTheCutoffNote)
{
    // High-pass runs the loop for twice the frequency with inverted feedback: it
    // peaks at the cutoff and its odd harmonics and cancels the octave, where the
    // other modes peak again. Band-pass takes the loop through its 60 Hz DC
    // tracker, whose phase lead tunes it about 2 % sharp at 440 Hz.
    struct Case { double rate; double hz; int mode; double tolerance; };
    const Case cases[] = {
        { 44100.0, 110.0, lp, 0.002 }, { 44100.0, 220.0, lp, 0.002 }, { 48000.0, 440.0, lp, 0.002 },
        { 48000.0, 880.0, lp, 0.002 }, { 48000.0, 440.0, bp, 0.03 }, { 44100.0, 220.0, hp, 0.002 },
        { 48000.0, 440.0, hp, 0.002 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.hz << " Hz mode " << c.mode << " at " << c.rate);
        CircuitRig rig (c.rate, comb, c.mode, noteForHz (c.hz), 0.9f);
        const auto y = impulseResponse (rig, 32768);
        EXPECT_NEAR (peakNear (y, c.hz, rig.rate()), c.hz, c.hz * c.tolerance);

        const double octaveDb = 20.0 * std::log10 (magnitudeAt (y, 2.0 * c.hz, rig.rate()) / magnitudeAt (y, c.hz, rig.rate()));
        if (c.mode == hp)
            EXPECT_LT (octaveDb, -20.0);
        else
            EXPECT_GT (octaveDb, -6.0);
    }
}

TEST (CombCircuit, DelayIsHeldBetweenThreeSamplesAndTheLineLength)
{
    auto responseWithDelay = [] (float delay)
    {
        CircuitRig rig (48000.0, comb, lp, 60.0f, 0.9f);
        rig.coef.combDelay = delay;
        return impulseResponse (rig, 20000);
    };

    const auto atThree = responseWithDelay (3.0f);
    EXPECT_EQ (atThree[1], 0.0f);
    EXPECT_EQ (atThree[2], 0.0f);
    EXPECT_NE (atThree[3], 0.0f) << "first echo three samples after the impulse";
    for (float shorter : { 2.99f, 1.0f, 0.0f, -50.0f })
        EXPECT_EQ (responseWithDelay (shorter), atThree) << "delay " << shorter;

    // 96 kHz oversampled needs a line of 8192; the longest delay is 8191 - 4.
    const auto atMax = responseWithDelay (8187.0f);
    EXPECT_NE (atMax[8187], 0.0f);
    EXPECT_EQ (responseWithDelay (1.0e6f), atMax);
}

TEST (VowelCircuit, PositionRunsThroughTheFormantRows)
{
    float freqs[3], gains[3];

    // At or below the first row: row 0 exactly.
    for (float position : { 0.0f, -0.5f })
    {
        vowelFormants (position, 1.0f, freqs, gains);
        EXPECT_EQ (freqs[0], 300.0f);
        EXPECT_EQ (freqs[1], 870.0f);
        EXPECT_EQ (freqs[2], 2240.0f);
        EXPECT_EQ (gains[1], 0.35f);
        EXPECT_EQ (gains[2], 0.12f);
    }

    // Between rows 1 and 2, the scale moving the frequencies but not the gains.
    vowelFormants (0.375f, 0.8f, freqs, gains);
    EXPECT_FLOAT_EQ (freqs[0], 650.0f * 0.8f);
    EXPECT_FLOAT_EQ (freqs[1], 965.0f * 0.8f);
    EXPECT_FLOAT_EQ (gains[1], 0.525f);

    // At and beyond the end: just short of row 4, never row 4 itself.
    for (float position : { 1.0f, 3.0f })
    {
        vowelFormants (position, 1.0f, freqs, gains);
        EXPECT_NEAR (freqs[1], 1840.0f + 450.0f * 0.9999f, 0.01f);
        EXPECT_LT (freqs[1], 2290.0f);
        EXPECT_NEAR (gains[1], 0.42f - 0.12f * 0.9999f, 1.0e-6f);
        EXPECT_NE (gains[1], 0.3f);
    }
}

TEST (VowelCircuit, NotesMapOntoPositions)
{
    auto coeffsFor = [] (float note)
    {
        CircuitRig rig (48000.0, vowel, bp, note, 0.5f);
        return rig.coef;
    };

    const auto at36 = coeffsFor (36.0f);
    for (float lower : { 20.0f, 4.0f })
    {
        const auto c = coeffsFor (lower);
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_EQ (c.formantG[k], at36.formantG[k]) << "note " << lower;
            EXPECT_EQ (c.formantGain[k], at36.formantGain[k]) << "note " << lower;
        }
    }
    EXPECT_EQ (at36.formantGain[1], 0.35f);

    const auto at108 = coeffsFor (108.0f), at138 = coeffsFor (138.0f);
    EXPECT_EQ (at108.formantGain[1], at138.formantGain[1]);
    EXPECT_NEAR (at108.formantGain[1], 0.42f - 0.12f * 0.9999f, 1.0e-6f);
    EXPECT_NE (at108.formantGain[1], 0.3f);
}

TEST (VowelCircuit, FormantPeaksSitWhereTheTableSays)
{
    // Note 72 is the middle row: 730, 1090 and 2440 Hz with gains 1, 0.6 and 0.22.
    // At resonance 1 the damping is 1/30, so each band peaks at 30 x its gain x
    // the output factor 1.1/30 + 0.45.
    const double rowHz[3] = { 730.0, 1090.0, 2440.0 };
    const double rowGain[3] = { 1.0, 0.6, 0.22 };
    const double outputFactor = 1.1 / 30.0 + 0.45;

    struct ModeCase { int mode; double scale; };
    for (const auto mc : { ModeCase { lp, 0.8 }, ModeCase { bp, 1.0 }, ModeCase { hp, 1.25 } })
        for (int k = 0; k < 3; ++k)
        {
            SCOPED_TRACE (testing::Message() << "mode " << mc.mode << " formant " << k);
            CircuitRig rig (44100.0, vowel, mc.mode, 72.0f, 1.0f);
            const double peak = rowHz[k] * mc.scale;
            const double atPeak = rig.gainDb (peak);
            EXPECT_GT (atPeak, rig.gainDb (peak * 0.97) + 3.0);
            EXPECT_GT (atPeak, rig.gainDb (peak * 1.03) + 3.0);
            EXPECT_NEAR (atPeak, 20.0 * std::log10 (30.0 * rowGain[k] * outputFactor), 1.5);
        }
}

TEST (FilterStability, EveryCircuitStaysFiniteAndBoundedAtFullResonanceAndDrive)
{
    // Full drive multiplies the input by 8 before the filter; feed that level to
    // every circuit for two seconds of noise and of a square wave.
    constexpr float inputGain = 8.0f;
    const char* const names[] = { "Clean", "Ladder", "Acid", "Scream", "Comb", "Vowel" };

    for (int circuit = 0; circuit < 6; ++circuit)
        for (int mode = 0; mode < 3; ++mode)
            for (float note : { 16.0f, 69.0f, 110.0f, 138.0f })
                for (bool noise : { true, false })
                {
                    SCOPED_TRACE (testing::Message() << names[circuit] << " mode " << mode << " note " << note
                                                     << (noise ? " noise" : " square"));
                    CircuitRig rig (48000.0, circuit, mode, note, 1.0f);
                    juce::Random random (circuit * 100 + mode * 10 + (int) note);
                    const int length = (int) (2.0 * rig.rate());
                    const int squareHalfPeriod = (int) (rig.rate() / 110.0 / 2.0);
                    float peak = 0.0f;
                    bool screamInside = true;

                    for (int n = 0; n < length; ++n)
                    {
                        const float s = noise ? random.nextFloat() * 2.0f - 1.0f : ((n / squareHalfPeriod) % 2 == 0 ? 1.0f : -1.0f);
                        const float y = rig.tick (inputGain * s);
                        if (! std::isfinite (y))
                        {
                            ADD_FAILURE() << "non-finite output at sample " << n;
                            break;
                        }
                        peak = std::max (peak, std::abs (y));
                        if (circuit == scream)
                            for (int k : { 0, 1 })
                                screamInside = screamInside && std::abs (rig.state().state[k]) <= 8.0f;
                    }

                    EXPECT_LT (peak, 100.0f);
                    for (float v : rig.state().state)
                        EXPECT_TRUE (std::isfinite (v));
                    EXPECT_TRUE (screamInside);
                }
}

TEST (AcidCircuit, SilenceStaysExactlySilent)
{
    for (int mode = 0; mode < 3; ++mode)
    {
        CircuitRig rig (44100.0, acid, mode, 80.0f, 1.0f);
        for (int n = 0; n < 2000; ++n)
            ASSERT_EQ (rig.tick (0.0f), 0.0f) << "mode " << mode << " sample " << n;
        for (float v : rig.state().state)
            EXPECT_EQ (v, 0.0f);
    }
}
