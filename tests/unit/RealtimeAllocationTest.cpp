/*
 * Proves that OrluneProcessor's block processing never reaches the heap or a mutex. Replacement
 * operator new and delete forms, and on glibc the malloc family and pthread_mutex_lock, bump two
 * atomic counters while a thread-local flag is set. countsDuring sets the flag around one piece of
 * work and returns how far each counter moved. One test shows that allocations and locks are in
 * fact seen. The other drives processBlock and processBlockBypassed across bus layouts, block
 * sizes, MIDI, parameter and transport changes and a NaN in filter state, expecting zero of both.
 */
#include "processor/OrluneProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <mutex>
#include <cstdlib>
#include <new>

// The audio thread must never touch the heap or wait on a lock. Every
// allocation, release and mutex lock in this test binary passes through the
// counters below; the block road is run with them armed on the calling thread
// only, so other threads (JUCE's message thread, the test framework) stay out
// of the count.
//
// operator new and delete are replaced for the whole binary. JUCE's HeapBlock
// goes straight to malloc, so on glibc the C allocator is wrapped as well, and
// so is pthread_mutex_lock, under both std::mutex and juce::CriticalSection.

namespace
{
thread_local bool armed = false;
// Both counters only ever grow, so callers compare snapshots taken before and after the work.
std::atomic<long> heapCalls { 0 };
std::atomic<long> lockCalls { 0 };

// This only branches and does an atomic add, so it can run inside malloc or operator new without
// recursing into them.
inline void noteHeapCall() noexcept
{
    if (armed)
        heapCalls.fetch_add (1, std::memory_order_relaxed);
}

// The destructor clears the flag even when the work throws, so later code on this thread is never
// counted.
struct ArmedScope
{
    ArmedScope() { armed = true; }
    ~ArmedScope() { armed = false; }
};
} // namespace

#if defined(__GLIBC__) && ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
#include <dlfcn.h>
#include <pthread.h>

// Defined only in this branch, so the lock checks compile only where locks are actually
// intercepted.
#define ORLUNE_COUNTS_LOCKS 1

namespace
{
using MutexLock = int (*) (pthread_mutex_t*);

// Looked up before main, so no lookup happens inside a counted call.
MutexLock realMutexLock = reinterpret_cast<MutexLock> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
} // namespace

extern "C"
{
    // The count goes up before the real call, so a lock that blocks still counts. If a lock is
    // taken during static initialisation before realMutexLock's initializer has run, the pointer
    // is still null and is looked up here instead.
    int pthread_mutex_lock (pthread_mutex_t* mutex) __THROWNL
    {
        if (armed)
            lockCalls.fetch_add (1, std::memory_order_relaxed);
        if (realMutexLock == nullptr)
            realMutexLock = reinterpret_cast<MutexLock> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
        return realMutexLock (mutex);
    }

    // These are glibc's internal entry points. The wrappers forward to them rather than to malloc,
    // so they never re-enter themselves.
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);

    void* malloc (size_t size) __THROW
    {
        noteHeapCall();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size) __THROW
    {
        noteHeapCall();
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, size_t size) __THROW
    {
        noteHeapCall();
        return __libc_realloc (pointer, size);
    }

    void* aligned_alloc (size_t alignment, size_t size) __THROW
    {
        noteHeapCall();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, size_t alignment, size_t size) __THROW
    {
        noteHeapCall();
        // The alignment must be a power of two and at least pointer-sized. For example, 24 fails
        // because 24 & 23 = 16, while 16 passes because 16 & 15 = 0.
        if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
            return 22; // EINVAL
        *result = __libc_memalign (alignment, size);
        return *result != nullptr || size == 0 ? 0 : 12; // ENOMEM
    }

    void free (void* pointer) __THROW
    {
        // free(nullptr) does nothing, so it is not counted.
        if (pointer != nullptr)
            noteHeapCall();
        __libc_free (pointer);
    }
}
#endif

// A new counts once here, and again in std::malloc where the glibc wrapper is present. The tests
// only distinguish zero from non-zero. A size of 0 asks for 1 byte so that the call still returns
// a distinct non-null pointer.
void* operator new (std::size_t size)
{
    noteHeapCall();
    if (void* p = std::malloc (size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

// The array and nothrow forms forward to the matching scalar form, so every form is counted and
// fails in the same way.
void* operator new[] (std::size_t size) { return operator new (size); }

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    noteHeapCall();
    return std::malloc (size != 0 ? size : 1);
}

void* operator new[] (std::size_t size, const std::nothrow_t& tag) noexcept { return operator new (size, tag); }

void* operator new (std::size_t size, std::align_val_t alignment)
{
    noteHeapCall();
    void* p = nullptr;
    // The alignment is raised to pointer size, so a small request such as 4 is still accepted by
    // the posix_memalign check.
    const auto a = std::max ((std::size_t) alignment, sizeof (void*));
    if (posix_memalign (&p, a, size != 0 ? size : 1) == 0)
        return p;
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size, std::align_val_t alignment) { return operator new (size, alignment); }

// Every delete overload funnels here, so a release is counted once however it was spelled.
void operator delete (void* p) noexcept
{
    if (p != nullptr)
        noteHeapCall();
    std::free (p);
}

void operator delete[] (void* p) noexcept { operator delete (p); }
void operator delete (void* p, std::size_t) noexcept { operator delete (p); }
void operator delete[] (void* p, std::size_t) noexcept { operator delete (p); }
void operator delete (void* p, std::align_val_t) noexcept { operator delete (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { operator delete (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { operator delete (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { operator delete (p); }

namespace
{
using Set = juce::AudioChannelSet;

struct FakePlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> info;
    // Returns whatever info holds. The test rewrites info before each block, outside the counted
    // scope.
    juce::Optional<PositionInfo> getPosition() const override { return info; }
};

struct LayoutCase
{
    const char* what;
    Set main;
    Set sidechain;
};

struct Counts
{
    long heap = 0, locks = 0;
};

// The caller builds the std::function before the flag is set, so any allocation that conversion
// makes is not counted.
Counts countsDuring (const std::function<void()>& work)
{
    const Counts before { heapCalls.load(), lockCalls.load() };
    {
        ArmedScope scope;
        work();
    }
    return { heapCalls.load() - before.heap, lockCalls.load() - before.locks };
}

long heapCallsDuring (const std::function<void()>& work) { return countsDuring (work).heap; }

// AddressSanitizer's allocator serves malloc without passing through the counters, so under it
// these tests would prove nothing.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool countersAreBypassed = true;
#else
constexpr bool countersAreBypassed = false;
#endif
constexpr const char* bypassedMessage = "AddressSanitizer's allocator bypasses the heap counters; run this in a normal build";
} // namespace

TEST (RealtimeSafety, TheCountersSeeAllocations)
{
    if (countersAreBypassed)
        GTEST_SKIP() << bypassedMessage;

    // Guards the test itself: an allocation while armed must be counted.
    EXPECT_GT (heapCallsDuring ([] { delete new int (3); }), 0);
    EXPECT_GT (heapCallsDuring ([] { juce::HeapBlock<float> block (64); }), 0);
    EXPECT_GT (heapCallsDuring ([] { juce::MidiMessage::createSysExMessage ("0123456789abcdef", 16); }), 0);
    // Work that uses only the stack must count zero, which shows the counters do not fire on their
    // own.
    EXPECT_EQ (heapCallsDuring ([] { volatile int x = 3; (void) x; }), 0);

#if ORLUNE_COUNTS_LOCKS
    juce::CriticalSection section;
    std::mutex mutex;
    EXPECT_GT (countsDuring ([&] { const juce::ScopedLock lock (section); }).locks, 0);
    EXPECT_GT (countsDuring ([&] { std::lock_guard<std::mutex> lock (mutex); }).locks, 0);
#endif
}

TEST (RealtimeSafety, ProcessBlockNeverTouchesTheHeap)
{
    if (countersAreBypassed)
        GTEST_SKIP() << bypassedMessage;

    const LayoutCase layouts[] = {
        { "mono", Set::mono(), Set::disabled() },
        { "stereo", Set::stereo(), Set::disabled() },
        { "stereo, mono side-chain", Set::stereo(), Set::mono() },
        { "stereo, stereo side-chain", Set::stereo(), Set::stereo() },
        { "mono, stereo side-chain", Set::mono(), Set::stereo() },
    };
    // The sizes include 1, odd lengths and values on either side of powers of two, all up to
    // maxBlock.
    const int blockSizes[] = { 1, 2, 3, 64, 127, 128, 129, 255, 256, 300, 511, 512, 513, 1000, 2047, 4095, 4096 };
    constexpr int maxBlock = 4096;

    const juce::uint8 sysex[] = { 0x7D, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 };

    for (const auto& layout : layouts)
    {
        SCOPED_TRACE (layout.what);
        OrluneProcessor p;
        juce::AudioProcessor::BusesLayout buses;
        buses.inputBuses.add (layout.main);
        buses.inputBuses.add (layout.sidechain);
        buses.outputBuses.add (layout.main);
        // An ASSERT failure returns from the whole test, so a rejected layout also skips the
        // layouts after it.
        ASSERT_TRUE (p.setBusesLayout (buses));

        FakePlayHead head;
        juce::AudioPlayHead::PositionInfo info;
        info.setBpm (128.0);
        info.setPpqPosition (0.0);
        info.setIsPlaying (true);
        head.info = info;
        p.setPlayHead (&head);

        // The processor is prepared with maxBlock, so every size in blockSizes is within what it
        // was prepared for.
        p.setRateAndBufferSizeDetails (48000.0, maxBlock);
        p.prepareToPlay (48000.0, maxBlock);

        // The buffer must hold both the input and the output channels. For example, stereo with a
        // stereo side-chain has 4 inputs and 2 outputs, so 4 channels are needed.
        const int channels = std::max (p.getTotalNumInputChannels(), p.getTotalNumOutputChannels());
        juce::AudioBuffer<float> audio (channels, maxBlock);
        // The fixed seed gives the same input noise on every run.
        juce::Random random (7);

        int blockIndex = 0;
        for (int n : blockSizes)
        {
            SCOPED_TRACE (n);

            // Everything that allocates happens before the counters are armed.
            juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), channels, n);
            for (int ch = 0; ch < channels; ++ch)
                for (int i = 0; i < n; ++i)
                    block.setSample (ch, i, random.nextFloat() * 0.6f - 0.3f);

            juce::MidiBuffer midi;
            // Events start every 37 samples, and ends are clamped to n - 1. With n = 64, the
            // note-off started at 37 falls at 57 and the all-off at min(67, 63) = 63. With n = 1,
            // everything lands on sample 0.
            for (int i = 0; i < n; i += 37)
            {
                midi.addEvent (juce::MidiMessage::noteOn (1, 40 + i % 40, (juce::uint8) (1 + i % 127)), i);
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, i % 128), i);
                // Each group also carries a sysex event, so the block holds one alongside the note
                // and controller messages.
                midi.addEvent (juce::MidiMessage::createSysExMessage (sysex, (int) sizeof (sysex)), i);
                midi.addEvent (juce::MidiMessage::noteOff (1, 40 + i % 40), std::min (i + 20, n - 1));
                midi.addEvent (i % 2 == 0 ? juce::MidiMessage::allNotesOff (1) : juce::MidiMessage::allSoundOff (2),
                               std::min (i + 30, n - 1));
            }

            // Exercise the circuit-change fade and every circuit on the way.
            auto* circuit = p.parameters.getParameter ("circuit");
            // The circuit steps to the next one on every block and B switches on and off on
            // alternate blocks, so every block starts with a change.
            circuit->setValueNotifyingHost (circuit->convertTo0to1 ((float) (blockIndex % numCircuits)));
            auto* bOn = p.parameters.getParameter ("bOn");
            bOn->setValueNotifyingHost (blockIndex % 2 == 0 ? 1.0f : 0.0f);

            // The position advances 1.5 beats per block whatever n is, so the transport jumps
            // between blocks.
            info.setPpqPosition (blockIndex * 1.5);
            head.info = info;

            // Every third block bypassed, so the crossfades both ways run too.
            const bool bypassed = blockIndex % 3 == 1;
            const auto calls = countsDuring ([&]
            {
                if (bypassed)
                    p.processBlockBypassed (block, midi);
                else
                    p.processBlock (block, midi);
            });
            EXPECT_EQ (calls.heap, 0) << "heap calls in a block of " << n << " samples";
            EXPECT_EQ (calls.locks, 0) << "locks taken in a block of " << n << " samples";
            ++blockIndex;
        }

        // The recovery path, with a poisoned filter.
        p.engine.filterStateForTesting (0).state[0] = std::numeric_limits<float>::quiet_NaN();
        // This block reuses 256 samples of audio with no MIDI, so only the NaN sets it apart from
        // a normal block.
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), channels, 256);
        juce::MidiBuffer midi;
        const auto calls = countsDuring ([&] { p.processBlock (block, midi); });
        EXPECT_EQ (calls.heap, 0) << "recovery";
        EXPECT_EQ (calls.locks, 0) << "recovery";
    }
}
