/*
 * Reads numbers out of stored state values with std::from_chars. The leading readers skip white
 * space and take whatever number starts the text, giving 0 when there is none, while readWholeInt
 * accepts only a complete whole number. For a double beyond the range, beyondRange picks infinity
 * or zero from the digits that from_chars matched. readDouble and readInt send strings to the text
 * readers and read every other value by its own conversion.
 */
#include "processor/StateNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace
{
    // from_chars leaves the value alone when the number is beyond the double range; which end
    // it is beyond follows from the decimal exponent of its first significant digit, which is
    // then past +-300, so counting digits and reading the exponent is exact enough.
    double beyondRange (const char* first, const char* last)
    {
        // magnitude counts the digits before the point, starting at the first significant one,
        // less the zeros just after the point. "123.4e400" gives 3 + 400 > 0, so infinity;
        // "0.00012e-400" gives -3 - 400, so zero.
        long long magnitude = 0;
        bool significant = false, afterPoint = false;
        const char* c = first;

        for (; c != last && *c != 'e' && *c != 'E'; ++c)
        {
            if (*c == '.')
                afterPoint = true;
            else if (! significant && *c != '0')
                significant = true;

            if (significant && ! afterPoint)
                ++magnitude;
            else if (! significant && afterPoint && *c == '0')
                --magnitude;
        }

        long long exponent = 0;
        if (c != last)
        {
            const char* digits = c + 1;
            const bool negative = digits != last && *digits == '-';
            if (digits != last && (*digits == '-' || *digits == '+'))
                ++digits;
            // An exponent too long for long long is taken as a quarter of its maximum. That is
            // large enough to decide the side and still safe to negate and to add to magnitude.
            if (std::from_chars (digits, last, exponent).ec == std::errc::result_out_of_range)
                exponent = std::numeric_limits<long long>::max() / 4;
            if (negative)
                exponent = -exponent;
        }

        return magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
}

double readLeadingDouble (const juce::String& text)
{
    const auto trimmed = text.trimStart();
    const char* first = trimmed.toRawUTF8();
    const char* const last = first + trimmed.getNumBytesAsUTF8();

    // JUCE takes one sign, '+' included; from_chars takes neither.
    const bool negative = first != last && *first == '-';
    if (first != last && (*first == '-' || *first == '+'))
        ++first;
    // A second sign, as in "--1" or "+-1", or nothing after the sign reads as 0.
    if (first == last || *first == '-' || *first == '+')
        return 0.0;

    double value = 0.0;
    const auto result = std::from_chars (first, last, value);
    // result.ptr ends the matched number, so beyondRange sees only its digits and exponent. The
    // sign is put back afterwards, so "-1e999" gives minus infinity.
    if (result.ec == std::errc::result_out_of_range)
        value = beyondRange (first, result.ptr);
    else if (result.ec != std::errc())
        return 0.0;

    return negative ? -value : value;
}

int readLeadingInt (const juce::String& text)
{
    const auto trimmed = text.trimStart();
    const char* const first = trimmed.toRawUTF8();
    const char* const last = first + trimmed.getNumBytesAsUTF8();

    int value = 0;
    const auto result = std::from_chars (first, last, value);
    if (result.ec == std::errc::result_out_of_range)
        return *first == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return result.ec == std::errc() ? value : 0;
}

double readDouble (const juce::var& value)
{
    return value.isString() ? readLeadingDouble (value.toString()) : (double) value;
}

int readInt (const juce::var& value)
{
    if (value.isString())
        return readLeadingInt (value.toString());

    if (value.isDouble() || value.isInt64())
    {
        const auto v = (double) value;
        if (std::isnan (v))
            return 0;
        // Clamped, then truncated toward zero: 2.7 gives 2 and 3e9 gives the int maximum.
        return (int) std::clamp (v, (double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max());
    }

    return (int) value;
}

std::optional<int> readWholeInt (const juce::var& value)
{
    if (value.isString())
    {
        const auto trimmed = value.toString().trim();
        const char* first = trimmed.toRawUTF8();
        const char* const last = first + trimmed.getNumBytesAsUTF8();
        // from_chars takes a '-' but no '+'; one sign only.
        if (first != last && *first == '+')
        {
            ++first;
            if (first != last && *first == '-')
                return std::nullopt;
        }

        int whole = 0;
        const auto result = std::from_chars (first, last, whole);
        // Any trailing text refuses the whole value: "12abc" gives nothing, where readLeadingInt
        // would give 12.
        if (result.ec != std::errc() || result.ptr != last)
            return std::nullopt;
        return whole;
    }

    if (value.isInt() || value.isInt64() || value.isDouble())
    {
        const auto v = (double) value;
        // NaN fails the floor comparison and infinities fail the range test. 3.0 gives 3, while
        // 2147483648.0 gives nothing.
        if (std::floor (v) != v || v < (double) std::numeric_limits<int>::min() || v > (double) std::numeric_limits<int>::max())
            return std::nullopt;
        return (int) v;
    }

    return std::nullopt;
}
