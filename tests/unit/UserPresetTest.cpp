#include "processor/OrluneProcessor.h"
#include "support/ScratchHome.h"

#include <gtest/gtest.h>

#include <iostream>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#if defined(__linux__)
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#endif

#if defined(__unix__) || defined(__APPLE__)
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

#if defined(__unix__) || defined(__APPLE__)
    // Whether the kernel takes fewer bytes than asked of a new file here, as on a full disk.
    bool writesAreCut (const juce::File& folder, size_t bytes)
    {
        const auto probe = folder.getChildFile ("probe").getFullPathName();
        const int fd = open (probe.toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return false;
        const std::string data (bytes, 'x');
        const auto written = write (fd, data.data(), data.size());
        close (fd);
        unlink (probe.toRawUTF8());
        return written >= 0 && (size_t) written < bytes;
    }

    // For its lifetime no file of this process grows past a size: the kernel takes a write up to
    // the limit and refuses the next (with the signal that would end the process ignored).
    class FileSizeLimit
    {
    public:
        explicit FileSizeLimit (rlim_t bytes)
        {
            getrlimit (RLIMIT_FSIZE, &saved);
            previousHandler = std::signal (SIGXFSZ, SIG_IGN);
            const rlimit limited { bytes, saved.rlim_max };
            setrlimit (RLIMIT_FSIZE, &limited);
        }

        ~FileSizeLimit()
        {
            setrlimit (RLIMIT_FSIZE, &saved);
            std::signal (SIGXFSZ, previousHandler);
        }

    private:
        rlimit saved {};
        void (*previousHandler) (int) = SIG_DFL;
    };
#endif

#if defined(__linux__)
    // A file system of a few kilobytes over a folder, in a mount namespace of this thread's own,
    // so no other process sees it and it goes with the process whatever happens. Needs the right
    // to mount; mounted() tells.
    class TinyDisk
    {
    public:
        TinyDisk (const juce::File& over, size_t bytes) : path (over.getFullPathName().toStdString())
        {
            if (unshare (CLONE_NEWNS) != 0 || mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return;
            isMounted = mount ("tmpfs", path.c_str(), "tmpfs", 0, ("size=" + std::to_string (bytes)).c_str()) == 0;
        }

        ~TinyDisk()
        {
            if (isMounted)
                umount2 (path.c_str(), MNT_DETACH);
        }

        bool mounted() const noexcept { return isMounted; }

    private:
        std::string path;
        bool isMounted = false;
    };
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
        { "Bass\r\nLine", "BassLine.orlune" },
        { "\tTab\x01Stop\x7f ", "TabStop.orlune" },
        { "\x1b[1mBold", "[1mBold.orlune" },
        { juce::CharPointer_UTF8 ("Next\xc2\x85Line\xc2\x9f"), "NextLine.orlune" }, // C1 controls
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
    for (const auto* name : { "", "   ", "///", "\t\n", "\x01\x02 \x1f" })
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

// What a save cut short between writing its temporary and moving it into place leaves: a
// hidden file of a dot and hex digits. The next save into the folder removes such files once
// they are old enough that no other instance's save can still be using them, and nothing else.
TEST_F (UserPresetTest, ASaveRemovesOldLeftoversOfEarlierSavesAndNothingElse)
{
    struct Case
    {
        const char* name;
        bool old;
        bool removed;
    };

    const Case cases[] = {
        { ".3f9a0c1", true, true },             // the shortest a save makes
        { ".0123456789abcdef", true, true },    // the longest
        { ".3f9a0c1d", false, false },          // another save may be writing it
        { ".0123456789abcdef0", true, false },  // longer than a save makes
        { ".3f9a0c", true, false },             // shorter
        { ".3F9A0C1D", true, false },           // a save writes lower case
        { ".notes-of-mine", true, false },
        { "3f9a0c1d", true, false },            // not hidden
        { ".3f9a0c1e.orlune", true, false },
    };

    ASSERT_TRUE (folder.createDirectory());
    const auto longAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);
    for (const auto& c : cases)
    {
        const auto file = folder.getChildFile (c.name);
        ASSERT_TRUE (file.replaceWithText ("<?xml version=\"1.0\"?><ORLUNE/>"));
        if (c.old)
            ASSERT_TRUE (file.setLastModificationTime (longAgo));
    }

    // Neither a folder nor a link of that name is removed, nor the link's target.
    const auto oldFolder = folder.getChildFile (".aaaabbbb");
    ASSERT_TRUE (oldFolder.createDirectory());
    ASSERT_TRUE (oldFolder.setLastModificationTime (longAgo));
    const auto target = scratchHome.getChildFile ("kept.txt");
    ASSERT_TRUE (target.replaceWithText ("kept"));
    ASSERT_TRUE (target.setLastModificationTime (longAgo));
    const auto link = folder.getChildFile (".ccccdddd");
    ASSERT_TRUE (target.createSymbolicLink (link, false));

    OrluneProcessor p;
    ASSERT_TRUE (p.saveUserPreset ("Deep Bass"));

    for (const auto& c : cases)
        EXPECT_EQ (folder.getChildFile (c.name).exists(), ! c.removed) << c.name;
    EXPECT_TRUE (oldFolder.isDirectory());
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_TRUE (target.existsAsFile());
    EXPECT_TRUE (folder.getChildFile ("Deep Bass.orlune").existsAsFile());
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

TEST_F (UserPresetTest, LongNamesAreCutToFitAFileName)
{
    const juce::String cjk (juce::CharPointer_UTF8 ("\xe9\x9f\xb3"));         // three bytes, one UTF-16 unit
    const juce::String emoji (juce::CharPointer_UTF8 ("\xf0\x9f\x8e\xb9"));  // four bytes, two units
    const juce::String latin (juce::CharPointer_UTF8 ("\xc3\xa9"));           // two bytes, one unit

    struct Case
    {
        juce::String typed, saved;
    };

    // The longest start that, with ".orlune", fits 255 bytes, never a character cut in two.
    const Case cases[] {
        { juce::String::repeatedString (cjk, 83), juce::String::repeatedString (cjk, 82) },
        { juce::String::repeatedString (emoji, 63), juce::String::repeatedString (emoji, 62) },
        { juce::String::repeatedString (latin, 125), juce::String::repeatedString (latin, 124) },
        { juce::String::repeatedString (latin, 124) + emoji, juce::String::repeatedString (latin, 124) },
        { "a" + juce::String::repeatedString (emoji, 62), "a" + juce::String::repeatedString (emoji, 61) },
        { juce::String::repeatedString (latin, 123) + " " + emoji, juce::String::repeatedString (latin, 123) },
        { juce::String::repeatedString ("x", 300), juce::String::repeatedString ("x", 128) }, // JUCE's own cut
    };

    for (const auto& c : cases)
    {
        OrluneProcessor p;
        ASSERT_TRUE (p.saveUserPreset (c.typed)) << c.typed;
        EXPECT_EQ (p.presetName, c.saved) << c.typed;
        EXPECT_LE ((c.saved + ".orlune").getNumBytesAsUTF8(), 255u);
        EXPECT_EQ (filesInFolder().size(), 1);

        const auto file = folder.getChildFile (c.saved + ".orlune");
        OrluneProcessor loader;
        ASSERT_TRUE (loader.loadUserPreset (file)) << c.typed;
        EXPECT_EQ (loader.presetName, c.saved);

        ASSERT_TRUE (folder.deleteRecursively());
    }
}

TEST_F (UserPresetTest, AFolderOfThePresetsNameIsNeverReplaced)
{
    for (const bool empty : { true, false })
    {
        const auto blocking = folder.getChildFile ("Deep Bass.orlune");
        ASSERT_TRUE (blocking.createDirectory().wasOk());
        if (! empty)
            ASSERT_TRUE (blocking.getChildFile ("inside").replaceWithText ("kept"));

        OrluneProcessor p;
        p.applyPreset (5);
        const auto programName = p.presetName;
        EXPECT_FALSE (p.saveUserPreset ("Deep Bass")) << "empty " << empty;

        // The panel and the host go on naming the program that was there.
        EXPECT_EQ (p.presetName, programName);
        EXPECT_EQ (p.presetIndex, 5);

        // No temporary is left behind and what was there is untouched.
        EXPECT_EQ (filesInFolder().size(), 1);
        EXPECT_TRUE (blocking.isDirectory());
        EXPECT_EQ (blocking.getChildFile ("inside").existsAsFile(), ! empty);

        ASSERT_TRUE (folder.deleteRecursively());
    }
}

#if defined(__unix__) || defined(__APPLE__)
// The disk takes only part of the new preset: the old one stays as it was, nothing is left
// beside it, and the processor still names what it named before.
TEST_F (UserPresetTest, ASaveThatDoesNotReachTheDiskWholeKeepsTheOldPreset)
{
    const auto file = folder.getChildFile ("keep.orlune");
    juce::MemoryBlock kept;
    {
        OrluneProcessor first;
        ASSERT_TRUE (first.saveUserPreset ("keep"));
        ASSERT_TRUE (file.loadFileAsData (kept));
        ASSERT_TRUE (file.deleteFile());
    }
    ASSERT_GT (kept.getSize(), 8192u);

    struct Case
    {
        const char* name;
        // Writes the old preset, then holds the disk back for the life of what it returns;
        // nothing when this machine cannot.
        std::function<std::shared_ptr<void>()> holdBack;
    };

    const auto writeKept = [&] { return file.replaceWithData (kept.getData(), kept.getSize()); };

    const Case cases[] {
        { "a file size limit of 4 KiB",
          [&]() -> std::shared_ptr<void> {
              if (! writeKept())
                  return {};
              return std::make_shared<FileSizeLimit> (4096);
          } },
#if defined(__linux__)
        // Room for the old preset and a page less than another copy of it.
        { "a full disk",
          [&]() -> std::shared_ptr<void> {
              const size_t pages = (kept.getSize() + 4095) / 4096;
              auto disk = std::make_shared<TinyDisk> (folder, (2 * pages - 1) * 4096);
              if (! disk->mounted() || ! writeKept())
                  return {};
              return disk;
          } },
#endif
    };

    for (const auto& c : cases)
    {
        OrluneProcessor p;
        firstParameter (p).setValueNotifyingHost (0.9f);
        p.presetName = "Before";
        p.presetIndex = 5;

        bool saved = true;
        {
            const auto heldBack = c.holdBack();
            if (heldBack == nullptr)
            {
                std::cout << "[ SKIPPED  ] " << c.name << ": this machine cannot set it up\n";
                continue;
            }
            ASSERT_TRUE (writesAreCut (folder, kept.getSize())) << c.name;

            saved = p.saveUserPreset ("keep");

            juce::MemoryBlock after;
            ASSERT_TRUE (file.loadFileAsData (after)) << c.name;
            EXPECT_TRUE (after == kept) << c.name << ": " << after.getSize() << " bytes left of " << kept.getSize();
            EXPECT_EQ (filesInFolder().size(), 1) << c.name;
        }

        EXPECT_FALSE (saved) << c.name;
        EXPECT_EQ (p.presetName, "Before") << c.name;
        EXPECT_EQ (p.presetIndex, 5) << c.name;
    }
}

TEST_F (UserPresetTest, OnlyRegularFilesAreOpenedSoALoadNeverWaits)
{
    OrluneProcessor source;
    source.stepPage.store (1);
    ASSERT_TRUE (source.saveUserPreset ("Real"));

    const auto at = [this] (const char* name) { return folder.getChildFile (name).getFullPathName().toStdString(); };
    ASSERT_EQ (mkfifo (at ("pipe.orlune").c_str(), 0600), 0);
    ASSERT_EQ (symlink (at ("pipe.orlune").c_str(), at ("link to pipe.orlune").c_str()), 0);
    ASSERT_EQ (symlink ("/dev/zero", at ("zero.orlune").c_str()), 0);
    ASSERT_EQ (symlink (at ("nowhere").c_str(), at ("dangling.orlune").c_str()), 0);
    ASSERT_EQ (symlink (at ("Real.orlune").c_str(), at ("link to real.orlune").c_str()), 0);

    struct Case
    {
        const char* name;
        bool loads;
    };

    const Case cases[] { { "pipe.orlune", false }, { "link to pipe.orlune", false }, { "zero.orlune", false },
                         { "dangling.orlune", false }, { "link to real.orlune", true } };

    for (const auto& c : cases)
    {
        OrluneProcessor p;
        const int count = p.stateChangeCount.load();
        const auto file = folder.getChildFile (c.name);

        if (c.loads)
        {
            EXPECT_TRUE (p.loadUserPreset (file)) << c.name;
        }
        else
        {
            // On a thread of its own, so a load that waits fails the test rather than hanging it.
            auto loading = std::async (std::launch::async, [&p, file] { return p.loadUserPreset (file); });
            if (loading.wait_for (std::chrono::seconds (10)) == std::future_status::timeout)
            {
                // A writer that comes and goes lets the waiting reader see the end of the pipe.
                close (open (at ("pipe.orlune").c_str(), O_WRONLY | O_NONBLOCK));
                ADD_FAILURE() << c.name << ": the load waited on the pipe";
            }
            EXPECT_FALSE (loading.get()) << c.name;
        }

        EXPECT_EQ (p.stateChangeCount.load(), count + (c.loads ? 1 : 0)) << c.name;
        EXPECT_EQ (p.stepPage.load(), c.loads ? 1 : 0) << c.name;
    }
}
#endif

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
