/*
 * Checks how OrluneProcessor saves and restores its state as a host chunk: the tag "VC2!", a
 * little-endian 32-bit length, the state's XML text and a zero byte. Helpers copy chunks out as
 * byte vectors, build or patch them by hand, and feed them back through setStateInformation.
 * stateChangeCount tells whether a chunk was taken. A refused chunk must leave both the count and
 * the XML text as they were, while a taken one adds exactly one to the count.
 */
#include "processor/OrluneProcessor.h"

#include "support/ScrambledState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
    using Bytes = std::vector<char>;

    // Copies the saved block into a vector so tests can cut and patch its bytes.
    Bytes chunkOf (OrluneProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        const auto* data = static_cast<const char*> (block.getData());
        return Bytes (data, data + block.getSize());
    }

    // Writes v low byte first, so 0x80000000 becomes 00 00 00 80. If fewer than four bytes remain
    // from at, the vector is left untouched.
    void putLittleEndian (Bytes& bytes, size_t at, juce::uint32 v)
    {
        if (bytes.size() < at + 4)
            return;
        for (int i = 0; i < 4; ++i)
            bytes[at + (size_t) i] = (char) ((v >> (8 * i)) & 0xff);
    }

    // Reads from the highest byte down. The cast to juce::uint8 keeps a byte of 0x80 or more from
    // filling the upper bits with sign. The caller must hold at least at + 4 bytes.
    juce::uint32 readLittleEndian (const Bytes& bytes, size_t at)
    {
        juce::uint32 v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | (juce::uint8) bytes[at + (size_t) i];
        return v;
    }

    // A chunk laid out as the host keeps it: tag, length, text, zero byte.
    Bytes chunkFromText (const std::string& utf8)
    {
        // The vector starts zero-filled, so its last byte is already the terminator. The length
        // field counts the text only, so "abc" gives 12 bytes with length 3.
        Bytes bytes (8 + utf8.size() + 1, 0);
        std::memcpy (bytes.data(), "VC2!", 4);
        putLittleEndian (bytes, 4, (juce::uint32) utf8.size());
        std::memcpy (bytes.data() + 8, utf8.data(), utf8.size());
        return bytes;
    }

    void setState (OrluneProcessor& p, const Bytes& bytes)
    {
        p.setStateInformation (bytes.empty() ? nullptr : bytes.data(), (int) bytes.size());
    }

    void editEverything (OrluneProcessor& p)
    {
        // The seed is fixed, so scrambleState gets the same random sequence on every call.
        juce::Random random (3);
        scrambleState (p, random);
    }

    juce::String stateText (OrluneProcessor& p)
    {
        return p.buildStateTree().toXmlString();
    }

    // What the state means, without whatever else a stored parameter tree carried along.
    juce::String stateMeaning (OrluneProcessor& p)
    {
        // The first child is the stored parameter tree (PARAMS in a saved chunk), so parameters
        // are compared instead by name and normalised value.
        auto tree = p.buildStateTree();
        tree.removeChild (0, nullptr);
        juce::String text = tree.toXmlString();
        for (auto* param : p.getParameters())
            text << param->getName (64) << '=' << param->getValue() << '\n';
        return text;
    }

    // The root with `count` attributes of its own, named a0, a1 and on, not yet closed.
    std::string manyAttributes (int count)
    {
        // selLane="2" marks a taken chunk as selectedLane 2. For example, manyAttributes (2) gives
        // <ORLUNE selLane="2" a0="1" a1="1".
        std::string text = "<ORLUNE selLane=\"2\"";
        for (int i = 0; i < count; ++i)
            text += " a" + std::to_string (i) + "=\"1\"";
        return text;
    }

    // Every value the engine and the editor read is finite and in range.
    ::testing::AssertionResult stateIsSane (OrluneProcessor& p)
    {
        // Checks both the normalised value and the plain value stored under the parameter's ID;
        // the plain value is tested against the range the parameter declares.
        for (auto* param : p.getParameters())
        {
            const float v = param->getValue();
            if (! std::isfinite (v) || v < 0.0f || v > 1.0f)
                return ::testing::AssertionFailure() << "parameter " << param->getName (64) << " = " << v;

            const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param);
            const float plain = p.parameters.getRawParameterValue (ranged->paramID)->load();
            const auto& range = ranged->getNormalisableRange();
            if (! std::isfinite (plain) || plain < range.start || plain > range.end)
                return ::testing::AssertionFailure() << "plain " << ranged->paramID << " = " << plain;
        }

        for (const auto& lane : p.pattern.lanes)
            for (const auto& layer : lane.layers)
                for (const auto& v : layer)
                    if (! std::isfinite (v.load()) || v.load() < 0.0f || v.load() > 1.0f)
                        return ::testing::AssertionFailure() << "pattern value " << v.load();

        // The allowed selections are lane 0 to 3, edit layer 0 to 5 and page 0 or 1.
        if (p.selectedLane.load() < 0 || p.selectedLane.load() > 3 || p.editLayer.load() < 0
            || p.editLayer.load() > 5 || p.stepPage.load() < 0 || p.stepPage.load() > 1)
            return ::testing::AssertionFailure() << "selection out of range";

        return ::testing::AssertionSuccess();
    }
}

TEST (HostChunk, ExactLayout)
{
    OrluneProcessor p;
    const auto bytes = chunkOf (p);

    ASSERT_GT (bytes.size(), 9u);
    EXPECT_EQ (std::string (bytes.data(), 4), "VC2!");
    // The length is the total size minus the eight header bytes and the final zero.
    EXPECT_EQ (readLittleEndian (bytes, 4), (juce::uint32) (bytes.size() - 9));
    EXPECT_EQ (bytes.back(), 0);

    const std::string text (bytes.data() + 8, bytes.size() - 9);
    // The text is one line, with a space after the declaration, and the zero byte appears only at
    // the end.
    EXPECT_EQ (text.find_first_of ("\r\n\t"), std::string::npos);
    EXPECT_EQ (text.find ('\0'), std::string::npos);
    // rfind from 0 matches only at the start. The text must begin with the declaration, then a
    // default root with preset Init, index 0 and every selection 0.
    EXPECT_EQ (text.rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <ORLUNE version=\"1\" presetName=\"Init\" "
                           "presetIndex=\"0\" selLane=\"0\" layer=\"0\" page=\"0\"><PARAMS><PARAM id=",
                           0),
               0u);
    // PARAMS is followed directly by Pattern, whose layer values are written with four decimals
    // and separated by spaces.
    EXPECT_NE (text.find ("</PARAMS><Pattern seed=\"1\"><Lane L0=\"0.2000 0.5000 "), std::string::npos);
    const std::string ending ("\"/></Pattern></ORLUNE>");
    EXPECT_EQ (text.substr (text.size() - ending.size()), ending);
}

TEST (HostChunk, RoundTripThroughBytes)
{
    OrluneProcessor source;
    editEverything (source);

    OrluneProcessor restored;
    setState (restored, chunkOf (source));
    // A scrambled state restored from its own bytes must give back the very same XML text.
    EXPECT_EQ (stateText (restored), stateText (source));
}

TEST (HostChunk, RejectedChunksChangeNothing)
{
    OrluneProcessor source;
    const auto good = chunkOf (source);

    auto withTag = [&] (const char* tag) { auto b = good; std::memcpy (b.data(), tag, 4); return b; };
    // 0x80000000 is negative when read as a signed 32-bit number.
    auto withLength = [&] (juce::uint32 length) { auto b = good; putLittleEndian (b, 4, length); return b; };

    std::string deeplyNested ("<ORLUNE selLane=\"2\">");
    for (int i = 0; i < 200000; ++i)
        deeplyNested += "<a>";

    // One byte of the good text replaced, as a flipped bit in a stored project would do.
    const std::string goodText (good.data() + 8, good.size() - 9);
    // After "L0=\"0.2000" the byte replaced is the space before the next layer value.
    auto withByteAfter = [&] (const char* marker, char byte) {
        auto text = goodText;
        text[text.find (marker) + std::strlen (marker)] = byte;
        return chunkFromText (text);
    };

    struct Case
    {
        const char* name;
        Bytes bytes;
    };

    // Every case must be refused. "cut short" loses the end of the text and the zero byte, and 2
    // << 20 is 2097152 characters.
    const std::vector<Case> cases {
        { "empty", {} },
        { "wrong tag", withTag ("VC1!") },
        { "header only", Bytes (good.begin(), good.begin() + 8) },
        { "length 0", withLength (0) },
        { "negative length", withLength (0x80000000u) },
        { "cut short", Bytes (good.begin(), good.begin() + (long) good.size() / 2) },
        { "not XML", chunkFromText ("hello, this is not a state") },
        { "foreign root", chunkFromText ("<VST3PluginState presetName=\"x\"><PARAMS/></VST3PluginState>") },
        { "lowercase root", chunkFromText ("<orlune selLane=\"2\"/>") },
        { "deeply nested", chunkFromText (deeplyNested) },
        { "space in a layer turned into 0xA0", withByteAfter ("L0=\"0.2000", '\xa0') },
        { "lead byte without its continuation", withByteAfter ("presetName=\"", '\xf0') },
        { "byte 0xFF", withByteAfter ("<PARAMS", '\xff') },
        { "self-referencing entity", chunkFromText ("<!DOCTYPE ORLUNE [<!ENTITY a \"X&a;\">]><ORLUNE presetName=\"&a;\"/>") },
        { "entity in mixed case", chunkFromText ("<!DOCTYPE ORLUNE [<!Entity a \"2\">]><ORLUNE selLane=\"&a;\"/>") },
        { "attribute given twice", chunkFromText ("<ORLUNE selLane=\"2\" selLane=\"3\"/>") },
        { "attribute given twice, once in base64",
          chunkFromText ("<ORLUNE presetName=\"a\" base64:presetName=\"" + juce::MemoryBlock ("a", 1).toBase64Encoding().toStdString() + "\"/>") },
        { "attribute given twice in a child", chunkFromText ("<ORLUNE><Pattern seed=\"2\"><Lane on=\".\" L0=\"0\" on=\"x\"/></Pattern></ORLUNE>") },
        { "attribute given twice far apart", chunkFromText (manyAttributes (3000) + " a0=\"1\"/>") },
        { "more attributes than a state holds", chunkFromText (manyAttributes (50000) + "/>") },
        { "processing instruction inside the root", chunkFromText ("<ORLUNE selLane=\"2\"><?a?>x</ORLUNE>") },
        { "document type", chunkFromText ("<?xml version=\"1.0\"?> <!DOCTYPE ORLUNE> <ORLUNE selLane=\"2\"/>") },
        { "larger than any state", chunkFromText ("<ORLUNE presetName=\"" + std::string (2 << 20, 'x') + "\"/>") },
    };

    // Each case starts from a fresh scrambled state, so refusal is checked against non-default
    // values and no case leaves anything behind for the next.
    for (const auto& c : cases)
    {
        OrluneProcessor p;
        editEverything (p);
        const auto before = stateText (p);
        const int count = p.stateChangeCount.load();

        setState (p, c.bytes);
        EXPECT_EQ (p.stateChangeCount.load(), count) << c.name;
        EXPECT_EQ (stateText (p), before) << c.name;
    }

    OrluneProcessor p;
    const int count = p.stateChangeCount.load();
    // A null pointer with a nonzero size must be refused too.
    p.setStateInformation (nullptr, 100);
    EXPECT_EQ (p.stateChangeCount.load(), count);
}

TEST (HostChunk, AStateOpensAtMostAThousandElementsAndHoldsAtMostFourThousandAttributes)
{
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";

    // The root and its empty children, which the restore passes over.
    auto withElements = [&] (int count) {
        // The root plus count - 1 empty children, so 1000 gives 999 <x/>.
        std::string text = declaration + "<ORLUNE selLane=\"2\">";
        for (int i = 1; i < count; ++i)
            text += "<x/>";
        return chunkFromText (text + "</ORLUNE>");
    };

    // Counted as '=' signs, the declaration's two included; unknown attributes are passed over.
    auto withAttributes = [&] (int count) { return chunkFromText (declaration + manyAttributes (count - 3) + "/>"); };

    struct Case
    {
        const char* name;
        Bytes bytes;
        bool taken;
    };

    // withAttributes (4000) holds a0 to a3996, selLane, and the declaration's version and
    // encoding, which makes 4000 '=' signs. Each limit is tried at its edge and one past it.
    const Case cases[] { { "1000 elements", withElements (1000), true },
                         { "1001 elements", withElements (1001), false },
                         { "4000 attributes", withAttributes (4000), true },
                         { "4001 attributes", withAttributes (4001), false } };

    for (const auto& c : cases)
    {
        OrluneProcessor p;
        const int count = p.stateChangeCount.load();
        setState (p, c.bytes);
        // A refused chunk leaves the default lane 0.
        EXPECT_EQ (p.stateChangeCount.load(), count + (c.taken ? 1 : 0)) << c.name;
        EXPECT_EQ (p.selectedLane.load(), c.taken ? 2 : 0) << c.name;
    }
}

TEST (HostChunk, LengthBeyondTheDataReadsWhatIsThere)
{
    OrluneProcessor source;
    editEverything (source);
    auto bytes = chunkOf (source);
    // The length now claims far more than follows, yet the text that is there must still restore
    // the state exactly.
    putLittleEndian (bytes, 4, 0x7fffffffu);

    OrluneProcessor restored;
    setState (restored, bytes);
    EXPECT_EQ (stateText (restored), stateText (source));
}

TEST (HostChunk, BareRootIsAccepted)
{
    OrluneProcessor p;
    editEverything (p);
    const int count = p.stateChangeCount.load();

    // The chunk is taken and counted once. The checked fields come out as preset Init, index -1
    // rather than a fresh processor's 0, seed 1, and step 5 of lane 1 on.
    setState (p, chunkFromText ("<ORLUNE/>"));
    EXPECT_EQ (p.stateChangeCount.load(), count + 1);
    EXPECT_EQ (p.presetName, "Init");
    EXPECT_EQ (p.presetIndex, -1);
    EXPECT_EQ (p.pattern.seed.load(), 1);
    EXPECT_TRUE (p.pattern.lanes[1].stepOn[5].load());
}

// Random and mutated chunks: nothing crashes, nothing non-finite or out of range survives, a
// chunk that is refused leaves the state as it was, and a state that is taken saves into a chunk
// that restores it.
TEST (HostChunk, FuzzedChunks)
{
    OrluneProcessor source;
    editEverything (source);
    const auto good = chunkOf (source);
    const std::string goodText (good.data() + 8, good.size() - 9);

    // Numbers that are not finite or are out of range, markup characters, character references,
    // lone high bytes and short byte sequences, and doctype, entity, comment, CDATA and
    // declaration markup.
    static const char* const splices[] = { "nan", "-inf", "1e39", "-1e9", "1e4294967296", "-2147483648", "\"", "<",
                                           ">", "/>", "&", "&amp;", "&#0;", "&#x110000;", "&#xFFFFFFFF;", "x", ".",
                                           " ", "0", "-", "<Lane/>", "<ORLUNE>", "=", "\xc3", "\xff", "\xa0",
                                           "\xf0\x9f", "\xed\xa0\x80", "\xc0\x80", "<!DOCTYPE ORLUNE>",
                                           "<!DOCTYPE ORLUNE [<!ENTITY a \"X&a;\">]>", "<!ENTITY a \"b\">", "&a;",
                                           "<!-- -->", "<![CDATA[x]]>", "<?xml version=\"1.0\"?>" };

    // Makes one to six edits: erase up to 39 characters, insert a splice, overwrite with printable
    // ASCII 32 to 126, or duplicate up to 199 characters in place. An emptied text ends the edits,
    // since it has no position left.
    auto rewrittenText = [&] (juce::Random& random) {
        auto text = goodText;
        const int edits = 1 + random.nextInt (6);
        for (int e = 0; e < edits && ! text.empty(); ++e)
        {
            const auto at = (size_t) random.nextInt ((int) text.size());
            switch (random.nextInt (4))
            {
                case 0: text.erase (at, (size_t) random.nextInt (40)); break;
                case 1: text.insert (at, splices[random.nextInt ((int) std::size (splices))]); break;
                case 2: text[at] = (char) (32 + random.nextInt (95)); break;
                default: text.insert (at, text.substr (at, (size_t) random.nextInt (200))); break;
            }
        }
        return chunkFromText (text);
    };

    // Flipped bits and replaced bytes anywhere in the chunk, header and zero byte included.
    auto damagedChunk = [&] (juce::Random& random) {
        auto bytes = good;
        // Damages one to three bytes, each with one bit flipped or replaced outright.
        const int damage = 1 + random.nextInt (3);
        for (int d = 0; d < damage; ++d)
        {
            auto& b = bytes[(size_t) random.nextInt ((int) bytes.size())];
            b = random.nextBool() ? (char) (b ^ (1 << random.nextInt (8))) : (char) random.nextInt (256);
        }
        return bytes;
    };

    auto randomBytes = [&] (juce::Random& random) {
        // Produces 0 to 63 bytes; about half of those with room begin with the real tag.
        Bytes bytes ((size_t) random.nextInt (64));
        for (auto& b : bytes)
            b = (char) random.nextInt (256);
        if (bytes.size() >= 4 && random.nextBool())
            std::memcpy (bytes.data(), "VC2!", 4);
        return bytes;
    };

    // p carries over between iterations, so each chunk lands on whatever the last taken chunk
    // left.
    OrluneProcessor p, reloaded;
    juce::Random random (20240601);
    auto current = stateText (p);

    for (int iteration = 0; iteration < 4000; ++iteration)
    {
        // kind 0 (one in ten) gives random bytes, 1 to 5 (half) give damaged chunks, and 6 to 9
        // give rewritten text.
        const int kind = random.nextInt (10);
        const auto bytes = kind == 0 ? randomBytes (random) : kind < 6 ? damagedChunk (random) : rewrittenText (random);

        const int count = p.stateChangeCount.load();
        setState (p, bytes);
        ASSERT_TRUE (stateIsSane (p)) << "iteration " << iteration;

        const auto after = stateText (p);
        // An unchanged count means the chunk was refused, so the text must equal the last taken
        // state's.
        if (p.stateChangeCount.load() == count)
        {
            ASSERT_EQ (after, current) << "iteration " << iteration;
            continue;
        }

        // A taken state becomes the new baseline and must survive a save and restore, compared by
        // stateMeaning.
        current = after;
        setState (reloaded, chunkOf (p));
        ASSERT_EQ (stateMeaning (reloaded), stateMeaning (p)) << "iteration " << iteration;
    }
}
