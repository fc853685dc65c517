// The editor's CPU cost as a host sees it (Linux, X11): the editor in a real window on the
// display, left alone for a while, and the CPU time its threads and the X server took.
//
//   hidden-embedded  the editor embedded in a foreign window that is then unmapped, as
//                    Ardour hides a closed plug-in window without deleting the editor
//   hidden-juce      the editor's own window hidden through the framework
//   shown-idle       the editor embedded in a mapped foreign window, no audio
//   shown-playing    the same while "Acid Line" plays: an audio thread calls processBlock
//                    in real time (48 kHz, 512 samples) with a playing transport
//   bundle-no-editor the built bundle loaded through JUCE's VST3 hosting and prepared, with
//                    no editor ever opened: what the plug-in's framework costs a host then
//   bundle-editor    the same with its editor opened in a host window on the screen
//
// Run under an X server (tools/run-editor-cpu-bench.sh starts one with xvfb-run):
//   orlune_editor_cpu_bench [seconds] [case...]   (each case in a process of its own)
// Figures are percent of one core over the run: the message thread (in the bundle cases the
// host's), the process's other threads (the audio thread left out), the audio thread and the
// X server; then each thread of the process by its name.

#include "PluginHost.h"
#include "processor/OrluneProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/ForeignWindow.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int acidLine = 13;

// utime + stime of a /proc stat line, in clock ticks.
long long cpuTicksOf (const std::string& statPath)
{
    std::ifstream in (statPath);
    std::string line;
    if (! std::getline (in, line))
        return 0;
    const auto close = line.rfind (')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields (line.substr (close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i)
    {
        if (i == 14)
            utime = std::stoll (field);
        else if (i == 15)
        {
            stime = std::stoll (field);
            break;
        }
    }
    return utime + stime;
}

struct ThreadSample
{
    std::string name;
    long long ticks = 0;
};

// Every thread of the process: its name (as the kernel keeps it, at most 15 characters) and
// its CPU time.
std::map<long, ThreadSample> threadTicks()
{
    std::map<long, ThreadSample> threads;
    if (auto* dir = opendir ("/proc/self/task"))
    {
        while (auto* entry = readdir (dir))
        {
            if (entry->d_name[0] == '.')
                continue;
            const std::string task = std::string ("/proc/self/task/") + entry->d_name;
            ThreadSample sample;
            std::ifstream comm (task + "/comm");
            std::getline (comm, sample.name);
            sample.ticks = cpuTicksOf (task + "/stat");
            threads[std::atol (entry->d_name)] = sample;
        }
        closedir (dir);
    }
    return threads;
}

// The X server serving DISPLAY: an Xvfb or Xorg process whose command line names the display.
long xServerPid()
{
    const char* display = std::getenv ("DISPLAY");
    if (display == nullptr)
        return -1;
    const std::string wanted (display);
    long found = -1;
    if (auto* dir = opendir ("/proc"))
    {
        while (auto* entry = readdir (dir))
        {
            const long pid = std::atol (entry->d_name);
            if (pid <= 0)
                continue;
            std::ifstream in (std::string ("/proc/") + entry->d_name + "/cmdline");
            std::string arg;
            std::vector<std::string> args;
            while (std::getline (in, arg, '\0'))
                args.push_back (arg);
            if (args.empty() || (args[0].find ("Xvfb") == std::string::npos && args[0].find ("Xorg") == std::string::npos))
                continue;
            for (const auto& a : args)
                if (a == wanted)
                    found = pid;
        }
        closedir (dir);
    }
    return found;
}

// processBlock in real time on a thread of its own, as a host's audio callback.
class AudioThread
{
public:
    explicit AudioThread (OrluneProcessor& p) : processor (p)
    {
        processor.setPlayHead (&transport);
        processor.prepareToPlay (sampleRate, blockSize);
        thread = std::thread ([this] { run(); });
        while (tid.load() == 0)
            std::this_thread::yield();
    }

    ~AudioThread()
    {
        running = false;
        thread.join();
        processor.setPlayHead (nullptr);
    }

    long threadId() const { return tid.load(); }

private:
    void run()
    {
        tid = (long) syscall (SYS_gettid);
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random noise (7);
        const auto period = std::chrono::microseconds ((long long) (1.0e6 * blockSize / sampleRate));
        auto next = std::chrono::steady_clock::now();
        while (running)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    audio.setSample (ch, i, (noise.nextFloat() * 2.0f - 1.0f) * 0.25f);
            processor.processBlock (audio, midi);
            transport.ppq.store (transport.ppq.load() + blockSize / sampleRate * 2.0);  // 120 BPM: two beats a second
            next += period;
            std::this_thread::sleep_until (next);
        }
    }

    OrluneProcessor& processor;
    testsupport::PlayingTransport transport;
    std::atomic<bool> running { true };
    std::atomic<long> tid { 0 };
    std::thread thread;
};

void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

struct ThreadFigure
{
    std::string name;
    double percent = 0;
    const char* lifetime = "";  // "started" or "ended" when the thread did so during the run
    bool plugIns = false;       // started by loading the bundle: the plug-in's own
};

// The threads the process had before it loaded the bundle; empty when it loads none.
std::map<long, ThreadSample> threadsBeforeBundle;

struct Figures
{
    double message = 0, others = 0, audio = 0, server = 0;
    std::vector<ThreadFigure> threads;
};

Figures measure (int seconds, long audioTid)
{
    const long mainTid = (long) getpid();
    const long server = xServerPid();
    const std::string serverStat = "/proc/" + std::to_string (server) + "/stat";
    const auto before = threadTicks();
    const long long serverBefore = server > 0 ? cpuTicksOf (serverStat) : 0;
    const auto start = std::chrono::steady_clock::now();

    // The framework's blocking loop, as a host's event loop runs it: pump()'s loop polls
    // every millisecond and would measure itself. It runs once per process (the quit stays).
    juce::Timer::callAfterDelay (seconds * 1000, [] { juce::MessageManager::getInstance()->stopDispatchLoop(); });
    juce::MessageManager::getInstance()->runDispatchLoop();

    const double elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    const auto after = threadTicks();
    const long long serverAfter = server > 0 ? cpuTicksOf (serverStat) : 0;
    const double tick = (double) sysconf (_SC_CLK_TCK);
    const auto percent = [&] (long long ticks) { return 100.0 * (double) ticks / tick / elapsed; };

    Figures f;
    for (const auto& [tid, thread] : after)
    {
        const auto was = before.find (tid);
        const double used = percent (thread.ticks - (was != before.end() ? was->second.ticks : 0));
        if (tid == mainTid)
            f.message += used;
        else if (tid == audioTid)
            f.audio += used;
        else
            f.others += used;
        f.threads.push_back ({ tid == audioTid ? "(audio)" : thread.name, used, was == before.end() ? "started" : "",
                               ! threadsBeforeBundle.empty() && threadsBeforeBundle.count (tid) == 0 });
    }
    // What a thread that ended during the run took before it ended is not known: it is
    // listed without a figure.
    for (const auto& [tid, thread] : before)
        if (after.count (tid) == 0)
            f.threads.push_back ({ thread.name, 0.0, "ended", ! threadsBeforeBundle.empty() && threadsBeforeBundle.count (tid) == 0 });
    f.server = server > 0 ? percent (serverAfter - serverBefore) : -1.0;
    return f;
}

void print (const std::string& name, const Figures& f)
{
    std::printf ("%-16s message %6.2f %%   other threads %5.2f %%   audio %5.2f %%   X server %5.2f %%\n", name.c_str(), f.message,
                 f.others, f.audio, f.server);
    for (const auto& t : f.threads)
    {
        const std::string lifetime = *t.lifetime != 0 ? std::string (" (") + t.lifetime + " during the run)" : "";
        const std::string owner = t.plugIns ? "  the plug-in's" : "";
        if (std::string (t.lifetime) == "ended")
            std::printf ("    %-16s    -    %s%s\n", t.name.c_str(), owner.c_str(), lifetime.c_str());
        else
            std::printf ("    %-16s %6.2f %%%s%s\n", t.name.c_str(), t.percent, owner.c_str(), lifetime.c_str());
    }
    std::fflush (stdout);
}

// A host owns the X error handling; errors the framework provokes in embedding are not fatal.
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}

// A host's plug-in window: a desktop component holding the hosted plug-in's editor, which
// JUCE's VST3 hosting embeds as the plug-in's own native window.
class HostFrame : public juce::Component
{
public:
    explicit HostFrame (juce::AudioProcessorEditor& editor)
    {
        setOpaque (true);
        addAndMakeVisible (editor);
        setSize (editor.getWidth(), editor.getHeight());
        addToDesktop (0);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }
};

// The bundle as a host loads it, prepared for playback, with its editor shown or never
// opened. In these cases the message thread is the host's; the plug-in's own copy of the
// framework runs what it runs on threads of its own, told apart by their starting with the
// bundle's loading. (The framework names the plug-in's message thread "JUCE Plugin Message
// Thread", longer than the 15 characters Linux keeps, so it keeps the process's name.)
void runBundleCase (const std::string& name, int seconds)
{
    // The host's timer thread starts with its first timer: here, not with the bundle.
    juce::Timer::callAfterDelay (1, [] {});
    pump (50);
    threadsBeforeBundle = threadTicks();
    juce::String error;
    auto host = orlune::host::PluginHost::load (juce::File (ORLUNE_BUNDLE_PATH), error);
    if (host == nullptr)
    {
        std::fprintf (stderr, "%s\n", error.toRawUTF8());
        std::exit (1);
    }
    host->prepare (sampleRate, blockSize);

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<HostFrame> frame;
    if (name == "bundle-editor")
    {
        editor.reset (host->plugin().createEditorIfNeeded());
        frame = std::make_unique<HostFrame> (*editor);
    }
    pump (2000);

    print (name, measure (seconds, -1));

    frame.reset();
    editor.reset();
    pump (100);
}

void runCase (const std::string& name, int seconds)
{
    if (name.rfind ("bundle-", 0) == 0)
    {
        runBundleCase (name, seconds);
        return;
    }

    OrluneProcessor processor;
    processor.applyPreset (acidLine);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    editor->setSize (1360, 800);

    std::unique_ptr<testsupport::ForeignWindow> parent;
    if (name == "hidden-juce")
    {
        editor->addToDesktop (0);
        editor->setVisible (true);
    }
    else
    {
        parent = std::make_unique<testsupport::ForeignWindow> (1360, 800);
        editor->addToDesktop (0, parent->handle());
        editor->setVisible (true);
    }
    pump (1500);

    if (name == "hidden-juce")
        editor->setVisible (false);
    else if (name == "hidden-embedded")
        parent->map (false);
    pump (500);

    std::unique_ptr<AudioThread> audio;
    if (name == "shown-playing")
    {
        audio = std::make_unique<AudioThread> (processor);
        pump (500);
    }

    print (name, measure (seconds, audio != nullptr ? audio->threadId() : -1));

    audio.reset();
    editor.reset();
    pump (100);
}
} // namespace

int main (int argc, char** argv)
{
    int seconds = 20;
    std::vector<std::string> cases;
    for (int i = 1; i < argc; ++i)
    {
        if (std::isdigit ((unsigned char) argv[i][0]))
            seconds = std::atoi (argv[i]);
        else
            cases.emplace_back (argv[i]);
    }
    if (cases.empty())
        cases = { "hidden-embedded", "hidden-juce", "shown-idle", "shown-playing", "bundle-no-editor", "bundle-editor" };

    if (XOpenDisplay (nullptr) == nullptr)
    {
        std::fprintf (stderr, "no X display (run under xvfb-run)\n");
        return 1;
    }

    // One case per process: the measuring loop can run only once in a process.
    if (cases.size() > 1)
    {
        int failed = 0;
        for (const auto& name : cases)
            failed |= std::system ((std::string ("\"") + argv[0] + "\" " + std::to_string (seconds) + " " + name).c_str());
        return failed != 0 ? 1 : 0;
    }

    XSetErrorHandler (ignoreXError);
    juce::ScopedJuceInitialiser_GUI juceInit;
    for (const auto& name : cases)
        runCase (name, seconds);
    return 0;
}
