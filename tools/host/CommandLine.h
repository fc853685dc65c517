#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <optional>

namespace orlune::host
{
// A subcommand's words: positional arguments and --options, some of them bare flags.
struct Arguments
{
    juce::String command;
    juce::StringArray positional;
    std::map<juce::String, juce::String> options;

    bool has (const juce::String& name) const { return options.count (name) > 0; }
    juce::String get (const juce::String& name, const juce::String& fallback = {}) const;
};

struct CommandSyntax
{
    juce::String name;
    int positionalCount;
    juce::StringArray valueOptions;  // --name value
    juce::StringArray flagOptions;   // --name
    juce::String usage;
};

// Parses argv after the program name against the known commands; on failure returns
// nothing and says why.
std::optional<Arguments> parseArguments (const juce::StringArray& words, const std::vector<CommandSyntax>& commands,
                                         juce::String& error);

// Numeric option values, checked strictly: the whole text must be the number.
std::optional<double> parseNumber (const juce::String& text);
std::optional<int> parseInteger (const juce::String& text);
} // namespace orlune::host
