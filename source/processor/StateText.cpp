#include "processor/StateText.h"

#include <unordered_set>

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
    //   element starts with '<' and its name, counting those bounds the nesting from above;
    // - more than maxStateAttributes '=' signs: it adds every attribute name to JUCE's string
    //   pool, one sorted array whose every insertion moves the names after it, and an attribute
    //   needs a '=' wherever the parser finds it, so counting them bounds the names from above.
    bool parserCanTake (const char* utf8, size_t numBytes) noexcept
    {
        const char* const end = utf8 + numBytes;
        int openings = 0, equalSigns = 0;

        for (const char* c = utf8; c + 1 < end; ++c)
        {
            if (*c == '=' && ++equalSigns > maxStateAttributes)
                return false;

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
    // store the stale copy. A name given twice is malformed, as XML has it; it is looked for in
    // the tree, which names a "base64:" attribute as the property it becomes. Names are pooled,
    // so one name is one address; one pass through each tree's properties.
    bool repeatsAProperty (const juce::ValueTree& tree)
    {
        {
            std::unordered_set<const void*> seen;
            seen.reserve ((size_t) tree.getNumProperties());
            for (int i = 0; i < tree.getNumProperties(); ++i)
                if (! seen.insert (tree.getPropertyName (i).getCharPointer().getAddress()).second)
                    return true;
        }

        for (const auto& child : tree)
            if (repeatsAProperty (child))
                return true;
        return false;
    }
}

juce::ValueTree stateTreeFromText (const char* utf8, size_t numBytes)
{
    if (utf8 == nullptr || numBytes == 0 || numBytes > maxStateTextBytes)
        return {};
    if (! juce::CharPointer_UTF8::isValidString (utf8, (int) numBytes))
        return {};
    if (! parserCanTake (utf8, numBytes))
        return {};

    const auto xml = juce::parseXML (juce::String::fromUTF8 (utf8, (int) numBytes));
    if (xml == nullptr)
        return {};

    auto tree = juce::ValueTree::fromXml (*xml);
    if (repeatsAProperty (tree))
        return {};
    return tree;
}
