#pragma once

namespace ol::ui
{
// The modelled magnitude (linear, 1 = 0 dB) of one filter at a frequency in Hz, for a
// circuit (FilterCircuit order; anything outside 0..4 is Vowel), a mode (0 LP, 1 BP,
// 2 HP; anything else is BP), a cutoff note and a resonance 0..1. An analytic sketch of
// each circuit, not a measurement; inputs that make no number give 0, silence.
float responseMagnitude (int circuit, int mode, float note, float resonance, float hz) noexcept;
} // namespace ol::ui
