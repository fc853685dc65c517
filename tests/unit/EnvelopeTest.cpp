/*
 * Checks AudioEngine's filter and amp envelopes through EngineRig against closed-form expectations
 * for coefficients, stage changes and levels. stageCoef gives the one-pole coefficient expected
 * for a stage time. The knob-to-seconds laws are written inline: 0.0005·4000^knob for attack and
 * 0.005·1200^knob for decay and release. Most tests first settle into a stage with large blocks,
 * then clear the records and render one sample per block, so record i holds the state after sample
 * i + 1.
 */
#include "unit/EngineRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The per-sample coefficient a stage time in seconds should give.
double stageCoef (double seconds, double sampleRate)
{
    // The time constant is a third of the stage time, floored at 0.2 ms. For example, 0.5 s at 48
    // kHz gives 7920 samples and a ≈ 1.26e-4, while any stage under about 0.6 ms gets the floor's
    // 9.6 samples.
    return 1.0 - std::exp (-1.0 / (std::max (seconds * 0.33, 0.0002) * sampleRate));
}

// Returns the index of the first record at or after from that is in the given stage, or -1 if
// there is none.
int firstStage (const std::vector<EnvelopeState>& states, int stage, size_t from = 0)
{
    for (size_t i = from; i < states.size(); ++i)
        if (states[i].stage == stage)
            return (int) i;
    return -1;
}
} // namespace

TEST (Envelope, AttackReachesFullLevelWhenTheRemainderFallsToOneFifth)
{
    for (float attack : { 0.0f, 0.3f, 0.6f })
    {
        SCOPED_TRACE (attack);
        EngineRig rig;
        rig.params.filterAttack = attack;
        // Knob 0 gives 0.5 ms, whose third falls under the floor, so the first pass checks the
        // floored coefficient: a ≈ 0.0989 and expected = ceil(ln 0.2 / ln 0.9011) = 16.
        const double a = stageCoef (0.0005 * std::pow (4000.0, (double) attack), 48000.0);
        // From 0 the level after k samples is 1.25 (1 - (1 - a)^k): it reaches 1 once (1 - a)^k <= 0.2.
        const int expected = (int) std::ceil (std::log (0.2) / std::log (1.0 - a));

        rig.renderPerSample (expected + 50, { EngineRig::noteOn (0) });

        EXPECT_NEAR (rig.filterStates[0].attackCoef, a, a * 1.0e-4);
        // Record i is the state after i + 1 samples, so reaching full level on sample k first
        // shows decay at index k - 1; the tolerance of 1 absorbs rounding at the threshold.
        EXPECT_NEAR (firstStage (rig.filterStates, EnvelopeStage::decay), expected - 1, 1);
        const int mid = expected / 2;
        EXPECT_NEAR (rig.filterStates[(size_t) mid].level, 1.25 * (1.0 - std::pow (1.0 - a, mid + 1)), 1.0e-3);
    }
}

TEST (Envelope, DecayHoldsSustainUntilReleaseWhichEndsAtZero)
{
    EngineRig rig;
    rig.params.ampAttack = 0.0f;
    rig.params.ampDecay = 0.0f;
    rig.params.ampSustain = 0.4f;
    rig.params.ampRelease = 0.2f;
    rig.render (48000, { EngineRig::noteOn (0) });
    ASSERT_EQ (rig.engine.ampEnvelope().stage, EnvelopeStage::decay);
    EXPECT_NEAR (rig.engine.ampEnvelope().level, 0.4f, 1.0e-4f);

    const float start = rig.engine.ampEnvelope().level;
    const double r = stageCoef (0.005 * std::pow (1200.0, 0.2), 48000.0);
    // Counts the samples until start·(1 - r)^k drops below 1e-5. Release knob 0.2 is about 20.7
    // ms, so τ ≈ 327 samples and k ≈ 3466 from a start of 0.4.
    const int expected = (int) std::floor (std::log (1.0e-5 / start) / std::log (1.0 - r)) + 1;
    rig.clearRecords();
    rig.renderPerSample (expected + 100, { EngineRig::noteOff (0) });

    EXPECT_EQ (rig.ampStates[0].stage, EnvelopeStage::release);
    const int idleAt = firstStage (rig.ampStates, EnvelopeStage::idle);
    EXPECT_NEAR (idleAt, expected - 1, 1);
    ASSERT_GT (idleAt, 0);
    // The sample before idle still has a positive level, so the drop to exactly zero happens at
    // the switch to idle, not earlier.
    EXPECT_GT (rig.ampStates[(size_t) idleAt - 1].level, 0.0f);
    for (size_t i = (size_t) idleAt; i < rig.ampStates.size(); ++i)
    {
        EXPECT_EQ (rig.ampStates[i].level, 0.0f);
        EXPECT_EQ (rig.ampStates[i].stage, EnvelopeStage::idle);
    }
}

TEST (Envelope, ZeroSustainDecaysButStaysInDecayUntilReleased)
{
    EngineRig rig;
    rig.params.filterDecay = 0.0f;
    rig.params.filterSustain = 0.0f;
    rig.render (96000, { EngineRig::noteOn (0) });
    // Two seconds at zero sustain leave the level under 1e-4, yet the stage stays decay; only the
    // note-off below moves it on, and 0.1 s later it is idle at exactly zero.
    EXPECT_EQ (rig.engine.filterEnvelope().stage, EnvelopeStage::decay);
    EXPECT_LT (rig.engine.filterEnvelope().level, 1.0e-4f);

    rig.render (4800, { EngineRig::noteOff (0) });
    EXPECT_EQ (rig.engine.filterEnvelope().stage, EnvelopeStage::idle);
    EXPECT_EQ (rig.engine.filterEnvelope().level, 0.0f);
}

TEST (Envelope, RetriggerRisesFromTheCurrentLevel)
{
    EngineRig rig;
    rig.params.ampAttack = 0.2f;
    rig.params.ampSustain = 1.0f;
    rig.params.ampRelease = 0.5f;
    rig.render (24000, { EngineRig::noteOn (0) });
    rig.render (2400, { EngineRig::noteOff (0) });
    const EnvelopeState before = rig.engine.ampEnvelope();
    ASSERT_EQ (before.stage, EnvelopeStage::release);
    ASSERT_GT (before.level, 0.1f);
    ASSERT_LT (before.level, 0.9f);

    rig.renderPerSample (1, { EngineRig::noteOn (0) });
    const EnvelopeState after = rig.engine.ampEnvelope();
    EXPECT_EQ (after.stage, EnvelopeStage::attack);
    // This is one attack step from the release level toward the 1.25 target, so the retrigger
    // continues from the current level instead of restarting at zero.
    EXPECT_NEAR (after.level, before.level + (1.25f - before.level) * before.attackCoef, 1.0e-6f);
}

TEST (Envelope, VelocityGlidesAtFourThousandthsPerSample)
{
    EngineRig rig;
    rig.params.ampAttack = 0.0f;
    rig.params.ampSustain = 1.0f;
    rig.render (4800, { EngineRig::noteOn (0, 1.0f) });
    rig.renderPerSample (250, { EngineRig::noteOn (0, 0.5f) });

    // A time constant of 250 samples: after 250 of them 1/e of the step remains.
    const float expected = 0.5f + 0.5f * std::pow (0.996f, 250.0f);
    // With attack 0 and sustain 1 the level sits at 1, so output() equals the gliding velocity:
    // 0.5 + 0.5·0.996^250 ≈ 0.684.
    EXPECT_NEAR (rig.engine.ampEnvelope().velocity, expected, 1.0e-4f);
    EXPECT_NEAR (rig.engine.ampEnvelope().output(), expected, 1.0e-4f);
    EXPECT_EQ (rig.engine.heldNoteCount(), 2);

    // The readout carries the envelope outputs of a chunk's last sample.
    rig.render (100);
    EXPECT_EQ (rig.engine.readout.ampEnvLevel.load(), rig.engine.ampEnvelope().output());
    EXPECT_EQ (rig.engine.readout.filterEnvLevel.load(), rig.engine.filterEnvelope().output());
}

TEST (Envelope, EachTimeKnobReachesItsOwnStageAndTheAmountReadsTheFilterEnvelope)
{
    // Six different knob settings, so a knob wired to another stage or the other
    // envelope shows as a wrong time; the two sustains differ, so the cutoff shows
    // which envelope the amount reads.
    EngineRig rig;
    auto& p = rig.params;
    p.filterAttack = 0.1f;
    p.filterDecay = 0.2f;
    p.filterRelease = 0.3f;
    p.ampAttack = 0.4f;
    p.ampDecay = 0.5f;
    p.ampRelease = 0.6f;
    p.filterSustain = 0.2f;
    p.ampSustain = 0.9f;
    p.filterEnvAmount = 0.5f;
    rig.render (48000, { EngineRig::noteOn (0) });

    auto attackSeconds = [] (float knob) { return 0.0005 * std::pow (4000.0, (double) knob); };
    auto decaySeconds = [] (float knob) { return 0.005 * std::pow (1200.0, (double) knob); };
    const EnvelopeState& filter = rig.engine.filterEnvelope();
    const EnvelopeState& amp = rig.engine.ampEnvelope();
    const struct { const char* knob; float coef; double seconds; } cases[] = {
        { "filter attack", filter.attackCoef, attackSeconds (p.filterAttack) },
        { "filter decay", filter.decayCoef, decaySeconds (p.filterDecay) },
        { "filter release", filter.releaseCoef, decaySeconds (p.filterRelease) },
        { "amp attack", amp.attackCoef, attackSeconds (p.ampAttack) },
        { "amp decay", amp.decayCoef, decaySeconds (p.ampDecay) },
        { "amp release", amp.releaseCoef, decaySeconds (p.ampRelease) },
    };
    for (const auto& c : cases)
    {
        const double expected = stageCoef (c.seconds, 48000.0);
        EXPECT_NEAR (c.coef, expected, expected * 1.0e-4) << c.knob;
    }

    ASSERT_EQ (filter.stage, EnvelopeStage::decay);
    ASSERT_EQ (amp.stage, EnvelopeStage::decay);
    // Both envelopes are at sustain, so the row reads 76 + 60·0.5·0.2 = 82; reading the amp
    // envelope's 0.9 sustain would give 103 instead.
    EXPECT_NEAR (rig.lastRow (ModRow::noteA), 76.0f + 60.0f * 0.5f * 0.2f, 1.0e-2f);
}
