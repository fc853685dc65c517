// orlune-host: loads a VST3 bundle headless, describes it, renders audio through it and
// moves its state to and from files.

#include "AudioFiles.h"
#include "CommandLine.h"
#include "MidiNotes.h"
#include "OrluneState.h"
#include "PanelSnapshot.h"
#include "PluginHost.h"
#include "ProgramState.h"
#include "TestSignals.h"
#include "UserFiles.h"

#include "processor/OrluneProcessor.h"

#include <iostream>

using namespace orlune::host;

namespace
{
// Failures that come from running a command end with 1; a command line that cannot be used ends
// with 2.
constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

// Each entry gives the command name, how many positional arguments it takes, its value options,
// its flags and its usage text. parseArguments accepts only the names and options listed here.
const std::vector<CommandSyntax>& commands()
{
    static const std::vector<CommandSyntax> list {
        { "info", 1, { "rate" }, {},
          "info <bundle> [--rate Hz]\n"
          "    name, vendor, buses, accepted layouts, latency and parameters" },
        { "render", 1,
          { "in", "signal", "bars", "out", "rate", "block", "bpm", "midi", "sidechain", "state", "program", "tail" },
          { "stopped" },
          "render <bundle> (--in file.wav | --signal drums [--bars N]) --out file.wav\n"
          "       [--rate Hz] [--block N[,N...]] [--bpm B] [--stopped] [--tail seconds]\n"
          "       [--midi note:seconds:velocity[:length],...] [--sidechain file.wav]\n"
          "       [--state file | --program N]\n"
          "    defaults: --bars 2 (with --in the file sets the length), --bpm 120, --block 512 (a list\n"
          "    of sizes cycles), --tail 0, --rate the input file's (48000 for --signal), notes 0.1 s" },
        { "save-state", 1, { "out", "state", "program" }, {},
          "save-state <bundle> --out file [--state file | --program N]\n"
          "    writes the hosted plug-in's state, after an optional state or program" },
        { "load-state", 1, { "state" }, {},
          "load-state <bundle> --state file\n"
          "    restores a state and prints every parameter's value" },
        { "panel", 0, { "out", "scale", "state", "program" }, {},
          "panel --out file.png [--scale S] [--state file | --program N]\n"
          "    draws the plug-in's editor at a window scale from 0.6 to 1.5 (default 1),\n"
          "    after an optional saved state or factory program" },
        { "programs", 0, {}, {},
          "programs\n"
          "    lists the factory programs by the numbers the panel shows" },
        { "signal", 0, { "signal", "out", "rate", "bpm", "bars" }, {},
          "signal --signal drums --out file.wav [--rate Hz] [--bpm B] [--bars N]\n"
          "    writes a test signal" },
    };
    return list;
}

// Prints every command's usage text in table order, then the rules for --state and --program.
void printUsage (std::ostream& out)
{
    out << "usage: orlune-host <command> ...\n";
    for (const auto& c : commands())
        out << "  " << c.usage << "\n";
    out << "--state file: a host state that save-state wrote (the plug-in's whole state as a host stores it)\n"
           "--program N: a factory program by the number the panel shows it under, 1 to "
        << numPrograms() << "\n";
}

// A failure the user can fix: message, exit code.
struct Failure
{
    juce::String message;
    int code = exitFailure;
};

// Gives a Failure that ends the program with the usage exit code instead of the default failure
// code.
Failure usageError (const juce::String& message)
{
    return { message, exitUsage };
}

// Returns the fallback unchecked when the option is absent. Otherwise the value must parse and lie
// within [low, high], or a usage error is thrown: with 8000 to 768000, --rate 44100 passes and
// --rate 4000 throws. The low bound may be 0, as it is for --tail.
double positiveNumber (const Arguments& args, const juce::String& name, double fallback, double low, double high)
{
    if (! args.has (name))
        return fallback;

    const auto value = parseNumber (args.get (name));
    if (! value || *value < low || *value > high)
        throw usageError ("--" + name + " must be a number from " + juce::String (low) + " to " + juce::String (high));
    return *value;
}

// Works as positiveNumber does, but the text must be a whole number.
int integerOption (const Arguments& args, const juce::String& name, int fallback, int low, int high)
{
    if (! args.has (name))
        return fallback;

    const auto value = parseInteger (args.get (name));
    if (! value || *value < low || *value > high)
        throw usageError ("--" + name + " must be a whole number from " + juce::String (low) + " to " + juce::String (high));
    return *value;
}

// A relative path is taken from the working directory; an absolute path is used as given.
juce::File fileArgument (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

// The first positional argument is the bundle, so only info, render, save-state and load-state,
// which each take one argument, call this.
std::unique_ptr<PluginHost> loadPlugin (const Arguments& args)
{
    juce::String error;
    auto host = PluginHost::load (fileArgument (args.positional[0]), error);
    if (host == nullptr)
        throw Failure { error };
    return host;
}

Failure notAnOrluneState (const Arguments& args)
{
    return { "not a saved Orlune host state: " + args.get ("state") };
}

// The state --state or --program asks for; empty when neither is given. A state file is
// refused unless Orlune itself takes the chunk inside it.
juce::MemoryBlock chosenState (const Arguments& args)
{
    // The two are checked together first, so giving both always fails the same way.
    if (args.has ("state") && args.has ("program"))
        throw usageError ("give --state or --program, not both");

    // Program numbers on the command line start at 1, as the panel shows them, and
    // makeProgramState takes them from 0: --program 3 asks for index 2. Because the option is
    // present, the fallback of 1 is never used.
    if (args.has ("program"))
        return makeProgramState (integerOption (args, "program", 1, 1, numPrograms()) - 1);

    // The block stays empty when neither option is given, and callers treat empty as "leave the
    // plug-in's own state".
    juce::MemoryBlock state;
    if (args.has ("state"))
    {
        juce::String error;
        if (! readBinaryFile (fileArgument (args.get ("state")), state, error))
            throw Failure { error };
        if (! isOrluneHostState (state))
            throw notAnOrluneState (args);
    }
    return state;
}

// Whether the chunk is Orlune's is already settled by chosenState. setState then checks only that
// the data has the host wrapper, and it can still refuse the data here.
void applyChosenState (PluginHost& host, const Arguments& args)
{
    const auto state = chosenState (args);
    if (! state.isEmpty() && ! host.setState (state))
        throw notAnOrluneState (args);
}

// drums is the only known signal; --bars defaults to 2 and must be from 1 to 64.
juce::AudioBuffer<float> makeSignal (const Arguments& args, double rate, double bpm)
{
    const auto name = args.get ("signal");
    if (name != "drums")
        throw usageError ("unknown signal \"" + name + "\" (known: drums)");
    return makeDrumLoop (rate, bpm, integerOption (args, "bars", 2, 1, 64));
}

// Sets rate to the file's own sample rate and throws any read error as a Failure.
juce::AudioBuffer<float> readAudio (const juce::String& path, double& rate)
{
    juce::AudioBuffer<float> audio;
    juce::String error;
    if (! readWav (fileArgument (path), audio, rate, error))
        throw Failure { error };
    return audio;
}

// --block defaults to "512". A list such as "256,1024" is kept in order so that render can cycle
// through it, and a single bad size rejects the whole option.
std::vector<int> blockSizes (const Arguments& args)
{
    std::vector<int> sizes;
    for (const auto& token : juce::StringArray::fromTokens (args.get ("block", "512"), ",", ""))
    {
        const auto size = parseInteger (token);
        if (! size || *size < 1 || *size > 65536)
            throw usageError ("--block takes sizes from 1 to 65536, separated by commas");
        sizes.push_back (*size);
    }
    // Throws when no sizes were read, the same way as for a bad size.
    if (sizes.empty())
        throw usageError ("--block takes sizes from 1 to 65536, separated by commas");
    return sizes;
}

void writeAudio (const juce::String& path, const juce::AudioBuffer<float>& audio, double rate)
{
    juce::String error;
    const auto file = fileArgument (path);
    if (! writeWav (file, audio, rate, error))
        throw Failure { error };
    std::cout << "wrote " << file.getFullPathName() << "\n";
}

// --rate is checked before the bundle loads, so a bad rate fails without loading the plug-in.
int runInfo (const Arguments& args)
{
    const double rate = positiveNumber (args, "rate", 48000.0, 8000.0, 768000.0);
    auto host = loadPlugin (args);
    auto& plugin = host->plugin();
    const auto& desc = host->description();

    std::cout << "name:      " << desc.name << "\n"
              << "vendor:    " << desc.manufacturerName << "\n"
              << "version:   " << desc.version << "\n"
              << "category:  " << desc.category << "\n"
              << "id:        " << desc.createIdentifierString() << "\n";

    for (const bool isInput : { true, false })
        for (int i = 0; i < plugin.getBusCount (isInput); ++i)
            if (const auto* bus = plugin.getBus (isInput, i))
                std::cout << (isInput ? "input bus  " : "output bus ") << i << ": \"" << bus->getName() << "\" "
                          << bus->getDefaultLayout().getDescription() << (bus->isEnabled() ? "" : " (disabled)")
                          << "\n";

    // Tries six layouts, mono or stereo main buses with 0, 1 or 2 side-chain channels, and prints
    // those the plug-in accepts. Each attempt can change the plug-in's layout.
    std::cout << "layouts:  ";
    for (const int mainChannels : { 1, 2 })
        for (const int sidechainChannels : { 0, 1, 2 })
            if (host->setLayout (mainChannels, sidechainChannels))
                std::cout << " " << mainChannels << "in/" << mainChannels << "out+sc" << sidechainChannels;
    std::cout << "\n";

    // The probing above may leave any accepted layout in place, so stereo with no side-chain is
    // set again before preparing. The latency printed is for that layout at --rate with 512-sample
    // blocks.
    host->setLayout (2, 0);
    host->prepare (rate, 512);
    std::cout << "latency:   " << host->latencySamples() << " samples at " << rate << " Hz\n";
    host->release();

    // The count printed after the list is the plug-in's full parameter count minus the automatable
    // ones.
    const auto params = automatableParameters (plugin);
    std::cout << "parameters: " << params.size() << " automatable, "
              << plugin.getParameters().size() - (int) params.size() << " MIDI controller stand-ins not listed\n";
    for (auto* p : params)
        std::cout << "  " << juce::String (p->getParameterIndex()).paddedLeft (' ', 3) << "  "
                  << p->getName (64) << " = " << p->getCurrentValueAsText() << "\n";
    return 0;
}

int runRender (const Arguments& args)
{
    if (! args.has ("out"))
        throw usageError ("render needs --out");
    // has("in") equals has("signal") when both are given or neither is, and either case is
    // refused.
    if (args.has ("in") == args.has ("signal"))
        throw usageError ("render needs one of --in or --signal");

    const double bpm = positiveNumber (args, "bpm", 120.0, 1.0, 999.0);
    // This rate is used for --signal. For --in the file's rate replaces it below, and an explicit
    // --rate must then be equal to it.
    double rate = positiveNumber (args, "rate", 48000.0, 8000.0, 768000.0);

    juce::AudioBuffer<float> input;
    if (args.has ("in"))
    {
        double fileRate = 0.0;
        input = readAudio (args.get ("in"), fileRate);
        if (args.has ("rate") && fileRate != rate)
            throw usageError ("the input is at " + juce::String (fileRate) + " Hz; leave out --rate or match it");
        rate = fileRate;
    }
    else
    {
        input = makeSignal (args, rate, bpm);
    }

    // The main bus is laid out with as many channels as the input, and only mono or stereo are
    // offered.
    if (input.getNumChannels() > 2)
        throw Failure { "the input has " + juce::String (input.getNumChannels()) + " channels; mono or stereo only" };

    RenderSettings settings;
    settings.sampleRate = rate;
    settings.blockSizes = blockSizes (args);
    settings.bpm = bpm;
    // Rendering counts as playing unless --stopped is given, and the play head then keeps the beat
    // position fixed.
    settings.playing = ! args.has ("stopped");
    // Seconds become samples at the render rate: --tail 1.5 at 48000 Hz adds 72000 samples of
    // silent input after the audio.
    settings.tailSamples = (juce::int64) std::llround (positiveNumber (args, "tail", 0.0, 0.0, 60.0) * rate);

    if (args.has ("midi"))
    {
        juce::String error;
        auto notes = parseNotes (args.get ("midi"), rate, error);
        if (! notes)
            throw usageError (error);
        settings.notes = std::move (*notes);
    }

    // settings holds only a pointer to this buffer, so it must stay in scope until render returns.
    juce::AudioBuffer<float> sidechain;
    if (args.has ("sidechain"))
    {
        double sidechainRate = 0.0;
        sidechain = readAudio (args.get ("sidechain"), sidechainRate);
        // The side-chain is not resampled, so its rate must equal the render rate, which is the
        // --in file's rate or --rate.
        if (sidechainRate != rate)
            throw Failure { "the side-chain is at " + juce::String (sidechainRate) + " Hz, the render at "
                            + juce::String (rate) + " Hz" };
        settings.sidechain = &sidechain;
    }

    // The plug-in is loaded only after every option and input file has been checked, so those
    // errors come first.
    auto host = loadPlugin (args);
    applyChosenState (*host, args);

    juce::AudioBuffer<float> output;
    juce::String error;
    if (! host->render (input, settings, output, error))
        throw Failure { error };

    writeAudio (args.get ("out"), output, rate);
    return 0;
}

// Without --state or --program, this saves the state the plug-in has just after it loads.
int runSaveState (const Arguments& args)
{
    if (! args.has ("out"))
        throw usageError ("save-state needs --out");

    auto host = loadPlugin (args);
    applyChosenState (*host, args);

    juce::String error;
    const auto file = fileArgument (args.get ("out"));
    if (! writeBinaryFile (file, host->getState(), error))
        throw Failure { error };
    std::cout << "wrote " << file.getFullPathName() << "\n";
    return 0;
}

// load-state lists state as its only value option, so --program never reaches applyChosenState
// from here.
int runLoadState (const Arguments& args)
{
    if (! args.has ("state"))
        throw usageError ("load-state needs --state");

    auto host = loadPlugin (args);
    applyChosenState (*host, args);

    for (auto* p : automatableParameters (host->plugin()))
        std::cout << p->getName (64) << " = " << p->getCurrentValueAsText() << "\n";
    return 0;
}

// The editor of a processor built in this process, not loaded from a bundle.
int runPanel (const Arguments& args)
{
    if (! args.has ("out"))
        throw usageError ("panel needs --out");

    // The scale must be from 0.6 to 1.5 and defaults to 1.
    const double scale = positiveNumber (args, "scale", 1.0, 0.6, 1.5);
    const auto state = chosenState (args);

    OrluneProcessor processor;
    // restoreHostState returns false when the processor took nothing, so a state that does not
    // belong to Orlune fails here rather than giving a default panel.
    if (! state.isEmpty() && ! restoreHostState (processor, state))
        throw notAnOrluneState (args);

    juce::String error;
    const auto file = fileArgument (args.get ("out"));
    // snapshotEditor gives an empty image when the processor has no editor, and writePng then
    // fails with its encoding error.
    if (! writePng (file, snapshotEditor (processor, scale), error))
        throw Failure { error };
    std::cout << "wrote " << file.getFullPathName() << "\n";
    return 0;
}

int runPrograms (const Arguments&)
{
    // Programs are shown from 1 so that the numbers match what --program takes.
    for (int i = 0; i < numPrograms(); ++i)
        std::cout << juce::String (i + 1).paddedLeft (' ', 2) << "  " << programName (i) << "\n";
    return 0;
}

int runSignal (const Arguments& args)
{
    if (! args.has ("out") || ! args.has ("signal"))
        throw usageError ("signal needs --signal and --out");

    const double rate = positiveNumber (args, "rate", 48000.0, 8000.0, 768000.0);
    const double bpm = positiveNumber (args, "bpm", 120.0, 1.0, 999.0);
    writeAudio (args.get ("out"), makeSignal (args, rate, bpm), rate);
    return 0;
}

// Any other name reaching the last line can only be signal, since parseArguments lets through only
// names in commands().
int run (const Arguments& args)
{
    if (args.command == "info")        return runInfo (args);
    if (args.command == "render")      return runRender (args);
    if (args.command == "save-state")  return runSaveState (args);
    if (args.command == "load-state")  return runLoadState (args);
    if (args.command == "programs")    return runPrograms (args);
    if (args.command == "panel")       return runPanel (args);
    return runSignal (args);
}
} // namespace

int main (int argc, char** argv)
{
    // Sets up JUCE's message manager and GUI support for the whole run, which plug-in hosting and
    // the editor snapshot use.
    juce::ScopedJuceInitialiser_GUI juceInit;

    juce::StringArray words;
    for (int i = 1; i < argc; ++i)
        words.add (juce::String::fromUTF8 (argv[i]));

    // With no words at all the usage goes to stderr and the exit code is 2. An explicit help
    // request prints it to stdout and exits with 0.
    if (words.isEmpty() || words[0] == "--help" || words[0] == "help")
    {
        printUsage (words.isEmpty() ? std::cerr : std::cout);
        return words.isEmpty() ? exitUsage : 0;
    }

    juce::String error;
    const auto args = parseArguments (words, commands(), error);
    if (! args)
    {
        std::cerr << "orlune-host: " << error << "\n";
        printUsage (std::cerr);
        return exitUsage;
    }

    // Only Failure is caught here; any other exception leaves main uncaught.
    try
    {
        return run (*args);
    }
    catch (const Failure& failure)
    {
        std::cerr << "orlune-host: " << failure.message << "\n";
        return failure.code;
    }
}
