/*
 * Starts openbox on the current display for the life of a WindowManager object, and stops it again
 * when the object is destroyed. Before starting it, the constructor writes settings to a temporary
 * file so that new windows are not given the focus. It then forks and execs openbox with that
 * file, and polls the root window until the manager announces itself. On any failure pid stays -1
 * and failure holds the reason. The destructor kills and reaps the child, if one took over, and
 * removes the settings file.
 */
#include "WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport
{
namespace
{
// A window manager that follows the EWMH says so on the root window.
bool managerAnnounced()
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;

    // Passing True means the atom is not created: None comes back when no client has interned it,
    // so no manager can have announced itself.
    const auto check = XInternAtom (display, "_NET_SUPPORTING_WM_CHECK", True);
    bool found = false;
    if (check != None)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty (display, DefaultRootWindow (display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                &count, &after, &data) == Success)
        {
            // The check property holds one window id once a manager is up; when the property is
            // absent the read succeeds with count 0.
            found = count == 1;
            if (data != nullptr)
                XFree (data);
        }
    }
    XCloseDisplay (display);
    return found;
}
} // namespace

WindowManager::WindowManager()
{
    // New windows do not get the focus by themselves, as under a manager that keeps a
    // window from taking it from the one the user works in (Ardour's, say).
    char config[] = "/tmp/orlune-openbox-XXXXXX";
    const int fd = mkstemp (config);
    if (fd < 0)
    {
        failure = "cannot write the window manager's settings";
        return;
    }
    const std::string settings = "<?xml version=\"1.0\"?>\n"
                                 "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                                 "  <focus><focusNew>no</focusNew><followMouse>no</followMouse></focus>\n"
                                 "</openbox_config>\n";
    const bool written = write (fd, settings.data(), settings.size()) == (ssize_t) settings.size();
    close (fd);
    // This is stored before the write is checked, so the destructor removes the file even when the
    // write failed.
    configFile = config;
    if (! written)
    {
        failure = "cannot write the window manager's settings";
        return;
    }

    const int child = fork();
    if (child == 0)
    {
        // The child gets SIGTERM if the test process dies first, so a crashed run leaves no
        // openbox behind.
        prctl (PR_SET_PDEATHSIG, SIGTERM);
        execlp ("openbox", "openbox", "--sm-disable", "--config-file", config, (char*) nullptr);
        _exit (127);
    }

    if (child < 0)
    {
        failure = "cannot start openbox";
        return;
    }

    // Polls every 20 ms for up to 10 s, which is 500 tries.
    for (int waited = 0; waited < 10000; waited += 20)
    {
        if (managerAnnounced())
        {
            pid = child;
            usleep (200 * 1000);  // let it take over the windows already there
            return;
        }
        // A child that has already exited, for example with status 127 after a failed exec, is
        // reaped here and pid stays -1.
        if (waitpid (child, nullptr, WNOHANG) == child)
        {
            failure = "openbox ended at once (is the package openbox installed?)";
            return;
        }
        usleep (20 * 1000);
    }

    // On timeout the child is stopped and reaped so that running() reports false.
    kill (child, SIGTERM);
    waitpid (child, nullptr, 0);
    failure = "openbox did not take over the screen";
}

WindowManager::~WindowManager()
{
    if (pid > 0)
    {
        kill (pid, SIGTERM);
        waitpid (pid, nullptr, 0);
    }
    if (! configFile.empty())
        unlink (configFile.c_str());
}
} // namespace testsupport
