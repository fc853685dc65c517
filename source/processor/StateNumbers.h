#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Numbers in stored state texts, read as JUCE's String::getDoubleValue and getIntValue read
// them (leading white space skipped, the leading number taken, text without one gives 0) but
// through std::from_chars, which reads back exactly what std::to_chars wrote and has no
// undefined behaviour on hostile input (JUCE's double reader overflows a signed int on a long
// exponent; its int reader negates INT_MIN on "-2147483648").

// "nan" and "inf" in any letter case give not-a-number and infinity; a number beyond the
// double range gives an infinity of its sign when it is too large and zero when too small.
double readLeadingDouble (const juce::String& text);

// A number beyond the int range gives the nearest int.
int readLeadingInt (const juce::String& text);

// A property's value as a double or an int: text is read as above, other values by their
// own conversion (values beyond the int range again give the nearest int).
double readDouble (const juce::var& value);
int readInt (const juce::var& value);

// The value when it is a whole number in the int range, nothing otherwise: a text of an
// optional sign and digits alone (white space around them allowed), an int, or a double
// without a fraction. "1e99", "nan", "3.5" and an empty text are not whole numbers.
std::optional<int> readWholeInt (const juce::var& value);
