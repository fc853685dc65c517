#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The text of a saved state that comes from outside (a host chunk or a preset file) is checked
// here before JUCE's XML parser sees any of it; both carriers come through this one gate.

// A state is about ten kilobytes and holds about a hundred elements with about two hundred
// attributes; text far beyond any of these is not one.
inline constexpr size_t maxStateTextBytes = 1 << 20;
inline constexpr int maxStateElements = 1000;
inline constexpr int maxStateAttributes = 4000;

// Parses UTF-8 state text into a tree, or returns an invalid tree when it is refused:
// - longer than maxStateTextBytes;
// - not valid UTF-8 (JUCE's string code assumes it and overruns its buffers on broken sequences);
// - holding a document type or entity declaration, which the plug-in never writes (JUCE expands
//   entities recursively, so one that refers to itself exhausts the stack);
// - holding a processing instruction after the first element opening (JUCE's parser can loop
//   for ever on one inside an element);
// - opening more than maxStateElements elements (JUCE's parser recurses once per level);
// - holding more than maxStateAttributes '=' signs (JUCE pools every attribute name in one
//   sorted array, at a cost that grows with the square of their number);
// - not well-formed XML, including an element that gives one property twice (which JUCE
//   accepts, and which would make the next save store the wrong copy).
juce::ValueTree stateTreeFromText (const char* utf8, size_t numBytes);
