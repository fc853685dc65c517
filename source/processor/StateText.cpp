#include "processor/StateText.h"

namespace
{
    // Whether the bytes from text on spell word (upper-case ASCII) in any letter case.
    bool spellsIgnoringCase (const char* text, const char* end, const char* word) noexcept
    {
        for (; *word != 0; ++text, ++word)
            if (text == end || (*text >= 'a' && *text <= 'z' ? *text - 'a' + 'A' : *text) != *word)
                return false;
        return true;
    }

    // One pass over the bytes for what JUCE's parser does not survive:
    // - a document type or entity declaration: JUCE expands entities recursively, so one that
    //   refers to itself exhausts the stack. JUCE matches "<!DOCTYPE" exactly and "<!ENTITY" in
    //   any case; both are refused in any case;
    // - a processing instruction ("<?") after the first element opening: inside an element JUCE
    //   skips one as white space, then stops in front of it without moving on, for ever, when
    //   text follows it;
    // - more than maxStateElements element openings: it recurses once per level, and since every
    //   element starts with '<' and its name, counting those bounds the nesting from above.
    bool parserCanTake (const char* utf8, size_t numBytes) noexcept
    {
        const char* const end = utf8 + numBytes;
        int openings = 0;

        for (const char* c = utf8; c + 1 < end; ++c)
        {
            if (*c != '<')
                continue;

            switch (c[1])
            {
                case '!':
                    if (spellsIgnoringCase (c + 2, end, "DOCTYPE") || spellsIgnoringCase (c + 2, end, "ENTITY"))
                        return false;
                    break;
                case '?':
                    if (openings > 0)
                        return false;
                    break;
                case '/':
                    break;
                default:
                    if (++openings > maxStateElements)
                        return false;
                    break;
            }
        }
        return true;
    }

    // JUCE keeps both copies of an attribute given twice and a tree made from the element reads
    // the first, but XML written from that tree keeps the last, so the next save would quietly
    // store the stale copy. A name given twice (a "base64:" name counts as the tree names it) is
    // malformed, as XML has it.
    bool repeatsAnAttribute (const juce::XmlElement& element)
    {
        juce::StringArray names;
        for (int i = 0; i < element.getNumAttributes(); ++i)
        {
            const auto& name = element.getAttributeName (i);
            const auto propertyName = name.startsWith ("base64:") ? name.substring (7) : name;
            if (names.contains (propertyName))
                return true;
            names.add (propertyName);
        }

        for (const auto* child : element.getChildIterator())
            if (repeatsAnAttribute (*child))
                return true;
        return false;
    }
}

std::unique_ptr<juce::XmlElement> parseStateText (const char* utf8, size_t numBytes)
{
    if (utf8 == nullptr || numBytes == 0 || numBytes > maxStateTextBytes)
        return {};
    if (! juce::CharPointer_UTF8::isValidString (utf8, (int) numBytes))
        return {};
    if (! parserCanTake (utf8, numBytes))
        return {};

    auto xml = juce::parseXML (juce::String::fromUTF8 (utf8, (int) numBytes));
    if (xml == nullptr || repeatsAnAttribute (*xml))
        return {};
    return xml;
}
