/*
 * Checks what the freshly built bundle reports about itself once loaded through the fixture: its
 * description and MIDI flags, its parameter list with the framework bypass last, and its buses and
 * the channel layouts it accepts. Each test gets a newly loaded instance from BundleTest::SetUp,
 * so a layout set in one test does not carry into another.
 */
#include "BundleFixture.h"

TEST_F (BundleTest, DescribesItselfAsOrluneByTessaloom)
{
    const auto& desc = host->description();
    EXPECT_EQ (desc.name, "Orlune");
    EXPECT_EQ (desc.manufacturerName, "Tessaloom");
    EXPECT_EQ (desc.version, "1.0.0");
    EXPECT_FALSE (desc.isInstrument);
    EXPECT_TRUE (plugin().acceptsMidi());
    EXPECT_FALSE (plugin().producesMidi());
}

TEST_F (BundleTest, OffersNinetyParametersAndTheFrameworkBypass)
{
    // 91 is the plug-in's 90 own parameters plus the bypass parameter the framework adds, which is
    // why the name check below expects 90.
    ASSERT_EQ (plugin().getParameters().size(), 91) << "no stand-ins for MIDI controllers";
    const auto automatable = orlune::host::automatableParameters (plugin());
    ASSERT_EQ (automatable.size(), 91u);

    auto* bypass = plugin().getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (automatable.back(), bypass) << "bypass comes after the plug-in's own parameters";

    juce::StringArray names;
    // Names are read at up to 128 characters, so two names that match in their first 128
    // characters would count as duplicates.
    for (auto* p : automatable)
        if (p != bypass)
            names.add (p->getName (128));

    // The false argument makes the comparison case-sensitive; if any two of the 90 names matched,
    // the count would fall below 90.
    names.removeDuplicates (false);
    EXPECT_EQ (names.size(), 90) << "parameter names are distinct";
}

TEST_F (BundleTest, HasInputOutputAndDisabledStereoSidechain)
{
    ASSERT_EQ (plugin().getBusCount (true), 2);
    ASSERT_EQ (plugin().getBusCount (false), 1);

    const auto* input = plugin().getBus (true, 0);
    const auto* sidechain = plugin().getBus (true, 1);
    const auto* output = plugin().getBus (false, 0);

    EXPECT_EQ (input->getName(), "Input");
    EXPECT_EQ (output->getName(), "Output");
    EXPECT_EQ (sidechain->getName(), "Sidechain");

    EXPECT_EQ (input->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (output->getCurrentLayout(), juce::AudioChannelSet::stereo());
    // The side-chain bus exists with a stereo default layout but starts disabled, so a host must
    // turn it on.
    EXPECT_FALSE (sidechain->isEnabled());
    EXPECT_EQ (sidechain->getDefaultLayout(), juce::AudioChannelSet::stereo());
}

TEST_F (BundleTest, AcceptsOnlyMatchingMonoOrStereoMainsAndSmallSidechains)
{
    using Set = juce::AudioChannelSet;

    struct Case
    {
        const char* what;
        Set in, out, sidechain;
        bool accepted;
    };

    // The cases run one after another on the same instance; each starts from the current layout
    // but overwrites all three buses, so an earlier case cannot change what a later one asks for.
    const Case cases[] = {
        { "stereo, no side-chain", Set::stereo(), Set::stereo(), Set::disabled(), true },
        { "mono, no side-chain", Set::mono(), Set::mono(), Set::disabled(), true },
        { "stereo, mono side-chain", Set::stereo(), Set::stereo(), Set::mono(), true },
        { "stereo, stereo side-chain", Set::stereo(), Set::stereo(), Set::stereo(), true },
        { "mono, stereo side-chain", Set::mono(), Set::mono(), Set::stereo(), true },
        { "mono in, stereo out", Set::mono(), Set::stereo(), Set::disabled(), false },
        { "stereo in, mono out", Set::stereo(), Set::mono(), Set::disabled(), false },
        { "5.1", Set::create5point1(), Set::create5point1(), Set::disabled(), false },
        { "four-channel side-chain", Set::stereo(), Set::stereo(), Set::discreteChannels (4), false },
    };

    for (const auto& c : cases)
    {
        auto layout = plugin().getBusesLayout();
        layout.inputBuses.getReference (0) = c.in;
        layout.outputBuses.getReference (0) = c.out;
        layout.inputBuses.getReference (1) = c.sidechain;

        const bool accepted = plugin().setBusesLayout (layout);
        EXPECT_EQ (accepted, c.accepted) << c.what;

        if (accepted)
        {
            // Channel counts are checked only for accepted layouts, because a refused layout
            // leaves the earlier one in place.
            EXPECT_EQ (plugin().getChannelCountOfBus (true, 0), c.in.size()) << c.what;
            EXPECT_EQ (plugin().getChannelCountOfBus (true, 1), c.sidechain.size()) << c.what;
        }
    }
}
