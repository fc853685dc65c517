/*
 * Starts a private Xvfb and points DISPLAY at it. The child process gets the write end of a pipe,
 * and Xvfb writes the display number it chose there once it accepts connections. The parent reads
 * that number and sets DISPLAY to it. The pid is kept only on success, so the destructor stops
 * only a server that started.
 */
#include "PrivateDisplay.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport
{
namespace
{
// Reads the display number Xvfb writes to the pipe once it accepts connections.
std::string readDisplayNumber (int fd, int timeoutMs)
{
    std::string number;
    // The timeout counts 100 ms per turn, whether poll waited or returned at once, so 20000 allows
    // at most 200 turns. Reading stops at the newline, at end of file or on an error: the text
    // "5\n" gives "5".
    for (int waited = 0; waited < timeoutMs;)
    {
        pollfd p { fd, POLLIN, 0 };
        const int ready = poll (&p, 1, 100);
        waited += 100;
        if (ready <= 0)
            continue;

        char c = 0;
        const auto n = read (fd, &c, 1);
        if (n <= 0 || c == '\n')
            break;
        number += c;
    }
    return number;
}
} // namespace

PrivateDisplay::PrivateDisplay (int width, int height)
{
    unsetenv ("DISPLAY");

    int fds[2];
    if (pipe (fds) != 0)
    {
        failure = "cannot make a pipe for Xvfb";
        return;
    }

    const auto screen = std::to_string (width) + "x" + std::to_string (height) + "x24";
    const auto fdText = std::to_string (fds[1]);
    const int child = fork();

    if (child == 0)
    {
        // The server goes when the test process goes, however it ends.
        prctl (PR_SET_PDEATHSIG, SIGTERM);
        close (fds[0]);
        // Listening only on Linux's abstract socket, where X clients look first, the server
        // makes no /tmp/.X11-unix.
        execlp ("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", screen.c_str(),
                "-nolisten", "tcp", "-nolisten", "unix", "-noreset", (char*) nullptr);
        _exit (127);
    }

    // The parent drops its write end so that, should Xvfb exit without writing, the read sees end
    // of file instead of waiting out the timeout.
    close (fds[1]);

    if (child < 0)
    {
        close (fds[0]);
        failure = "cannot start Xvfb: " + std::string (std::strerror (errno));
        return;
    }

    const auto number = readDisplayNumber (fds[0], 20000);
    close (fds[0]);

    if (number.empty())
    {
        kill (child, SIGTERM);
        waitpid (child, nullptr, 0);
        failure = "Xvfb did not start (is the package xvfb installed?)";
        return;
    }

    pid = child;
    setenv ("DISPLAY", (":" + number).c_str(), 1);
}

PrivateDisplay::~PrivateDisplay()
{
    if (pid > 0)
    {
        kill (pid, SIGTERM);
        waitpid (pid, nullptr, 0);
    }
}

bool displayAvailable()
{
    if (std::getenv ("DISPLAY") == nullptr)
        return false;

    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;

    XCloseDisplay (display);
    return true;
}
} // namespace testsupport
