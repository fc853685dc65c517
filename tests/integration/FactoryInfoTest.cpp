// Reads the registration data straight from the module's factory, as a host scanning
// plug-ins does before it creates anything.

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <pluginterfaces/base/funknown.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/vsttypes.h>

#include <cstring>
#include <map>

namespace
{
using Steinberg::FUID;
using Steinberg::IPluginFactory;
using Steinberg::IPluginFactory2;
using Steinberg::PClassInfo2;
using Steinberg::PFactoryInfo;

juce::File moduleBinary()
{
    // The path a Linux x86_64 VST3 bundle uses for its shared library; on another platform or
    // architecture the open in SetUp fails.
    return juce::File (ORLUNE_BUNDLE_PATH).getChildFile ("Contents/x86_64-linux/Orlune.so");
}

class ModuleFactory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (module.open (moduleBinary().getFullPathName())) << moduleBinary().getFullPathName();

        using EntryFn = bool (*) (void*);
        using GetFactoryFn = IPluginFactory* (PLUGIN_API*) ();

        // The module is entered the way a host does on Linux: ModuleEntry gets the library's
        // native handle and must return true before the factory is asked for.
        auto entry = reinterpret_cast<EntryFn> (module.getFunction ("ModuleEntry"));
        auto getFactory = reinterpret_cast<GetFactoryFn> (module.getFunction ("GetPluginFactory"));
        ASSERT_NE (entry, nullptr);
        ASSERT_NE (getFactory, nullptr);

        ASSERT_TRUE (entry (module.getNativeHandle()));
        // Set only after entry succeeds, so TearDown calls ModuleExit only for a module that was
        // actually entered.
        entered = true;

        factory = getFactory();
        ASSERT_NE (factory, nullptr);
    }

    void TearDown() override
    {
        // The factory is released before ModuleExit, since it belongs to the module that exit
        // shuts down.
        if (factory != nullptr)
            factory->release();

        if (entered)
            if (auto exitFn = reinterpret_cast<bool (*)()> (module.getFunction ("ModuleExit")))
                exitFn();
    }

    juce::DynamicLibrary module;
    bool entered = false;
    IPluginFactory* factory = nullptr;
};

std::vector<juce::uint8> bytesOf (const Steinberg::TUID id)
{
    // A TUID is 16 bytes; copying them lets the test compare the ID's stored byte order and not
    // just its value.
    return { reinterpret_cast<const juce::uint8*> (id), reinterpret_cast<const juce::uint8*> (id) + 16 };
}
} // namespace

TEST_F (ModuleFactory, NamesTheVendorWithUnicodeFlag)
{
    PFactoryInfo info;
    ASSERT_EQ (factory->getFactoryInfo (&info), Steinberg::kResultOk);

    EXPECT_STREQ (info.vendor, "Tessaloom");
    EXPECT_STREQ (info.url, "");
    EXPECT_STREQ (info.email, "");
    // 16 is the only flag expected, the Unicode flag the test name refers to; no other factory
    // flag may be set.
    EXPECT_EQ (info.flags, 16);
}

TEST_F (ModuleFactory, RegistersComponentAndControllerClasses)
{
    IPluginFactory2* factory2 = nullptr;
    // queryInterface adds a reference to the factory it returns, which is given back at the end of
    // the test.
    ASSERT_EQ (factory->queryInterface (IPluginFactory2::iid, reinterpret_cast<void**> (&factory2)),
               Steinberg::kResultOk);
    ASSERT_NE (factory2, nullptr);

    struct Expected
    {
        const char* category;
        const char* subCategories;
        juce::uint32 word2;
    };

    // This JUCE registers no compatibility class; the two classes it has carry IDs built
    // from fixed words and the manufacturer and plug-in codes.
    const std::map<juce::String, Expected> expected {
        { kVstAudioEffectClass, { kVstAudioEffectClass, "Fx|Filter", 0x9182FAEB } },
        { kVstComponentControllerClass, { kVstComponentControllerClass, "Fx|Filter", 0x1234ABCD } },
    };

    // Exactly two classes: a third class, or a missing one, fails here before any class details
    // are checked.
    ASSERT_EQ (factory2->countClasses(), (Steinberg::int32) expected.size());

    for (Steinberg::int32 i = 0; i < factory2->countClasses(); ++i)
    {
        PClassInfo2 info;
        ASSERT_EQ (factory2->getClassInfo2 (i, &info), Steinberg::kResultOk);

        // Classes are matched by category and not by index, so the order in which the factory
        // lists them does not matter.
        const auto found = expected.find (info.category);
        ASSERT_NE (found, expected.end()) << info.category;
        const auto& e = found->second;

        SCOPED_TRACE (info.category);
        EXPECT_EQ (info.cardinality, Steinberg::PClassInfo::kManyInstances);
        EXPECT_EQ (info.classFlags, 0u);
        EXPECT_STREQ (info.name, "Orlune");
        EXPECT_STREQ (info.vendor, "Tessaloom");
        EXPECT_STREQ (info.version, "1.0.0");
        EXPECT_STREQ (info.subCategories, e.subCategories);
        // The SDK bundled with this JUCE writes its own version here.
        EXPECT_STREQ (info.sdkVersion, kVstVersionString);
        EXPECT_STREQ (info.sdkVersion, "VST 3.7.2");

        // The first and last two words are the same for both classes; only the second word, taken
        // from the table above, tells them apart.
        const FUID expectedId (0xABCDEF01, e.word2, 0x54736C6D /* Tslm */, 0x4F726C6E /* Orln */);
        EXPECT_TRUE (FUID::fromTUID (info.cid) == expectedId);

        // On Linux the SDK keeps each word big-endian rather than in COM order.
        const auto bytes = bytesOf (info.cid);
        // Each 32-bit word is stored most significant byte first, e.g. word2 0x1234ABCD becomes
        // bytes 12 34 AB CD, and the last eight bytes are the ASCII letters of the two codes.
        const std::vector<juce::uint8> expectedBytes {
            0xAB, 0xCD, 0xEF, 0x01,
            (juce::uint8) (e.word2 >> 24), (juce::uint8) (e.word2 >> 16), (juce::uint8) (e.word2 >> 8), (juce::uint8) e.word2,
            'T', 's', 'l', 'm', 'O', 'r', 'l', 'n' };
        EXPECT_EQ (bytes, expectedBytes);
    }

    factory2->release();
}
