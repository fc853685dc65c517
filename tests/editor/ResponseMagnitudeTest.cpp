// The modelled responses the display draws: each circuit's level at and around its
// cutoff, its resonance peak, and what it does with inputs that make no number.

#include "editor/widgets/ResponseMagnitude.h"
#include "engine/FilterCircuits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using ol::ui::responseMagnitude;

namespace
{
// Indices passed straight to responseMagnitude; the last test treats circuits 0 to 5 and modes 0
// to 2 as the whole known range.
constexpr int clean = 0, ladder = 1, acid = 2, scream = 3, comb = 4, vowel = 5;
constexpr int lp = 0, bp = 1, hp = 2;
constexpr float a4 = 69.0f;  // 440 Hz

// Probes a response whose cutoff is note 69 at 440 Hz times ratio, so ratio is probe over cutoff
// frequency: 4 probes 1760 Hz, two octaves up, and 1.0e-3 probes 0.44 Hz.
float at (int circuit, int mode, float resonance, float ratio)
{
    return responseMagnitude (circuit, mode, a4, resonance, 440.0f * ratio);
}
} // namespace

TEST (ResponseMagnitude, LevelsAtAndAroundTheCutoff)
{
    // Each row names its case for the failure message; tolerances are looser where the expected
    // level is large, such as 0.05 on the comb's peak of about 36.7.
    const struct { const char* what; int circuit, mode; float resonance, ratio, expected, tolerance; } cases[] = {
        { "Clean LP at the cutoff, no resonance", clean, lp, 0.0f, 1.0f, 0.5f, 1.0e-5f },
        { "Clean LP at the cutoff, full resonance", clean, lp, 1.0f, 1.0f, 10.0f, 0.05f },
        // The make-up gain 1 / (2 q^2 + 1): 2/3 at half resonance, where 1 / (2 q + 1) would give 1/2.
        { "Clean LP far below, half resonance", clean, lp, 0.5f, 1.0e-3f, 2.0f / 3.0f, 1.0e-4f },
        { "Clean LP at the cutoff, half resonance", clean, lp, 0.5f, 1.0f, (2.0f / 3.0f) / (2.0f * std::exp (-2.047f)), 1.0e-3f },
        { "Clean BP at the cutoff", clean, bp, 0.0f, 1.0f, 0.5f, 1.0e-5f },
        { "Clean LP passes the lows", clean, lp, 0.0f, 0.01f, 1.0f, 1.0e-3f },
        { "Clean LP two octaves up", clean, lp, 0.0f, 4.0f, 1.0f / 17.0f, 1.0e-4f },
        { "Clean HP passes the highs", clean, hp, 0.0f, 100.0f, 1.0f, 1.0e-3f },
        { "Scream LP at the cutoff", scream, lp, 0.0f, 1.0f, 0.4f, 1.0e-5f },
        { "Scream BP at the cutoff", scream, bp, 0.0f, 1.0f, 0.5f, 1.0e-5f },
        { "Scream LP at full resonance", scream, lp, 1.0f, 1.0f, 0.8f / 0.07f, 1.0e-3f },
        { "Ladder LP at the cutoff", ladder, lp, 0.0f, 1.0f, 0.25f, 1.0e-5f },
        { "Ladder BP at the cutoff", ladder, bp, 0.0f, 1.0f, 1.0f, 1.0e-5f },
        { "Ladder LP far below, half resonance", ladder, lp, 0.5f, 1.0e-4f, 1.7954f / 2.9885f, 1.0e-3f },
        { "Ladder HP far above", ladder, hp, 0.0f, 1.0e4f, 1.0f, 1.0e-3f },
        { "Acid LP far below, full resonance", acid, lp, 1.0f, 1.0e-4f, (1.0f + 0.3f * 3.915f) / (1.0f + 3.915f), 1.0e-3f },
        { "Comb at full resonance peaks on the cutoff", comb, lp, 1.0f, 1.0f, 0.55f / 0.015f, 0.05f },
        { "Comb LP peaks on every multiple", comb, bp, 1.0f, 3.0f, 0.55f / 0.015f, 0.05f },
        { "Comb HP peaks on odd multiples", comb, hp, 1.0f, 3.0f, 0.55f / 0.015f, 0.05f },
        { "Comb HP dips on even multiples", comb, hp, 1.0f, 2.0f, 0.55f / 1.985f, 1.0e-3f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (at (c.circuit, c.mode, c.resonance, c.ratio), c.expected, c.tolerance) << c.what;

    // 0.55 / 0.015 is about 36.67, and 20 log10 of that is about 31.3, so the comb's
    // full-resonance peak is also checked on the decibel scale.
    EXPECT_NEAR (20.0f * std::log10 (at (comb, lp, 1.0f, 1.0f)), 31.3f, 0.05f) << "+31.3 dB, drawn at the top";
}

TEST (ResponseMagnitude, ResonanceRaisesThePeakAndACombWithoutItIsFlat)
{
    // At the cutoff, resonance 0.9 must give more than twice the level of resonance 0; Comb and
    // Vowel are left out here, and the comb's zero-resonance case is checked as flat below.
    for (const int circuit : { clean, ladder, acid, scream })
        EXPECT_GT (at (circuit, lp, 0.9f, 1.0f), 2.0f * at (circuit, lp, 0.0f, 1.0f)) << "circuit " << circuit;

    // With resonance 0 the comb is 1 in every mode, at whole ratios, at off-grid ratios such as
    // 1.37, and far below and above the cutoff.
    for (const int mode : { lp, bp, hp })
        for (const float ratio : { 0.05f, 0.5f, 1.0f, 1.37f, 7.0f })
            EXPECT_NEAR (at (comb, mode, 0.0f, ratio), 1.0f, 1.0e-6f) << "mode " << mode << " ratio " << ratio;
}

TEST (ResponseMagnitude, VowelPeaksOnItsFormantsWhateverTheCutoffRatio)
{
    // The vowel follows the note; its first formant is where the response peaks.
    for (const float note : { 36.0f, 72.0f, 108.0f })
    {
        float freqs[3], gains[3];
        // Notes 36, 72 and 108 map to positions 0, 0.5 and 1; freqs[0] is in Hz and is passed
        // unscaled as the probe frequency, not as a ratio.
        vowelFormants ((note - 36.0f) / 72.0f, 1.0f, freqs, gains);
        const float peak = responseMagnitude (vowel, bp, note, 0.5f, freqs[0]);
        // The level at the first formant must beat the levels 30% below and 30% above it, at both
        // ends of the note range and in the middle.
        EXPECT_GT (peak, responseMagnitude (vowel, bp, note, 0.5f, freqs[0] * 0.7f)) << "note " << note;
        EXPECT_GT (peak, responseMagnitude (vowel, bp, note, 0.5f, freqs[0] * 1.3f)) << "note " << note;
    }

    // Low pass lowers the formants, high pass raises them.
    float f[3], g[3];
    // Position 0.5 is what note 72 gives by the mapping above; the check compares LP with BP at
    // the same first-formant frequency.
    vowelFormants (0.5f, 0.8f, f, g);
    EXPECT_GT (responseMagnitude (vowel, lp, 72.0f, 0.8f, f[0]), responseMagnitude (vowel, bp, 72.0f, 0.8f, f[0]));
}

TEST (ResponseMagnitude, UnknownCircuitsAndModesFallBackAndNothingIsNotANumber)
{
    for (const float ratio : { 0.3f, 1.0f, 2.5f })
    {
        // EXPECT_EQ demands bit-identical results, so an unknown index must reach the very same
        // computation as its fallback.
        EXPECT_EQ (at (9, bp, 0.4f, ratio), at (vowel, bp, 0.4f, ratio)) << "an unknown circuit is Vowel";
        EXPECT_EQ (at (-1, hp, 0.4f, ratio), at (vowel, hp, 0.4f, ratio));
        EXPECT_EQ (at (clean, 7, 0.4f, ratio), at (clean, bp, 0.4f, ratio)) << "an unknown mode is BP";
        EXPECT_EQ (at (ladder, -3, 0.4f, ratio), at (ladder, bp, 0.4f, ratio));
        EXPECT_EQ (at (comb, 7, 0.4f, ratio), at (comb, lp, 0.4f, ratio)) << "and like LP for the comb";
    }

    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Zero, negative, infinite, NaN and huge values go into one argument at a time, with the
    // others held at note 60, resonance 0.5 and 1000 Hz.
    const float hostile[] = { nan, inf, -inf, 0.0f, -5.0f, 1.0e30f };
    // 6 circuits times 3 modes times 6 inputs times 3 arguments gives 324 magnitudes, and each
    // must be finite.
    for (int circuit = 0; circuit < 6; ++circuit)
        for (int mode = 0; mode < 3; ++mode)
            for (const float bad : hostile)
            {
                const float values[] = { responseMagnitude (circuit, mode, bad, 0.5f, 1000.0f),
                                         responseMagnitude (circuit, mode, 60.0f, bad, 1000.0f),
                                         responseMagnitude (circuit, mode, 60.0f, 0.5f, bad) };
                for (const float m : values)
                    EXPECT_TRUE (std::isfinite (m)) << "circuit " << circuit << " mode " << mode << " input " << bad;
            }
}
