#pragma once

// Choice indices of the parameters, as the engine and the editor read them.
// The order of every enumeration is the order of its parameter's choice list.

enum class ModDestination : int { cutoff, spacing, resonance, drive, level, pan };
enum class FilterCircuit : int { clean, ladder, acid, scream, comb, vowel };
enum class FilterMode : int { lowPass, bandPass, highPass };
enum class FilterRouting : int { serial, parallel, splitLR };
enum class TriggerSource : int { sequencer, both, audio };
enum class LfoShape : int { sine, triangle, saw, square, sampleAndHold };
enum class QuantizeMode : int { off, semitones, scale };
enum class ScaleKind : int { major, minor, dorian, phrygian, pentatonic };
enum class LaneDirection : int { forward, reverse, pendulum, random };

constexpr int numModDestinations = 6;
constexpr int numCircuits = 6;
