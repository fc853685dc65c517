/*
 * Checks how state passes between the plug-in's code, linked into the tests, and an instance
 * hosted from the built bundle. It covers saving and restoring into a fresh instance, program
 * state, rejection of data that is not a state, a round trip of the full state tree, range limits
 * on a stored program index and name, on/off parameters snapping after a restore, and duplicate
 * parameter entries collapsing to one. ownParameters and valuesOf list the hosted parameters in
 * host order without the bypass. The tests index that list in step with a reference
 * OrluneProcessor's parameter list, and they pump messages after setting values or state, before
 * reading anything back.
 */
#include "BundleFixture.h"
#include "ProgramState.h"
#include "processor/OrluneProcessor.h"
#include "support/ScrambledState.h"

namespace
{
// The plug-in's own parameters, in host order, without the bypass.
std::vector<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& plugin)
{
    auto params = orlune::host::automatableParameters (plugin);
    params.erase (std::remove (params.begin(), params.end(), plugin.getBypassParameter()), params.end());
    return params;
}

std::vector<float> valuesOf (juce::AudioPluginInstance& plugin)
{
    std::vector<float> values;
    // getValue is the normalised 0 to 1 value, so comparisons here ignore each parameter's plain
    // range.
    for (auto* p : ownParameters (plugin))
        values.push_back (p->getValue());
    return values;
}
} // namespace

TEST_F (BundleTest, StateChunkRestoresEveryParameterInAFreshInstance)
{
    // Move every parameter away from its default, to a value on its own grid: the host
    // sees whole-number parameters as continuous, but the plug-in snaps them.
    OrluneProcessor reference;
    const auto hosted = ownParameters (plugin());
    ASSERT_EQ (hosted.size(), (size_t) reference.getParameters().size());

    for (size_t i = 0; i < hosted.size(); ++i)
    {
        auto* p = hosted[i];
        const int steps = reference.getParameters()[(int) i]->getNumSteps();
        // Defaults below half move to 0.8 and the rest to 0.2, so every value ends up away from
        // its default.
        const float target = p->getDefaultValue() < 0.5f ? 0.8f : 0.2f;
        // Stepped parameters with 2 to 999 steps are snapped to their own grid: with 5 steps, 0.8
        // becomes round(3.2)/4 = 0.75. Parameters with more steps, or none, keep the raw target.
        const float value = steps > 1 && steps < 1000
                                ? std::round (target * (float) (steps - 1)) / (float) (steps - 1)
                                : target;
        p->setValueNotifyingHost (value);
    }
    orlune::host::PluginHost::pumpMessages();

    const auto written = valuesOf (plugin());
    // The plug-in's own parameter count, bypass excluded.
    ASSERT_EQ (written.size(), 90u);
    const auto state = host->getState();
    ASSERT_FALSE (state.isEmpty());

    juce::String error;
    auto restored = orlune::host::PluginHost::load (bundle(), error);
    ASSERT_NE (restored, nullptr) << error;

    const auto fresh = valuesOf (restored->plugin());
    for (size_t i = 0; i < written.size(); ++i)
        ASSERT_GT (std::abs (fresh[i] - written[i]), 1.0e-4f) << "parameter " << i << " starts at the written value";

    ASSERT_TRUE (restored->setState (state));
    const auto read = valuesOf (restored->plugin());
    const auto names = ownParameters (restored->plugin());

    ASSERT_EQ (read.size(), written.size());
    for (size_t i = 0; i < written.size(); ++i)
        EXPECT_NEAR (read[i], written[i], 1.0e-4f) << names[i]->getName (64);
}

TEST_F (BundleTest, ProgramStateGivesTheHostedInstanceTheProgramsParameters)
{
    // The last program, so the test reaches the far end of the program list.
    const int program = orlune::host::numPrograms() - 1;

    OrluneProcessor reference;
    reference.applyPreset (program);

    for (auto* p : ownParameters (plugin()))
        p->setValueNotifyingHost (p->getDefaultValue() < 0.5f ? 1.0f : 0.0f);

    ASSERT_TRUE (host->setState (orlune::host::makeProgramState (program)));

    const auto hosted = ownParameters (plugin());
    const auto& expected = reference.getParameters();
    ASSERT_EQ (hosted.size(), (size_t) expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (hosted[(size_t) i]->getValue(), expected[i]->getValue(), 1.0e-4f) << expected[i]->getName (64);
}

TEST_F (BundleTest, RejectsDataThatIsNotASavedState)
{
    const auto before = valuesOf (plugin());

    // 18 is the length of the text without a terminator.
    juce::MemoryBlock garbage ("not a state at all", 18);
    EXPECT_FALSE (host->setState (garbage));
    // An empty block is rejected too, and after both failures every parameter still holds its
    // earlier value.
    EXPECT_FALSE (host->setState ({}));
    EXPECT_EQ (valuesOf (plugin()), before);
}


TEST_F (BundleTest, StateThroughTheHostKeepsPatternProgramAndSelections)
{
    OrluneProcessor source;
    // The fixed seed makes the scrambled pattern and selections the same on every run.
    juce::Random random (11);
    scrambleState (source, random);
    juce::MemoryBlock chunk;
    source.getStateInformation (chunk);

    ASSERT_TRUE (host->setState (orlune::host::wrapComponentState (chunk)));
    orlune::host::PluginHost::pumpMessages();

    const auto xml = orlune::host::pluginStateXml (host->getState());
    ASSERT_NE (xml, nullptr);
    // The two states are compared as single-line XML text, so any attribute or child that differs
    // fails the test.
    EXPECT_EQ (xml->toString (juce::XmlElement::TextFormat().singleLine()),
               source.buildStateTree().createXml()->toString (juce::XmlElement::TextFormat().singleLine()));
}

TEST_F (BundleTest, AStoredProgramIndexAndNameBeyondAnyPresetAreKeptInRange)
{
    struct Case
    {
        juce::String index, name;
        juce::String restoredIndex, restoredName;
    };

    // The test expects index 36 to be kept and 37 to be dropped. Huge, non-numeric, "nan" and
    // empty indexes all come back as -1 with the name kept, and a name of 524288 characters comes
    // back cut to 248.
    const Case cases[] {
        { "2147483647", "Deep Bass", "-1", "Deep Bass" },
        { "99999999999", juce::String::repeatedString ("x", 1 << 19), "-1", juce::String::repeatedString ("x", 248) },
        { "37", "Deep Bass", "-1", "Deep Bass" },
        { "36", "Deep Bass", "36", "Deep Bass" },
        { "1e99", "Deep Bass", "-1", "Deep Bass" },
        { "nan", "Deep Bass", "-1", "Deep Bass" },
        { "", "Deep Bass", "-1", "Deep Bass" },
    };

    for (const auto& c : cases)
    {
        OrluneProcessor source;
        auto tree = source.buildStateTree();
        tree.setProperty ("presetIndex", c.index, nullptr);
        tree.setProperty ("presetName", c.name, nullptr);
        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (*tree.createXml(), chunk);

        ASSERT_TRUE (host->setState (orlune::host::wrapComponentState (chunk))) << c.index;
        orlune::host::PluginHost::pumpMessages();

        const auto xml = orlune::host::pluginStateXml (host->getState());
        ASSERT_NE (xml, nullptr) << c.index;
        EXPECT_EQ (xml->getStringAttribute ("presetIndex"), c.restoredIndex) << c.index;
        EXPECT_TRUE (xml->getStringAttribute ("presetName") == c.restoredName)
            << c.index << ": a name of " << xml->getStringAttribute ("presetName").length() << " characters";
    }
}

TEST_F (BundleTest, OnOffParametersReadBackWholeAfterARestore)
{
    OrluneProcessor reference;
    const auto hosted = ownParameters (plugin());
    ASSERT_EQ (hosted.size(), (size_t) reference.getParameters().size());

    std::vector<juce::AudioProcessorParameter*> onOff;
    for (size_t i = 0; i < hosted.size(); ++i)
        if (reference.getParameters()[(int) i]->isBoolean())
            onOff.push_back (hosted[i]);
    ASSERT_FALSE (onOff.empty());

    // A randomising host leaves fractions behind, saves, sets fractions again and restores.
    for (auto* p : onOff)
        p->setValueNotifyingHost (0.18f);
    orlune::host::PluginHost::pumpMessages();
    const auto state = host->getState();

    for (auto* p : onOff)
        p->setValueNotifyingHost (0.3f);
    orlune::host::PluginHost::pumpMessages();

    ASSERT_TRUE (host->setState (state));
    orlune::host::PluginHost::pumpMessages();
    for (auto* p : onOff)
        EXPECT_EQ (p->getValue(), 0.0f) << p->getName (64);
}

// A project whose state once held many copies of a parameter's entry: saved again by the
// host, it is as small as a fresh save, not carried forward for ever.
TEST_F (BundleTest, AStateWithCopiesOfAParameterIsSavedWithOneEntryEach)
{
    OrluneProcessor source;
    auto tree = source.buildStateTree();
    auto params = tree.getChild (0);
    // 850 extra copies of the cutoff entry are added to the first child of the tree.
    for (int copy = 0; copy < 850; ++copy)
        params.appendChild (params.getChildWithProperty ("id", "cutoff").createCopy(), nullptr);
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (*tree.createXml(), chunk);

    // The size of a fresh save, taken before the bloated state is loaded.
    const auto freshState = host->getState();
    ASSERT_TRUE (host->setState (orlune::host::wrapComponentState (chunk)));
    orlune::host::PluginHost::pumpMessages();

    const auto saved = host->getState();
    const auto xml = orlune::host::pluginStateXml (saved);
    ASSERT_NE (xml, nullptr);
    const auto* savedParams = xml->getChildByName ("PARAMS");
    ASSERT_NE (savedParams, nullptr);
    // One child per parameter, as in a fresh save.
    EXPECT_EQ (savedParams->getNumChildElements(), 90);
    // The resaved state must be within 200 bytes of the fresh one.
    EXPECT_LT (std::abs ((int) saved.getSize() - (int) freshState.getSize()), 200)
        << saved.getSize() << " bytes saved against " << freshState.getSize() << " for a fresh instance";
}
