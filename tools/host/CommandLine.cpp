/*
 * Turns the words after the program name into a command, positional arguments and --options,
 * checked against a table of CommandSyntax entries. parseArguments finds the command by its first
 * word and sorts each later word by whether it starts with "--". Flags are stored with an empty
 * value, and value options take the next word. Separate strict parsers check numeric option text.
 */
#include "CommandLine.h"

namespace orlune::host
{
juce::String Arguments::get (const juce::String& name, const juce::String& fallback) const
{
    const auto found = options.find (name);
    // A flag is stored with an empty value, so get returns that empty text and not the fallback.
    return found != options.end() ? found->second : fallback;
}

std::optional<Arguments> parseArguments (const juce::StringArray& words, const std::vector<CommandSyntax>& commands,
                                         juce::String& error)
{
    if (words.isEmpty())
    {
        error = "no command given";
        return std::nullopt;
    }

    const auto syntax = std::find_if (commands.begin(), commands.end(),
                                      [&] (const CommandSyntax& c) { return c.name == words[0]; });
    if (syntax == commands.end())
    {
        error = "unknown command \"" + words[0] + "\"";
        return std::nullopt;
    }

    Arguments args;
    args.command = words[0];

    // Words are read in order, so a value option always takes the very next word, even one that
    // starts with "--": "--out --x" gives out the value "--x".
    for (int i = 1; i < words.size(); ++i)
    {
        const auto& word = words[i];

        if (! word.startsWith ("--"))
        {
            args.positional.add (word);
            continue;
        }

        const auto name = word.substring (2);

        // Because has looks only at options already stored, the second copy of any option fails,
        // and so does a flag given twice.
        if (args.has (name))
        {
            error = "option " + word + " given twice";
            return std::nullopt;
        }

        if (syntax->flagOptions.contains (name))
        {
            args.options[name] = {};
        }
        else if (syntax->valueOptions.contains (name))
        {
            // Covers a value option that is the last word and has nothing after it.
            if (i + 1 >= words.size())
            {
                error = "option " + word + " needs a value";
                return std::nullopt;
            }
            args.options[name] = words[++i];
        }
        else
        {
            error = "unknown option " + word + " for " + syntax->name;
            return std::nullopt;
        }
    }

    // The count must match exactly: a command that takes one argument refuses both zero and two.
    if (args.positional.size() != syntax->positionalCount)
    {
        error = syntax->name + " takes " + juce::String (syntax->positionalCount) + " argument(s), got "
                + juce::String (args.positional.size());
        return std::nullopt;
    }

    return args;
}

std::optional<double> parseNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    // The character whitelist keeps out spaces, hex and words such as "inf" before strtod is
    // called.
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789.-+eE"))
        return std::nullopt;

    const auto utf8 = trimmed.toStdString();
    char* end = nullptr;
    const double value = std::strtod (utf8.c_str(), &end);

    // strtod must use up every byte, so "1.2.3" stops at the second dot and is refused; "1e999"
    // parses to infinity and fails the isfinite check.
    if (end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
        return std::nullopt;
    return value;
}

std::optional<int> parseInteger (const juce::String& text)
{
    const auto value = parseNumber (text);
    // The value must be whole and no more than 1e9 either way, which keeps the int cast in range:
    // "2.0" gives 2, "2.5" fails.
    if (! value || *value != std::floor (*value) || std::abs (*value) > 1.0e9)
        return std::nullopt;
    return (int) *value;
}
} // namespace orlune::host
