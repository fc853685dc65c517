#include "processor/OrluneProcessor.h"
#include "support/ScratchHome.h"

#include <gtest/gtest.h>

#include <optional>

#if defined(__linux__)
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace
{
    // A scratch home for every test, so that no test ever touches the real preset folder.
    class UserPresetTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            home.emplace();
            scratchHome = home->folder();
            folder = OrluneProcessor::getUserPresetFolder();
            ASSERT_EQ (folder, scratchHome.getChildFile ("Documents/Tessaloom/Orlune/Presets"));
        }

        void TearDown() override { home.reset(); }

        juce::Array<juce::File> filesInFolder() const
        {
            return folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*");
        }

        // Everything below the scratch home, as paths relative to it.
        juce::StringArray everythingUnderHome() const
        {
            juce::StringArray paths;
            for (const auto& f : scratchHome.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
                paths.add (f.getRelativePathFrom (scratchHome));
            paths.sort (false);
            return paths;
        }

        // The bytes exactly as given, whether or not they are UTF-8.
        void writePresetFile (const juce::File& file, const std::string& bytes)
        {
            ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
            ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
        }

        std::optional<testsupport::ScratchHome> home;
        juce::File scratchHome, folder;
    };

#if defined(__linux__)
    // Root writes into read-only folders. For its lifetime this takes the calling thread's
    // right to override file permissions out of its effective set, so that a read-only folder
    // is read-only here too; the test then runs as any user would.
    class OrdinaryFileAccess
    {
    public:
        OrdinaryFileAccess()
        {
            if (syscall (SYS_capget, &header, saved) != 0)
                return;
            __user_cap_data_struct reduced[2] = { saved[0], saved[1] };
            for (const int cap : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER })
                reduced[cap / 32].effective &= ~(1u << (cap % 32));
            syscall (SYS_capset, &header, reduced);
        }

        ~OrdinaryFileAccess() { syscall (SYS_capset, &header, saved); }

    private:
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        __user_cap_data_struct saved[2] {};
    };
#else
    struct OrdinaryFileAccess {};
#endif

    juce::RangedAudioParameter& firstParameter (OrluneProcessor& p)
    {
        return *dynamic_cast<juce::RangedAudioParameter*> (p.getParameters()[0]);
    }
}

TEST_F (UserPresetTest, NamesLandInsideTheFolderUnderALegalName)
{
    struct Case
    {
        juce::String name;
        juce::String fileName;
    };

    // 247 bytes as UTF-8: with the extension, one byte short of the usual limit of 255.
    const auto nearTheLimit = juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), 123) + "a";

    const Case cases[] {
        { "  Deep Bass  ", "Deep Bass.orlune" },
        { "a/b:c?", "abc.orlune" },
        { "My.Preset", "My.Preset.orlune" },
        { "../../x", "....x.orlune" },
        { "..", "...orlune" },
        { "/etc/passwd", "etcpasswd.orlune" },
        { "C:\\Windows\\x", "CWindowsx.orlune" },
        { "~", "~.orlune" },
        { "~root", "~root.orlune" },
        { "~/x", "~x.orlune" },
        { nearTheLimit, nearTheLimit + ".orlune" },
    };

    for (const auto& c : cases)
    {
        OrluneProcessor p;
        ASSERT_TRUE (p.saveUserPreset (c.name)) << c.name;

        const auto expected = folder.getChildFile ("./" + c.fileName);
        EXPECT_TRUE (expected.existsAsFile()) << c.name;
        EXPECT_EQ (p.presetName + ".orlune", c.fileName) << c.name;
        EXPECT_EQ (p.presetIndex, -1) << c.name;

        // Nothing else was written anywhere below the home folder, not even a leftover temporary.
        EXPECT_EQ (everythingUnderHome().joinIntoString ("|"),
                   "Documents|Documents/Tessaloom|Documents/Tessaloom/Orlune|Documents/Tessaloom/Orlune/Presets|"
                   "Documents/Tessaloom/Orlune/Presets/" + c.fileName)
            << c.name;

        // The file name gives the name back.
        OrluneProcessor loader;
        ASSERT_TRUE (loader.loadUserPreset (expected)) << c.name;
        EXPECT_EQ (loader.presetName, p.presetName) << c.name;

        ASSERT_TRUE (folder.deleteRecursively());
    }
}

TEST_F (UserPresetTest, EmptyNamesAreRefused)
{
    for (const auto* name : { "", "   ", "///", "\t\n" })
    {
        OrluneProcessor p;
        EXPECT_FALSE (p.saveUserPreset (name)) << name;
        EXPECT_EQ (p.presetName, "Init");
        EXPECT_EQ (p.presetIndex, 0);
        EXPECT_FALSE (folder.exists());
    }
}

TEST_F (UserPresetTest, FileLayout)
{
    OrluneProcessor p;
    ASSERT_TRUE (p.saveUserPreset ("Layout"));
    const auto text = folder.getChildFile ("Layout.orlune").loadFileAsString();

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<ORLUNE version=\"1\" presetName=\"Layout\" presetIndex=\"-1\""))
        << text.substring (0, 200);
    EXPECT_TRUE (text.contains ("\r\n  <PARAMS>\r\n    <PARAM id=\""));
    EXPECT_TRUE (text.contains ("\r\n  <Pattern seed=\"1\">\r\n    <Lane L0=\"0.2000 "));
    EXPECT_TRUE (text.endsWith ("\r\n  </Pattern>\r\n</ORLUNE>\r\n"));
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));

    // The same tree as the host chunk carries.
    const auto parsed = juce::ValueTree::fromXml (text);
    EXPECT_TRUE (parsed.isEquivalentTo (p.buildStateTree()));
}

TEST_F (UserPresetTest, SavingAgainReplacesThePreset)
{
    OrluneProcessor p;
    auto& param = firstParameter (p);
    param.setValueNotifyingHost (0.2f);
    ASSERT_TRUE (p.saveUserPreset ("Deep Bass"));
    param.setValueNotifyingHost (0.8f);
    p.pattern.seed.store (31);
    ASSERT_TRUE (p.saveUserPreset ("Deep Bass"));

    EXPECT_EQ (filesInFolder().size(), 1);

    OrluneProcessor loader;
    ASSERT_TRUE (loader.loadUserPreset (folder.getChildFile ("Deep Bass.orlune")));
    EXPECT_NEAR (firstParameter (loader).getValue(), param.getValue(), 1e-6);
    EXPECT_EQ (loader.pattern.seed.load(), 31);
}

TEST_F (UserPresetTest, FolderThatCannotBeCreated)
{
    // A plain file stands where a folder on the way should be.
    ASSERT_TRUE (scratchHome.getChildFile ("Documents").createDirectory().wasOk());
    ASSERT_TRUE (scratchHome.getChildFile ("Documents/Tessaloom").replaceWithText ("in the way"));

    OrluneProcessor p;
    p.presetName = "Kept";
    p.presetIndex = 4;
    EXPECT_FALSE (p.saveUserPreset ("Deep Bass"));
    EXPECT_EQ (p.presetName, "Kept");
    EXPECT_EQ (p.presetIndex, 4);
}

TEST_F (UserPresetTest, FileThatCannotBeWritten)
{
    // A folder holds the preset's file name, so nothing can be moved into place.
    ASSERT_TRUE (folder.getChildFile ("Deep Bass.orlune/inside").createDirectory().wasOk());

    OrluneProcessor p;
    EXPECT_FALSE (p.saveUserPreset ("Deep Bass"));
    EXPECT_EQ (p.presetName, "Deep Bass");
    EXPECT_EQ (p.presetIndex, -1);

    // No temporary is left behind and what was there is untouched.
    EXPECT_EQ (filesInFolder().size(), 1);
    EXPECT_TRUE (folder.getChildFile ("Deep Bass.orlune/inside").isDirectory());
}

TEST_F (UserPresetTest, ReadOnlyFolderKeepsTheOldFile)
{
    // Nothing can be made beside the preset, though the preset itself could be written over.
    ASSERT_TRUE (folder.createDirectory().wasOk());
    const auto file = folder.getChildFile ("Deep Bass.orlune");
    ASSERT_TRUE (file.replaceWithText ("the old preset"));
    ASSERT_TRUE (folder.setReadOnly (true));

    bool saved = false;
    {
        OrdinaryFileAccess asAnyUser;
        if (folder.getChildFile ("probe").create().wasOk())
        {
            folder.getChildFile ("probe").deleteFile();
            folder.setReadOnly (false);
            GTEST_SKIP() << "this user writes into read-only folders";
        }

        OrluneProcessor p;
        saved = p.saveUserPreset ("Deep Bass");
    }
    folder.setReadOnly (false);

    EXPECT_FALSE (saved);
    EXPECT_EQ (file.loadFileAsString(), "the old preset");
    EXPECT_EQ (filesInFolder().size(), 1);
}

TEST_F (UserPresetTest, LoadTakesTheFileName)
{
    OrluneProcessor source;
    source.stepPage.store (1);
    source.selectedLane.store (2);
    firstParameter (source).setValueNotifyingHost (0.3f);
    source.pattern.lanes[3].layers[glide][7].store (0.25f);
    ASSERT_TRUE (source.saveUserPreset ("Stored Name"));

    for (const auto* fileName : { "Deep Bass.orlune", "My.Preset.orlune" })
    {
        const auto file = folder.getChildFile (fileName);
        ASSERT_TRUE (folder.getChildFile ("Stored Name.orlune").copyFileTo (file));

        OrluneProcessor p;
        const int count = p.stateChangeCount.load();
        ASSERT_TRUE (p.loadUserPreset (file)) << fileName;
        EXPECT_EQ (p.presetName, file.getFileNameWithoutExtension());
        EXPECT_EQ (p.presetIndex, -1);
        EXPECT_EQ (p.stateChangeCount.load(), count + 1);
        EXPECT_EQ (p.stepPage.load(), 1);
        EXPECT_EQ (p.selectedLane.load(), 2);
        EXPECT_NEAR (firstParameter (p).getValue(), firstParameter (source).getValue(), 1e-6);
        EXPECT_EQ (p.pattern.lanes[3].layers[glide][7].load(), 0.25f);
    }
}

TEST_F (UserPresetTest, FilesThatAreNotPresetsChangeNothing)
{
    struct Case
    {
        const char* fileName;
        const char* text; // nullptr: no file at all
    };

    std::string deeplyNested ("<ORLUNE page=\"1\">");
    for (int i = 0; i < 200000; ++i)
        deeplyNested += "<a>";

    const std::string tooLarge = "<ORLUNE presetName=\"" + std::string (2 << 20, 'x') + "\"/>";

    const Case cases[] {
        { "Other.orlune", "<?xml version=\"1.0\"?>\n<VST3PluginState presetName=\"x\"><PARAMS/></VST3PluginState>\n" },
        { "Latin1.orlune", "<?xml version=\"1.0\"?>\n<ORLUNE presetName=\"Caf\xe9\" page=\"1\"/>\n" },
        { "Entity.orlune", "<!DOCTYPE ORLUNE [<!ENTITY a \"X&a;\">]><ORLUNE presetName=\"&a;\"/>" },
        { "Doctype.orlune", "<?xml version=\"1.0\"?>\n<!DOCTYPE ORLUNE>\n<ORLUNE page=\"1\"/>\n" },
        { "Large.orlune", tooLarge.c_str() },
        { "Instruction.orlune", "<?xml version=\"1.0\"?>\n<ORLUNE page=\"1\">x<?a?>y</ORLUNE>\n" },
        { "Notes.orlune", "just some notes, not XML at all\n" },
        { "Empty.orlune", "" },
        { "Broken.orlune", "<ORLUNE presetName=\"x\"><PARAMS>" },
        { "Missing.orlune", nullptr },
        { "Nested.orlune", deeplyNested.c_str() },
    };

    for (const auto& c : cases)
    {
        const auto file = folder.getChildFile (c.fileName);
        if (c.text != nullptr)
            writePresetFile (file, c.text);

        OrluneProcessor p;
        firstParameter (p).setValueNotifyingHost (0.37f);
        p.presetName = "Kept";
        const auto before = p.buildStateTree().toXmlString();
        const int count = p.stateChangeCount.load();

        EXPECT_FALSE (p.loadUserPreset (file)) << c.fileName;
        EXPECT_EQ (p.buildStateTree().toXmlString(), before) << c.fileName;
        EXPECT_EQ (p.stateChangeCount.load(), count) << c.fileName;
    }

    OrluneProcessor p;
    ASSERT_TRUE (folder.createDirectory().wasOk());
    EXPECT_FALSE (p.loadUserPreset (folder));
}

TEST_F (UserPresetTest, LoadingNeverReadsOtherFiles)
{
    // An external document type would pull the entity from a file beside the preset.
    writePresetFile (folder.getChildFile ("defs.dtd"), "<!ENTITY page \"1\">");
    writePresetFile (folder.getChildFile ("Sneaky.orlune"),
                     "<?xml version=\"1.0\"?>\n<!DOCTYPE ORLUNE SYSTEM \"defs.dtd\">\n<ORLUNE page=\"&page;\"/>\n");

    OrluneProcessor p;
    EXPECT_FALSE (p.loadUserPreset (folder.getChildFile ("Sneaky.orlune")));
    EXPECT_EQ (p.stepPage.load(), 0);
    EXPECT_EQ (p.presetName, "Init");
}

TEST_F (UserPresetTest, ByteOrderMarkOfATextEditorIsSkipped)
{
    OrluneProcessor source;
    source.stepPage.store (1);
    ASSERT_TRUE (source.saveUserPreset ("Edited"));
    const auto file = folder.getChildFile ("Edited.orlune");
    juce::MemoryBlock bytes ("\xef\xbb\xbf", 3);
    juce::MemoryBlock saved;
    ASSERT_TRUE (file.loadFileAsData (saved));
    bytes.append (saved.getData(), saved.getSize());
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

    OrluneProcessor p;
    ASSERT_TRUE (p.loadUserPreset (file));
    EXPECT_EQ (p.stepPage.load(), 1);
}
