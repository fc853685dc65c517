/*
 * Tests saving and restoring an OrluneProcessor's whole state through buildStateTree and
 * applyStateTree, and the free pattern helpers patternToTree, patternFromTree, readLeadingDouble
 * and readLeadingInt. A saved tree is an ORLUNE root with a PARAMS child and a Pattern child. Each
 * pattern lane stores its layers as space-separated four-decimal texts "L0" to "L5" and its step
 * flags as an "on" string. The tests feed malformed, oversized or foreign input and check that
 * each value either falls back to a default, is clamped, or is left alone. stateChangeCount rises
 * by one for each restore that is accepted and stays put for a tree that is rejected.
 */
#include "processor/OrluneProcessor.h"
#include "processor/StateNumbers.h"
#include "processor/StateTree.h"
#include "support/ScrambledState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <locale>
#include <memory>
#include <vector>

namespace
{
    // What a value reads back as after being written with four decimals.
    float fourDecimals (float v)
    {
        // Rounds with "%.4f" and parses the text back with strtod, then narrows to float. This
        // gives the float a restore should produce, for example 1/3 becomes "0.3333" and then
        // 0.3333f.
        char text[32];
        std::snprintf (text, sizeof (text), "%.4f", (double) v);
        return (float) std::strtod (text, nullptr);
    }

    juce::ValueTree treeFromXml (const char* xml)
    {
        return juce::ValueTree::fromXml (xml);
    }

    // Keeps the stored order, so the joined names check both which properties exist and the order
    // they were written in.
    juce::StringArray propertyNames (const juce::ValueTree& tree)
    {
        juce::StringArray names;
        for (int i = 0; i < tree.getNumProperties(); ++i)
            names.add (tree.getPropertyName (i).toString());
        return names;
    }

    // Joins with single spaces and adds no trailing space, so repeated ("0.5", 3) gives "0.5 0.5
    // 0.5" and a count of 0 gives an empty string.
    juce::String repeated (const char* value, int count)
    {
        juce::StringArray parts;
        for (int i = 0; i < count; ++i)
            parts.add (value);
        return parts.joinIntoString (" ");
    }

    // A processor whose whole state differs from a fresh one.
    struct EditedProcessor
    {
        EditedProcessor()
        {
            // A fixed seed makes the scrambled state the same on every run, so failures can be
            // reproduced.
            juce::Random random (42);
            scrambleState (processor, random);
        }

        OrluneProcessor processor;
    };
}

TEST (StateTree, RoundTripRestoresEverything)
{
    OrluneProcessor source;
    juce::Random random (7);
    scrambleState (source, random);

    OrluneProcessor restored;
    const int countBefore = restored.stateChangeCount.load();
    // Goes through XML text with createXml and fromXml, so the round trip covers the serialized
    // form and not only the in-memory tree.
    restored.applyStateTree (juce::ValueTree::fromXml (*source.buildStateTree().createXml()));

    // A single accepted restore counts as exactly one state change.
    EXPECT_EQ (restored.stateChangeCount.load(), countBefore + 1);

    const auto& sourceParams = source.getParameters();
    const auto& restoredParams = restored.getParameters();
    ASSERT_EQ (sourceParams.size(), restoredParams.size());
    for (int i = 0; i < sourceParams.size(); ++i)
    {
        const auto* a = dynamic_cast<juce::RangedAudioParameter*> (sourceParams[i]);
        const auto* b = dynamic_cast<juce::RangedAudioParameter*> (restoredParams[i]);
        ASSERT_NE (a, nullptr);
        ASSERT_NE (b, nullptr);
        // Compares in each parameter's real units rather than normalised 0 to 1 values, with the
        // parameter ID printed on failure.
        EXPECT_FLOAT_EQ (b->convertFrom0to1 (b->getValue()), a->convertFrom0to1 (a->getValue())) << a->paramID;
    }

    for (int lane = 0; lane < numLanes; ++lane)
    {
        for (int layer = 0; layer < numLayers; ++layer)
            for (int step = 0; step < numSteps; ++step)
                EXPECT_EQ (restored.pattern.lanes[lane].layers[layer][step].load(),
                           fourDecimals (source.pattern.lanes[lane].layers[layer][step].load()))
                    << "lane " << lane << " layer " << layer << " step " << step;

        for (int step = 0; step < numSteps; ++step)
            EXPECT_EQ (restored.pattern.lanes[lane].stepOn[step].load(), source.pattern.lanes[lane].stepOn[step].load());
    }

    // These are the fixed seed, preset and selection values the test expects scrambleState to have
    // set on the source.
    EXPECT_EQ (restored.pattern.seed.load(), 987654321);
    EXPECT_EQ (restored.presetName, "Round Trip");
    EXPECT_EQ (restored.presetIndex, 17);
    EXPECT_EQ (restored.selectedLane.load(), 2);
    EXPECT_EQ (restored.editLayer.load(), 4);
    EXPECT_EQ (restored.stepPage.load(), 1);
}

// Four decimals must not push a value across a boundary. A ratchet of 1/3 is stored as "0.3333",
// reads back as 0.3333f and still gives 2 hits, and 1/9 stored as "0.1111" still selects cycle
// index 1.
TEST (StateTree, ThirdsKeepTheirMeaningAfterFourDecimals)
{
    OrluneProcessor source;
    source.pattern.lanes[0].layers[ratchet][0].store (1.0f / 3.0f);
    source.pattern.lanes[0].layers[cycle][0].store (1.0f / 9.0f);

    const auto tree = source.buildStateTree();
    const auto lane = tree.getChildWithName ("Pattern").getChild (0);
    // The property name is "L" followed by the layer number, so these checks read the ratchet and
    // cycle layers.
    EXPECT_TRUE (lane["L3"].toString().startsWith ("0.3333 "));
    EXPECT_TRUE (lane["L5"].toString().startsWith ("0.1111 "));

    OrluneProcessor restored;
    restored.applyStateTree (tree);
    const float r = restored.pattern.lanes[0].layers[ratchet][0].load();
    EXPECT_EQ (r, 0.3333f);
    EXPECT_EQ (ratchetHits (r), 2);
    EXPECT_EQ (cycleIndex (restored.pattern.lanes[0].layers[cycle][0].load()), 1);
}

TEST (StateTree, LayoutOfTheTree)
{
    OrluneProcessor p;
    p.presetName = "Layout";
    p.presetIndex = 5;

    const auto tree = p.buildStateTree();
    EXPECT_EQ (tree.getType().toString(), "ORLUNE");
    // The root properties must appear in exactly this order, and version is 1.
    EXPECT_EQ (propertyNames (tree).joinIntoString (","), "version,presetName,presetIndex,selLane,layer,page");
    EXPECT_EQ ((int) tree["version"], 1);
    EXPECT_EQ (tree["presetName"].toString(), "Layout");
    EXPECT_EQ ((int) tree["presetIndex"], 5);

    ASSERT_EQ (tree.getNumChildren(), 2);
    const auto params = tree.getChild (0);
    EXPECT_EQ (params.getType().toString(), "PARAMS");
    // PARAMS comes first with one child per processor parameter; Pattern comes second with only a
    // seed property and one "Lane" per lane.
    EXPECT_EQ (params.getNumChildren(), p.getParameters().size());

    const auto pattern = tree.getChild (1);
    EXPECT_EQ (pattern.getType().toString(), "Pattern");
    EXPECT_EQ (propertyNames (pattern).joinIntoString (","), "seed");
    ASSERT_EQ (pattern.getNumChildren(), numLanes);
    for (const auto& lane : pattern)
    {
        EXPECT_EQ (lane.getType().toString(), "Lane");
        EXPECT_EQ (propertyNames (lane).joinIntoString (","), "L0,L1,L2,L3,L4,L5,on");
    }
}

TEST (StateTree, LaneTextsOfAnEditedResetPattern)
{
    Pattern pattern;
    // resetPattern fills each layer with its default: L0 0.5, L1 0, L2 1, L3 0, L4 0.75 and L5 0.
    resetPattern (pattern);
    pattern.lanes[0].layers[value][0].store (0.25f);
    pattern.lanes[0].layers[value][1].store (1.0f);
    pattern.lanes[0].layers[value][2].store (0.123456f);
    pattern.lanes[0].stepOn[1].store (false);

    const auto lane = patternToTree (pattern).getChild (0);
    // Every step is written with four decimals, so 0.123456 rounds to "0.1235" and 1 is written as
    // "1.0000".
    EXPECT_EQ (lane["L0"].toString(), "0.2500 1.0000 0.1235 " + repeated ("0.5000", 29));
    EXPECT_EQ (lane["L1"].toString(), repeated ("0.0000", 32));
    EXPECT_EQ (lane["L2"].toString(), repeated ("1.0000", 32));
    EXPECT_EQ (lane["L3"].toString(), repeated ("0.0000", 32));
    EXPECT_EQ (lane["L4"].toString(), repeated ("0.7500", 32));
    EXPECT_EQ (lane["L5"].toString(), repeated ("0.0000", 32));
    // Each step is one character, "x" for on and "." for off, so turning off step 1 gives "x."
    // followed by 30 more "x".
    EXPECT_EQ (lane["on"].toString(), "x.xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
}

namespace
{
    // A numpunct facet that makes the decimal point a comma, used to check that writing ignores
    // the global C++ locale.
    struct DecimalComma : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
    };
}

TEST (StateTree, DecimalPointWhateverTheLocale)
{
    // std::locale::global returns the locale it replaces; it is put back before the check so later
    // tests run under the usual locale.
    const auto previous = std::locale::global (std::locale (std::locale::classic(), new DecimalComma));

    Pattern pattern;
    resetPattern (pattern);
    pattern.lanes[0].layers[value][0].store (0.25f);
    const auto text = patternToTree (pattern).getChild (0)["L0"].toString();

    std::locale::global (previous);
    // The text must still use a point, "0.2500" and not "0,2500", or the saved state would depend
    // on the machine that wrote it.
    EXPECT_TRUE (text.startsWith ("0.2500 0.5000 ")) << text;
}

TEST (StateTree, LayerTextsFallBackStepByStep)
{
    struct Case
    {
        juce::String text; // owned: a pointer into a temporary would dangle by the time it is read
        int layer;
        std::vector<float> expected; // the first steps; later ones keep the layer's default
    };

    // Numbers are split only on spaces, and each piece is read for its leading number. "0.2\t0.3"
    // therefore reads as 0.2, "0.5abc" as 0.5 and "0x1p-1" as 0. A non-finite or overflowing
    // number gives that step the layer default, such as 0.75 for velocity. A value that underflows
    // to zero reads as 0. Values are clamped to 0 to 1, and numbers after the 32nd are ignored.
    const std::vector<Case> cases {
        { "0.5  0.7", glide, { 0.5f, 0.7f } },
        { "  0.2 0.3  ", glide, { 0.2f, 0.3f } },
        { "0.2\t0.3 0.4", glide, { 0.2f, 0.4f } }, // a tab does not separate
        { "0.5abc", glide, { 0.5f } },
        { "abc", chance, { 0.0f } },
        { "nan", velocity, { 0.75f } },
        { "NaN 0.1", velocity, { 0.75f, 0.1f } },
        { "-inf", velocity, { 0.75f } },
        { "inf", velocity, { 0.75f } },
        { "1e39", velocity, { 0.75f } }, // infinite as a float
        { "-0.5", chance, { 0.0f } },
        { "1e5", glide, { 1.0f } },
        { "+0.5 .5 5e-1 0.50000000000000000000001", glide, { 0.5f, 0.5f, 0.5f, 0.5f } },
        { "1e 0x1p-1 -0", glide, { 1.0f, 0.0f, 0.0f } }, // no exponent digits; no hex
        { "1e400 -1e400 1e-400 infinity", velocity, { 0.75f, 0.75f, 0.0f, 0.75f } }, // beyond a double
        { "0.5e4294967296 0.5e-4294967296", velocity, { 0.75f, 0.0f } }, // exponents beyond an int
        { "", value, {} },
        { repeated ("0.1", 10), value, std::vector<float> (10, 0.1f) },
        { repeated ("0.1", 32) + " " + repeated ("0.9", 8), value, std::vector<float> (32, 0.1f) },
    };

    for (const auto& c : cases)
    {
        juce::ValueTree lane ("Lane");
        lane.setProperty ("L" + juce::String (c.layer), c.text, nullptr);
        juce::ValueTree tree ("Pattern");
        tree.appendChild (lane, nullptr);

        Pattern pattern;
        resetPattern (pattern);
        // Setting a non-default value on the last step first shows that patternFromTree resets the
        // pattern. A step the text does not reach gets the default, not the old 0.42.
        pattern.lanes[0].layers[c.layer][31].store (0.42f); // must be reset first
        patternFromTree (pattern, tree);

        for (int step = 0; step < numSteps; ++step)
        {
            // Steps past the listed expectations must hold the layer's default value.
            const float expected = step < (int) c.expected.size() ? c.expected[(size_t) step] : layerDefaults[c.layer];
            EXPECT_FLOAT_EQ (pattern.lanes[0].layers[c.layer][step].load(), expected)
                << "text \"" << c.text << "\" step " << step;
        }
    }
}

TEST (StateTree, StepFlagsReadOnlyLowercaseX)
{
    struct Case
    {
        const char* text;
        const char* expected; // 32 flags
    };

    // Only a lowercase "x" turns a step on, and any other character turns it off. Steps the text
    // does not reach stay on, and characters past the 32nd are ignored, so " x-0" gives ".x.."
    // followed by 28 more "x".
    const Case cases[] {
        { "x.X", "x..xxxxxxxxxxxxxxxxxxxxxxxxxxxxx" },
        { "", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" },
        { "................................xxxx", "................................" },
        { " x-0", ".x..xxxxxxxxxxxxxxxxxxxxxxxxxxxx" },
    };

    for (const auto& c : cases)
    {
        juce::ValueTree lane ("Lane");
        lane.setProperty ("on", c.text, nullptr);
        juce::ValueTree tree ("Pattern");
        tree.appendChild (lane, nullptr);

        Pattern pattern;
        patternFromTree (pattern, tree);

        juce::String flags;
        for (const auto& on : pattern.lanes[0].stepOn)
            flags << (on.load() ? "x" : ".");
        EXPECT_EQ (flags, c.expected) << "text \"" << c.text << "\"";
    }
}

TEST (StateTree, LanesAreTakenByPosition)
{
    // Children are read as lanes by position whatever their type. So "Foo" fills lane 0, the four
    // "Lane" children after it fill lanes 1 to 3 and the fifth child, 0.9, is dropped.
    const auto tree = treeFromXml (R"(<Pattern seed="77">
        <Foo L0="0.1"/> <Lane L0="0.2"/> <Lane L0="0.3"/> <Lane L0="0.4"/> <Lane L0="0.9"/>
    </Pattern>)");

    Pattern pattern;
    patternFromTree (pattern, tree);
    EXPECT_EQ (pattern.seed.load(), 77);
    EXPECT_FLOAT_EQ (pattern.lanes[0].layers[value][0].load(), 0.1f);
    EXPECT_FLOAT_EQ (pattern.lanes[3].layers[value][0].load(), 0.4f);

    Pattern shortPattern;
    patternFromTree (shortPattern, treeFromXml (R"(<Pattern><Lane L0="0.2"/></Pattern>)"));
    // A missing seed reads as 1, and lanes the tree does not have get their defaults.
    EXPECT_EQ (shortPattern.seed.load(), 1);
    EXPECT_FLOAT_EQ (shortPattern.lanes[0].layers[value][0].load(), 0.2f);
    EXPECT_FLOAT_EQ (shortPattern.lanes[1].layers[value][0].load(), layerDefaults[value]);

    Pattern edited;
    resetPattern (edited);
    edited.seed.store (5);
    edited.lanes[2].stepOn[3].store (false);
    // An invalid tree still resets the pattern: the seed goes back to 1 and the step flag turned
    // off earlier is on again.
    patternFromTree (edited, juce::ValueTree());
    EXPECT_EQ (edited.seed.load(), 1);
    EXPECT_TRUE (edited.lanes[2].stepOn[3].load());
}

TEST (StateTree, ForeignTreeChangesNothing)
{
    EditedProcessor edited;
    auto& p = edited.processor;
    const auto before = p.buildStateTree().toXmlString();
    const int count = p.stateChangeCount.load();

    // None of these trees is an ORLUNE root: one is invalid, one is a PARAMS tree, one is a
    // lowercase "orlune" root and one is a Pattern tree. Each must leave both the saved state and
    // the change count untouched.
    for (const auto& tree : { juce::ValueTree(), juce::ValueTree ("PARAMS"), treeFromXml ("<orlune presetName=\"x\"/>"),
                              treeFromXml ("<Pattern seed=\"3\"/>") })
    {
        p.applyStateTree (tree);
        EXPECT_EQ (p.stateChangeCount.load(), count);
        EXPECT_EQ (p.buildStateTree().toXmlString(), before);
    }
}

TEST (StateTree, BareRootResetsAllButParameters)
{
    EditedProcessor edited;
    auto& p = edited.processor;
    const auto paramsBefore = p.buildStateTree().getChild (0).toXmlString();
    const int count = p.stateChangeCount.load();

    // A root with no properties and no children is accepted. It counts as one change, resets the
    // pattern, preset and selections, and leaves the parameters as they were.
    p.applyStateTree (juce::ValueTree ("ORLUNE"));

    EXPECT_EQ (p.buildStateTree().getChild (0).toXmlString(), paramsBefore);
    Pattern fresh;
    resetPattern (fresh);
    EXPECT_EQ (p.buildStateTree().getChild (1).toXmlString(), patternToTree (fresh).toXmlString());
    EXPECT_EQ (p.presetName, "Init");
    EXPECT_EQ (p.presetIndex, -1);
    EXPECT_EQ (p.selectedLane.load(), 0);
    EXPECT_EQ (p.editLayer.load(), 0);
    EXPECT_EQ (p.stepPage.load(), 0);
    EXPECT_EQ (p.stateChangeCount.load(), count + 1);
}

TEST (StateTree, SelectionsAreClampedAndAnIndexOutOfRangeIsNoProgram)
{
    struct Case
    {
        const char* attributes;
        int lane, layer, page, index;
    };

    // The index is kept from -1 (a user preset or an edited program) to the last factory program.
    const Case cases[] {
        { R"(selLane="7" layer="9" page="2" presetIndex="99")", 3, 5, 1, -1 },
        { R"(selLane="-2" layer="-1" page="-5" presetIndex="-7")", 0, 0, 0, -1 },
        { R"(selLane="abc" layer="" page="x1" presetIndex="abc")", 0, 0, 0, -1 },
        { R"(selLane="2" layer="3" page="1")", 2, 3, 1, -1 },
        { R"(selLane=" 2" layer="3.9" page="1e1" presetIndex="+5")", 2, 3, 1, 5 },
        { R"(selLane="-2147483648" layer="99999999999" page="-99999999999" presetIndex="99999999999")", 0, 5, 0, -1 },
        { R"(presetIndex="2147483647")", 0, 0, 0, -1 },
        { R"(presetIndex="-2147483648")", 0, 0, 0, -1 },
        { R"(presetIndex="36")", 0, 0, 0, 36 },
        { R"(presetIndex="-1")", 0, 0, 0, -1 },
        { R"(presetIndex="37")", 0, 0, 0, -1 },
        // Only a whole number names a program: these once read as program 1 or 0.
        { R"(presetIndex="1e99")", 0, 0, 0, -1 },
        { R"(presetIndex="1.5")", 0, 0, 0, -1 },
        { R"(presetIndex="nan")", 0, 0, 0, -1 },
        { R"(presetIndex="")", 0, 0, 0, -1 },
        { R"(presetIndex="2 3")", 0, 0, 0, -1 },
        { R"(presetIndex="+-3")", 0, 0, 0, -1 },
        { R"(presetIndex=" 12 ")", 0, 0, 0, 12 },
    };

    for (const auto& c : cases)
    {
        OrluneProcessor p;
        // Wraps the case's attributes in an otherwise empty ORLUNE root.
        p.applyStateTree (treeFromXml (("<ORLUNE " + juce::String (c.attributes) + "/>").toRawUTF8()));
        EXPECT_EQ (p.selectedLane.load(), c.lane) << c.attributes;
        EXPECT_EQ (p.editLayer.load(), c.layer) << c.attributes;
        EXPECT_EQ (p.stepPage.load(), c.page) << c.attributes;
        EXPECT_EQ (p.presetIndex, c.index) << c.attributes;
    }
}

TEST (StateTree, AStoredNameIsCutToWhatAPresetNameCanBe)
{
    const auto e = juce::String (juce::CharPointer_UTF8 ("\xc3\xa9"));           // two bytes
    const auto emoji = juce::String (juce::CharPointer_UTF8 ("\xf0\x9f\x8e\xb9")); // four bytes, a surrogate pair

    struct Case
    {
        juce::String stored, restored;
    };

    // With ".orlune" the name fits 255 bytes.
    const Case cases[] {
        { "Deep Bass", "Deep Bass" },
        { juce::String::repeatedString ("x", 1 << 20), juce::String::repeatedString ("x", 248) },
        { juce::String::repeatedString (e, 300), juce::String::repeatedString (e, 124) },
        { juce::String::repeatedString (emoji, 70), juce::String::repeatedString (emoji, 62) },
        { "abc" + juce::String::repeatedString (emoji, 70), "abc" + juce::String::repeatedString (emoji, 61) },
    };

    for (const auto& c : cases)
    {
        juce::ValueTree tree ("ORLUNE");
        tree.setProperty ("presetName", c.stored, nullptr);

        OrluneProcessor p;
        p.applyStateTree (tree);
        EXPECT_TRUE (p.presetName == c.restored)
            << p.presetName.getNumBytesAsUTF8() << " bytes restored from " << c.stored.substring (0, 20);
    }
}

TEST (StateTree, ALayerTextOfManyNumbersNeverWritesPastItsLayer)
{
    struct Case
    {
        int lane, layer, numbers;
    };

    // The last layer of the last lane is the pattern's last array, just before the step flags.
    const Case cases[] { { 0, value, 33 }, { 1, glide, 40 }, { 3, cycle, 33 }, { 3, cycle, 400 } };

    for (const auto& c : cases)
    {
        juce::ValueTree tree ("Pattern");
        for (int lane = 0; lane <= c.lane; ++lane)
            tree.appendChild (juce::ValueTree ("Lane"), nullptr);
        tree.getChild (c.lane).setProperty ("L" + juce::String (c.layer), repeated ("0.9", c.numbers), nullptr);

        // On its own on the heap, so a write past it is a write past the allocation.
        auto pattern = std::make_unique<Pattern>();
        // make_unique value-initialises the pattern without calling resetPattern, so
        // patternFromTree itself must fill in the defaults that the comparison expects.
        patternFromTree (*pattern, tree);

        Pattern expected;
        resetPattern (expected);
        for (auto& v : expected.lanes[c.lane].layers[c.layer])
            v.store (0.9f);

        // Comparing the whole written pattern shows that only the named layer changed, to 0.9 on
        // every step. The neighbouring layers, the flags and the other lanes keep their defaults.
        EXPECT_EQ (patternToTree (*pattern).toXmlString(), patternToTree (expected).toXmlString())
            << c.numbers << " numbers in lane " << c.lane << " layer " << c.layer;
    }
}

TEST (StateTree, ADoubledSignIsNoNumber)
{
    struct Case
    {
        const char* text;
        double number;
    };

    // A text without a leading number reads as 0.
    const Case cases[] { { "--5", 0.0 }, { "+-5", 0.0 }, { "-+5", 0.0 }, { "++5", 0.0 }, { "- 5", 0.0 },
                         { "-5", -5.0 }, { "+5", 5.0 }, { " -0.25x", -0.25 } };

    for (const auto& c : cases)
        EXPECT_EQ (readLeadingDouble (c.text), c.number) << c.text;

    // readLeadingInt rejects a doubled sign the same way and reads 0.
    for (const auto* text : { "--5", "+-5", "-+5", "++5" })
        EXPECT_EQ (readLeadingInt (text), 0) << text;
}

TEST (StateTree, MalformedParameterValuesFallBackToDefaults)
{
    OrluneProcessor p;
    auto* first = dynamic_cast<juce::RangedAudioParameter*> (p.getParameters()[0]);
    ASSERT_NE (first, nullptr);

    // Each text is non-finite, or overflows a float or the exponent range. The restore must give
    // the parameter its default, not the value it held before (0.123), and the raw value must stay
    // finite.
    for (const auto* text : { "nan", "-nan", "inf", "-inf", "1e400", "1e4294967296" })
    {
        first->setValueNotifyingHost (0.123f);
        auto tree = p.buildStateTree();
        tree.getChild (0).getChildWithProperty ("id", first->paramID).setProperty ("value", text, nullptr);

        p.applyStateTree (juce::ValueTree::fromXml (*tree.createXml()));
        EXPECT_FLOAT_EQ (first->getValue(), first->getDefaultValue()) << text;
        EXPECT_TRUE (std::isfinite (p.parameters.getRawParameterValue (first->paramID)->load())) << text;
    }
}

// JUCE keeps the parameter tree it is given and saves it back: copies of an entry, entries
// no parameter has and stray properties would otherwise travel with every later save.
TEST (StateTree, WhateverTheStoredParametersHeldTheNextSaveHasOneEntryPerParameter)
{
    OrluneProcessor fresh;
    auto tree = fresh.buildStateTree();
    auto params = tree.getChild (0);
    auto res = params.getChildWithProperty ("id", "res");
    res.setProperty ("value", 0.25, nullptr);

    // The stored PARAMS gets 850 duplicate "res" entries, an unknown ID, a child of another type,
    // an extra property on "drive" and a property on PARAMS itself.
    for (int copy = 0; copy < 850; ++copy)
        params.appendChild (juce::ValueTree ("PARAM", { { "id", "res" }, { "value", 0.75 } }), nullptr);
    params.appendChild (juce::ValueTree ("PARAM", { { "id", "gone" }, { "value", 1 } }), nullptr);
    params.appendChild (juce::ValueTree ("Junk", { { "what", "ever" } }), nullptr);
    params.getChildWithProperty ("id", "drive").setProperty ("extra", juce::String::repeatedString ("x", 1000), nullptr);
    params.setProperty ("stray", "on the tree", nullptr);

    OrluneProcessor p;
    p.applyStateTree (juce::ValueTree::fromXml (*tree.createXml()));
    // Among duplicate entries, the first one, with value 0.25, decides the value; the later 0.75
    // copies are ignored.
    EXPECT_FLOAT_EQ (p.parameters.getRawParameterValue ("res")->load(), 0.25f) << "the first copy counts";

    // Saved again, and restored and saved once more: the layout of a fresh save, entry for entry
    // (the stored order kept).
    for (int round = 0; round < 2; ++round)
    {
        const auto saved = p.buildStateTree().getChild (0);
        const auto expected = fresh.buildStateTree().getChild (0);
        ASSERT_EQ (saved.getNumChildren(), expected.getNumChildren()) << round;
        EXPECT_EQ (saved.getNumProperties(), 0) << round;
        for (int i = 0; i < saved.getNumChildren(); ++i)
        {
            EXPECT_EQ (saved.getChild (i).getType(), juce::Identifier ("PARAM"));
            EXPECT_EQ (propertyNames (saved.getChild (i)).joinIntoString (","), "id,value") << round;
            EXPECT_EQ (saved.getChild (i)["id"].toString(), expected.getChild (i)["id"].toString()) << round;
        }

        OrluneProcessor again;
        again.applyStateTree (p.buildStateTree());
        EXPECT_FLOAT_EQ (again.parameters.getRawParameterValue ("res")->load(), 0.25f);
        p.applyStateTree (again.buildStateTree());
    }
}

TEST (StateTree, ParametersTheStateDoesNotNameKeepTheirValues)
{
    EditedProcessor edited;
    auto& p = edited.processor;
    const auto before = p.buildStateTree().getChild (0);

    // The stored state names one parameter and an ID that no parameter has.
    p.applyStateTree (treeFromXml (R"(<ORLUNE><PARAMS><PARAM id="res" value="0.25"/><PARAM id="gone" value="1"/>
                                      </PARAMS></ORLUNE>)"));

    for (auto* param : p.getParameters())
    {
        const auto& id = dynamic_cast<juce::RangedAudioParameter*> (param)->paramID;
        // "res" takes the stored 0.25. Every other parameter must keep the value from the save
        // made before the restore, and the unknown "gone" entry is ignored.
        const float expected = id == "res" ? 0.25f : (float) before.getChildWithProperty ("id", id)["value"];
        EXPECT_FLOAT_EQ (p.parameters.getRawParameterValue (id)->load(), expected) << id;
    }
}

// A host may leave an on/off parameter at any fraction; JUCE snaps what it stores but not
// what the parameter then reports back. After a restore it reads exactly what was stored.
TEST (StateTree, OnOffParametersReadBackWhole)
{
    struct Case
    {
        const char* what;
        float beforeSaving, storedText, beforeRestoring, expected; // storedText < 0: as saved
    };

    // beforeSaving is applied to every on/off parameter before the save, and beforeRestoring is
    // applied afterwards. A stored value reads as on when it snaps to on, so 0.7 gives 1 and 0.18
    // gives 0, whatever fraction the host set in between.
    const Case cases[] {
        { "fraction that snaps to off, saved and set again", 0.18f, -1.0f, 0.18f, 0.0f },
        { "fraction that snaps to on, saved and set again", 0.7f, -1.0f, 0.6f, 1.0f },
        { "stored off, host fraction before the restore", 0.0f, -1.0f, 0.3f, 0.0f },
        { "stored on, host fraction before the restore", 1.0f, -1.0f, 0.9f, 1.0f },
        { "stored text with a fraction", 0.0f, 0.7f, 0.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        OrluneProcessor p;
        std::vector<juce::AudioProcessorParameter*> onOff;
        for (auto* param : p.getParameters())
            if (param->isBoolean())
                onOff.push_back (param);
        // The processor is expected to have exactly 23 boolean parameters; finding a different
        // number stops the test.
        ASSERT_EQ (onOff.size(), 23u);

        for (auto* param : onOff)
            param->setValueNotifyingHost (c.beforeSaving);
        auto tree = p.buildStateTree();
        if (c.storedText >= 0.0f)
            for (auto child : tree.getChild (0))
                child.setProperty ("value", juce::String (c.storedText), nullptr);

        for (auto* param : onOff)
            param->setValueNotifyingHost (c.beforeRestoring);
        p.applyStateTree (juce::ValueTree::fromXml (*tree.createXml()));

        for (auto* param : onOff)
            EXPECT_EQ (param->getValue(), c.expected) << c.what << ": " << param->getName (64);
    }
}
