#include "engine/Envelope.h"
#include "unit/EngineRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Semitones above the key in each scale, ScaleKind order.
const std::vector<int> scaleDegrees[5] = {
    { 0, 2, 4, 5, 7, 9, 11 },
    { 0, 2, 3, 5, 7, 8, 10 },
    { 0, 2, 3, 5, 7, 9, 10 },
    { 0, 1, 3, 5, 7, 8, 10 },
    { 0, 3, 5, 7, 10 },
};

bool inScale (int note, int key, int scale)
{
    const int pc = ((note - key) % 12 + 12) % 12;
    const auto& d = scaleDegrees[scale];
    return std::find (d.begin(), d.end(), pc) != d.end();
}
} // namespace

TEST (QuantizePitch, KnownNotes)
{
    struct Case
    {
        float note;
        int mode, key, scale;
        float expected;
    };
    const Case cases[] = {
        { 61.2f, 2, 9, 1, 62.0f },  // A minor: C# is out, D is nearer than C
        { 60.8f, 2, 9, 1, 60.0f },  // rounds to C# too, but the note lies on C's side
        { 60.5f, 1, 9, 1, 61.0f },  // semitones: halves away from zero
        { -0.5f, 1, 0, 0, -1.0f },
        { 60.3f, 0, 9, 1, 60.3f },  // off passes the note through
        { 66.4f, 2, 0, 0, 67.0f },  // C major: F# is out, G on the note's side
        { 65.6f, 2, 0, 0, 65.0f },  // and F from below
        { 61.0f, 2, 0, 4, 60.0f },  // C minor pentatonic: C# is out and D too
        { 62.0f, 2, 0, 4, 63.0f },
        { 61.0f, 2, 0, 9, 60.0f },  // scale clamped to pentatonic
        { 61.0f, 2, -12, 0, 62.0f }, // a key outside 0..11 still names a pitch class
    };
    for (const auto& c : cases)
        EXPECT_EQ (quantizePitch (c.note, c.mode, c.key, c.scale), c.expected)
            << c.note << " mode " << c.mode << " key " << c.key << " scale " << c.scale;
}

TEST (QuantizePitch, EveryResultIsTheNearestScaleNoteWithinASemitone)
{
    for (int key = 0; key < 12; ++key)
        for (int scale = 0; scale < 5; ++scale)
            for (int step = 0; step <= 140 * 20; ++step)
            {
                const float note = (float) step * 0.05f;
                const float q = quantizePitch (note, 2, key, scale);
                const int qi = (int) q;
                ASSERT_EQ ((float) qi, q);
                ASSERT_TRUE (inScale (qi, key, scale)) << note << " key " << key << " scale " << scale;
                ASSERT_LE (std::abs (q - std::round (note)), 1.0f) << note << " key " << key << " scale " << scale;
                for (int other = qi - 3; other <= qi + 3; ++other)
                    if (inScale (other, key, scale))
                        ASSERT_GE (std::abs ((float) other - note), std::abs (q - note) - 1.0e-4f)
                            << note << " key " << key << " scale " << scale;
            }
}

TEST (QuantizePitch, QuantisedCutoffLandsOnTheScale)
{
    EngineRig rig;
    rig.params.cutoff = (61.2f - 16.0f) / 120.0f;
    rig.params.quantize = (int) QuantizeMode::scale;
    rig.params.key = 9;
    rig.params.scale = (int) ScaleKind::minor;
    rig.render (1024);
    EXPECT_NEAR (rig.lastRow (ModRow::noteA), 62.0f, 1.0e-4f);
    EXPECT_NEAR (rig.lastRow (ModRow::noteB), 74.0f, 1.0e-3f);
}
