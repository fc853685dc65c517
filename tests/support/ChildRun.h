#pragma once

#include <juce_core/juce_core.h>

namespace testsupport
{
// A command run as a separate process, as a user runs it from a shell.
struct ChildRun
{
    int exitCode = -1;  // -1 when the command could not be started
    juce::String output;  // its standard output and standard error
};

inline ChildRun runChild (const juce::StringArray& command)
{
    juce::ChildProcess process;
    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return { -1, "could not start " + command[0] };

    ChildRun run;
    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    run.exitCode = (int) process.getExitCode();
    return run;
}
} // namespace testsupport
