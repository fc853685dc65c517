#include "unit/EngineRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double rate = 48000.0;

// Kick-like bursts: a 150 Hz sine decaying with 30 ms, starting at each onset.
std::function<float (int64_t)> drumHits (std::vector<int64_t> onsets)
{
    return [onsets] (int64_t s)
    {
        float sum = 0.0f;
        for (int64_t onset : onsets)
            if (s >= onset)
            {
                const double t = (double) (s - onset) / rate;
                sum += (float) (0.8 * std::exp (-t / 0.03) * std::sin (2.0 * 3.141592653589793 * 150.0 * t));
            }
        return sum;
    };
}

// Samples at which an envelope was (re)started: every entry into the attack stage.
// Attack 0 finishes within a millisecond, far inside the 60 ms hold-off; a retrigger
// only shows as an attack when the level has fallen below 1 first.
std::vector<int> attackStarts (const std::vector<EnvelopeState>& states)
{
    std::vector<int> starts;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].stage == EnvelopeStage::attack && (i == 0 || states[i - 1].stage != EnvelopeStage::attack))
            starts.push_back ((int) i);
    return starts;
}

EngineRig& fastEnvelopes (EngineRig& rig)
{
    rig.params.filterAttack = rig.params.ampAttack = 0.0f;
    rig.params.ampSustain = 1.0f; // the amp envelope holds until released
    return rig;
}

// The filter envelope falls back at once, so every hit shows as a new attack.
EngineRig& showEveryHit (EngineRig& rig)
{
    fastEnvelopes (rig);
    rig.params.filterDecay = 0.0f;
    rig.params.filterSustain = 0.0f;
    return rig;
}
} // namespace

TEST (Triggers, SourceDecidesWhatFiresTheEnvelopes)
{
    enum Stimulus { midiNote, laneStep, loudInput };
    struct Case
    {
        TriggerSource source;
        Stimulus stimulus;
        bool fires;
    };
    const Case cases[] = {
        { TriggerSource::sequencer, midiNote, true },
        { TriggerSource::both, midiNote, true },
        { TriggerSource::audio, midiNote, true },
        { TriggerSource::sequencer, laneStep, true },
        { TriggerSource::both, laneStep, true },
        { TriggerSource::audio, laneStep, false },
        { TriggerSource::sequencer, loudInput, false },
        { TriggerSource::both, loudInput, true },
        { TriggerSource::audio, loudInput, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "source " << (int) c.source << " stimulus " << c.stimulus);
        EngineRig rig;
        rig.params.triggerSource = (int) c.source;
        if (c.stimulus == loudInput)
        {
            rig.input = drumHits ({ 1000 });
            rig.render (4000);
        }
        else if (c.stimulus == laneStep)
        {
            // Every step of the reset pattern is on; the lane's first step starts at once.
            rig.params.lanes[0].triggerFilterEnv = true;
            rig.params.lanes[0].triggerAmpEnv = true;
            rig.render (4000);
        }
        else
        {
            rig.render (4000, { EngineRig::noteOn (1000) });
        }
        EXPECT_EQ (rig.engine.filterEnvelope().stage != EnvelopeStage::idle, c.fires);
        EXPECT_EQ (rig.engine.ampEnvelope().stage != EnvelopeStage::idle, c.fires);
    }
}

TEST (Triggers, LastNoteOffReleasesAndStrayNoteOffsAreHarmless)
{
    EngineRig rig;
    fastEnvelopes (rig);
    rig.render (4800, { EngineRig::noteOn (0), EngineRig::noteOn (100), EngineRig::noteOff (2000) });
    EXPECT_EQ (rig.engine.heldNoteCount(), 1);
    EXPECT_EQ (rig.engine.filterEnvelope().stage, EnvelopeStage::decay);
    EXPECT_EQ (rig.engine.ampEnvelope().stage, EnvelopeStage::decay);

    rig.render (128, { EngineRig::noteOff (0) });
    EXPECT_EQ (rig.engine.heldNoteCount(), 0);
    EXPECT_EQ (rig.engine.filterEnvelope().stage, EnvelopeStage::release);
    EXPECT_EQ (rig.engine.ampEnvelope().stage, EnvelopeStage::release);

    // An unmatched note-off cannot leave a debt that swallows the next note's release.
    rig.render (128, { EngineRig::noteOff (0), EngineRig::noteOff (10) });
    EXPECT_EQ (rig.engine.heldNoteCount(), 0);
    rig.render (4800, { EngineRig::noteOn (0), EngineRig::noteOff (2000) });
    EXPECT_EQ (rig.engine.ampEnvelope().stage, EnvelopeStage::release);
}

class HitDetector : public testing::TestWithParam<bool>
{
protected:
    // The drums go to the main input, or to the side-chain with a silent main input.
    void feed (EngineRig& rig, std::function<float (int64_t)> signal) const
    {
        if (GetParam())
            rig.sidechain = std::move (signal);
        else
            rig.input = std::move (signal);
    }
};

TEST_P (HitDetector, OneHitPerTransientAndNoneWithinTheHoldOff)
{
    EngineRig rig;
    showEveryHit (rig);
    rig.params.triggerSource = (int) TriggerSource::audio;
    rig.params.sensitivity = 0.8f;
    // 100, 400, 700 ms; a flam 40 ms after 700 falls inside the hold-off; 1100 and 1200 are both heard.
    const std::vector<int64_t> onsets = { 4800, 19200, 33600, 35520, 52800, 57600 };
    feed (rig, drumHits (onsets));
    rig.renderPerSample (66000);

    const auto hits = attackStarts (rig.filterStates);
    const std::vector<int64_t> heard = { 4800, 19200, 33600, 52800, 57600 };
    ASSERT_EQ (hits.size(), heard.size());
    for (size_t k = 0; k < hits.size(); ++k)
    {
        EXPECT_GE (hits[k], heard[k]);
        EXPECT_LE (hits[k], heard[k] + 96) << "hit " << k << " more than 2 ms late";
    }
}

TEST_P (HitDetector, UnheldHitReleasesEightyMillisecondsLater)
{
    EngineRig rig;
    fastEnvelopes (rig);
    rig.params.triggerSource = (int) TriggerSource::both;
    feed (rig, drumHits ({ 2000 }));
    rig.renderPerSample (12000);

    const auto hits = attackStarts (rig.ampStates);
    ASSERT_EQ (hits.size(), 1u);
    const size_t gate = (size_t) (rate * 0.08);
    EXPECT_EQ (rig.ampStates[(size_t) hits[0] + gate - 1].stage, EnvelopeStage::decay);
    EXPECT_EQ (rig.ampStates[(size_t) hits[0] + gate].stage, EnvelopeStage::release);
    EXPECT_EQ (rig.filterStates[(size_t) hits[0] + gate].stage, EnvelopeStage::release);
}

TEST_P (HitDetector, HeldNoteOutlastsTheHitGate)
{
    EngineRig rig;
    showEveryHit (rig);
    rig.params.triggerSource = (int) TriggerSource::both;
    feed (rig, drumHits ({ 2000 }));
    rig.renderPerSample (12000, { EngineRig::noteOn (0) });

    EXPECT_EQ (attackStarts (rig.filterStates).size(), 2u);
    EXPECT_EQ (rig.engine.ampEnvelope().stage, EnvelopeStage::decay);
    rig.render (128, { EngineRig::noteOff (0) });
    EXPECT_EQ (rig.engine.ampEnvelope().stage, EnvelopeStage::release);
}

INSTANTIATE_TEST_SUITE_P (Inputs, HitDetector, testing::Bool(),
                          [] (const auto& info) { return info.param ? "SideChain" : "MainInput"; });

TEST (HitDetector, SideChainReplacesTheMainInput)
{
    EngineRig rig;
    rig.params.triggerSource = (int) TriggerSource::audio;
    rig.input = drumHits ({ 1000 });
    rig.sidechain = [] (int64_t) { return 0.0f; };
    rig.render (4800);
    EXPECT_EQ (rig.engine.ampEnvelope().stage, EnvelopeStage::idle);
}

TEST (HitDetector, SensitivitySetsRatioAndFloor)
{
    // Sensitivity 1 needs the fast level above 1.5 x slow + 0.002, sensitivity 0 above 5 x slow + 0.102.
    struct Case
    {
        float sensitivity;
        float background, step; // a steady level for 1 s, then a steady step to another level
        bool hit;
    };
    const Case cases[] = {
        { 1.0f, 0.0f, 0.0015f, false },
        { 1.0f, 0.0f, 0.004f, true },
        { 0.0f, 0.0f, 0.09f, false },
        { 0.0f, 0.0f, 0.3f, true },
        { 1.0f, 0.1f, 0.13f, false },
        { 1.0f, 0.1f, 0.3f, true },
        { 0.0f, 0.02f, 0.2f, false },
        { 0.0f, 0.02f, 0.5f, true },
        { 0.5f, 0.0f, 0.025f, false }, // the floor grows with the square of 1 - sensitivity: 0.027
        { 0.5f, 0.0f, 0.045f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "sens " << c.sensitivity << " " << c.background << " -> " << c.step);
        EngineRig rig;
        showEveryHit (rig);
        rig.params.triggerSource = (int) TriggerSource::audio;
        rig.params.sensitivity = c.sensitivity;
        rig.input = [c] (int64_t s) { return s < 48000 ? c.background : c.step; };
        rig.render (48000);
        rig.clearRecords();
        rig.renderPerSample (4800);
        EXPECT_EQ (! attackStarts (rig.filterStates).empty(), c.hit);
    }
}
