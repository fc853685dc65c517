// The command-line tool run as a user would: every mistake gives a message and a
// non-zero exit instead of a crash or a silent success.

#include "AudioFiles.h"
#include "PluginHost.h"
#include "ProgramState.h"
#include "TestSignals.h"
#include "UserFiles.h"
#include "support/ChildRun.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// Runs the built host tool as a child process with the given arguments, putting the tool path
// first as argv[0] would be.
testsupport::ChildRun runTool (const juce::StringArray& arguments)
{
    juce::StringArray command { ORLUNE_HOST_TOOL };
    command.addArray (arguments);
    return testsupport::runChild (command);
}

class CommandLine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (folder.createDirectory());

        malformed = folder.getChildFile ("malformed.wav");
        // The text starts with WAV-like header tags but holds no valid format data, so only a
        // reader that actually parses the header can tell it is malformed.
        malformed.replaceWithText ("RIFF0000WAVEfmt this is not audio");

        drums = folder.getChildFile ("drums.wav");
        juce::String error;
        // A real drum loop at 48 kHz serves as a valid input and side-chain; SetUp fails the test
        // if it cannot be written.
        ASSERT_TRUE (orlune::host::writeWav (drums, orlune::host::makeDrumLoop (48000.0, 120.0, 1), 48000.0, error));
    }

    void TearDown() override { folder.deleteRecursively(); }

    // createTempFile gives a unique path that does not exist yet, and SetUp turns it into the
    // folder; TearDown deletes it with everything below it.
    juce::File folder = juce::File::createTempFile ("orlune-cli");
    juce::File malformed, drums;
};
} // namespace

TEST_F (CommandLine, ReportsEveryMistakeWithAMessageAndAFailingExit)
{
    const juce::String bundle = ORLUNE_BUNDLE_PATH;
    const auto out = folder.getChildFile ("out.wav").getFullPathName();
    const auto missingBundle = folder.getChildFile ("Nowhere.vst3").getFullPathName();

    struct Case
    {
        const char* what;
        juce::StringArray arguments;
        int exitCode;
        const char* message;
    };

    // Exit code 2 marks a mistake in the arguments, found before anything is loaded; 1 marks a
    // file, bundle or state that cannot be used. Each case only needs its message to appear
    // somewhere in the output, not to match it exactly.
    const Case cases[] = {
        { "no command", {}, 2, "usage" },
        { "unknown command", { "play", bundle }, 2, "unknown command" },
        { "unknown option", { "render", bundle, "--signal", "drums", "--out", out, "--loud" }, 2, "unknown option --loud" },
        { "option without value", { "render", bundle, "--signal", "drums", "--out" }, 2, "needs a value" },
        { "bad block size", { "render", bundle, "--signal", "drums", "--out", out, "--block", "0" }, 2, "--block" },
        { "bad rate", { "render", bundle, "--signal", "drums", "--out", out, "--rate", "fast" }, 2, "--rate" },
        { "bad MIDI note", { "render", bundle, "--signal", "drums", "--out", out, "--midi", "60:0:200" }, 2, "bad MIDI note" },
        { "program below the panel's first", { "render", bundle, "--signal", "drums", "--out", out, "--program", "0" }, 2, "--program must be a whole number from 1 to 37" },
        { "program past the panel's last", { "render", bundle, "--signal", "drums", "--out", out, "--program", "38" }, 2, "--program" },
        { "no input", { "render", bundle, "--out", out }, 2, "--in or --signal" },
        { "missing bundle", { "render", missingBundle, "--signal", "drums", "--out", out }, 1, "no plug-in bundle" },
        { "missing bundle for info", { "info", missingBundle }, 1, "no plug-in bundle" },
        { "missing input file", { "render", bundle, "--in", folder.getChildFile ("none.wav").getFullPathName(), "--out", out }, 1, "no such file" },
        { "input that is a folder", { "render", bundle, "--in", folder.getFullPathName(), "--out", out }, 1, "is a folder" },
        { "side-chain that is a folder", { "render", bundle, "--in", drums.getFullPathName(), "--sidechain", folder.getFullPathName(), "--out", out }, 1, "is a folder" },
        { "state that is a folder", { "load-state", bundle, "--state", folder.getFullPathName() }, 1, "is a folder" },
        { "malformed WAV", { "render", bundle, "--in", malformed.getFullPathName(), "--out", out }, 1, "not a readable WAV" },
        { "malformed side-chain", { "render", bundle, "--in", drums.getFullPathName(), "--sidechain", malformed.getFullPathName(), "--out", out }, 1, "not a readable WAV" },
        { "state that is no state", { "load-state", bundle, "--state", malformed.getFullPathName() }, 1, "not a saved Orlune host state" },
        { "panel without output", { "panel", "--scale", "1" }, 2, "panel needs --out" },
        { "panel scale out of range", { "panel", "--out", out, "--scale", "0.5" }, 2, "--scale" },
        { "panel from no state", { "panel", "--out", out, "--state", malformed.getFullPathName() }, 1, "not a saved Orlune host state" },
    };

    for (const auto& c : cases)
    {
        // Stdout and stderr come back together in outcome.output, so a message may appear on
        // either stream.
        const auto outcome = runTool (c.arguments);
        EXPECT_EQ (outcome.exitCode, c.exitCode) << c.what << "\n" << outcome.output;
        EXPECT_TRUE (outcome.output.contains (c.message)) << c.what << "\n" << outcome.output;
    }

    // Every render case above points at the same out.wav, so this one check covers all of them:
    // none may leave a file behind, partial or otherwise.
    EXPECT_FALSE (juce::File (out).exists()) << "no output is written when the render cannot run";
}

// A host state is only a wrapper: what counts is whose chunk it carries. Every command that
// restores one refuses a well-formed host state that holds another plug-in's chunk or noise,
// and leaves no output behind.
TEST_F (CommandLine, EveryStateOptionRefusesAHostStateThatIsNotOrlunes)
{
    const juce::String bundle = ORLUNE_BUNDLE_PATH;

    auto writeHostState = [this] (const char* name, const juce::MemoryBlock& chunk)
    {
        const auto file = folder.getChildFile (name);
        juce::String error;
        EXPECT_TRUE (orlune::host::writeBinaryFile (file, orlune::host::wrapComponentState (chunk), error)) << error;
        return file.getFullPathName();
    };

    juce::MemoryBlock otherPlugin;
    // A chunk in JUCE's binary XML format under a different root tag, so it is well-formed but
    // belongs to another plug-in.
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("OTHERSYNTH"), otherPlugin);
    juce::MemoryBlock noise (300);
    // Seeded with 7, so the 300 noise bytes are the same on every run and a failure can be
    // reproduced.
    juce::Random (7).fillBitsRandomly (noise.getData(), noise.getSize());

    const juce::String states[] = { writeHostState ("other.state", otherPlugin), writeHostState ("noise.state", noise) };

    for (const auto& state : states)
    {
        // A single output path shared by all four commands; it has no extension because it stands
        // for a WAV, a state file and a PNG in turn.
        const auto out = folder.getChildFile ("out").getFullPathName();
        const juce::StringArray commands[] = {
            { "load-state", bundle, "--state", state },
            { "render", bundle, "--signal", "drums", "--bars", "1", "--out", out, "--state", state },
            { "save-state", bundle, "--out", out, "--state", state },
            { "panel", "--out", out, "--state", state },
        };

        for (const auto& arguments : commands)
        {
            // Deleted before each run, so the exists check afterwards shows what this command left
            // and not what an earlier one wrote.
            juce::File (out).deleteFile();
            const auto outcome = runTool (arguments);
            const auto what = arguments.joinIntoString (" ");
            EXPECT_EQ (outcome.exitCode, 1) << what << "\n" << outcome.output;
            EXPECT_TRUE (outcome.output.contains ("not a saved Orlune host state")) << what << "\n" << outcome.output;
            EXPECT_FALSE (juce::File (out).exists()) << what;
        }
    }
}

namespace
{
int modeOf (const juce::File& file)
{
    struct stat info {};
    // Masking with 07777 keeps the permission bits plus setuid, setgid and sticky and drops the
    // file-type bits; -1 means stat failed, which never equals a real mode.
    return stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 07777) : -1;
}

void setMode (const juce::File& file, int mode)
{
    // Returns from the calling helper on failure as well, because ASSERT_EQ inside a void function
    // only ends that function.
    ASSERT_EQ (chmod (file.getFullPathName().toRawUTF8(), (mode_t) mode), 0) << file.getFullPathName();
}

// Root writes whatever the permission bits say; the read-only cases then expect a write.
bool permissionBitsBind (const juce::File& folder)
{
    const auto probe = folder.getChildFile ("probe");
    probe.replaceWithText ("probe");
    setMode (probe, 0444);
    // If a 0444 file can still be opened for writing, the process ignores permission bits, which
    // is what happens when it runs as root.
    const bool bind = ! juce::FileOutputStream (probe).openedOk();
    probe.deleteFile();
    return bind;
}
} // namespace

// Every command that writes a file treats what is already at its --out alike, as ordinary tools
// do: a folder is refused and left as it was, a file is written over in place (whole, keeping
// its mode), missing folders are made, and a write that cannot happen says why.
class CommandWritingAFile : public CommandLine, public ::testing::WithParamInterface<const char*>
{
};

// gtest allows only letters, digits and underscores in parameter names, so "save-state" becomes
// "savestate".
INSTANTIATE_TEST_SUITE_P (EveryOne, CommandWritingAFile, ::testing::Values ("render", "signal", "panel", "save-state"),
                          [] (const auto& info) { return juce::String (info.param).removeCharacters ("-").toStdString(); });

TEST_P (CommandWritingAFile, TreatsWhatIsAtItsOutputAsOrdinaryToolsDo)
{
    const juce::String command = GetParam();
    const juce::String bundle = ORLUNE_BUNDLE_PATH;
    // Probed once per test; the read-only cases below use it to choose between expecting a refusal
    // and expecting a successful write.
    const bool bitsBind = permissionBitsBind (folder);
    if (! bitsBind)
        std::cout << "[   NOTE   ] running as root, which writes read-only files and folders: the read-only "
                     "cases expect the write to succeed and the mode to stay\n";

    // Builds the argument list for the command under test writing to the given path; the --bars
    // and --scale values keep the outputs small.
    const auto writingTo = [&] (const juce::String& out) -> juce::StringArray
    {
        if (command == "render")  return { "render", bundle, "--signal", "drums", "--bars", "1", "--out", out };
        if (command == "signal")  return { "signal", "--signal", "drums", "--bars", "1", "--out", out };
        if (command == "panel")   return { "panel", "--out", out, "--scale", "0.6" };
        return { "save-state", bundle, "--out", out };
    };

    struct Case
    {
        const char* what;
        // prepare receives a new empty folder for the case and returns the path to pass as --out.
        std::function<juce::File (const juce::File& at)> prepare;  // makes what is there, returns --out
        int exitCode;
        const char* message;  // on failure
        std::function<void (const juce::File& out, const juce::MemoryBlock& expected)> check;
    };

    const auto holds = [] (const juce::File& file, const juce::MemoryBlock& expected)
    {
        juce::MemoryBlock bytes;
        // An exact byte match to the fresh output, so a file left longer than the new content, or
        // written only in part, fails.
        EXPECT_TRUE (file.loadFileAsData (bytes) && bytes == expected) << file.getFullPathName() << " holds "
                                                                       << file.getSize() << " bytes";
    };
    const auto untouched = [] (const juce::File& file, const char* text)
    {
        EXPECT_EQ (file.loadFileAsString(), text) << file.getFullPathName();
    };

    const Case cases[] = {
        { "folders missing on the way",
          [] (const juce::File& at) { return at.getChildFile ("a/b/out"); },
          0, "", holds },
        { "a file with more in it",
          [] (const juce::File& at)
          {
              const auto file = at.getChildFile ("out");
              // 3 << 20 is 3,145,728 bytes of 'x', larger than any expected output, so an
              // overwrite that did not truncate would leave trailing x's and fail the byte
              // comparison.
              file.replaceWithText (juce::String::repeatedString ("x", 3 << 20));
              // 0600 differs from the usual default for new files, so keeping it shows the file
              // was written in place rather than replaced.
              setMode (file, 0600);
              return file;
          },
          0, "",
          [&] (const juce::File& out, const juce::MemoryBlock& expected)
          {
              holds (out, expected);
              EXPECT_EQ (modeOf (out), 0600);
          } },
        { "a read-only file",
          [] (const juce::File& at)
          {
              const auto file = at.getChildFile ("out");
              file.replaceWithText ("old");
              setMode (file, 0444);
              return file;
          },
          bitsBind ? 1 : 0, "the file is not writable",
          [&] (const juce::File& out, const juce::MemoryBlock& expected)
          {
              if (bitsBind)
                  untouched (out, "old");
              else
                  holds (out, expected);
              // The mode must stay 0444 either way: the tool must not relax it to get its write
              // through.
              EXPECT_EQ (modeOf (out), 0444);
          } },
        { "an empty folder",
          [] (const juce::File& at)
          {
              at.getChildFile ("out").createDirectory();
              return at.getChildFile ("out");
          },
          1, "it is a folder",
          [] (const juce::File& out, const juce::MemoryBlock&)
          {
              EXPECT_TRUE (out.isDirectory());
              EXPECT_EQ (out.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
          } },
        { "a folder with a file in it",
          [] (const juce::File& at)
          {
              at.getChildFile ("out/keep").create();
              at.getChildFile ("out/keep").replaceWithText ("kept");
              return at.getChildFile ("out");
          },
          1, "it is a folder",
          [&] (const juce::File& out, const juce::MemoryBlock&) { untouched (out.getChildFile ("keep"), "kept"); } },
        { "a read-only folder",
          [] (const juce::File& at)
          {
              // Making the case folder itself read-only means a new file cannot be created in it;
              // the check puts 0755 back so TearDown can delete the tree.
              setMode (at, 0555);
              return at.getChildFile ("out");
          },
          bitsBind ? 1 : 0, "is not writable",
          [&] (const juce::File& out, const juce::MemoryBlock& expected)
          {
              if (bitsBind)
                  EXPECT_FALSE (out.exists());
              else
                  holds (out, expected);
              // Restores the case folder's mode even when the checks above failed, which TearDown
              // needs in order to delete it.
              setMode (out.getParentDirectory(), 0755);
          } },
        { "a missing folder in a read-only folder",
          [] (const juce::File& at)
          {
              setMode (at, 0555);
              // Two levels below the read-only folder, so the tool has to create "new" first and
              // must report that it cannot.
              return at.getChildFile ("new/out");
          },
          bitsBind ? 1 : 0, "is not writable",
          [&] (const juce::File& out, const juce::MemoryBlock& expected)
          {
              if (bitsBind)
                  EXPECT_FALSE (out.getParentDirectory().exists());
              else
                  holds (out, expected);
              // out's grandparent is the case folder that prepare made read-only.
              setMode (out.getParentDirectory().getParentDirectory(), 0755);
          } },
        { "a file where a folder should be",
          [] (const juce::File& at)
          {
              at.getChildFile ("plain").replaceWithText ("plain");
              // "plain" is a file, so no folder can be created at that path and "plain/out" cannot
              // exist.
              return at.getChildFile ("plain/out");
          },
          1, "is a file, not a folder",
          [&] (const juce::File& out, const juce::MemoryBlock&) { untouched (out.getParentDirectory(), "plain"); } },
        // Through a link, so that a tool that deleted what is there would delete only the link.
        { "a full disk",
          [] (const juce::File& at)
          {
              const auto link = at.getChildFile ("out");
              // /dev/full accepts the open but fails every write with ENOSPC, so the error text
              // must come from the failed write. The false argument stops the call from replacing
              // anything already at the link path.
              EXPECT_TRUE (juce::File ("/dev/full").createSymbolicLink (link, false));
              return link;
          },
          1, "No space left on device",
          [] (const juce::File& out, const juce::MemoryBlock&) { EXPECT_TRUE (out.isSymbolicLink()); } },
    };

    // What the command writes at a path where nothing is.
    const auto fresh = folder.getChildFile (command + ".fresh");
    // A reference write to an empty path; each overwrite case must produce exactly these bytes, so
    // the command's output has to be the same from run to run.
    const auto first = runTool (writingTo (fresh.getFullPathName()));
    ASSERT_EQ (first.exitCode, 0) << command << "\n" << first.output;
    juce::MemoryBlock expected;
    ASSERT_TRUE (fresh.loadFileAsData (expected) && expected.getSize() > 0) << command;

    for (const auto& c : cases)
    {
        const auto what = command + " over " + c.what;
        SCOPED_TRACE (what);
        // This skip matches the case by its text, so renaming that case would make it run and fail
        // on systems without /dev/full.
        if (juce::String (c.what) == "a full disk" && ! juce::File ("/dev/full").exists())
        {
            std::cout << "[   NOTE   ] no /dev/full: " << what << " is not tried\n";
            continue;
        }

        // Each case gets its own folder named after the command and case, so no case sees what
        // another left.
        const auto at = folder.getChildFile (command + " " + c.what);
        ASSERT_TRUE (at.createDirectory()) << what;
        const auto out = c.prepare (at);
        const auto outcome = runTool (writingTo (out.getFullPathName()));

        EXPECT_EQ (outcome.exitCode, c.exitCode) << what << "\n" << outcome.output;
        // The message must name the exact --out path after "cannot write " and also give the
        // case's reason.
        if (c.exitCode != 0)
            EXPECT_TRUE (outcome.output.contains ("cannot write " + out.getFullPathName() + ": ")
                         && outcome.output.contains (c.message)) << what << "\n" << outcome.output;
        c.check (out, expected);
    }
}

TEST_F (CommandLine, RendersAProgramAndRoundTripsAStateFile)
{
    const juce::String bundle = ORLUNE_BUNDLE_PATH;
    const auto out = folder.getChildFile ("out.wav");
    const auto state = folder.getChildFile ("program.state");

    auto rendered = runTool ({ "render", bundle, "--in", drums.getFullPathName(), "--out", out.getFullPathName(),
                               "--program", "1", "--block", "256,100", "--midi", "60:0:100,60:0.5:64:0.2" });
    ASSERT_EQ (rendered.exitCode, 0) << rendered.output;

    juce::AudioBuffer<float> audio;
    double rate = 0.0;
    juce::String error;
    ASSERT_TRUE (orlune::host::readWav (out, audio, rate, error)) << error;
    EXPECT_EQ (rate, 48000.0);
    // 96,000 samples, two seconds at 48 kHz; std::ceil would round up any fractional sample count.
    EXPECT_EQ (audio.getNumSamples(), (int) std::ceil (48000.0 * 2.0));

    const auto saved = runTool ({ "save-state", bundle, "--program", "2", "--out", state.getFullPathName() });
    ASSERT_EQ (saved.exitCode, 0) << saved.output;

    const auto loaded = runTool ({ "load-state", bundle, "--state", state.getFullPathName() });
    EXPECT_EQ (loaded.exitCode, 0) << loaded.output;
    // 91 lines, the same as the number of parameters the plug-in exposes, bypass included.
    EXPECT_EQ (juce::StringArray::fromLines (loaded.output.trim()).size(), 91) << loaded.output;
}

// The tool numbers the factory programs as the panel does, from 1: what `programs` lists
// under a number is the program --program takes by it.
TEST_F (CommandLine, NumbersTheProgramsAsThePanelDoes)
{
    const auto listed = juce::StringArray::fromLines (runTool ({ "programs" }).output.trim());
    // One listed line per factory program, with no header or blank lines after trimming.
    ASSERT_EQ (listed.size(), orlune::host::numPrograms());

    // Both ends of the range and two points inside it; numbers are 1-based here while programName
    // takes a 0-based index, so 37 maps to index 36.
    for (const int number : { 1, 14, 36, 37 })
    {
        SCOPED_TRACE (number);
        const auto name = orlune::host::programName (number - 1);
        // Each listing line is the number, two spaces, then the name, e.g. "14  " followed by
        // program 14's name.
        EXPECT_EQ (listed[number - 1].trim(), juce::String (number) + "  " + name);

        const auto file = folder.getChildFile ("program.state");
        ASSERT_EQ (runTool ({ "save-state", ORLUNE_BUNDLE_PATH, "--program", juce::String (number), "--out",
                              file.getFullPathName() }).exitCode, 0);
        juce::MemoryBlock state;
        juce::String error;
        ASSERT_TRUE (orlune::host::readBinaryFile (file, state, error)) << error;
        // The state file is a host wrapper; the plug-in's own chunk must be unwrapped before its
        // XML can be read.
        const auto chunk = orlune::host::unwrapComponentState (state);
        ASSERT_TRUE (chunk.has_value());
        const auto xml = juce::AudioProcessor::getXmlFromBinary (chunk->getData(), (int) chunk->getSize());
        ASSERT_NE (xml, nullptr);
        // The saved chunk records the program by name, so this ties --program N to the name listed
        // under N.
        EXPECT_EQ (xml->getStringAttribute ("presetName"), name);
    }
}

TEST_F (CommandLine, DrawsTheFrontPanelAtAScale)
{
    const auto png = folder.getChildFile ("panel.png");
    const auto state = folder.getChildFile ("program.state");
    ASSERT_EQ (runTool ({ "save-state", ORLUNE_BUNDLE_PATH, "--program", "14", "--out", state.getFullPathName() }).exitCode, 0);

    // The panel is 1360 by 800 at the default scale of 1, so 0.6 gives 816 by 480 and 1.5 gives
    // 2040 by 1200; choosing a program or loading a state does not change the size.
    const struct { juce::StringArray options; int width, height; } cases[] = {
        { { "--scale", "0.6" }, 816, 480 },
        { { "--program", "6" }, 1360, 800 },
        { { "--scale", "1.5", "--state", state.getFullPathName() }, 2040, 1200 },
    };
    for (const auto& c : cases)
    {
        // Deleted first, so a run that exits 0 without writing cannot pass on an image left by the
        // previous case.
        png.deleteFile();
        juce::StringArray arguments { "panel", "--out", png.getFullPathName() };
        arguments.addArray (c.options);
        const auto outcome = runTool (arguments);
        ASSERT_EQ (outcome.exitCode, 0) << outcome.output;

        const auto image = juce::ImageFileFormat::loadFrom (png);
        ASSERT_TRUE (image.isValid()) << c.options.joinIntoString (" ");
        EXPECT_EQ (image.getWidth(), c.width);
        EXPECT_EQ (image.getHeight(), c.height);
    }
}
