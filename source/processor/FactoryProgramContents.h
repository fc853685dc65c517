#pragma once

#include "processor/PresetTarget.h"

// The builders of the 37 factory programs, in program-number order. Each runs after
// every parameter and the pattern are back at their defaults and names only what
// its program changes.
namespace programBuilders
{
void init (ol::PresetTarget&);
void sixteenthGate (ol::PresetTarget&);
void tranceGate (ol::PresetTarget&);
void dottedChop (ol::PresetTarget&);
void ratchetGate (ol::PresetTarget&);
void softTremolo (ol::PresetTarget&);
void quarterPump (ol::PresetTarget&);
void steppedLowpass (ol::PresetTarget&);
void risingSixteen (ol::PresetTarget&);
void pluckSequence (ol::PresetTarget&);
void slidingPeaks (ol::PresetTarget&);
void screamSequence (ol::PresetTarget&);
void loFiStepper (ol::PresetTarget&);
void acidLine (ol::PresetTarget&);
void squelchRun (ol::PresetTarget&);
void slowAcid (ol::PresetTarget&);
void ringingMinor (ol::PresetTarget&);
void combArp (ol::PresetTarget&);
void fifthsMachine (ol::PresetTarget&);
void pentatonicWander (ol::PresetTarget&);
void metalPipes (ol::PresetTarget&);
void talkBox (ol::PresetTarget&);
void robotChoir (ol::PresetTarget&);
void vowelGate (ol::PresetTarget&);
void fiveAgainstFour (ol::PresetTarget&);
void evolvingEights (ol::PresetTarget&);
void brokenClock (ol::PresetTarget&);
void dubStabShaper (ol::PresetTarget&);
void chordMemoryGate (ol::PresetTarget&);
void slowTide (ol::PresetTarget&);
void echoChamberBand (ol::PresetTarget&);
void drumPluck (ol::PresetTarget&);
void followTheKick (ol::PresetTarget&);
void hatSculptor (ol::PresetTarget&);
void stepPanner (ol::PresetTarget&);
void stereoSplitSweep (ol::PresetTarget&);
void randomVoltage (ol::PresetTarget&);
} // namespace programBuilders
